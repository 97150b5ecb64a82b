// The engine's refusals: each call it cannot carry out leaves things as they
// were, is written to the log with what and where, and is counted; and the
// scene tests' check fails on any.

#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include <functional>
#include <string>
#include <vector>

#include "calendar/time_system.h"
#include "core/gm.h"
#include "platform/app_services.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/refusals.h"
#include "platform/scene.h"
#include "refusal_check.h"
#include "trading/pc_shop.h"

namespace {

using eng::Object;
using eng::Scene;

// The engine's log is captured for the length of each test, since expectRefused compares it whole,
// and the capture is switched off again so that it does not carry over into tests outside this
// fixture.
class Platform_Refusals : public ::testing::Test {
protected:
    void SetUp() override { eng::setLogCapture(true); }
    void TearDown() override { eng::setLogCapture(false); }

    // Runs `call` and expects exactly one refusal, logged as `line`.
    void expectRefused(const std::function<void()>& call, const std::string& line) {
        // Emptied first, because the log must then equal the one expected line: anything else the
        // call writes fails the check too.
        eng::capturedLog().clear();
        // The count runs on from case to case, so only its growth across the call is compared.
        const uint64_t before = eng::refusalCount();
        call();
        EXPECT_EQ(eng::refusalCount(), before + 1) << line;
        EXPECT_EQ(eng::capturedLog(), std::vector<std::string>{line});
        // Stops the helper before back() is called on an empty list, which would be undefined.
        ASSERT_FALSE(eng::latestRefusals().empty());
        EXPECT_EQ(eng::latestRefusals().back(), line);
    }
};

// Two trees are built: Shelf > Item > Inner in the scene, and Loose with two children outside it.
// The destroyed objects are still passed to setParent, so collectDestroyed comes only after the
// last use of them.
TEST_F(Platform_Refusals, EveryMoveThatSetParentRefusesIsLoggedAndLeavesTheTreeAsItWas) {
    Scene scene(0);
    Object* shelf = scene.create("Shelf");
    Object* item = scene.create("Item", shelf);
    Object* inner = scene.create("Inner", item);
    Object* gone = scene.create("Gone");
    eng::destroy(gone);
    // Made directly and not by the scene, so it has neither a scene nor a parent, and its children
    // are in no scene either.
    Object loose("Loose");
    Object* looseChild = loose.addChild("LooseChild");
    Object* goneChild = loose.addChild("GoneChild");
    eng::destroy(goneChild);

    struct Case {
        std::function<void()> call;
        const char* line;
    };
    // Each case breaks a single rule. Putting Item under Inner, for example, would close a loop,
    // as Inner already hangs under Item.
    const Case cases[] = {
        {[&] { looseChild->setParent(nullptr); },
         "Refused in Object::setParent: \"LooseChild\" is in no scene and was given no parent"},
        {[&] { loose.setParent(shelf); },
         "Refused in Object::setParent: \"Loose\" has no parent: a scene's root or a template belongs to whoever "
         "made it"},
        {[&] { item->setParent(item); }, "Refused in Object::setParent: \"Item\" cannot go under itself"},
        {[&] { item->setParent(inner); }, "Refused in Object::setParent: \"Item\" cannot go under an object inside it"},
        {[&] { goneChild->setParent(looseChild); }, "Refused in Object::setParent: \"GoneChild\" is destroyed"},
        {[&] { item->setParent(gone); },
         "Refused in Object::setParent: \"Item\" cannot go under a destroyed object"},
    };
    for (const Case& c : cases) expectRefused(c.call, c.line);
    // Item was the subject of three refused moves (under itself, Inner and Gone) and must still be
    // on its shelf.
    EXPECT_EQ(item->parent(), shelf);
    EXPECT_EQ(inner->parent(), item);
    EXPECT_EQ(looseChild->parent(), &loose);
    eng::collectDestroyed();
}

TEST_F(Platform_Refusals, ACopyWithNowhereToGoIsRefused) {
    Scene scene(0);
    Object* shelf = scene.create("Shelf");
    eng::destroy(shelf);
    Object templ("Pc");
    // Starts as a non-null pointer, so that the null checked below can only have come from the
    // call.
    Object* made = &templ;
    expectRefused([&] { made = eng::instantiate(templ, nullptr, {}); },
                  "Refused in instantiate: no copy of \"Pc\" is made without a parent");
    EXPECT_EQ(made, nullptr);
    // Set again, as the first call has left it null.
    made = &templ;
    expectRefused([&] { made = eng::instantiateInside(templ, shelf); },
                  "Refused in instantiateInside: no copy of \"Pc\" is made under a destroyed object");
    EXPECT_EQ(made, nullptr);
    eng::collectDestroyed();
}

TEST_F(Platform_Refusals, AnUnknownSceneIsRefusedAndTheOpenOneStays) {
    // The engine is one object shared by the whole process, so this test resets it both before and
    // after its own scene.
    eng::Engine& engine = eng::Engine::get();
    engine.reset();
    engine.registerScene(4, [](Scene& s) { s.create("Four"); });
    engine.loadScene(4);
    expectRefused([&] { engine.loadScene(7); }, "Refused in Engine::loadScene: there is no scene 7 to open");
    ASSERT_NE(engine.scene(), nullptr);
    EXPECT_EQ(engine.scene()->index(), 4);
    engine.reset();
}

// A controller in a scene wired wrong says at start which peer or which part
// of the scene it is without, once, rather than doing nothing at every call.
TEST_F(Platform_Refusals, AControllerWithoutWhatItNeedsSaysWhatIsMissing) {
    // The last expected line depends on there being no game manager, so one left by an earlier
    // test must stop this one here.
    ASSERT_EQ(bb::gm::m, nullptr);
    Scene scene(1);
    Object* manager = scene.create("GameManager");
    manager->addComponent<bb::timeSystem>();
    manager->addComponent<bb::pcShop>();
    eng::capturedLog().clear();
    const uint64_t before = eng::refusalCount();
    scene.begin();
    // The order counts: both awakes report, in the order the components were added, before any
    // start does.
    const std::vector<std::string> expected = {
        "Refused in timeSystem::awake: no PcManager beside it on \"GameManager\"",
        "Refused in timeSystem::awake: no climateSystem beside it on \"GameManager\"",
        "Refused in timeSystem::awake: no postDelivery beside it on \"GameManager\"",
        "Refused in timeSystem::awake: no benchmarkEvents beside it on \"GameManager\"",
        "Refused in pcShop::awake: no PcManager beside it on \"GameManager\"",
        "Refused in pcShop::awake: no benchmarkEvents beside it on \"GameManager\"",
        "Refused in pcShop::start: no game manager",
    };
    // Other log lines may appear while the scene begins, so only those starting with the refusal
    // prefix are kept. The count must also grow by the same seven, so no refusal goes unlogged.
    std::vector<std::string> refusals;
    for (const std::string& line : eng::capturedLog())
        if (line.rfind("Refused in ", 0) == 0) refusals.push_back(line);
    EXPECT_EQ(refusals, expected);
    EXPECT_EQ(eng::refusalCount(), before + expected.size());
}

// EXPECT_DEATH runs the statement in a child process and matches its error output against the text
// as a pattern. The parent never follows the handle, so it lives on to collect the object.
TEST(Platform_RefusalsDeathTest, FollowingAHandleToAnObjectThatIsGoneSaysSoBeforeTheProgramStops) {
    Scene scene(0);
    eng::ObjectRef handle = scene.create("Gone");
    eng::destroy(handle.get());
    EXPECT_DEATH((void)handle->name(),
                 "Refused in a handle's ->: followed to an object that is gone; a handle that may outlive its object "
                 "is tested before it is followed");
    eng::collectDestroyed();
}

TEST(Platform_RefusalCheck, TheScenesCheckFailsOnARefusalAndNamesIt) {
    // Read inside the failure's check, which sees no locals.
    static uint64_t before;
    // Assigned rather than initialised, since a static's initialiser would run only once and a
    // repeated run would keep the old count.
    before = eng::refusalCount();
    eng::setLogCapture(true);
    // The inner failure is caught here and becomes the condition for passing. With one refusal
    // since the count was taken, the check lists just the newest line, even if older refusals are
    // still remembered.
    EXPECT_NONFATAL_FAILURE(
        {
            eng::refuse("Wiring::test", "a peer is missing");
            bb::expectNoRefusalsSince(before);
        },
        "the engine refused 1 call(s) of the game:\n  Refused in Wiring::test: a peer is missing");
    eng::setLogCapture(false);
    // Counting from this moment gives a difference of 0, so the check must stay silent; a failure
    // here is not caught and would fail the test.
    bb::expectNoRefusalsSince(eng::refusalCount());
}

}  // namespace
