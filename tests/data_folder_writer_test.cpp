// The data folder's background writes: what the game sees of the folder while
// they are under way, newer bytes replacing older ones, failures, two
// processes writing one file, a writer killed in the middle of a write, and
// processes forked while the writer thread lives.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/data_folder.h"

namespace fs = std::filesystem;

namespace {

class Platform_DataFolderWriter : public ::testing::Test {
protected:
    Platform_DataFolderWriter() {
        std::string pattern = (fs::temp_directory_path() / "beigebox-writer-XXXXXX").string();
        // mkdtemp overwrites the six X's in place, so it gets the string's own writable buffer and
        // not a literal.
        base_ = ::mkdtemp(pattern.data());
        folder_ = std::make_unique<eng::DataFolder>(base_ / "data");
    }
    ~Platform_DataFolderWriter() override {
        // The folder goes before its files: its destructor waits for queued writes, and a write
        // still running could put files back while remove_all is clearing them.
        folder_.reset();
        // With an error_code, a failed clean-up is reported there and does not throw out of the
        // destructor.
        std::error_code ignored;
        fs::remove_all(base_, ignored);
    }

    eng::DataFolder& folder() { return *folder_; }
    fs::path dir() const { return base_ / "data"; }
    // The temporary files of writes under way or cut short (of one process only, when given).
    std::vector<std::string> stagingFiles(std::optional<pid_t> of = std::nullopt) const {
        const std::string prefix = ".beigebox-write-" + (of ? std::to_string(*of) + "-" : std::string());
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir()))
            if (entry.path().filename().string().rfind(prefix, 0) == 0) names.push_back(entry.path().filename().string());
        return names;
    }
    // Past the folder, which would wait for its writes first.
    std::string onDisk(const fs::path& file) const {
        std::ifstream in(file, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    }

    fs::path base_;
    std::unique_ptr<eng::DataFolder> folder_;
};

// Large enough that a write of it takes a while, so that a call which did
// not wait would find the folder as it was.
const std::string kBig(1 << 20, 'n');
const std::vector<uint8_t> kNoBytes;

TEST_F(Platform_DataFolderWriter, EveryOtherCallSeesTheWriteDone) {
    struct Call {
        const char* what;
        bool (*sees)(eng::DataFolder&);
    };
    const Call calls[] = {
        {"readText", [](eng::DataFolder& f) { return f.readText("a.kvts") == kBig; }},
        {"readBytes", [](eng::DataFolder& f) { return f.readBytes("a.kvts").value_or(kNoBytes).size() == kBig.size(); }},
        {"exists", [](eng::DataFolder& f) { return f.exists("a.kvts"); }},
        {"list", [](eng::DataFolder& f) { return f.list("*.kvts") == std::vector<std::string>{"a.kvts"}; }},
        {"creationTime", [](eng::DataFolder& f) { return f.creationTime("a.kvts").has_value(); }},
        {"rename", [](eng::DataFolder& f) { return f.rename("a.kvts", "b.kvts") && f.readText("b.kvts") == kBig; }},
        {"remove", [](eng::DataFolder& f) { return f.remove("a.kvts") && !fs::exists(f.pathOf("a.kvts")); }},
    };
    for (const Call& call : calls) {
        SCOPED_TRACE(call.what);
        for (const std::string& name : folder().list("*")) ASSERT_TRUE(folder().remove(name));
        ASSERT_TRUE(folder().writeInBackground("a.kvts", kBig));
        EXPECT_TRUE(call.sees(folder()));
        EXPECT_TRUE(stagingFiles().empty());
    }
}

TEST_F(Platform_DataFolderWriter, ANewerWriteReplacesOneNotBegunAndItsOutcomeIsToldOnce) {
    for (int i = 0; i < 50; ++i) ASSERT_TRUE(folder().writeInBackground("a.kvts", kBig + std::to_string(i)));
    folder().flush();
    EXPECT_EQ(onDisk(dir() / "a.kvts"), kBig + "49");
    EXPECT_EQ(folder().takeWriteOutcome("a.kvts"), true);
    EXPECT_EQ(folder().takeWriteOutcome("a.kvts"), std::nullopt) << "told once";
    EXPECT_EQ(folder().list("*"), std::vector<std::string>{"a.kvts"});
}

// A slow disk (a phone's) still writing the older of two saves of one file:
// an outcome told then would be the older write's, told as the newer one's,
// and the newer one's would be left over to be told for a later write.
TEST_F(Platform_DataFolderWriter, AnOutcomeIsToldOnlyOnceEveryWriteOfTheFileHasFinished) {
    for (int i = 0; i < 30; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(folder().writeInBackground("a.kvts", kBig));
        ASSERT_TRUE(folder().writeInBackground("a.kvts", kBig + "newer"));
        while (!folder().takeWriteOutcome("a.kvts")) std::this_thread::yield();
        EXPECT_EQ(onDisk(dir() / "a.kvts"), kBig + "newer") << "told before the newer write finished";
        folder().flush();
        EXPECT_EQ(folder().takeWriteOutcome("a.kvts"), std::nullopt) << "an outcome left over for the next write";
    }
}

