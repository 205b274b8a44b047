/*
 * Checks KeyValueStore in memory, through its observer and on disk. The file tests write through
 * one store and open the same path with another, so they see what really reached the disk and not
 * what the first still holds. They rest on two rules: a set is written at once, without a flush,
 * and a write puts a new file in place of the old one. Captured log lines show how often trouble
 * is reported, and a forked writer that gets killed tests both rules under load.
 */
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "eng/store.h"
#include "log_capture.h"

namespace fs = std::filesystem;
using eng::KeyValueStore;
using eng::StoreEvent;
using eng::StoreValue;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Binary mode keeps the bytes as they are, which the corrupt-file test compares exactly. A file
// that cannot be opened gives an empty string, the same as an empty file.
std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The stream closes on return, so the text is in the file before the caller opens it.
void writeText(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
}

class StoreFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Process id and test name keep parallel runs apart. The folder is still cleared first, as
        // an earlier run that died could have left one with the same name.
        dir = fs::temp_directory_path() / ("store_test_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Only the path is set. The file does not exist until a test or a store writes it.
        file = (dir / "store.json").string();
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path dir;
    std::string file;
};

}  // namespace

TEST(Store, MissingKeysGiveDefaultsAndTypesConvert) {
    KeyValueStore store;
    EXPECT_FALSE(store.getBool("isFirst"));
    EXPECT_TRUE(store.getBool("isFirst", true));
    EXPECT_EQ(store.getInt("OpenLevelNo"), 0);
    EXPECT_EQ(store.getInt("OpenLevelNo", 7), 7);

    store.setBool("flagTrue", true);
    store.setBool("flagFalse", false);
    store.setInt("zero", 0);
    store.setInt("neg", -3);
    store.setInt("big", 13);
    struct Case {
        const char* key;
        int asInt;
        bool asBool;
    };
    // Both reads pass a default that differs from the right answer, so falling back to it would
    // fail. Any number but zero reads as true, -3 included, and a bool reads as 1 or 0.
    for (const Case& c : {Case{"flagTrue", 1, true}, Case{"flagFalse", 0, false}, Case{"zero", 0, false},
                          Case{"neg", -3, true}, Case{"big", 13, true}}) {
        EXPECT_EQ(store.getInt(c.key, 99), c.asInt) << c.key;
        EXPECT_EQ(store.getBool(c.key, !c.asBool), c.asBool) << c.key;
    }
    // A later set of the other type replaces the value.
    store.setInt("flagTrue", 5);
    EXPECT_EQ(store.getInt("flagTrue"), 5);
}

// Events carry the value as a number, so true arrives as 1, and a flush has an empty key and 0.
// The preset sets the same key first but must leave no event.
TEST(Store, ObserverSeesGameSetsAndFlushesButNotPresets) {
    KeyValueStore store;
    std::vector<StoreEvent> seen;
    store.setObserver([&](const StoreEvent& ev) { seen.push_back(ev); });

    store.preset("isFirst", StoreValue::ofBool(true));
    // The start-up sequence of a first run: two flushes.
    store.setBool("isFirst", true);
    store.flush();
    store.setInt("OpenLevelNo", 1);
    store.flush();

    EXPECT_THAT(seen, ElementsAre(StoreEvent{StoreEvent::Op::SetBool, "isFirst", 1},
                                  StoreEvent{StoreEvent::Op::Flush, "", 0},
                                  StoreEvent{StoreEvent::Op::SetInt, "OpenLevelNo", 1},
                                  StoreEvent{StoreEvent::Op::Flush, "", 0}));
    EXPECT_EQ(store.flushCount(), 2);
    EXPECT_STREQ(eng::storeOpName(StoreEvent::Op::SetBool), "set_bool");
    EXPECT_STREQ(eng::storeOpName(StoreEvent::Op::SetInt), "set_int");
    EXPECT_STREQ(eng::storeOpName(StoreEvent::Op::Flush), "flush");

    // Clears the count and also detaches the observer: the next flush counts as 1, while seen
    // stays at 4.
    store.resetRecording();
    store.flush();
    EXPECT_EQ(store.flushCount(), 1);
    EXPECT_EQ(seen.size(), 4u);
}

TEST_F(StoreFileTest, SetWithoutFlushSurvivesReopeningAndFileIsCreatedOnFirstWrite) {
    {
        // The inner scope destroys this store before the file is opened again.
        KeyValueStore store;
        store.openFile(file);
        EXPECT_FALSE(fs::exists(file));  // reading creates nothing
        store.setInt("LevelPlay3", 4);
        store.setBool("isFirst", true);
        EXPECT_TRUE(fs::exists(file));
        // no flush, and the store object goes away as on a kill
    }
    KeyValueStore reopened;
    reopened.openFile(file);
    EXPECT_EQ(reopened.getInt("LevelPlay3"), 4);
    EXPECT_TRUE(reopened.getBool("isFirst"));
    // Pins the exact text: one compact line with a newline at the end. The two keys come in the
    // order they were set, which is also their byte order, so this does not tell the two orders
    // apart.
    EXPECT_EQ(readText(file), "{\"LevelPlay3\":4,\"isFirst\":true}\n");
}

