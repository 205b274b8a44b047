/*
 * Runs the asset generator as a separate process and checks its exit codes, its messages and the
 * files it writes. The tests are compiled only when ASSET_GEN gives the path of the tool. Some
 * compare fresh output or the real catalogue with the committed assets, while others feed the tool
 * small made-up inputs from a temporary folder. Each run goes through one helper that returns the
 * exit code together with the combined output, so a failed test can show what the tool said.
 */
#ifdef ASSET_GEN

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "eng/catalogue.h"

namespace fs = std::filesystem;

namespace {

const std::string kAssets = BRIMVALE_ASSETS_DIR;

struct Run {
    // Stays -1 when the process cannot be started, and is set to -1 when it does not exit
    // normally, so it cannot be mistaken for an expected code of 0, 1 or 2.
    int code = -1;
    std::string output;
};

Run assetGen(const std::string& args) {
    Run run;
    // The redirection sends stderr into the same pipe, so error messages are part of output too.
    FILE* pipe = popen((std::string(ASSET_GEN) + " " + args + " 2>&1").c_str(), "r");
    if (!pipe) return run;
    char buf[4096];
    // Reads to the end before closing the pipe, so the tool can finish writing. Appending by count
    // keeps any zero bytes.
    for (size_t n; (n = fread(buf, 1, sizeof buf, pipe)) > 0;) run.output.append(buf, n);
    const int status = pclose(pipe);
    // pclose returns a wait status, from which the exit code has to be extracted.
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string readFile(const fs::path& path) {
    // Binary mode keeps the bytes unchanged for the comparison. A file that cannot be opened gives
    // an empty string, which the particle test uses to detect a missing one.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Gives a test an empty folder and removes it at the end. The process id keeps parallel test
// processes apart, but two objects alive in one process would share the same path, and the second
// would wipe the first.
class TempDir {
  public:
    TempDir() : path_(fs::temp_directory_path() / ("asset-gen-test-" + std::to_string(::getpid()))) {
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempDir() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

// Runs one generator command into a fresh folder and checks that every file it writes is committed
// under assets/placeholder/ with the very same bytes; returns how many files it wrote.
int expectCommittedFilesMatch(const std::string& command) {
    TempDir out;
    const auto run = assetGen(command + " --out " + out.path().string());
    EXPECT_EQ(run.code, 0) << run.output;
    int files = 0;
    for (const auto& entry : fs::directory_iterator(out.path())) {
        const auto committed = fs::path(kAssets) / "placeholder" / entry.path().filename();
        EXPECT_TRUE(fs::exists(committed)) << committed << " is not committed";
        // Compared inside EXPECT_TRUE so that a mismatch does not print the full contents of both
        // files.
        EXPECT_TRUE(readFile(entry.path()) == readFile(committed))
            << committed << " differs from the generator";
        ++files;
    }
    return files;
}

TEST(AssetGenPlaceholders, RegeneratingGivesTheCommittedFilesByteForByte) {
    // The counts matter because the helper looks only at files that were written: a run that
    // produced none would otherwise pass.
    EXPECT_EQ(expectCommittedFilesMatch("particles"), 23);  // 22 particle files and the shared dot
    EXPECT_EQ(expectCommittedFilesMatch("skeletons"), 39);  // json, atlas and page of 13 dinosaurs
}

// Every particle file the game names exists, with the texture and emitter variants the engine must
// handle: a radius-mode file, files naming the shared dot and files embedding their own.
TEST(AssetGenParticles, EveryNamedParticleFileExistsWithBothTextureKinds) {
    const auto cat = eng::Catalogue::load(kAssets + "/catalog.tsv");
    int named = 0, dotFile = 0, embedded = 0;
    for (const auto& name : cat.names()) {
        if (cat.find(name)->kind != eng::AssetKind::Particle) continue;
        ++named;
        const auto text = readFile(fs::path(kAssets) / "placeholder" / name);
        ASSERT_FALSE(text.empty()) << name << " missing from assets/placeholder";
        EXPECT_THAT(text, testing::HasSubstr("<key>maxParticles</key>")) << name;
        if (text.find("<string>particle_dot.png</string>") != std::string::npos) ++dotFile;
        // The pattern includes the line break and indentation, so it depends on the layout of the
        // plist as well as its content.
        if (text.find("<key>textureImageData</key>\n    <string>H4sI") != std::string::npos) ++embedded;
    }
    EXPECT_EQ(named, 22);
    // The two texture kinds add up to the 22 named files: 2 use the shared dot and 20 embed their
    // own.
    EXPECT_EQ(dotFile, 2);
    EXPECT_EQ(embedded, 20);
    EXPECT_THAT(readFile(fs::path(kAssets) / "placeholder/8.plist"),
                testing::HasSubstr("<key>emitterType</key>\n    <integer>1</integer>"));
}

TEST(AssetGenCheck, RealCatalogueCoversTheRequiredNames) {
    const auto run =
        assetGen("check --catalog " + kAssets + "/catalog.tsv --names " + kAssets + "/required-names.txt");
    EXPECT_EQ(run.code, 0) << run.output;
    EXPECT_THAT(run.output, testing::HasSubstr("0 problems"));
}

TEST(AssetGenCheck, ReportsUncoveredNamesFamiliesAndMisplacedChildren) {
    TempDir dir;
    // Each temporary stream closes at the end of its statement, so the files are complete before
    // the tool starts. The braces stand for item_1.png to item_3.png, which cover both item_2.png
    // and the pattern item_%d.png.
    std::ofstream(dir.path() / "catalog.tsv") << "parent.png\t100\t50\tsprite\tFFFFFF\n"
                                                 "item_{1..3}.png\t10\t10\tsprite\tFFFFFF\n";
    // The parent is 100x50, so (50, 25) fits and (50, 60) lies above its height. This file is not
    // named on the command line, yet its rows are reported.
    std::ofstream(dir.path() / "placements.tsv") << "parent.png\t50\t25\tfits\n"
                                                    "parent.png\t50\t60\ttoo high\n";
    std::ofstream(dir.path() / "names.txt")
        << "parent.png\nitem_2.png\nabsent.mp3\nitem_%d.png\nother_%d.png\n";
    const auto d = dir.path().string();
    const auto run = assetGen("check --catalog " + d + "/catalog.tsv --names " + d + "/names.txt");
    EXPECT_EQ(run.code, 1);
    EXPECT_THAT(run.output, testing::HasSubstr("not in the catalogue: absent.mp3"));
    EXPECT_THAT(run.output, testing::HasSubstr("no member in the catalogue: other_%d.png"));
    EXPECT_THAT(run.output, testing::HasSubstr("(50, 60) in parent.png (100x50): too high"));
    // The three are absent.mp3, the other_%d.png family and the point at (50, 60).
    EXPECT_THAT(run.output, testing::HasSubstr("3 problems"));
}

// Usage errors have their own exit code, distinct from the 1 returned when a check finds problems.
TEST(AssetGenCheck, BadUsageExitsWithTwo) {
    EXPECT_EQ(assetGen("check").code, 2);
    EXPECT_EQ(assetGen("check --catalog").code, 2);
    EXPECT_EQ(assetGen("particles --bogus x").code, 2);
    EXPECT_EQ(assetGen("frobnicate").code, 2);
}

}  // namespace

#endif