TEST_F(Platform_DataFolderWriter, AWriteOfTheSameFileWaitsForTheBackgroundOne) {
    ASSERT_TRUE(folder().writeInBackground("a.kvts", kBig));
    ASSERT_TRUE(folder().writeText("a.kvts", "newest"));
    EXPECT_EQ(onDisk(dir() / "a.kvts"), "newest");
}

TEST_F(Platform_DataFolderWriter, AFailedWriteIsToldAndLeavesNothingBehind) {
    fs::create_directory(dir() / "a.kvts");
    ASSERT_TRUE(folder().writeInBackground("a.kvts", "text"));
    folder().flush();
    EXPECT_EQ(folder().takeWriteOutcome("a.kvts"), false) << "the target is a folder";
    EXPECT_TRUE(fs::is_directory(dir() / "a.kvts"));
    EXPECT_TRUE(stagingFiles().empty());
}

// Two games on one folder, saving the same name at once: each stages
// through a file of its own, so the file is always one whole text of one of
// them, never one game's half-written text renamed by the other.
TEST_F(Platform_DataFolderWriter, TwoProcessesWritingOneFileLeaveItWhole) {
    const std::string first(300000, 'a'), second(200000, 'b');
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        eng::DataFolder other(dir());
        for (int i = 0; i < 200; ++i) other.writeInBackground("same.kvts", second);
        other.flush();
        ::_exit(0);
    }
    for (int i = 0; i < 200; ++i) {
        ASSERT_TRUE(folder().writeInBackground("same.kvts", first));
        const auto text = folder().readText("same.kvts");
        ASSERT_TRUE(text);
        ASSERT_TRUE(*text == first || *text == second) << "size " << text->size() << " at write " << i;
        EXPECT_EQ(folder().takeWriteOutcome("same.kvts"), true) << i;
    }
    ::waitpid(child, nullptr, 0);
    const auto text = folder().readText("same.kvts");
    EXPECT_TRUE(text && (*text == first || *text == second));
    EXPECT_TRUE(stagingFiles().empty());
}

// A write of a game that is no longer running is cleared when the folder is
// next opened; one of a game still running is left alone.
TEST_F(Platform_DataFolderWriter, TheLeftOversOfGamesNoLongerRunningAreClearedAtTheStart) {
    const pid_t gone = ::fork();
    ASSERT_GE(gone, 0);
    if (gone == 0) ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    const std::string ofGone = ".beigebox-write-" + std::to_string(gone) + "-3.tmp";
    const std::string ofRunning = ".beigebox-write-1-0.tmp";
    const std::string ofThisOne = ".beigebox-write-" + std::to_string(::getpid()) + "-999999.tmp";
    for (const std::string& name : {ofGone, ofRunning, ofThisOne, std::string(".beigebox-write-x-1.tmp")})
        std::ofstream(dir() / name) << "cut short";
    folder_ = std::make_unique<eng::DataFolder>(dir());
    std::vector<std::string> left = stagingFiles();
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{ofRunning, ofThisOne, ".beigebox-write-x-1.tmp"}));
}

TEST_F(Platform_DataFolderWriter, UnsafeNamesAreRefused) {
    std::ofstream(base_ / "outside.kvts") << "keep me";
    EXPECT_FALSE(folder().writeInBackground("../outside.kvts", "x"));
    EXPECT_FALSE(folder().writeInBackground("", "x"));
    folder().flush();
    EXPECT_EQ(onDisk(base_ / "outside.kvts"), "keep me");
    EXPECT_TRUE(folder().list("*").empty());
}

TEST_F(Platform_DataFolderWriter, AFolderGoneWaitsForItsWrites) {
    ASSERT_TRUE(folder().writeInBackground("a.kvts", kBig));
    folder_.reset();
    EXPECT_EQ(onDisk(dir() / "a.kvts"), kBig);
}

TEST_F(Platform_DataFolderWriter, AFolderGoneWaitsForEveryWriteQueuedAfterItsWriterSlept) {
    ASSERT_TRUE(folder().writeInBackground("a.kvts", "first"));
    folder().flush();
    ASSERT_TRUE(folder().writeInBackground("a.kvts", kBig));
    ASSERT_TRUE(folder().writeInBackground("b.kvts", kBig + "b"));
    ASSERT_TRUE(folder().writeInBackground("c.kvts", kBig + "c"));
    folder_.reset();
    EXPECT_EQ(onDisk(dir() / "a.kvts"), kBig);
    EXPECT_EQ(onDisk(dir() / "b.kvts"), kBig + "b");
    EXPECT_EQ(onDisk(dir() / "c.kvts"), kBig + "c");
    EXPECT_TRUE(stagingFiles().empty());
}

