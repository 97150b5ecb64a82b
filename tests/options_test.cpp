/*
 * Feeds argument lists to the command line parser and compares the options or the error text that
 * comes back. The lists hold no program name: their first element is already read as an option.
 * Tests of good lines assert ok() before they look at any value, so a refused line stops the test
 * and prints the parser's own message. Tests of bad lines compare the whole message. The last two
 * tests hold the version line to the build's macro and the usage text to a list of options.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/options.h"

namespace {

using Args = std::vector<std::string>;

TEST(Options_Parse, NoArgumentsMeansAWindowWithDefaults) {
    bb::ParsedOptions p = bb::parseOptions(Args{});
    ASSERT_TRUE(p.ok()) << p.error;
    const bb::AppOptions& o = p.options;
    EXPECT_EQ(o.dataDir, "");
    // The seed stays empty when it is not given, because 0 is itself a value that --seed accepts.
    EXPECT_FALSE(o.seed.has_value());
    EXPECT_FALSE(o.headless);
    EXPECT_EQ(o.scriptPath, "");
    EXPECT_EQ(o.cataloguePath, "");
    EXPECT_FALSE(o.sizeGiven());
    EXPECT_FALSE(o.fullscreen);
    EXPECT_EQ(o.fontPath, "");
    EXPECT_FALSE(o.help);
    EXPECT_FALSE(o.version);
}

TEST(Options_Parse, EveryValueOptionIsRead) {
    bb::ParsedOptions p = bb::parseOptions(Args{"--headless", "--data-dir", "/tmp/bb data", "--seed", "42",
                                                "--script", "run.txt", "--catalogue", "parts.json", "--size",
                                                "540x1170", "--font", "/usr/share/fonts/a.ttf"});
    ASSERT_TRUE(p.ok()) << p.error;
    const bb::AppOptions& o = p.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.dataDir, "/tmp/bb data");
    // An empty optional never equals a number, so this checks presence and value at once.
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.scriptPath, "run.txt");
    EXPECT_EQ(o.cataloguePath, "parts.json");
    EXPECT_EQ(o.width, 540);
    EXPECT_EQ(o.height, 1170);
    EXPECT_EQ(o.fontPath, "/usr/share/fonts/a.ttf");
}

TEST(Options_Parse, ValuesMayFollowAnEqualsSign) {
    // The seed is 2^64 - 1, the largest that fits in 64 bits. The size shows that a capital X
    // separates too and that 1 is allowed on each side. Only the first equals sign splits, so
    // "--data-dir=d=e" gives the folder "d=e".
    bb::ParsedOptions p = bb::parseOptions(Args{"--seed=18446744073709551615", "--size=1X2", "--data-dir=d=e"});
    ASSERT_TRUE(p.ok()) << p.error;
    EXPECT_EQ(p.options.seed, 18446744073709551615u);
    EXPECT_EQ(p.options.width, 1);
    EXPECT_EQ(p.options.height, 2);
    EXPECT_EQ(p.options.dataDir, "d=e");
}

TEST(Options_Parse, Flags) {
    struct Case {
        Args args;
        bool help, version, fullscreen;
    };
    const Case cases[] = {
        {{"--help"}, true, false, false},
        {{"-h"}, true, false, false},
        {{"--version"}, false, true, false},
        {{"--fullscreen"}, false, false, true},
        {{"--fullscreen", "--size", "800x600", "--script", "demo.txt"}, false, false, true},
        // Asking for help is never refused over the rest of the line.
        {{"--headless", "--fullscreen", "--help"}, true, false, true},
    };
    for (const Case& c : cases) {
        bb::ParsedOptions p = bb::parseOptions(c.args);
        // The first argument labels a failure, so every row needs at least one.
        ASSERT_TRUE(p.ok()) << c.args[0] << ": " << p.error;
        EXPECT_EQ(p.options.help, c.help) << c.args[0];
        EXPECT_EQ(p.options.version, c.version) << c.args[0];
        EXPECT_EQ(p.options.fullscreen, c.fullscreen) << c.args[0];
    }
}

TEST(Options_Parse, BadCommandLinesSayWhatIsWrong) {
    struct Case {
        Args args;
        std::string error;
    };
    // Neighbouring rows probe the edges: 18446744073709551616 is one too many for 64 bits, "7x"
    // starts with a valid number, and "0x100" is width 0 by height 100. An empty folder or file
    // counts as a given value and gets a different message from a missing one.
    const Case cases[] = {
        {{"--bogus"}, "unknown option --bogus"},
        {{"-x"}, "unknown option -x"},
        {{"play"}, "unexpected argument 'play'"},
        {{"--seed"}, "--seed needs a value"},
        {{"--headless", "--data-dir"}, "--data-dir needs a value"},
        {{"--seed", "abc"}, "--seed needs a whole number from 0 to 18446744073709551615, not 'abc'"},
        {{"--seed", "-1"}, "--seed needs a whole number from 0 to 18446744073709551615, not '-1'"},
        {{"--seed", "18446744073709551616"},
         "--seed needs a whole number from 0 to 18446744073709551615, not '18446744073709551616'"},
        {{"--seed=7x"}, "--seed needs a whole number from 0 to 18446744073709551615, not '7x'"},
        {{"--size", "1080"}, "--size needs WxH in pixels, each from 1 to 8192, not '1080'"},
        {{"--size", "0x100"}, "--size needs WxH in pixels, each from 1 to 8192, not '0x100'"},
        {{"--size", "8193x100"}, "--size needs WxH in pixels, each from 1 to 8192, not '8193x100'"},
        {{"--size", "100x"}, "--size needs WxH in pixels, each from 1 to 8192, not '100x'"},
        {{"--size", "-5x100"}, "--size needs WxH in pixels, each from 1 to 8192, not '-5x100'"},
        {{"--data-dir", ""}, "--data-dir needs a folder"},
        {{"--font="}, "--font needs a file"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--headless", "--fullscreen"}, "--fullscreen needs a window; it cannot go with --headless"},
    };
    for (const Case& c : cases) {
        bb::ParsedOptions p = bb::parseOptions(c.args);
        EXPECT_FALSE(p.ok()) << c.args[0];
        EXPECT_EQ(p.error, c.error) << c.args[0];
    }
}

TEST(Options_Text, VersionComesFromTheBuild) {
    EXPECT_EQ(bb::versionLine(), std::string("beigebox ") + BEIGEBOX_VERSION);
}

TEST(Options_Text, UsageNamesEveryOption) {
    std::string usage = bb::usageText();
    // Each option is searched for with its placeholder, while order and layout stay free. A new
    // option goes unnoticed here until it is added to this list.
    for (const char* option : {"--data-dir DIR", "--seed N", "--size WxH", "--fullscreen", "--font FILE",
                               "--catalogue FILE", "--headless", "--script FILE", "--help", "--version"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

}  // namespace
