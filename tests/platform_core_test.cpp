// The engine core: handles, lifecycle, templates, routines, clock, random
// draws, finding objects, taps and controls.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/app_services.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/picture.h"
#include "platform/random.h"
#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/tap.h"
#include "platform/ui.h"

namespace {

using eng::Object;
using eng::ObjectRef;
using eng::Ref;
using eng::Scene;
using eng::Vec3;

using Log = std::vector<std::string>;

// Writes each lifecycle call as "<call>:<tag>".
class Probe : public eng::Cloneable<Probe> {
public:
    // Both arguments have defaults, so tests that only count calls or compare handles can leave
    // out the log. The log is held as a raw pointer and must outlive the probe, whose destroy
    // entry can come as late as the closing of the scene.
    Probe(std::string tag = "", Log* log = nullptr) : tag(std::move(tag)), log(log) {}
    std::string tag;
    Log* log;
    // These count with or without a log. Physics steps are counted but not logged: a frame may run
    // a step or none, and such entries would make the expected frame logs depend on that rhythm.
    int updates = 0, fixedUpdates = 0;
    void awake() override { note("awake"); }
    void start() override { note("start"); }
    void update(float) override {
        ++updates;
        note("update");
    }
    void fixedUpdate(float) override { ++fixedUpdates; }
    void onDestroy() override { note("destroy"); }

private:
    void note(const char* what) {
        if (log) log->push_back(std::string(what) + ":" + tag);
    }
};

// Holds references into and out of its own tree, as controllers do.
class Holder : public eng::Cloneable<Holder> {
public:
    // The test points inner and innerProbe into the template's own tree and outside at an object
    // beyond it, so one copy shows both outcomes of a remap.
    ObjectRef inner, outside;
    Ref<Probe> innerProbe;
    // Hands over every reference without asking where it points. The remap swaps those that point
    // into the copied tree for their counterparts in the copy and leaves the others alone. A
    // reference not listed here would keep pointing at the template.
    void remapReferences(const eng::RefRemap& r) override {
        r.remap(inner);
        r.remap(outside);
        r.remap(innerProbe);
    }
};

// Runs a callback at update; for handlers that change the scene mid-frame.
class OnUpdate : public eng::Cloneable<OnUpdate> {
public:
    explicit OnUpdate(std::function<void()> fn = {}) : fn(std::move(fn)) {}
    std::function<void()> fn;
    void update(float) override {
        // Calling an empty std::function throws, and the default argument makes an empty one,
        // hence the check.
        if (fn) fn();
    }
};

// ---- weak references and destroy ----

TEST(Platform_WeakRef, HandlesOfADestroyedSubtreeReadEmptyAndNeverDangle) {
    Log log;
    Scene scene(0);
    Object* slot = scene.create("Slot");
    Object* pc = scene.create("Pc", slot);
    Object* monitor = scene.create("Monitor", pc);
    Probe* probe = monitor->addComponent<Probe>("m", &log);
    scene.begin();
    ObjectRef pcRef(pc), monitorRef(monitor), slotRef(slot);
    Ref<Probe> probeRef(probe);
    ASSERT_TRUE(pcRef && monitorRef && probeRef);

    // The destroy takes effect in two stages: here the tree leaves its parent, its handles empty
    // and its hooks run, while the memory stays until collectDestroyed. That is why pc can be
    // passed to destroy again below.
    eng::destroy(pc);
    // The slot reads free at once, before any memory is released.
    EXPECT_EQ(slot->childCount(), 0u);
    EXPECT_FALSE(pcRef);
    EXPECT_FALSE(monitorRef);
    EXPECT_FALSE(probeRef);
    EXPECT_EQ(probeRef.object(), nullptr);
    EXPECT_TRUE(slotRef);
    EXPECT_EQ(log.back(), "destroy:m");

    eng::destroy(pc);  // a second destroy of the same object does nothing
    eng::collectDestroyed();
    // New objects reuse the freed slots; the old handles still read empty.
    std::vector<Object*> fresh;
    // Four new objects are more than the two that were destroyed. A handle has to tell the former
    // occupant of a slot from the present one, or pcRef could come back to life pointing at a
    // stranger.
    for (int i = 0; i < 4; ++i) fresh.push_back(scene.create("New" + std::to_string(i)));
    EXPECT_EQ(pcRef.get(), nullptr);
    EXPECT_EQ(monitorRef.get(), nullptr);
    EXPECT_EQ(probeRef.get(), nullptr);
    EXPECT_EQ(ObjectRef(fresh[0]).get(), fresh[0]);
    // Neither the second destroy nor the collection may run the hook again.
    EXPECT_EQ(std::count(log.begin(), log.end(), "destroy:m"), 1);
}

// Each hook of a destroyed tree runs once, in tree order, when every handle
// into the tree already reads empty.
class DestroyWitness : public eng::Cloneable<DestroyWitness> {
public:
    // dying points at a list that the test refills before each destroy, so one witness can serve
    // several rounds. The hook reads log and dying unchecked, so both must be set by the time it
    // runs.
    DestroyWitness(std::string tag = "", Log* log = nullptr, const std::vector<ObjectRef>* dying = nullptr)
        : tag(std::move(tag)), log(log), dying(dying) {}
    std::string tag;
    Log* log;
    const std::vector<ObjectRef>* dying;
    void onDestroy() override {
        // The list holds handles from the whole dying tree, not just this object's, so a hook that
        // ran before its siblings or children were emptied would notice. The outcome goes into the
        // log text, where a failed comparison shows which component saw it.
        const bool allEmpty = std::none_of(dying->begin(), dying->end(), [](const ObjectRef& r) { return bool(r); });
        log->push_back(tag + (allEmpty ? "" : " saw a live handle"));
    }
};

TEST(Platform_WeakRef, DestroyingATreeTellsEachComponentOnceInTreeOrderAfterEveryHandleEmptied) {
    Log log;
    std::vector<ObjectRef> dying;
    Scene scene(0);
    Object* pc = scene.create("Pc");
    Object* bays = scene.create("Bays", pc);
    Object* bay0 = scene.create("Bay0", bays);
    Object* drive = scene.create("Drive", bay0);
    Object* tag = scene.create("Tag", pc);
    pc->addComponent<DestroyWitness>("pc", &log, &dying);
    pc->addComponent<DestroyWitness>("pc2", &log, &dying);
    drive->addComponent<DestroyWitness>("drive", &log, &dying);
    // Added after the drive's witness although bays sits above it in the tree. The expected log
    // names bays first, which tells tree order apart from the order in which components were
    // added.
    bays->addComponent<DestroyWitness>("bays", &log, &dying);
    tag->addComponent<DestroyWitness>("tag", &log, &dying);
    scene.begin();

    // Filled before the destroy because the hooks run inside that call and read the list there.
    // Bay0 has no witness, so it adds a handle to check but no log entry.
    dying = {bays, bay0, drive};
    eng::destroy(bays);
    EXPECT_EQ(log, (Log{"bays", "drive"}));
    EXPECT_TRUE(ObjectRef(pc));
    log.clear();
    dying = {pc, tag};
    eng::destroy(pc);
    // The two components of one object report in the order they were added. Bays and drive are
    // absent, since they left the tree with the first destroy and must not be told twice.
    EXPECT_EQ(log, (Log{"pc", "pc2", "tag"}));
    eng::collectDestroyed();
    EXPECT_EQ(log.size(), 3u);
}

TEST(Platform_WeakRef, ClosingTheSceneEmptiesItsHandles) {
    Log log;
    // Declared outside the block so that it outlives the scene. The scene's destructor runs at the
    // closing brace and has to empty the handle as well as call the hook.
    ObjectRef ref;
    {
        Scene scene(0);
        Object* o = scene.create("Gm");
        o->addComponent<Probe>("gm", &log);
        scene.begin();
        ref = o;
    }
    EXPECT_FALSE(ref);
    EXPECT_EQ(log.back(), "destroy:gm");
}

// ---- lifecycle ----

class Platform_Lifecycle : public ::testing::Test {
protected:
    // Must stay declared before scene. Members are destroyed in reverse order, and a closing scene
    // makes its remaining probes write their destroy entries here.
    Log log;
    Scene scene{0};
};

TEST_F(Platform_Lifecycle, AwakeAllThenStartActiveInDeclarationOrderAndDeferredStart) {
    Object* a = scene.create("A");
    Object* page = scene.create("Page");
    Object* b = scene.create("B");
    page->setActive(false);
    b->addComponent<Probe>("b", &log);  // declared first although it sits last
    a->addComponent<Probe>("a", &log);
    // Inner is itself active but sits under an inactive page. It is awoken with the others at
    // begin, while its start waits until the page is switched on.
    scene.create("Inner", page)->addComponent<Probe>("page", &log);

    scene.begin();
    EXPECT_EQ(log, (Log{"awake:b", "awake:a", "awake:page", "start:b", "start:a"}));

    log.clear();
    scene.update(0.1f);
    EXPECT_EQ(log, (Log{"update:a", "update:b"}));  // updates go in hierarchy order

    log.clear();
    page->setActive(true);
    scene.update(0.1f);
    // The late start comes before any update of that frame, and the page then updates in its place
    // between A and B.
    EXPECT_EQ(log, (Log{"start:page", "update:a", "update:page", "update:b"}));

    log.clear();
    // Switching off and on again must not repeat the start. The log below covers two frames: the
    // first two entries are from the frame without the page, the last three from the frame with
    // it.
    page->setActive(false);
    scene.update(0.1f);
    page->setActive(true);
    scene.update(0.1f);
    EXPECT_EQ(log, (Log{"update:a", "update:b", "update:a", "update:page", "update:b"}));
}

TEST_F(Platform_Lifecycle, InstantiateIntoARunningSceneAwakesAtOnceAndStartsBeforeUpdate) {
    Object templ("Pc");
    templ.addComponent<Probe>("root", &log);
    Object* hidden = templ.addChild("Hidden");
    hidden->setActive(false);
    hidden->addComponent<Probe>("hidden", &log);
    Object* slot = scene.create("Slot");
    scene.begin();

    // Awake runs inside this call because the scene has already begun, and it reaches the inactive
    // child too. Start is left to the next update, so the caller has time to set the copy up in
    // between.
    Object* copy = eng::instantiate(templ, slot, {});
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(log, (Log{"awake:root", "awake:hidden"}));
    EXPECT_FALSE(copy->getComponent<Probe>()->hasStarted());

    log.clear();
    scene.update(0.1f);
    // Hidden was awoken but is inactive, so it gets neither start nor update.
    EXPECT_EQ(log, (Log{"start:root", "update:root"}));
    // The template itself is not part of any scene and never runs.
    EXPECT_FALSE(templ.getComponent<Probe>()->hasAwoken());
    EXPECT_EQ(templ.scene(), nullptr);
    EXPECT_EQ(copy->scene(), &scene);
}

TEST_F(Platform_Lifecycle, HandlersThatDestroyOrCreateDuringUpdateAreSafe) {
    Object* victim = scene.create("Victim");
    Probe* victimProbe = victim->addComponent<Probe>("victim", &log);
    Object* killer = scene.create("Killer");
    // The callback runs in both updates below. In the second one Victim is gone, find returns null
    // and destroy receives that null, and another Spawned is created.
    killer->addComponent<OnUpdate>([&] {
        eng::destroy(scene.find("Victim"));
        scene.create("Spawned")->addComponent<Probe>("spawned", &log);
    });
    // Killer sits after Victim: move it first so it runs before the victim.
    killer->setParent(nullptr, true, 0);
    scene.begin();
    log.clear();

    scene.update(0.1f);
    // The victim loses its update because the killer runs before it, and the object made in
    // mid-frame is awoken at once but neither started nor updated until the next frame.
    EXPECT_EQ(log, (Log{"destroy:victim", "awake:spawned"}));
    // Reading through the raw pointer is valid only because collectDestroyed has not run yet, so
    // the two lines must keep this order.
    EXPECT_EQ(victimProbe->updates, 0);
    eng::collectDestroyed();

    log.clear();
    scene.update(0.1f);
    // Only the first entry is compared, since this update also runs the killer again and awakes a
    // further Spawned. What matters is that the start comes before everything else in the frame.
    EXPECT_EQ(log[0], "start:spawned");
}

// ---- templates ----

TEST(Platform_Instantiate, CopiesTheTreeAndRemapsReferencesIntoTheCopy) {
    Scene scene(0);
    Object* shelf = scene.create("Shelf");
    shelf->setLocalPosition({1, 1, 0});
    shelf->setLocalScale({2, 2});
    Object* elsewhere = scene.create("Elsewhere");

    // Built directly rather than by a scene, so the template belongs to none and its components
    // are not run.
    Object templ("Pc");
    Object* inner = templ.addChild("MonitorPivot");
    inner->setLocalPosition({0.5f, 0.25f, 0});
    Probe* innerProbe = inner->addComponent<Probe>("inner");
    templ.addChild("Off")->setActive(false);
    auto* holder = templ.addComponent<Holder>();
    holder->inner = inner;
    holder->outside = elsewhere;
    holder->innerProbe = innerProbe;
    templ.setLocalRotation(30);

    Object* copy = eng::instantiate(templ, shelf, {3, 4, 0});
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent(), shelf);
    EXPECT_EQ(copy->name(), "Pc");
    EXPECT_EQ(copy->worldPosition(), (Vec3{3, 4, 0}));
    // The position passed in is a world position, turned into a local one through the shelf at (1,
    // 1) with scale 2: (3 - 1) / 2 = 1 and (4 - 1) / 2 = 1.5.
    EXPECT_EQ(copy->localPosition(), (Vec3{1, 1.5f, 0}));
    // The template's rotation of 30 is not taken over; the copy starts unrotated.
    EXPECT_EQ(copy->localRotation(), 0);
    ASSERT_EQ(copy->childCount(), 2u);
    EXPECT_EQ(copy->child(0)->name(), "MonitorPivot");
    EXPECT_EQ(copy->child(1)->name(), "Off");
    EXPECT_FALSE(copy->child(1)->activeSelf());
    EXPECT_EQ(copy->child(0)->localPosition(), (Vec3{0.5f, 0.25f, 0}));

