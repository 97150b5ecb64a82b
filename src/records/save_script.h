#pragma once
// Everything about a game that outlives the game scene.

#include <memory>
#include <string>
#include <vector>

#include "records/pc_data.h"

namespace bb {

using PcDataList = std::vector<PcDataPtr>;

struct SaveScript {
    std::string saveName;
    int difficulty = 0;
    float money = 0;
    float billsToPay = 0;
    int year = 0;
    int month = 0;
    int week = 0;
    float yearTemp = 0;
    PcDataList deskPcData;
    PcDataList shedPcData;
    PcDataList dumpsterPcData;
    PcDataList pcShopCounterPcData;
    // The player's entry in the benchmark hall; none at first.
    PcDataPtr benchmarkEventPcData = std::make_shared<PcData>(emptyPlace());
    // Shared with the parcel controller: both hold the same two lists.
    std::shared_ptr<PcDataList> packagesPcData = std::make_shared<PcDataList>();
    std::shared_ptr<std::vector<int>> packageDeliveryTime = std::make_shared<std::vector<int>>();
    int sbm = 0;
    // When the game was first saved, as utcTimeStamp writes it; empty until
    // then. Each save replaces the file, so the file's own times cannot tell.
    std::string created;
};

inline constexpr int kSandboxMark = 52;
inline bool isSandbox(const SaveScript& s) { return s.sbm == kSandboxMark; }

}  // namespace bb