// What a forked child found wrong, as its exit code.
enum ChildFinding {
    kChildWroteWhole = 0,
    kChildWriteFailed,
    kChildFileNotWhole,
    kChildLeftAStagingFile,
    kChildWroteAParentsWrite,
};

class Platform_DataFolderWriterFork : public Platform_DataFolderWriter {
protected:
    // Forks; the child writes `text` to `name` in the background, waits
    // for it, checks it and lets its folder go. The writes the parent had
    // pending are the parent's: the child must not make them again. Its exit
    // status is returned.
    int childWritesInBackground(const std::string& name, const std::string& text,
                                const std::vector<std::string>& parentsPending = {}) {
        const pid_t child = ::fork();
        if (child == 0) {
            // A child waiting on a writer thread it does not have would hang.
            ::alarm(60);
            ::_exit(writeAndCheck(name, text, parentsPending));
        }
        int status = -1;
        // Returns the raw wait status, so callers check WIFEXITED before WEXITSTATUS; a child
        // ended by the alarm counts as signalled. The -1 for a failed fork or wait also fails
        // WIFEXITED.
        if (child < 0 || ::waitpid(child, &status, 0) != child) return -1;
        return status;
    }

private:
    int writeAndCheck(const std::string& name, const std::string& text, const std::vector<std::string>& parentsPending) {
        if (!folder().writeInBackground(name, text)) return kChildWriteFailed;
        folder().flush();
        if (folder().takeWriteOutcome(name) != true) return kChildWriteFailed;
        if (folder().readText(name) != text) return kChildFileNotWhole;
        if (!stagingFiles(::getpid()).empty()) return kChildLeftAStagingFile;
        for (const std::string& parents : parentsPending) {
            if (folder().takeWriteOutcome(parents)) return kChildWroteAParentsWrite;
        }
        // Its destructor must not wait for the parent's thread.
        folder_.reset();
        return kChildWroteWhole;
    }
};

TEST_F(Platform_DataFolderWriterFork, AChildOfAProcessWithAnIdleWriterWritesInTheBackground) {
    ASSERT_TRUE(folder().writeInBackground("parent.kvts", "parent"));
    folder().flush();
    const int status = childWritesInBackground("child.kvts", kBig + "child");
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), kChildWroteWhole);
    EXPECT_EQ(onDisk(dir() / "child.kvts"), kBig + "child");
    // The parent's own writer still works after the fork.
    ASSERT_TRUE(folder().writeInBackground("parent.kvts", "parent again"));
    folder().flush();
    EXPECT_EQ(folder().takeWriteOutcome("parent.kvts"), true);
    EXPECT_EQ(onDisk(dir() / "parent.kvts"), "parent again");
}

TEST_F(Platform_DataFolderWriterFork, AChildForkedWhileTheWriterIsMidWriteWritesItsOwnAndTheParentsLandWhole) {
    const std::string huge(32 << 20, 'h');
    ASSERT_TRUE(folder().writeInBackground("parent.kvts", huge));
    ASSERT_TRUE(folder().writeInBackground("queued.kvts", kBig));
    // The staging file is there from the moment the write begins until it is renamed.
    std::optional<bool> parentWritten;
    while (stagingFiles().empty() && !(parentWritten = folder().takeWriteOutcome("parent.kvts"))) {
        std::this_thread::yield();
    }
    const bool forkedMidWrite = !parentWritten;
    const int status = childWritesInBackground("child.kvts", kBig + "child", {"parent.kvts", "queued.kvts"});
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), kChildWroteWhole);
    folder().flush();
    EXPECT_TRUE(forkedMidWrite) << "the write was over before the fork";
    if (forkedMidWrite) parentWritten = folder().takeWriteOutcome("parent.kvts");
    EXPECT_EQ(parentWritten, true);
    EXPECT_EQ(folder().takeWriteOutcome("queued.kvts"), true);
    EXPECT_EQ(onDisk(dir() / "parent.kvts"), huge);
    EXPECT_EQ(onDisk(dir() / "queued.kvts"), kBig);
    EXPECT_EQ(onDisk(dir() / "child.kvts"), kBig + "child");
    std::vector<std::string> names = folder().list("*");
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"child.kvts", "parent.kvts", "queued.kvts"}));
}

TEST_F(Platform_DataFolderWriter, AWriterKilledAtAnyMomentLeavesAWholeFile) {
    const std::string oldText(200000, 'o'), newText(300000, 'n');
    for (int delayMs : {0, 1, 2, 3, 5, 8}) {
        ASSERT_TRUE(folder().writeText("save.kvts", oldText));
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (;;) folder().writeInBackground("save.kvts", newText);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        const auto text = folder().readText("save.kvts");
        ASSERT_TRUE(text);
        EXPECT_TRUE(*text == oldText || *text == newText) << "size " << text->size() << " after " << delayMs << " ms";
        EXPECT_EQ(folder().list("*.kvts"), std::vector<std::string>{"save.kvts"});
    }
}

}  // namespace