    auto* copied = copy->getComponent<Holder>();
    ASSERT_NE(copied, holder);
    EXPECT_EQ(copied->inner.get(), copy->child(0));
    EXPECT_EQ(copied->innerProbe.get(), copy->child(0)->getComponent<Probe>());
    EXPECT_EQ(copied->outside.get(), elsewhere);
    // The template keeps its own references.
    EXPECT_EQ(holder->inner.get(), inner);
    // Without a parent there is nowhere to put the copy, so the result is null and callers have to
    // check it.
    EXPECT_EQ(eng::instantiate(templ, nullptr, {}), nullptr);
}

TEST(Platform_Instantiate, InsideAParentItKeepsTheTemplatesLocalPlace) {
    Scene scene(1);
    Object* bay = scene.create("Bay");
    bay->setLocalPosition({1, 2, 0});
    bay->setLocalScale({2, 2});
    Object templ("Drive");
    templ.setLocalPosition({0.5f, -0.25f, 1});
    templ.setLocalRotation(45);
    templ.addComponent<Probe>("drive");

    Object* copy = eng::instantiateInside(templ, bay);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent(), bay);
    EXPECT_EQ(copy->localPosition(), (Vec3{0.5f, -0.25f, 1}));
    // The local place is kept and the world one follows from the bay: 1 + 2 * 0.5 = 2 and 2 + 2 *
    // -0.25 = 1.5. This is the reverse of instantiate, which is given the world position and
    // derives the local one.
    EXPECT_EQ(copy->worldPosition(), (Vec3{2, 1.5f, 1}));
    EXPECT_EQ(copy->localRotation(), 0);
    EXPECT_NE(copy->getComponent<Probe>(), nullptr);
    // Collection has to wait until after the next call, which still reads bay to find out that it
    // was destroyed.
    eng::destroy(bay);
    EXPECT_EQ(eng::instantiateInside(templ, bay), nullptr) << "nothing goes into a destroyed tree";
    EXPECT_EQ(eng::instantiateInside(templ, nullptr), nullptr);
    eng::collectDestroyed();
}

