// A data folder whose files a store beyond it keeps (the browser's storage):
// a save is saved only once the store has taken it. Here the store is the
// test's, answering when the test says, so the game's side is seen through
// its console as a player sees it.

#include <map>
#include <optional>
#include <string>

#include "console_game_test.h"

namespace bb {
namespace {

constexpr const char* kFailedSave = "The game could not be saved: the file Kept.kvts could not be written.";

class Stored_Save : public ConsoleGameTest {
protected:
    Stored_Save() : ConsoleGameTest(23, "bb-stored-save") {}

    void SetUp() override {
        ConsoleGameTest::SetUp();
        eng::DataFolder& folder = eng::Engine::get().data();
        folder.onChanged([this](const std::string& name) { answers_[name] = std::nullopt; changed_[name] += 1; });
        folder.onStoredAsked([this](const std::string& name) -> std::optional<bool> {
            auto it = answers_.find(name);
            return it == answers_.end() ? std::optional<bool>(true) : it->second;
        });
        run("set-menu loadAction=0 saveName=Kept startingYear=1996");
        run("open-scene 1");
        run("advance 0.1");
    }

    void pressSave() {
        if (!get("GameMenuPanel")["active"].get<bool>()) run("tap OpenGameMenuPanelButton");
        run("tap SaveButton");
        run("advance 0.05");
    }
    std::string infoShown() { return get("InfoPanel")["active"].get<bool>() ? label("InfoText") : std::string(); }
    bool warningShown() { return get("SaveWarning")["activeInHierarchy"].get<bool>(); }
    // The store's answer for the newest change of a file.
    void storeAnswers(const std::string& name, bool stored) {
        answers_[name] = stored;
        run("advance 0.05");
    }

    std::map<std::string, std::optional<bool>> answers_;
    std::map<std::string, int> changed_;
};

TEST_F(Stored_Save, ASaveIsSavedOnlyOnceTheStoreHasIt) {
    pressSave();
    EXPECT_EQ(changed_["Kept.kvts"], 1) << "the store is handed the save";
    EXPECT_EQ(infoShown(), "") << "nothing is said while the store has not answered";
    run("advance 2");
    EXPECT_EQ(infoShown(), "");
    storeAnswers("Kept.kvts", true);
    EXPECT_EQ(infoShown(), "Game saved");
    EXPECT_FALSE(warningShown());
}

TEST_F(Stored_Save, AStoreThatFailsFailsTheSaveAndTheNextStoredSaveMendsIt) {
    pressSave();
    storeAnswers("Kept.kvts", false);
    EXPECT_EQ(infoShown(), kFailedSave);
    EXPECT_TRUE(warningShown());
    run("tap CloseInfoPanelButton");

    // The autosave at the minute fails too: the warning stays, without a word more.
    run("advance 60");
    storeAnswers("Kept.kvts", false);
    EXPECT_EQ(infoShown(), "");
    EXPECT_TRUE(warningShown());

    pressSave();
    storeAnswers("Kept.kvts", true);
    EXPECT_EQ(infoShown(), "Game saved");
    EXPECT_FALSE(warningShown()) << "a stored save takes the warning away";
}

TEST_F(Stored_Save, ARenameAndARemovalReachTheStoreUnderEveryNameTheyTouch) {
    const eng::DataFolder& folder = eng::Engine::get().data();
    ASSERT_TRUE(folder.writeText("a.txt", "a"));
    ASSERT_TRUE(folder.rename("a.txt", "b.txt"));
    ASSERT_TRUE(folder.remove("b.txt"));
    EXPECT_EQ(changed_["a.txt"], 2);
    EXPECT_EQ(changed_["b.txt"], 2);
}

}  // namespace
}  // namespace bb
