/*
 * Checks the real asset catalogue against the lists of names and positions that the game relies
 * on. The tests share one catalogue, loaded on first use, and look up entries by file name to
 * compare kind, size, colour or font path. The required names and child placements come from text
 * files beside the catalogue, while the button spacings are written into the test. Loops report
 * most mismatches without stopping, so one run can list many bad rows.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "eng/catalogue.h"

namespace {

const std::string kAssets = BRIMVALE_ASSETS_DIR;

// Skips blank lines and those starting with #. A missing file gives an empty list instead of an
// error, so the callers check the size before they loop.
std::vector<std::string> readLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line.front() != '#') lines.push_back(line);
    return lines;
}

// Empty fields between tabs are kept, so later columns hold their position, but an empty field
// after a final tab is dropped.
std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> fields;
    std::stringstream in(line);
    for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
    return fields;
}

// The local static is loaded once, at the first call, and then shared by the tests.
const eng::Catalogue& realCatalogue() {
    static const eng::Catalogue cat = eng::Catalogue::load(kAssets + "/catalog.tsv");
    return cat;
}

// Takes the text after the last dot, so "a.b.png" gives "png". The case is kept, and a name
// without a dot gives an empty extension.
std::string extension(const std::string& name) {
    const auto dot = name.rfind('.');
    return dot == std::string::npos ? "" : name.substr(dot + 1);
}

TEST(RealCatalogue, LoadsWithoutErrors) {
    const auto& cat = realCatalogue();
    // Reports each loading error as a failure of its own, so they all appear in one run.
    for (const auto& e : cat.errors()) ADD_FAILURE() << e;
    EXPECT_FALSE(cat.names().empty());
}

// Every name the game needs (assets/required-names.txt) is matched, by a row of the kind its extension implies,
// so no scene falls back to the 100x100 default.
TEST(RealCatalogue, MatchesEveryRequiredNameWithTheRightKind) {
    const auto names = readLines(kAssets + "/required-names.txt");
    // Stops here if the list is missing or cut short; an empty list would make the loop below pass
    // without checking a name.
    ASSERT_GT(names.size(), 900u);
    for (const auto& name : names) {
        const auto* entry = realCatalogue().find(name);
        if (!entry) {
            ADD_FAILURE() << "no catalogue row for " << name;
            continue;
        }
        const auto ext = extension(name);
        const auto kind = entry->kind;
        if (ext == "png") {
            EXPECT_TRUE(eng::isImageKind(kind)) << name;
        } else if (ext == "mp3" || ext == "ogg" || ext == "wav") {
            EXPECT_TRUE(kind == eng::AssetKind::Sound || kind == eng::AssetKind::Music) << name;
        } else {
            // An extension that matches none of the cases is expected to be a font, including a
            // name without any extension.
            const auto expected = ext == "plist"   ? eng::AssetKind::Particle
                                  : ext == "json"  ? eng::AssetKind::Skeleton
                                  : ext == "atlas" ? eng::AssetKind::Atlas
                                                   : eng::AssetKind::Font;
            EXPECT_EQ(kind, expected) << name;
        }
    }
}

TEST(RealCatalogue, BackgroundsAndBlockersCoverTheScreen) {
    for (const auto& name : realCatalogue().names()) {
        // Dereferenced directly because the name comes from the same catalogue that is searched.
        const auto& e = *realCatalogue().find(name);
        if (e.kind != eng::AssetKind::Bg && e.kind != eng::AssetKind::Blocker) continue;
        EXPECT_EQ(e.width, 1024) << name;
        EXPECT_EQ(e.height, 768) << name;
    }
    // Alpha 0 makes this one fully transparent, while the black one below must be clearly visible.
    EXPECT_EQ(realCatalogue().find("RM_BG_Trans.png")->colour.a, 0);
    EXPECT_GT(realCatalogue().find("DT_Black.png")->colour.a, 100);
}

TEST(RealCatalogue, FontsFallBackToFilesThatExist) {
    for (const char* font : {"KT_arialbd.ttf", "JX_Font.ttf"}) {
        const auto* e = realCatalogue().find(font);
        ASSERT_NE(e, nullptr) << font;
        // Opening the file proves that the path stored in the row leads to something readable from
        // where the test runs.
        EXPECT_TRUE(std::ifstream(e->fontPath).good()) << font << " -> " << e->fontPath;
    }
}

// Every child point a scene places in a parent's own space lies inside the parent's size.
TEST(RealCatalogue, ChildPlacementsLieInsideTheirParents) {
    const auto rows = readLines(kAssets + "/placements.tsv");
    ASSERT_FALSE(rows.empty());
    for (const auto& row : rows) {
        const auto f = splitTabs(row);
        ASSERT_GE(f.size(), 3u) << row;
        // One row can cover a family of parents through a brace pattern, and the point is then
        // checked against each member.
        const auto parents = eng::expandBraces(f[0]);
        ASSERT_TRUE(parents) << row;
        // stod throws on text that is not a number, which GoogleTest reports as a failure of this
        // test.
        const double x = std::stod(f[1]), y = std::stod(f[2]);
        for (const auto& parent : *parents) {
            const auto* e = realCatalogue().find(parent);
            ASSERT_NE(e, nullptr) << parent;
            // The edges count as inside: for a parent 100 wide, x may be 0 or 100 but not 101.
            EXPECT_TRUE(x >= 0 && x <= e->width && y >= 0 && y <= e->height)
                << parent << " (" << e->width << "x" << e->height << ") does not hold " << f[1] << ", "
                << f[2] << (f.size() > 3 ? " (" + f[3] + ")" : "");
        }
    }
}

// Buttons that stand side by side at fixed distances must not overlap, or one tap would hit two.
TEST(RealCatalogue, NeighbouringButtonsDoNotOverlap) {
    // One row describes a button at the scale it is drawn and the distance to its neighbour on one
    // axis. The same image appears again where it is used at another scale or spacing.
    struct Case {
        const char* name;
        double scale;
        double dx, dy;  // distance to the neighbour, 0 where they are not side by side on that axis
    } cases[] = {
        {"ZR_Level.png", 1.0, 100, 0},              // overlay buttons at x 50, 150, 250
        {"Main_New_play_button.png", 1.0, 150, 0},  // share and video buttons
        {"ZR_SubLevel_1_1.png", 1.0, 380, 0},       // sub-level chooser, across
        {"ZR_SubLevel_1_1.png", 1.0, 0, 300},       // and down
        {"vq_dino_1.png", 0.8, 0, 230},             // dinosaur list slots
        {"vq_dino_1.png", 1.0, 240, 0},
        {"vq_dino_1.png", 1.0, 235, 0},
    };
    // The scaled size must be strictly less than the distance, so buttons that just touch fail
    // too. For vq_dino_1.png at scale 0.8 and a distance of 230, the unscaled height must stay
    // below 287.5. A distance of 0 skips that axis.
    for (const auto& c : cases) {
        const auto* e = realCatalogue().find(c.name);
        ASSERT_NE(e, nullptr) << c.name;
        if (c.dx > 0) {
            EXPECT_LT(e->width * c.scale, c.dx) << c.name;
        }
        if (c.dy > 0) {
            EXPECT_LT(e->height * c.scale, c.dy) << c.name;
        }
    }
}

}  // namespace