// ---- change counts ----

// Every change of what an object holds moves its count and those above it,
// and no other object's.
TEST(Platform_ChangeCount, EachChangeOfASubtreeCountsUpToTheTop) {
    Scene scene(0);
    Object* shop = scene.create("Shop");
    Object* counter = scene.create("Counter", shop);
    Object* slot = scene.create("Slot0", counter);
    Object* shed = scene.create("Shed");
    Object templ("Pc");
    templ.addChild("MonitorPivot");
    // Shared by the cases, which build on one another: the first makes the item, later ones fill
    // it, move it to the shed and change it there. Reordering them or dropping the first would
    // leave later ones with a null or misplaced item.
    Object* item = nullptr;

    // The two flags say whether the count of the counter and that of the shed must move. Moving
    // the item from one to the other sets both, since the old holder loses something and the new
    // one gains it.
    struct Case {
        const char* what;
        std::function<void()> change;
        bool counterMoves, shedMoves;
    };
    const Case cases[] = {
        {"a copy made in a slot", [&] { item = eng::instantiateInside(templ, slot); }, true, false},
        {"a child made under the item", [&] { scene.create("Drive", item); }, true, false},
        {"a change the tree cannot see", [&] { item->markChanged(); }, true, false},
        {"the item moved to the shed", [&] { item->setParent(shed); }, true, true},
        {"a child of the item destroyed", [&] { eng::destroy(item->child(0)); }, false, true},
        {"the item switched off", [&] { item->setActive(false); }, false, false},
        {"the item moved within the shed", [&] { item->setLocalPosition({1, 2, 0}); }, false, false},
        {"a refused move", [&] { shed->setParent(item); }, false, false},
    };
    eng::setLogCapture(true);
    for (const Case& c : cases) {
        // Counts are compared only for having moved, not by how much, because one change may step
        // a count more than once.
        const uint64_t counterBefore = counter->changeCount(), shopBefore = shop->changeCount();
        const uint64_t shedBefore = shed->changeCount(), rootBefore = scene.root().changeCount();
        c.change();
        EXPECT_EQ(counter->changeCount() != counterBefore, c.counterMoves) << c.what;
        EXPECT_EQ(shop->changeCount() != shopBefore, c.counterMoves) << c.what << ": the counter's parent";
        EXPECT_EQ(shed->changeCount() != shedBefore, c.shedMoves) << c.what;
        // The root lies above both branches, so it moves whenever either does and must stay still
        // for a switch of the active flag, a change of position or a refused move.
        EXPECT_EQ(scene.root().changeCount() != rootBefore, c.counterMoves || c.shedMoves) << c.what;
    }
    eng::setLogCapture(false);
    eng::collectDestroyed();
}

// ---- transforms ----

