#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

#include "eng/catalogue.h"

namespace {

namespace fs = std::filesystem;

// Every quoted asset name in the game's code (comments left out), with the file it was first seen in.
std::map<std::string, std::string> quotedAssetNames() {
    static const std::regex quoted(R"re("([^"\\]*\.(png|plist|json|atlas|mp3|ogg|wav|ttf))")re");
    std::map<std::string, std::string> names;
    const fs::path root = fs::path(BRIMVALE_SOURCE_DIR) / "game";
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);) {
            const auto first = line.find_first_not_of(" \t");
            if (first == std::string::npos || line.compare(first, 2, "//") == 0) continue;  // prose
            for (std::sregex_iterator it(line.begin(), line.end(), quoted), end; it != end; ++it)
                names.emplace((*it)[1].str(), entry.path().lexically_relative(root).string());
        }
    }
    return names;
}

// A format pattern stands for its family: each number field becomes 1, the first of every range.
std::string firstOfFamily(std::string name) {
    for (std::size_t at; (at = name.find("%d")) != std::string::npos;) name.replace(at, 2, "1");
    return name;
}

TEST(GameAssetNames, EveryNameTheGameQuotesHasACatalogueRow) {
    const eng::Catalogue cat = eng::Catalogue::load(std::string(BRIMVALE_ASSETS_DIR) + "/catalog.tsv");
    const auto names = quotedAssetNames();
    ASSERT_FALSE(names.empty());
    for (const auto& [name, file] : names) {
        if (name.find('%') != std::string::npos && name.find("%d") == std::string::npos) continue;
        EXPECT_NE(cat.find(firstOfFamily(name)), nullptr) << name << " (game/" << file << ")";
    }
}

}  // namespace
