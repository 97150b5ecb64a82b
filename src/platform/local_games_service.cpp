/*
 * Plays the games service on the device itself, keeping the sign-in permission, achievement
 * progress and best scores in one file of the engine's data folder. An accepted report loads the
 * file, raises the stored value if the new one is higher and saves at once, while the caller's
 * handler is queued with a due time and run by pump(). Whether the player is signed in lives only
 * in memory and turns true when a queued sign-in is delivered; reports made while signed out are
 * refused. The service's screens are ordinary objects built under the current scene's root.
 */
#include "platform/local_games_service.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "platform/app_services.h"
#include "platform/engine.h"
#include "platform/json_reading.h"
#include "platform/ui.h"

namespace eng {

namespace {

constexpr double kCompleted = 100;
// The file holds a few dozen numbers: one this large is none the service wrote.
constexpr size_t kMostFileBytes = 64 * 1024;

// The screens' own look: the service is not the game, but it sits well over it.
constexpr Color kScreenColor = Color::rgb(18, 22, 30);
constexpr Color kRowColor = Color::rgb(40, 46, 60, 245);
constexpr Color kCloseColor = Color::rgb(66, 104, 160);
constexpr Color kTextColor = Color::rgb(238, 236, 228);
constexpr Color kDimColor = Color::rgb(160, 164, 176);
constexpr Color kUnlockedColor = Color::rgb(236, 190, 80);

constexpr float kRowTop = 260;
constexpr float kRowHeight = 150;
constexpr float kRowStep = 160;
constexpr float kCloseHeight = 150;
// The close button's top: near the foot of the canvas, whatever its shape.
float closeTop() { return canvasHeight() - 240; }
// Rows close up on a short screen so that all of them stand above the close button.
float rowStep(size_t rows) {
    // With eleven rows on a canvas 2340 high, (2100 - 20 - 260) / 11 is about 165, so the step
    // stays 160; at 1920 it falls to about 127. Counting at least one row avoids dividing by zero.
    return std::min(kRowStep, (closeTop() - 20 - kRowTop) / float(std::max<size_t>(rows, 1)));
}

Object* uiChild(Object* parent, const std::string& name, Rect rect) {
    Object* o = parent->addChild(name);
    o->addComponent<RectTransform>()->rect = rect;
    return o;
}

Label* addLabel(Object* parent, const std::string& name, Rect rect, const std::string& text, float size,
                Color color, Align align = Align::Left, bool bold = false) {
    auto* label = uiChild(parent, name, rect)->addComponent<Label>();
    label->text = text;
    label->fontSize = size;
    label->color = color;
    label->align = align;
    label->bold = bold;
    return label;
}

Object* addRow(Object* screen, const std::string& name, size_t index, size_t rows) {
    const float step = rowStep(rows);
    Object* row = uiChild(screen, name, {40, kRowTop + float(index) * step, 1000, std::min(kRowHeight, step - 8)});
    auto* panel = row->addComponent<Panel>();
    panel->color = kRowColor;
    panel->blocksTaps = false;
    return row;
}

std::string scoreText(long long score, const std::string& unit) {
    return std::to_string(score) + (unit.empty() ? "" : " " + unit);
}

}  // namespace

// The game's registration with the service: what a service on the network
// keeps on its side. The identifiers are the service's; the game refers to
// them through its own table of names.
const std::vector<AchievementDefinition>& LocalGamesService::achievements() {
    // The order here is the order of the rows on the screen and of the list loadAchievements
    // delivers. The identifiers are also the keys in the player's file, so changing one parts the
    // player from the progress stored under it.
    static const std::vector<AchievementDefinition> list = {
        {"bbx.ach.01", "Hello", "Start a game"},
        {"bbx.ach.02", "Year 2005", "See a new month in 2005 or later"},
        {"bbx.ach.03", "Year 2010", "See a new month in 2010 or later"},
        {"bbx.ach.04", "Year 2015", "See a new month in 2015 or later"},
        {"bbx.ach.05", "Year 2020", "See a new month in 2020 or later"},
        {"bbx.ach.06", "The creator is here", "Be there when June 2000 begins"},
        {"bbx.ach.07", "Sandbox", "Play 180 minutes in all; opens the sandbox"},
        {"bbx.ach.08", "Tax evasion gone wrong", "Have your possessions taken for unpaid bills"},
        {"bbx.ach.09", "Benchmark winner", "Take first place in a benchmark event"},
        {"bbx.ach.10", "Benchmark loser", "Come last in a benchmark event"},
        {"bbx.ach.11", "Gambling addiction", "Lose 500 or more in one gamble and go broke"},
    };
    return list;
}

const std::vector<LeaderboardDefinition>& LocalGamesService::leaderboards() {
    static const std::vector<LeaderboardDefinition> list = {
        {"bbx.lb.01", "Time played", "minutes"},
    };
    return list;
}

LocalGamesService::LocalGamesService(std::function<double()> clock) : clock_(std::move(clock)) {}

// Without a clock of its own the service runs on game time, so answers come due only as frames
// advance.
double LocalGamesService::now() const { return clock_ ? clock_() : Engine::get().time(); }

void LocalGamesService::log(const std::string& line) const {
    if (debugLog_) debugLog("Games service: " + line);
}

void LocalGamesService::activate(bool debugLog) {
    debugLog_ = debugLog;
    log("active");
}

// ---- the player's file ----

LocalGamesService::Profile LocalGamesService::load() const {
    // Reads the file on every call, so a change made through another instance is seen; only the
    // parsing is spared when the text is the same as last time. A missing file gives a default
    // profile, while one that exists but can't be read is first set aside, before a later save
    // could replace it.
    const DataFolder& folder = Engine::get().data();
    auto text = folder.readText(kFileName, kMostFileBytes);
    if (!text) {
        if (folder.exists(kFileName)) keepUnreadableFile();
        return {};
    }
    if (read_ && read_->text == *text) return read_->profile;
    std::optional<Profile> stored = readProfileText(*text);
    if (!stored) {
        keepUnreadableFile();
        return {};
    }
    read_ = Read{std::move(*text), std::move(*stored)};
    return read_->profile;
}

// Written over, the file would lose the player's progress: it is kept aside.
void LocalGamesService::keepUnreadableFile() const {
    const std::optional<std::string> kept = Engine::get().data().keepAside(kFileName);
    debugLog(std::string("Couldn't read ") + kFileName + ", starting with no progress" +
             (kept ? "; kept it as " + *kept : ""));
}

std::optional<LocalGamesService::Profile> LocalGamesService::readProfileText(const std::string& text) {
    // Refused text needs no check of its own: its document is null, which is not an object. Beyond
    // that each entry is judged alone, so one of the wrong type is skipped and the rest kept.
    // Identifiers are not compared with the registered lists; unknown ones survive the next save.
    const Json stored = readJson(text).document;
    if (!stored.is_object()) return std::nullopt;
    Profile profile;
    if (auto it = stored.find("signInAllowed"); it != stored.end() && it->is_boolean())
        profile.signInAllowed = it->get<bool>();
    if (auto it = stored.find("achievements"); it != stored.end() && it->is_object())
        for (const auto& [id, value] : it->items())
            if (value.is_number() && std::isfinite(value.get<double>())) profile.progress[id] = value.get<double>();
    if (auto it = stored.find("leaderboards"); it != stored.end() && it->is_object())
        for (const auto& [id, value] : it->items())
            if (value.is_number_integer()) profile.bestScores[id] = value.get<long long>();
    return profile;
}

void LocalGamesService::adoptHigherProgress(const Profile& other) {
    // A temporary instance does the file work; one already in use notices the new text at its next
    // load. The sign-in permission stays the file's own.
    const LocalGamesService file;
    Profile profile = file.load();
    // A file at 40 stays there against 25 and rises to 60 against 60. An identifier new to the
    // file starts from 0, whereas a new score below is taken as it is, even a negative one.
    for (const auto& [id, value] : other.progress) profile.progress[id] = std::max(profile.progress[id], value);
    for (const auto& [id, score] : other.bestScores) {
        auto [it, added] = profile.bestScores.emplace(id, score);
        if (!added) it->second = std::max(it->second, score);
    }
    file.save(profile);
}

// Rewrites the whole file, so callers pass a profile they have just loaded and changed; a partial
// one would erase the rest. Percentages are stored in single precision, in which 100 is exact, so
// a completed achievement reads back as completed.
void LocalGamesService::save(const Profile& profile) const {
    Json stored;
    stored["signInAllowed"] = profile.signInAllowed;
    stored["achievements"] = Json::object();
    for (const auto& [id, percent] : profile.progress) stored["achievements"][id] = percent;
    stored["leaderboards"] = Json::object();
    for (const auto& [id, score] : profile.bestScores) stored["leaderboards"][id] = score;
    std::string text = stored.dump(2) + "\n";
    // The cache changes only with the file: after a failed write it still describes the text read
    // before.
    if (Engine::get().data().writeText(kFileName, text)) read_ = Read{std::move(text), profile};
}

bool LocalGamesService::signInAllowed() { return load().signInAllowed; }

void LocalGamesService::setSignInAllowed(bool allowed) {
    Profile profile = load();
    if (profile.signInAllowed == allowed) return;
    profile.signInAllowed = allowed;
    save(profile);
}

double LocalGamesService::progressOf(const std::string& achievementId) {
    const Profile profile = load();
    auto it = profile.progress.find(achievementId);
    return it == profile.progress.end() ? 0 : it->second;
}

long long LocalGamesService::bestScoreOf(const std::string& leaderboardId) {
    const Profile profile = load();
    auto it = profile.bestScores.find(leaderboardId);
    // -1 stands for no score, so that a stored 0 can be told apart from it. progressOf makes no
    // such distinction and gives 0 for both.
    return it == profile.bestScores.end() ? -1 : it->second;
}

// ---- answers ----

void LocalGamesService::answer(double delay, std::function<void()> deliver) {
    // A delay of 0 still waits for a pump, so a handler never runs inside the call that asked for
    // it.
    pending_.push_back({now() + delay, std::move(deliver)});
}

// Delivers the answers that are due and were asked for before this pump; a
// handler that asks again is answered at a later pump.
void LocalGamesService::pump() {
    const double time = now();
    std::vector<Answer> due;
    // Stable, so due answers go out in the order they were asked for, not by due time. At 1.6,
    // answers due at 1.5, 1.0 and 2.5 split into the first two, delivered in that order, and the
    // last, which stays.
    auto notDue = std::stable_partition(pending_.begin(), pending_.end(),
                                        [time](const Answer& a) { return a.due <= time; });
    std::move(pending_.begin(), notDue, std::back_inserter(due));
    // Taken out of the queue before any runs: a handler that asks again appends to pending_, which
    // could invalidate a loop over it.
    pending_.erase(pending_.begin(), notDue);
    for (auto& a : due)
        if (a.deliver) a.deliver();
}

// ---- sign-in ----

void LocalGamesService::authenticate(std::function<void(bool)> done) {
    answer(kSignInDelay, [this, done = std::move(done)] {
        // Permission is read at delivery, so a signOut() made while the answer was on its way
        // makes the sign-in fail.
        signedIn_ = load().signInAllowed;
        log(signedIn_ ? "signed in" : "sign-in failed: the player is signed out");
        if (done) done(signedIn_);
    });
}

void LocalGamesService::requestSignIn(std::function<void(bool)> done) {
    setSignInAllowed(true);
    authenticate(std::move(done));
}

void LocalGamesService::signOut() {
    // Takes effect at once, with no queued answer; the stored refusal also fails later sign-ins
    // until requestSignIn() lifts it.
    signedIn_ = false;
    setSignInAllowed(false);
    log("signed out");
}

// ---- achievements and scores ----

void LocalGamesService::loadAchievements(std::function<void(std::vector<AchievementState>)> done) {
    // Sign-in is judged at delivery, unlike in the reports: signed out, the list comes empty.
    // Signed in, it has an entry for each registered achievement, with 0 where nothing was
    // reported.
    answer(0, [this, done = std::move(done)] {
        std::vector<AchievementState> list;
        if (signedIn_) {
            const Profile profile = load();
            for (const auto& def : achievements()) {
                auto it = profile.progress.find(def.id);
                const double percent = it == profile.progress.end() ? 0 : it->second;
                list.push_back({def.id, percent >= kCompleted, percent});
            }
        }
        log("achievements loaded: " + std::to_string(list.size()));
        if (done) done(std::move(list));
    });
}

void LocalGamesService::reportProgress(const std::string& achievementId, double progress,
                                       std::function<void(bool)> done) {
    const bool known = std::any_of(achievements().begin(), achievements().end(),
                                   [&](const AchievementDefinition& d) { return d.id == achievementId; });
    // Decided now; only the answer waits, so signing out before the pump does not change it. NaN
    // is refused because it can't be ordered against the stored value.
    const bool accepted = signedIn_ && known && !std::isnan(progress);
    if (accepted) {
        Profile profile = load();
        double& kept = profile.progress[achievementId];
        // Progress never goes down here: from 40, a report of 25 leaves 40 and one of 130 gives
        // 100.
        kept = std::max(kept, std::clamp(progress, 0.0, kCompleted));
        save(profile);
    }
    log("progress " + achievementId + " " + std::to_string(progress) + (accepted ? "" : " refused"));
    answer(0, [accepted, done = std::move(done)] {
        if (done) done(accepted);
    });
}

void LocalGamesService::reportScore(long long score, const std::string& leaderboardId,
                                    std::function<void(bool)> done) {
    const bool known = std::any_of(leaderboards().begin(), leaderboards().end(),
                                   [&](const LeaderboardDefinition& d) { return d.id == leaderboardId; });
    const bool accepted = signedIn_ && known;
    if (accepted) {
        Profile profile = load();
        // emplace tells a first score, kept whatever its value, from a later one, which replaces
        // the old only when higher.
        auto [it, fresh] = profile.bestScores.emplace(leaderboardId, score);
        if (!fresh) it->second = std::max(it->second, score);
        save(profile);
    }
    log("score " + leaderboardId + " " + std::to_string(score) + (accepted ? "" : " refused"));
    answer(0, [accepted, done = std::move(done)] {
        if (done) done(accepted);
    });
}

// ---- the service's screens ----

Object* LocalGamesService::openScreen(Scene& scene, const std::string& title) {
    // The service's screens share one name, so opening either replaces the one already up.
    if (Object* old = scene.root().findChild(kScreenName)) destroy(old);
    Object* screen = uiChild(&scene.root(), kScreenName, {0, 0, kCanvasWidth, canvasHeight()});
    screen->addComponent<Panel>()->color = kScreenColor;
    addLabel(screen, "Title", {60, 60, 960, 110}, title, 64, kTextColor, Align::Center, true);
    Object* close = uiChild(screen, kCloseButtonName, {290, closeTop(), 500, kCloseHeight});
    auto* button = close->addComponent<Button>();
    button->color = kCloseColor;
    addLabel(close, "Text", {12, 0, 476, kCloseHeight}, "Close", 44, kTextColor, Align::Center);
    // A handle rather than the pointer, as it gives null once the screen is gone. The button
    // belongs to the screen it destroys; destroyed objects are freed after the frame, so the
    // handler can finish first.
    ObjectRef handle = screen;
    button->addOnClick([handle] {
        if (Object* s = handle.get()) destroy(s);
    });
    return screen;
}

void LocalGamesService::showAchievementsUI() {
    Scene* scene = Engine::get().scene();
    if (!scene || !signedIn_) return;
    const Profile profile = load();
    Object* screen = openScreen(*scene, "Achievements");
    size_t unlocked = 0;
    for (size_t i = 0; i < achievements().size(); ++i) {
        const AchievementDefinition& def = achievements()[i];
        auto it = profile.progress.find(def.id);
        const bool done = it != profile.progress.end() && it->second >= kCompleted;
        unlocked += done ? 1 : 0;
        Object* row = addRow(screen, "Achievement" + std::to_string(i), i, achievements().size());
        // The status beside the name, so that the description has the row's
        // whole width: one line of it at its size on the shortest screen too.
        addLabel(row, "Name", {30, 6, 700, 56}, def.name, 42, kTextColor, Align::Left, true);
        addLabel(row, "Status", {740, 6, 230, 56}, done ? "Unlocked" : "Locked", 38, done ? kUnlockedColor : kDimColor,
                 Align::Right, done);
        addLabel(row, "Description", {30, 62, 940, 50}, def.description, 36, kDimColor);
    }
    // Added last because the total is known only after the rows, though it stands above them,
    // between the title and the first row at 260.
    addLabel(screen, "Summary", {60, 170, 960, 60},
             std::to_string(unlocked) + " of " + std::to_string(achievements().size()) + " unlocked", 36, kDimColor,
             Align::Center);
    log("achievements screen shown");
}

void LocalGamesService::showLeaderboardUI() {
    Scene* scene = Engine::get().scene();
    if (!scene || !signedIn_) return;
    const Profile profile = load();
    Object* screen = openScreen(*scene, "Leaderboards");
    for (size_t i = 0; i < leaderboards().size(); ++i) {
        const LeaderboardDefinition& def = leaderboards()[i];
        auto it = profile.bestScores.find(def.id);
        Object* row = addRow(screen, "Leaderboard" + std::to_string(i), i, leaderboards().size());
        addLabel(row, "Name", {30, 6, 600, 60}, def.name, 42, kTextColor, Align::Left, true);
        addLabel(row, "Player", {30, 66, 600, 54}, "Your best", 36, kDimColor);
        // A missing entry is told from a stored 0, which shows as "0 minutes". The right edge, 560
        // + 410 = 970, is that of the status column on the achievements screen.
        addLabel(row, "Score", {560, 0, 410, row->getComponent<RectTransform>()->rect.h},
                 it == profile.bestScores.end() ? "No score yet" : scoreText(it->second, def.unit), 40,
                 kUnlockedColor, Align::Right, true);
    }
    log("leaderboard screen shown");
}

}  // namespace eng