TEST(Platform_Transform, SetParentKeepsTheWorldPositionUnderScaledParents) {
    Scene scene(0);
    Object* from = scene.create("From");
    from->setLocalPosition({2, 3, 0});
    from->setLocalScale({0.5f, 0.5f});
    Object* to = scene.create("To");
    to->setLocalPosition({-1, 1, 0});
    Object* toInner = scene.create("Inner", to);
    toInner->setLocalScale({4, 2});
    Object* item = scene.create("Item", from);
    item->setLocalPosition({2, 4, 0});
    // From scales by 0.5 about (2, 3), so the local (2, 4) lands at (2 + 1, 3 + 2).
    ASSERT_EQ(item->worldPosition(), (Vec3{3, 5, 0}));

    item->setParent(toInner);
    EXPECT_EQ(item->parent(), toInner);
    EXPECT_EQ(item->worldPosition(), (Vec3{3, 5, 0}));
    // Inner stands at (-1, 1) with scale (4, 2), so keeping the world position (3, 5) needs the
    // local ((3 + 1) / 4, (5 - 1) / 2).
    EXPECT_EQ(item->localPosition(), (Vec3{1, 2, 0}));
    // Only the position is preserved. The item's own scale stays 1, so its world scale changes
    // from 0.5 to that of the new parent.
    EXPECT_EQ(item->worldScale(), (eng::Vec2{4, 2}));

    // With false the local position is kept instead and the world position is allowed to jump; the
    // 0 asks for the first place among the siblings.
    item->setParent(from, false, 0);
    EXPECT_EQ(item->siblingIndex(), 0);
    EXPECT_EQ(item->localPosition(), (Vec3{1, 2, 0}));
    EXPECT_EQ(item->path(), "From/Item");

    from->setParent(item);  // under its own child: refused
    EXPECT_EQ(from->parent(), &scene.root());
}

TEST(Platform_Transform, MovingATemplateTreeIntoTheSceneRegistersItsComponents) {
    Log log;
    Scene scene(0);
    scene.begin();
    Object holder("Templates");
    Object* loose = holder.addChild("Loose");
    loose->addComponent<Probe>("loose", &log);
    EXPECT_EQ(loose->scene(), nullptr);

    // The scene has already begun, so joining it must register the component and awake it within
    // this call, just as for a new copy. Otherwise it would be missed by the updates.
    loose->setParent(&scene.root());
    EXPECT_EQ(loose->scene(), &scene);
    EXPECT_EQ(log, (Log{"awake:loose"}));
    scene.update(0.1f);
    EXPECT_EQ(log, (Log{"awake:loose", "start:loose", "update:loose"}));
}

// ---- finding ----

TEST(Platform_Find, PathsAndBareNames) {
    Scene scene(0);
    Object* canvas = scene.create("Canvas");
    Object* window = scene.create("Window", canvas);
    Object* ok1 = scene.create("Ok", window);
    Object* other = scene.create("Other", canvas);
    other->setActive(false);
    Object* ok2 = scene.create("Ok", other);
    Object* title = scene.create("Title", other);
    // It makes the bare name Window ambiguous, while the path Canvas/Window still has one match,
    // because a path is followed from parent to direct child.
    scene.create("Window", other);  // same name as a sibling of its parent

    struct Case {
        std::string path;
        Object* expected;
    };
    const std::vector<Case> cases = {
        {"Canvas/Window/Ok", ok1}, {"Canvas/Other/Ok", ok2}, {"Title", title},  // inactive objects are found
        {"Ok", nullptr},                                                         // ambiguous
        {"Window", nullptr},        {"Missing", nullptr},    {"Canvas/Nope", nullptr},
        {"Canvas//Window", nullptr}, {"", nullptr},          {"Canvas/Window", window},
    };
    for (const Case& c : cases) EXPECT_EQ(scene.find(c.path), c.expected) << c.path;
    // Unlike find, this accepts several matches and returns them in tree order, including the one
    // under the inactive Other.
    EXPECT_EQ(scene.findAll("Ok"), (std::vector<Object*>{ok1, ok2}));
    EXPECT_TRUE(scene.findAll("Root").empty());
    EXPECT_EQ(ok2->path(), "Canvas/Other/Ok");
}

// ---- routines and the clock ----

class EngineTest : public ::testing::Test {
protected:
    eng::Engine& engine = eng::Engine::get();
    std::filesystem::path folder;