TEST_F(StoreFileTest, CorruptOrUnreadableFilesStartEmptyAndAreKeptAside) {
    struct Case {
        const char* name;
        // A std::string with an explicit length, because the binary case contains zero bytes that
        // would end a C string early.
        std::string content;
    };
    // The last two are valid JSON but not objects, and are treated just like broken text.
    const Case cases[] = {
        {"truncated", "{\"isFirst\": true, \"OpenLev"},
        {"empty", ""},
        {"binary", std::string("\x89PNG\r\n\x1a\n\0\0binary", 16)},
        {"array", "[1, 2, 3]"},
        {"plain number", "42"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The round before left this file behind, and the check that opening alone does not create
        // it would fail.
        fs::remove(file + ".corrupt");
        writeText(file, c.content);
        LogCapture log;
        KeyValueStore store;
        store.openFile(file);
        EXPECT_TRUE(store.contents().empty());
        // ASSERT, because the next line reads the first entry.
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_THAT(log.lines[0], HasSubstr("corrupt"));
        EXPECT_FALSE(fs::exists(file + ".corrupt"));  // only set aside when something is written

        store.setInt("OpenLevelNo", 2);
        EXPECT_EQ(readText(file + ".corrupt"), c.content);
        KeyValueStore reopened;
        reopened.openFile(file);
        EXPECT_EQ(reopened.getInt("OpenLevelNo"), 2);
    }

    // A folder where the file should be: nothing can be read or written, and nothing crashes.
    const std::string folder = (dir / "is_a_folder").string();
    fs::create_directories(folder);
    LogCapture log;
    KeyValueStore store;
    store.openFile(folder);
    store.setInt("a", 1);
    // A second failed write: the value in memory still changes, but the log stays at one line for
    // both.
    store.setInt("a", 2);
    EXPECT_EQ(store.getInt("a"), 2);
    EXPECT_EQ(log.lines.size(), 2u);  // one for the read, one for the run of failed writes
}

TEST_F(StoreFileTest, MembersOfOtherTypesAreSkippedWithOneLine) {
    writeText(file, R"({"isFirst": true, "OpenLevelNo": 3, "name": "x", "huge": 1e20, "whole": 2.0,
                        "list": [1], "neg": -2147483648, "over": 2147483648})");
    LogCapture log;
    KeyValueStore store;
    store.openFile(file);
    // Four of the eight members stay. 2.0 is accepted as a whole number and -2147483648 is just
    // within int, while 2147483648 is one too high and 1e20 far out of range. The string and the
    // list are skipped too.
    EXPECT_EQ(store.contents(),
              (eng::StoreEntries{{"isFirst", StoreValue::ofBool(true)},
                                 {"OpenLevelNo", StoreValue::ofInt(3)},
                                 {"whole", StoreValue::ofInt(2)},
                                 {"neg", StoreValue::ofInt(std::numeric_limits<int>::min())}}));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_THAT(log.lines[0], HasSubstr("4"));
}

TEST_F(StoreFileTest, WritesReplaceTheFileInsteadOfRewritingItInPlace) {
    KeyValueStore store;
    store.openFile(file);
    store.setInt("LevelPlay1", 1);
    const std::string before = readText(file);
    struct stat oldStat {};
    ASSERT_EQ(::stat(file.c_str(), &oldStat), 0);
    // A reader holding the old file (as a kill mid-write would leave it) still sees it whole.
    const std::string keep = (dir / "old_link").string();
    // The hard link keeps the old inode in use, so its number cannot be given to the new file and
    // the comparison below means something. Had the write been done in place, the link would show
    // the new value.
    ASSERT_EQ(::link(file.c_str(), keep.c_str()), 0);

    store.setInt("LevelPlay1", 2);
    struct stat newStat {};
    ASSERT_EQ(::stat(file.c_str(), &newStat), 0);
    EXPECT_NE(oldStat.st_ino, newStat.st_ino);
    EXPECT_EQ(readText(keep), before);
    EXPECT_FALSE(fs::exists(file + ".tmp"));

    // A temp file left by a killed write is never read as the store.
    writeText(file + ".tmp", "{\"LevelPlay1\": 99");
    KeyValueStore reopened;
    reopened.openFile(file);
    EXPECT_EQ(reopened.getInt("LevelPlay1"), 2);
}

TEST_F(StoreFileTest, KillDuringWritesNeverLeavesATornFile) {
    const pid_t child = ::fork();
    // Must stop here on failure: fork() then returns -1, and kill() with -1 signals every process
    // it may reach.
    ASSERT_GE(child, 0);
    if (child == 0) {
        KeyValueStore store;
        store.openFile(file);
        // Never returns, so the child cannot run on into the rest of the test program.
        for (int i = 1;; ++i) {
            store.setInt("counter", i);
            store.setBool("odd", i % 2 == 1);
        }
    }
    // Wait until the child has written a fair number of values, then kill it mid-stream. Every
    // read along the way must find a whole file too.
    LogCapture log;
    // Stays 0 while the file does not exist yet. Such early probes must not log either, as the log
    // is expected to be empty at the end.
    int seen = 0;
    while (seen < 200) {
        // With WNOHANG, 0 means the child is still running. Without this check a dead writer would
        // leave the loop waiting for ever.
        ASSERT_EQ(::waitpid(child, nullptr, WNOHANG), 0) << "the writer stopped by itself";
        KeyValueStore probe;
        probe.openFile(file);
        seen = probe.getInt("counter");
    }
    ::kill(child, SIGKILL);
    // The wait after the kill returns once the child is gone, so no write can overlap the final
    // read.
    int status = 0;
    ::waitpid(child, &status, 0);

    KeyValueStore store;
    store.openFile(file);
    EXPECT_THAT(log.lines, ::testing::IsEmpty());
    // The child may have written more after the last probe, so 200 is a lower bound.
    EXPECT_GE(store.getInt("counter"), 200);
    EXPECT_TRUE(store.contains("odd"));
}
