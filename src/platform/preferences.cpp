#include "platform/preferences.h"

#include <cmath>
#include <limits>
#include <optional>

#include "platform/app_services.h"
#include "platform/data_folder.h"
#include "platform/json_reading.h"

namespace eng {

namespace {

// The file holds a few numbers: one this large is none the game wrote.
constexpr size_t kMostBytes = 64 * 1024;

// JSON has no infinity or NaN; they are stored as these texts so that a value
// set is the value read back in the next session.
constexpr const char* kPositiveInfinity = "Infinity";
constexpr const char* kNegativeInfinity = "-Infinity";
constexpr const char* kNotANumber = "NaN";

Json storedForm(float value) {
    if (std::isnan(value)) return kNotANumber;
    if (std::isinf(value)) return value > 0 ? kPositiveInfinity : kNegativeInfinity;
    return value;
}

std::optional<float> valueOf(const Json& stored) {
    if (stored.is_number()) return stored.get<float>();
    if (stored == kPositiveInfinity) return std::numeric_limits<float>::infinity();
    if (stored == kNegativeInfinity) return -std::numeric_limits<float>::infinity();
    if (stored == kNotANumber) return std::numeric_limits<float>::quiet_NaN();
    return std::nullopt;
}

}  // namespace

Preferences::Preferences(const DataFolder* folder)
    : folder_(folder), hold_(folder ? folder->hold(kFileName, &heldByAnother_) : nullptr) {
    if (!stored())
        debugLog(std::string("Another game on this data folder holds ") + kFileName +
                 ": this game's preferences are read but not written");
    if (!folder_ || !folder_->exists(kFileName)) return;
    auto text = folder_->readText(kFileName, kMostBytes);
    auto values = text ? readStoredText(*text) : std::nullopt;
    if (!values) {
        keepUnreadableFile();
        return;
    }
    values_ = std::move(*values);
}

std::optional<std::map<std::string, float>> Preferences::readStoredText(const std::string& text) {
    const Json stored = readJson(text).document;
    if (!stored.is_object()) return std::nullopt;
    std::map<std::string, float> values;
    for (const auto& [key, value] : stored.items()) {
        if (auto v = valueOf(value)) {
            values[key] = *v;
        } else {
            debugLog(std::string("Ignoring preference \"") + key + "\" in " + kFileName + ": not a number");
        }
    }
    return values;
}

// Written over, the file would lose the play time it holds (and with it the
// sandbox): it is kept for the player, unless another game holds it, which
// may still read it.
void Preferences::keepUnreadableFile() {
    if (stored())
        if (std::optional<std::string> kept = folder_->keepAside(kFileName)) keptAs_ = *kept;
    debugLog(std::string("Couldn't read ") + kFileName + ", starting with no preferences" +
             (keptAs_.empty() ? "" : "; kept it as " + keptAs_));
}

float Preferences::getFloat(const std::string& key, float fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

bool Preferences::hasKey(const std::string& key) const { return values_.count(key) != 0; }

void Preferences::setFloat(const std::string& key, float value) {
    values_[key] = value;
    save();
}

void Preferences::save() const {
    if (!folder_ || !stored()) return;
    Json stored = Json::object();
    for (const auto& [key, value] : values_) stored[key] = storedForm(value);
    // The play time is stored every minute, beside the autosave: the flush to
    // the disk happens on the folder's writer, not in the middle of a frame.
    // A failed write is logged when the next one is handed over.
    const std::optional<bool> lastWritten = folder_->takeWriteOutcome(kFileName);
    const std::string text = stored.dump(-1, ' ', false, Json::error_handler_t::replace);
    const bool handedOver = folder_->writeInBackground(kFileName, text);
    if ((lastWritten && !*lastWritten) || !handedOver) debugLog(std::string("Couldn't write ") + kFileName);
}

}  // namespace eng