    void SetUp() override {
        engine.reset();
        // The name joins the run's seed and the test's name, so tests of one run don't read each
        // other's saved files.
        folder = std::filesystem::temp_directory_path() /
                 ("platform_core_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        engine.setDataFolder(std::make_unique<eng::DataFolder>(folder));
        // The builders capture this fixture and are called at loadScene, not here, so the engine
        // must not load these scenes after the fixture is gone.
        engine.registerScene(90, [this](Scene& s) { buildScene(s); });
        engine.registerScene(91, [this](Scene& s) { s.create("Second")->addComponent<Probe>("second", &log); });
    }
    void TearDown() override {
        // The engine is a singleton that outlives the fixture. It is reset while the log the
        // probes write to still exists, and before the folder it was given is removed.
        engine.reset();
        std::filesystem::remove_all(folder);
    }
    virtual void buildScene(Scene& s) { s.create("Manager")->addComponent<Probe>("first", &log); }

    Log log;
};

// The text is taken by value so the coroutine frame keeps its own copy across the wait. The log is
// a reference and has to outlive the routine.
eng::Routine waitThenNote(double seconds, Log& log, std::string what) {
    co_await eng::waitSeconds(seconds);
    log.push_back(what);
}

eng::Routine noteAtEndOfFrame(Log& log) {
    co_await eng::endOfFrame();
    log.push_back("endOfFrame");
}

using Platform_Routine = EngineTest;

TEST_F(Platform_Routine, AWaitOfSixtySecondsResumesInTheFrameThatReachesSixty) {
    engine.loadScene(90);
    Log notes;
    engine.scene()->startRoutine(waitThenNote(60, notes, "played"));
    // 59 seconds are 3540 frames and the loop below adds 59 more, which gives 3599. The next frame
    // is number 3600, the first whose time reaches 60.
    engine.advance(59);
    EXPECT_TRUE(notes.empty());
    for (int i = 0; i < 59; ++i) engine.runFrame();
    EXPECT_TRUE(notes.empty());
    EXPECT_EQ(engine.frameCount(), 3599u);
    engine.runFrame();
    EXPECT_EQ(notes, (Log{"played"}));
    EXPECT_EQ(engine.frameCount(), 3600u);
    EXPECT_EQ(engine.scene()->scheduler().runningCount(), 0u);
}

TEST_F(Platform_Routine, FrameOrderAndEqualDeadlinesInStartOrder) {
    engine.loadScene(90);
    Scene& s = *engine.scene();
    // Started out of order on purpose: a is due first although it was started second, while b and
    // c share a deadline and fall back on the order of their starts.
    s.startRoutine(waitThenNote(0.5, log, "b"));
    s.startRoutine(waitThenNote(0.25, log, "a"));
    s.startRoutine(waitThenNote(0.5, log, "c"));
    s.startRoutine(noteAtEndOfFrame(log));
    engine.onDraw = [&] { log.push_back("draw"); };
    engine.runFrame();
    // The log was not cleared after loadScene, so the awake and start entries come from the load
    // and the other three from the frame. A routine waiting for the end of the frame resumes after
    // the drawing.
    EXPECT_EQ(log, (Log{"awake:first", "start:first", "update:first", "draw", "endOfFrame"}));
    log.clear();
    engine.advance(0.5);
    // Half a second is 30 frames, each drawn once. Those entries and the updates are then removed
    // so that only the routines' order is compared.
    EXPECT_EQ(std::count(log.begin(), log.end(), "draw"), 30);
    log.erase(std::remove_if(log.begin(), log.end(), [](const std::string& l) { return l == "draw" || l == "update:first"; }),
              log.end());
    EXPECT_EQ(log, (Log{"a", "b", "c"}));
}

TEST_F(Platform_Routine, RoutinesEndWithTheirScene) {
    // Its use count shows whether a coroutine frame is alive: the frame holds a copy, so 2 means
    // it exists and 1 means it has been freed.
    auto token = std::make_shared<int>(0);
    // The token is a parameter rather than a capture because parameters are copied into the
    // coroutine frame, while captures stay in the lambda object.
    auto holdToken = [](std::shared_ptr<int> t) -> eng::Routine {
        co_await eng::waitSeconds(1000);
        ++*t;
    };
    { eng::Routine neverStarted = holdToken(token); }
    EXPECT_EQ(token.use_count(), 1);  // an un-started routine frees its frame

    engine.loadScene(90);
    engine.scene()->startRoutine(holdToken(token));
    EXPECT_EQ(token.use_count(), 2);
    engine.loadScene(91);
    EXPECT_EQ(engine.scene()->index(), 91);
    // The old scene may live on until the end of the next frame, so the count is read after
    // running one. The token's value of 0 then shows that the routine was dropped and not resumed.
    engine.runFrame();
    EXPECT_EQ(token.use_count(), 1);
    EXPECT_EQ(*token, 0);
}

// ---- clock and scene changes ----

using Platform_Clock = EngineTest;

TEST_F(Platform_Clock, OneSecondIsSixtyFramesAndFiftyPhysicsSteps) {
    engine.loadScene(90);
    Probe* probe = engine.scene()->find("Manager")->getComponent<Probe>();
    engine.advance(1.0);
    EXPECT_EQ(engine.frameCount(), 60u);
    EXPECT_EQ(engine.physicsStepCount(), 50u);
    EXPECT_EQ(probe->updates, 60);
    EXPECT_EQ(probe->fixedUpdates, 50);
    EXPECT_DOUBLE_EQ(engine.time(), 1.0);
    // Together with the first second this makes 60 seconds: 60 * 50 = 3000 physics steps and 60 *
    // 60 = 3600 updates.
    engine.advance(59.0);
    EXPECT_EQ(engine.physicsStepCount(), 3000u);
    EXPECT_EQ(probe->updates, 3600);
}

// Skipped frames move the clock and the physics count as run frames would,
// run no work, and leave routines to the next frame that runs.
TEST_F(Platform_Clock, SkippedFramesMoveTheClockAndRunNothing) {
    struct Case {
        double before;     // seconds run first
        uint64_t skipped;  // frames then skipped
    };
    for (const Case c : {Case{0, 1}, Case{0, 3599}, Case{0.05, 7}, Case{1.0, 3000}}) {
        // A fresh engine for each case brings the clock and counts back to zero. The scene has to
        // be registered again afterwards.
        engine.reset();
        engine.registerScene(90, [this](Scene& s) { buildScene(s); });
        engine.loadScene(90);
        Probe* probe = engine.scene()->find("Manager")->getComponent<Probe>();
        int resumed = 0;
        auto wait = [](int& count) -> eng::Routine {
            co_await eng::waitSeconds(0.5);
            ++count;
        };
        engine.advance(c.before);
        engine.scene()->startRoutine(wait(resumed));
        const int updates = probe->updates, fixedUpdates = probe->fixedUpdates;
        const uint64_t frames = engine.frameCount() + c.skipped;
        engine.skipFrames(c.skipped);
        EXPECT_EQ(engine.frameCount(), frames);
        EXPECT_DOUBLE_EQ(engine.time(), double(frames) / 60);
        // For the case of 0.05 seconds and 7 frames: 3 + 7 = 10 frames are 0.1667 seconds, or 8.33
        // steps, so 8. The small addend keeps a quotient that should be whole from falling just
        // below it and losing a step.
        EXPECT_EQ(engine.physicsStepCount(), uint64_t(std::floor(double(frames) / 60 / 0.02 + 1e-6)));
        EXPECT_EQ(engine.scene()->scheduler().now(), engine.time());
        EXPECT_EQ(probe->updates, updates);
        EXPECT_EQ(probe->fixedUpdates, fixedUpdates);
        EXPECT_EQ(resumed, 0);
        const uint64_t steps = engine.physicsStepCount();
        engine.runFrame();
        EXPECT_EQ(probe->updates, updates + 1);
        // The physics count also moved during the skip, so the probe is compared with the steps of
        // this one frame and not with the total.
        EXPECT_EQ(probe->fixedUpdates, fixedUpdates + int(engine.physicsStepCount() - steps));
        EXPECT_LE(engine.physicsStepCount() - steps, 1u) << "no steps owed from the skipped frames";
        // The wait of 0.5 seconds is 30 frames. Skips of 3599 and 3000 pass it, while 1 and 7 do
        // not, even with the extra frame.
        EXPECT_EQ(resumed, c.skipped >= 30 ? 1 : 0) << "a routine due meanwhile resumes in the next frame";
    }
}

TEST_F(Platform_Clock, ASceneAskedForInAFrameOpensAtItsEnd) {
    engine.loadScene(90);
    int seenDuringFrame = -1;
    engine.scene()->create("Door")->addComponent<OnUpdate>([&] {
        engine.loadScene(91);
        seenDuringFrame = engine.scene()->index();
    });
    log.clear();
    engine.runFrame();
    EXPECT_EQ(seenDuringFrame, 90);
    EXPECT_EQ(engine.scene()->index(), 91);
    // In a frame the request is only noted. The old scene is closed first and the new one opened
    // after it, and the new one gets no update until the next frame.
    EXPECT_EQ(log, (Log{"update:first", "destroy:first", "awake:second", "start:second"}));
}

TEST_F(Platform_Clock, AButtonThatOpensASceneReturnsSafely) {
    engine.loadScene(90);
    auto* button = engine.scene()->create("OpenGame0Button")->addComponent<eng::Button>();
    int afterwards = 0;
    button->addOnClick([&] { engine.loadScene(91); });
    button->addOnClick([&] { ++afterwards; });
    log.clear();
    button->click();
    // Outside a frame the new scene opens inside the call. The second handler still runs after
    // that, which requires the old scene, owner of the button and its handlers, to be kept for the
    // moment.
    EXPECT_EQ(engine.scene()->index(), 91);
    EXPECT_EQ(afterwards, 1);
    EXPECT_EQ(log, (Log{"awake:second", "start:second"}));
    engine.runFrame();
    // The old scene is let go in the next frame, after the new one's update, when no click can
    // still be running in it.
    EXPECT_EQ(log, (Log{"awake:second", "start:second", "update:second", "destroy:first"}));
    engine.loadScene(92);  // no such scene: nothing happens
    EXPECT_EQ(engine.scene()->index(), 91);
    engine.closeScene();
    EXPECT_EQ(engine.scene(), nullptr);
    EXPECT_EQ(log.back(), "destroy:second");
}

// ---- random ----

TEST(Platform_Random, IntRangeStaysBelowTheUpperBoundAndCoversIt) {
    struct Case {
        int a, b;
    };
    // They include a range of one value, ranges across and below zero, and the widest pair of
    // ints, whose span does not fit into an int.
    const std::vector<Case> cases = {{0, 2}, {5, 6}, {-3, 3}, {1990, 2017}, {INT_MIN, INT_MAX}, {-10, -4}};
    eng::Random r(7);
    for (const Case& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 20000; ++i) {
            const int v = r.intRange(c.a, c.b);
            ASSERT_GE(v, c.a) << c.a << ".." << c.b;
            ASSERT_LT(v, c.b) << c.a << ".." << c.b;
            seen.insert(v);
        }
        // The span is widened before subtracting, as INT_MAX - INT_MIN would overflow. Small
        // ranges must show each of their values, for example 27 for 1990 to 2017; wide ones cannot
        // in 20000 draws.
        if (static_cast<long long>(c.b) - c.a <= 100) {
            EXPECT_EQ(static_cast<long long>(seen.size()), c.b - c.a);
        }
    }
    EXPECT_EQ(r.intRange(4, 4), 4);
    EXPECT_EQ(r.intRange(9, 2), 9);
    // The two calls on an empty and a reversed range return the lower argument yet still count as
    // draws, so 6 * 20000 + 2.
    EXPECT_EQ(r.drawCount(), cases.size() * 20000 + 2);
}

