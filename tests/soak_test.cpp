// The soak test: a random player, seeded, plays the whole game through the
// headless console: it taps any control or world object that is shown and
// usable, types into fields, moves sliders, chooses options, lets time pass,
// saves, goes back to the menu, loads and quits. After every action the
// game's rules must hold (see game_invariants.h) and every answer must be one
// line of JSON or a refusal.
//
// A short run is part of the test suite. A long one is the same test with
//   BEIGEBOX_SOAK_ACTIONS=N (actions per seed) and BEIGEBOX_SOAK_SEEDS=K
// (seeds 1..K), as scripts/reliability.sh runs it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/console.h"
#include "game_invariants.h"
#include "refusal_check.h"
#include "pcmodel/catalogue_store.h"
#include "platform/app_services.h"
#include "platform/engine.h"
#include "platform/tap.h"
#include "platform/ui.h"
#include "records/menu_params.h"
#include "scenes/scenes.h"

namespace bb {
namespace {

constexpr size_t kShortRunActions = 1500;
constexpr uint64_t kShortRunSeeds = 3;
// The commands shown with a broken rule, so that the run can be followed.
constexpr size_t kRememberedCommands = 40;

size_t numberFromEnvironment(const char* name, size_t fallback) {
    const char* text = std::getenv(name);
    if (!text || !*text) return fallback;
    return size_t(std::strtoull(text, nullptr, 10));
}

size_t actionsPerSeed() { return numberFromEnvironment("BEIGEBOX_SOAK_ACTIONS", kShortRunActions); }

std::vector<uint64_t> soakSeeds() {
    std::vector<uint64_t> seeds;
    const size_t count = numberFromEnvironment("BEIGEBOX_SOAK_SEEDS", kShortRunSeeds);
    for (uint64_t s = 1; s <= count; ++s) seeds.push_back(s);
    return seeds;
}

// What the player may type: names of every kind, years, and text no field expects.
const std::vector<std::string> kTypedTexts = {
    "Alpha", "Beta", "Gamma", "alpha", "My shop", "1995", "2016", "1989", "2017", "0", "-1", "99999999999", "",
    "   ", "../outside", "a/b", "..", ".hidden", "con:", "*?<>|", "Zoë's PCs", "\xe2\x82\xac 1000", "\xff\xfe broken",
    std::string(250, 'x'), "twelve chars", "tab\there"};

// One thing a player can act on now.
struct Target {
    enum Kind { Tap, Type, Slide, Toggle, Choose } kind;
    std::string path;
    float min = 0, max = 1;
    size_t options = 0;
};

bool usable(const eng::Object& o) {
    if (auto* b = o.getComponent<eng::Button>()) return b->isInteractable();
    if (auto* s = o.getComponent<eng::Slider>()) return s->interactable;
    if (auto* t = o.getComponent<eng::Toggle>()) return t->interactable;
    if (auto* d = o.getComponent<eng::Dropdown>()) return d->interactable;
    if (auto* f = o.getComponent<eng::TextField>()) return f->interactable;
    return o.getComponent<eng::Tappable>() != nullptr;
}

void collectTargets(const eng::Object& o, std::vector<Target>& out) {
    if (!o.activeInHierarchy()) return;
    if (usable(o)) {
        const std::string path = o.path();
        if (auto* s = o.getComponent<eng::Slider>()) out.push_back({Target::Slide, path, s->minValue, s->maxValue});
        else if (o.getComponent<eng::Toggle>()) out.push_back({Target::Toggle, path});
        else if (auto* d = o.getComponent<eng::Dropdown>()) out.push_back({Target::Choose, path, 0, 1, d->options.size()});
        else if (o.getComponent<eng::TextField>()) out.push_back({Target::Type, path});
        else out.push_back({Target::Tap, path});
    }
    for (const auto& child : o.children()) collectTargets(*child, out);
}

class Reliability_Soak : public ::testing::TestWithParam<uint64_t> {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "beigebox-soak-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        player_.seed(GetParam());
        refusalsAtStart_ = eng::refusalCount();
        startApp();
    }
    void TearDown() override {
        expectNoRefusalsSince(refusalsAtStart_);
        eng::Engine::get().reset();
        menuParams() = MenuParams{};
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    // The app starts as it does for a player: services, the menu.
    void startApp() {
        auto& engine = eng::Engine::get();
        engine.reset();
        menuParams() = MenuParams{};
        engine.setDataFolder(std::make_unique<eng::DataFolder>(dir_));
        auto app = std::make_unique<eng::DesktopAppServices>();
        app->launchBrowser = false;
        engine.setApp(std::move(app));
        engine.random().setSeed(GetParam() * 7919);
        registerScenes();
        engine.loadScene(0);
        console_ = std::make_unique<Console>(engine);
    }

    // Runs one command as the player typed it; its answer must be one line.
    void run(const std::string& line) {
        history_.push_back(line);
        if (history_.size() > kRememberedCommands) history_.pop_front();
        const std::string answer = console_->execute(line);
        ++commands_;
        if (answer == "\"ok\"" && line.rfind("tap ", 0) == 0) {
            if (line.find("NextWeekButton") != std::string::npos) ++weeks_;
            if (line.find("SaveButton") != std::string::npos) ++saves_;
        }
        if (answer.find('\n') != std::string::npos) fault("an answer of several lines");
        if (answer.rfind("error: ", 0) != 0 && eng::Json::parse(answer, nullptr, false).is_discarded())
            fault("an answer that is neither JSON nor an error: " + answer);
        if (console_->finished() || eng::Engine::get().app().quitRequested) {
            // The player closed the game: it starts again on the same data folder.
            ++quits_;
            startApp();
        }
        noticeNewGame();
        noticeFirstWrite();
    }

    // Remembers which games were started with unlimited money, by save name,
    // so that a loaded game is held to the rule it was started with.
    void noticeNewGame() {
        eng::Scene* scene = eng::Engine::get().scene();
        const int index = scene ? scene->index() : -1;
        if (index == 1 && lastScene_ != 1) {
            const MenuParams& p = menuParams();
            const std::string name = p.saveName.value_or("");
            if (p.loadAction == 1) {
                ++loads_;
                // A save that is gone or unreadable starts a fresh ordinary
                // game under its name, and says so.
                unlimited_ = unlimitedByName_[name] && !startedAnew();
                unlimitedByName_[name] = unlimited_;
            } else {
                ++newGames_;
                unlimited_ = p.sbm == kSandboxMark && p.im;
                // A save of that name holds the older game until this one
                // has written it: a game left before its first save is gone.
                unwritten_ = Unwritten{name, unlimited_, savedText(name)};
            }
        }
        lastScene_ = index;
    }

    static std::optional<std::string> savedText(const std::string& name) {
        return eng::Engine::get().data().peekText(name + ".kvts");
    }
    // The new game's kind counts for its name once it has written its save.
    void noticeFirstWrite() {
        if (!unwritten_ || savedText(unwritten_->name) == unwritten_->textBefore) return;
        unlimitedByName_[unwritten_->name] = unwritten_->unlimited;
        unwritten_.reset();
    }

    static bool startedAnew() {
        const gm* game = gm::m;
        return game && game->infoText && game->infoText->text.find("so a new game was started") != std::string::npos;
    }

    void checkRules(size_t action) {
        eng::Scene* scene = eng::Engine::get().scene();
        if (!scene) fault("no scene is open");
        const auto game = unlimited_ ? invariants::Game::UnlimitedMoney : invariants::Game::Ordinary;
        const std::vector<std::string> broken = invariants::brokenRules(*scene, eng::Engine::get().data(), game);
        if (!broken.empty()) fault("after action " + std::to_string(action) + ": " + broken.front());
    }

    void fault(const std::string& what) {
        std::ostringstream out;
        const MenuParams& p = menuParams();
        out << "seed " << GetParam() << ": " << what << "\nmenu: loadAction " << p.loadAction << ", save name \""
            << p.saveName.value_or("") << "\"; saves:";
        for (const std::string& file : eng::Engine::get().data().list("*.kvts")) out << " \"" << file << "\"";
        out << "\nlast commands:";
        for (const std::string& line : history_) out << "\n  " << line;
        ADD_FAILURE() << out.str();
        throw std::runtime_error("soak stopped");
    }

    size_t pick(size_t count) { return std::uniform_int_distribution<size_t>(0, count - 1)(player_); }
    double between(double a, double b) { return std::uniform_real_distribution<double>(a, b)(player_); }
    bool chance(double p) { return std::bernoulli_distribution(p)(player_); }
    template <class T>
    const T& any(const std::vector<T>& items) { return items[pick(items.size())]; }

    int sceneIndex() const {
        eng::Scene* scene = eng::Engine::get().scene();
        return scene ? scene->index() : -1;
    }

    // ---- the actions ----

    void actOn(const Target& t) {
        switch (t.kind) {
            case Target::Tap: run("tap " + t.path); break;
            case Target::Type: run("type " + t.path + " " + any(kTypedTexts)); break;
            case Target::Toggle:
                run(chance(0.5) ? "tap " + t.path : "toggle " + t.path + (chance(0.5) ? " on" : " off"));
                break;
            case Target::Choose:
                // Now and then an option that is not there: refused, nothing changes.
                run("choose " + t.path + " " + std::to_string(pick(t.options + 1)));
                break;
            case Target::Slide: {
                const double span = t.max - t.min;
                const double value = chance(0.1) ? between(t.min - span, t.max + span) : between(t.min, t.max);
                run("slide " + t.path + " " + std::to_string(value));
                break;
            }
        }
    }

    void letTimePass() {
        const double r = between(0, 1);
        // Mostly moments; sometimes long enough for the next week or an autosave.
        const double seconds = r < 0.65 ? between(0.02, 2) : r < 0.85 ? between(2, 15) : between(60, 65);
        run("advance " + std::to_string(seconds));
    }

    // What a player does on purpose now and then, as a series of taps.
    void doSomethingOnPurpose() {
        if (sceneIndex() == 1) {
            run("tap OpenGameMenuPanelButton");
            // Mostly saves: a game is left now and then, and played on for a while.
            if (chance(0.8)) {
                run("tap SaveButton");
                run("tap CloseGameMenuPanelButton");
            } else {
                run("tap LoadScene0Button");
                run("advance 0.1");
            }
            return;
        }
        if (chance(0.5)) {
            run("tap RefreshSavesButton");
            const size_t entry = pick(4);
            run("tap SaveEntry" + std::to_string(entry));
            run("tap LoadButton");
        } else {
            run("tap OpenNewGamePanelButton");
            run("type NameInputField " + any(kTypedTexts));
            run("choose DifficultyDropdown " + std::to_string(pick(4)));
            run("tap NewButton");
        }
        run("advance 0.1");
    }

    void act() {
        const double r = between(0, 1);
        if (r < 0.25) return letTimePass();
        if (r < 0.30) return doSomethingOnPurpose();
        std::vector<Target> targets;
        collectTargets(eng::Engine::get().scene()->root(), targets);
        if (targets.empty()) return letTimePass();
        const Target* target = &any(targets);
        // A player seldom closes the game; each close starts it afresh.
        if (target->path.find("QuitGameButton") != std::string::npos && chance(0.8)) target = &any(targets);
        actOn(*target);
    }

    std::filesystem::path dir_;
    uint64_t refusalsAtStart_ = 0;
    std::mt19937_64 player_;
    std::unique_ptr<Console> console_;
    std::deque<std::string> history_;
    std::map<std::string, bool> unlimitedByName_;
    struct Unwritten {
        std::string name;
        bool unlimited;
        std::optional<std::string> textBefore;
    };
    std::optional<Unwritten> unwritten_;
    bool unlimited_ = false;
    int lastScene_ = -1;
    size_t commands_ = 0, quits_ = 0, loads_ = 0, newGames_ = 0, weeks_ = 0, saves_ = 0;
};

TEST_P(Reliability_Soak, EveryRuleHoldsAfterEveryActionOfARandomPlayer) {
    const size_t actions = actionsPerSeed();
    try {
        for (size_t i = 0; i < actions; ++i) {
            act();
            checkRules(i);
        }
    } catch (const std::runtime_error&) {
        return;  // the failure is recorded with the commands that led to it
    }
    RecordProperty("actions", int(actions));
    std::printf("soak seed %llu: %zu actions, %zu commands, %zu new games, %zu weeks, %zu saves, %zu loads, %zu quits\n",
                static_cast<unsigned long long>(GetParam()), actions, commands_, newGames_, weeks_, saves_, loads_,
                quits_);
    EXPECT_GT(newGames_, 0u) << "the player never got into a game";
}

INSTANTIATE_TEST_SUITE_P(Seeds, Reliability_Soak, ::testing::ValuesIn(soakSeeds()));

}  // namespace
}  // namespace bb