TEST(Platform_Random, FloatRangeStaysWithinBothBounds) {
    eng::Random r(11);
    float lo = 1, hi = 0;
    for (int i = 0; i < 20000; ++i) {
        const float v = r.floatRange(0.9f, 1.1f);
        ASSERT_GE(v, 0.9f);
        ASSERT_LE(v, 1.1f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    // Staying within bounds would also hold for a constant, so the extremes must come near both
    // ends.
    EXPECT_LT(lo, 0.901f);
    EXPECT_GT(hi, 1.099f);
    EXPECT_EQ(r.floatRange(2.5f, 2.5f), 2.5f);
    const float reversed = r.floatRange(3, -3);
    EXPECT_TRUE(reversed >= -3 && reversed <= 3);
}

TEST(Platform_Random, ASeedGivesTheSameDrawsOnEveryMachine) {
    // Fixed values of the generator: a change here changes every seeded run.
    eng::Random r(42);
    std::vector<int> draws;
    for (int i = 0; i < 5; ++i) draws.push_back(r.intRange(0, 1000000));
    EXPECT_EQ(draws, (std::vector<int>{83862, 378980, 680043, 924692, 991803}));
    // Seeding again restarts the sequence and sets the draw count back to zero.
    r.setSeed(1);
    EXPECT_EQ(r.drawCount(), 0u);
    draws.clear();
    for (int i = 0; i < 5; ++i) draws.push_back(r.intRange(-50, 50));
    EXPECT_EQ(draws, (std::vector<int>{20, 2, 7, -11, 19}));
    EXPECT_EQ(r.drawCount(), 5u);
}

// ---- taps ----

class Platform_HitTest : public ::testing::Test {
protected:
    Platform_HitTest() {
        Object* world = scene.create("World");
        pc = scene.create("Pc", world);
        pc->addComponent<eng::Tappable>();  // canvas 490..590 x 1120..1220
        crate = scene.create("Crate", world);
        // Its centre moves to canvas x 580, so it covers 530 to 630. A tap at 560 hits both
        // objects and one at 500 only the PC.
        crate->setLocalPosition({0.4f, 0, 0});  // overlaps the right half of the PC
        crate->addComponent<eng::Tappable>();
        canvas = ui("Canvas", nullptr, {0, 0, 1080, 2340});
        window = ui("Window", canvas, {400, 1000, 400, 400});
        window->addComponent<eng::Panel>();
        window->setActive(false);
        ok = ui("Ok", window, {100, 100, 100, 100});  // canvas 500..600 x 1100..1200
        ok->addComponent<eng::Button>();
        badge = ui("Badge", canvas, {0, 0, 300, 300});
        badge->addComponent<eng::Label>();
        first = ui("First", canvas, {0, 0, 200, 200});
        first->addComponent<eng::Button>();
        second = ui("Second", canvas, {100, 100, 200, 200});
        second->addComponent<eng::Slider>();
    }
    Object* ui(const std::string& name, Object* parent, eng::Rect r) {
        Object* o = scene.create(name, parent);
        // The rectangle is relative to the parent: Ok at (100, 100) inside Window at (400, 1000)
        // starts at canvas (500, 1100).
        o->addComponent<eng::RectTransform>()->rect = r;
        return o;
    }
    std::string hit(eng::Vec2 p) {
        auto t = eng::hitTest(scene, eng::Camera{}, p);
        if (!t) return "nothing";
        return t->object->name() + (t->isUi ? " ui" : " world");
    }

    Scene scene{0};
    Object *pc, *crate, *canvas, *window, *ok, *badge, *first, *second;
};

TEST_F(Platform_HitTest, TopmostUiControlThenTopmostWorldObject) {
    struct Case {
        const char* what;
        std::function<void()> setUp;
        eng::Vec2 point;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"world object", [] {}, {500, 1170}, "Pc world"},
        {"later world sibling on top", [] {}, {560, 1170}, "Crate world"},
        {"missed everything", [] {}, {1000, 100}, "nothing"},
        {"a label alone catches nothing", [] {}, {250, 50}, "nothing"},
        {"later UI sibling on top", [] {}, {150, 150}, "Second ui"},
        {"UI over world", [&] { window->setActive(true); }, {550, 1150}, "Ok ui"},
        {"panel blocks the world", [&] { window->setActive(true); }, {450, 1050}, "Window ui"},
        {"non-blocking panel lets taps through",
         [&] {
             window->setActive(true);
             // The point (490, 1170) lies in the window but left of Ok, and exactly on the PC's
             // left edge, which therefore counts as inside.
             window->getComponent<eng::Panel>()->blocksTaps = false;
         },
         {490, 1170}, "Pc world"},
        {"inactive objects are ignored", [&] { pc->setActive(false); }, {500, 1170}, "nothing"},
        {"an inactive control is ignored", [&] { first->setActive(false); }, {50, 50}, "nothing"},
    };
    for (const Case& c : cases) {
        // The cases share the fixture's objects and change them, so everything they touch is put
        // back first: the window off, the rest on, and the panel blocking.
        for (Object* o : {pc, crate, window, first}) o->setActive(o != window);
        window->getComponent<eng::Panel>()->blocksTaps = true;
        c.setUp();
        EXPECT_EQ(hit(c.point), c.expected) << c.what;
    }
    EXPECT_TRUE(eng::isUiControl(*ok));
    // A panel can catch a tap without being a control, so a hit on the UI does not by itself mean
    // that something can be operated.
    EXPECT_FALSE(eng::isUiControl(*window));
    EXPECT_EQ(ok->getComponent<eng::RectTransform>()->canvasRect(), (eng::Rect{500, 1100, 100, 100}));
}

TEST(Platform_Camera, WorldAndCanvasPointsRoundTrip) {
    eng::Camera cam;
    cam.position = {2, 1};
    EXPECT_EQ(cam.worldToCanvas({2, 1, 0}), (eng::Vec2{540, 1170}));
    // One world unit is 100 canvas units from the centre (540, 1170), and y points down on the
    // canvas: one right and two up gives 540 + 100 and 1170 - 200.
    EXPECT_EQ(cam.worldToCanvas({3, 3, 0}), (eng::Vec2{640, 970}));
    EXPECT_EQ(cam.canvasToWorld({640, 970}), (eng::Vec2{3, 3}));
}

// ---- controls ----

TEST(Platform_Controls, SliderClampsRoundsAndNotifiesOnlyOnChange) {
    struct Case {
        float min, max;
        bool whole;
        float start, input, expected;
        int fired;
    };
    const std::vector<Case> cases = {
        {0, 1, false, 0, 0.25f, 0.25f, 1},  {0, 1, false, 0, 7, 1, 1},     {0, 1, false, 0, -2, 0, 0},
        {-1, 1, false, 0.5f, 0.5f, 0.5f, 0}, {0, 10, true, 0, 3.4f, 3, 1},  {0, 10, true, 3, 3.2f, 3, 0},
        {0, 10, true, 0, 12.7f, 10, 1},      {0, 10, true, 0, 6.6f, 7, 1},
    };
    for (const Case& c : cases) {
        eng::Slider s;
        s.minValue = c.min;
        s.maxValue = c.max;
        s.wholeNumbers = c.whole;
        s.setValueWithoutNotify(c.start);
        std::vector<float> got;
        s.onValueChanged.push_back([&](float v) { got.push_back(v); });
        s.setValue(c.input);
        EXPECT_EQ(s.value(), c.expected) << c.input;
        // An assertion that ends the test, because got[0] below must not be read when nothing was
        // fired. Firing follows the stored value: 3.2 rounds to the present 3 and stays silent,
        // while 12.7 ends at the limit of 10.
        ASSERT_EQ(static_cast<int>(got.size()), c.fired) << c.input;
        if (c.fired) {
            EXPECT_EQ(got[0], c.expected);
        }
    }
    eng::Slider quiet;
    int calls = 0;
    quiet.onValueChanged.push_back([&](float) { ++calls; });
    quiet.setValueWithoutNotify(0.75f);
    EXPECT_EQ(quiet.value(), 0.75f);
    EXPECT_EQ(calls, 0);
}

TEST(Platform_Controls, ButtonsToggleDropdownAndTextField) {
    Log log;
    eng::Button b;
    b.addOnPress([&] { log.push_back("press"); });
    b.addOnRelease([&] { log.push_back("release"); });
    b.addOnClick([&] { log.push_back("click"); });
    b.click();
    EXPECT_EQ(log, (Log{"press", "release", "click"}));
    b.press();
    EXPECT_TRUE(b.isPressed());
    b.release();
    EXPECT_FALSE(b.isPressed());
    log.clear();
    b.setInteractable(false);
    b.click();
    b.press();
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(b.isPressed());

    eng::Toggle t;
    std::vector<bool> toggled;
    t.onValueChanged.push_back([&](bool v) { toggled.push_back(v); });
    // A new toggle is off, so this changes nothing and is not reported, nor is the second switch
    // to on.
    t.setIsOn(false);
    t.setIsOn(true);
    t.setIsOn(true);
    EXPECT_EQ(toggled, (std::vector<bool>{true}));

    eng::Dropdown d;
    d.options = {"Easy", "Normal", "Hard"};
    std::vector<int> chosen;
    d.onValueChanged.push_back([&](int v) { chosen.push_back(v); });
    d.setValue(2);
    // Clamped to the last option, index 2, which is already chosen and so not reported. The -1
    // after it is clamped to 0, which is a change.
    d.setValue(9);
    d.setValue(-1);
    EXPECT_EQ(chosen, (std::vector<int>{2, 0}));

    Object field("SaveNameField");
    Object* text = field.addChild("Text");
    auto* label = text->addComponent<eng::Label>();
    auto* tf = field.addComponent<eng::TextField>();
    tf->textLabel = label;
    tf->characterLimit = 5;
    Log changes;
    tf->onValueChanged.push_back([&](const std::string& s) { changes.push_back("changed " + s); });
    tf->onEndEdit.push_back([&](const std::string& s) { changes.push_back("ended " + s); });
    tf->setText("Garage sale");
    // The first text was already cut to these five characters, so nothing is reported here.
    tf->setText("Garag");
    tf->setText("Düsseldorf");  // counted in characters, not bytes
    tf->endEdit();
    EXPECT_EQ(tf->text(), "Düsse");
    EXPECT_EQ(label->text, "Düsse");
    EXPECT_EQ(changes, (Log{"changed Garag", "changed Düsse", "ended Düsse"}));
}

// ---- pictures ----

TEST(Platform_Picture, PaintingBlendsAndClips) {
    const eng::Rgba white{255, 255, 255, 255}, halfRed{255, 0, 0, 128}, blue{0, 0, 255, 255};
    eng::Picture p(4, 3, white);
    p.fillRect(-2, -2, 4, 4, halfRed);  // clipped to the top-left 2 x 2
    // Alpha 128 leaves 127 of 255 of the white in green and blue, while red is full in both
    // colours and the opaque background keeps its alpha.
    EXPECT_EQ(p.at(0, 0), (eng::Rgba{255, 127, 127, 255}));
    EXPECT_EQ(p.at(1, 1), (eng::Rgba{255, 127, 127, 255}));
    EXPECT_EQ(p.at(2, 0), white);
    EXPECT_EQ(p.at(0, 2), white);

    eng::Picture clear(2, 2);
    clear.fillRect(0, 0, 2, 2, halfRed);
    // Over a transparent pixel the colour arrives unchanged with its own alpha, not darkened by
    // the empty background.
    EXPECT_EQ(clear.at(1, 1), halfRed);

    // Both end points are painted, so x runs from 0 to 3.
    p.line(0, 2, 3, 2, blue);
    for (int x = 0; x < 4; ++x) EXPECT_EQ(p.at(x, 2), blue);
    eng::Picture diag(3, 3);
    diag.line(2, 2, 0, 0, blue);
    EXPECT_EQ(diag.at(1, 1), blue);
    EXPECT_EQ(diag.at(1, 0), eng::Rgba{});

    eng::Picture stamp(2, 2, blue);
    // Setting replaces the pixel, where blending a transparent colour would leave it blue. The
    // blit then skips this pixel, so (3, 0) stays white.
    stamp.set(0, 0, eng::Rgba{});
    p.blit(stamp, 3, 0);  // only its left column lands inside
    EXPECT_EQ(p.at(3, 0), white);
    EXPECT_EQ(p.at(3, 1), blue);

    // Pixel (x, y) of the part is (2 + x, 1 + y) of the source. The part keeps the full size asked
    // for, and what lies beyond the 4 x 3 source stays transparent.
    eng::Picture part = p.crop(2, 1, 3, 3);
    EXPECT_EQ(part.width(), 3);
    EXPECT_EQ(part.at(1, 0), blue);
    EXPECT_EQ(part.at(2, 0), eng::Rgba{});  // outside the source
    EXPECT_EQ(part.at(0, 2), eng::Rgba{});

    eng::Sprite sprite{std::make_shared<eng::Picture>(250, 50), 100};
    EXPECT_EQ(sprite.worldSize(), (eng::Vec2{2.5f, 0.5f}));
}

// A picture painted when first read: its size is known at once, it paints
// once, onto transparent, whichever reading or drawing comes first.
TEST(Platform_Picture, APaintingWaitsUntilThePixelsAreFirstUsed) {
    const eng::Rgba red{255, 0, 0, 255}, halfBlue{0, 0, 255, 128};
    int paintings = 0;
    // It captures the counter by reference, and the lazy pictures call it later. The fills overlap
    // at (1, 1) and leave (0, 0) empty, so blended, plain and untouched pixels are all compared.
    auto painting = [&](eng::Picture& p) {
        ++paintings;
        p.fillRect(1, 0, 2, 2, red);
        p.fillRect(0, 1, 2, 1, halfBlue);
    };
    eng::Picture eager(3, 2);
    painting(eager);
    // Painting the eager picture counted as one, which would spoil the check for zero below.
    paintings = 0;

    // Each first use, done to the lazy picture and to a copy of the eager one.
    using Use = std::function<void(eng::Picture&)>;
    const std::vector<std::pair<const char*, Use>> firstUses = {
        {"reading a pixel", [](eng::Picture& p) { (void)p.at(0, 0); }},
        {"reading all pixels", [](eng::Picture& p) { (void)std::as_const(p).pixels(); }},
        {"cropping", [](eng::Picture& p) { (void)p.crop(0, 0, 1, 1); }},
        {"blitting it", [](eng::Picture& p) { eng::Picture(1, 1).blit(p, 0, 0); }},
        {"filling over it", [](eng::Picture& p) { p.fillRect(0, 0, 2, 1, {0, 255, 0, 100}); }},
        {"drawing a line", [](eng::Picture& p) { p.line(0, 0, 2, 1, {0, 255, 0, 255}); }},
        {"blitting onto it", [](eng::Picture& p) { p.blit(eng::Picture(1, 1, {9, 9, 9, 200}), 2, 1); }},
        {"setting a pixel", [](eng::Picture& p) { p.set(2, 0, {7, 7, 7, 7}); }},
    };
    for (const auto& [what, use] : firstUses) {
        eng::Picture lazy(3, 2, painting);
        EXPECT_EQ(lazy.width(), 3) << what;
        EXPECT_EQ(lazy.height(), 2) << what;
        EXPECT_FALSE(lazy.isPainted()) << what;
        EXPECT_EQ(paintings, 0) << what;
        use(lazy);
        EXPECT_TRUE(lazy.isPainted()) << what;
        // The same use is applied to a finished picture. The results agree only if the lazy one
        // paints before the use draws; painting afterwards would cover what was drawn.
        eng::Picture expected = eager;
        use(expected);
        EXPECT_TRUE(lazy.pixels() == expected.pixels()) << what;
        // Still one after both the use and the reading of all pixels.
        EXPECT_EQ(paintings, 1) << what;
        paintings = 0;
    }

    // A copy made before the painting paints the same pixels itself.
    eng::Picture original(3, 2, painting);
    // Copying does not trigger the painting; the copy takes the pending painting with it. Reading
    // the copy then leaves the original unpainted, so the two do not share pixels.
    eng::Picture copy = original;
    EXPECT_EQ(copy.at(1, 1), eager.at(1, 1));
    EXPECT_FALSE(original.isPainted());
    EXPECT_TRUE(original.pixels() == eager.pixels());
}

}  // namespace
