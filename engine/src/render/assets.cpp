/*
 * Finds asset files by bare name and falls back step by step when one is missing. The first lookup
 * walks the assets directory, or the fallback directory if none is set, and builds an index from
 * file name to path. findFile tries the index, then the placeholder directory; resolveImage goes
 * on to the catalogue and last to a default entry. Changing either directory discards the index,
 * the catalogue and the list of names already reported, and the next use rebuilds them.
 */
#include "eng/assets.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "eng/log.h"
#include "eng/png.h"

namespace fs = std::filesystem;

namespace eng {

AssetLocator& AssetLocator::instance() {
    static AssetLocator locator;
    return locator;
}

AssetLocator::AssetLocator() : fallback_(ENG_DEFAULT_ASSETS_DIR) {}

void AssetLocator::setAssetsDir(std::string dir) {
    dir_ = std::move(dir);
    indexed_ = false;
    // A reference got earlier from catalogue() is no longer valid after this.
    catalogue_.reset();
    reported_.clear();
}

void AssetLocator::setFallbackDir(std::string dir) {
    fallback_ = std::move(dir);
    indexed_ = false;
    catalogue_.reset();
    reported_.clear();
}

void AssetLocator::ensureIndexed() {
    if (indexed_) return;
    indexed_ = true;
    files_.clear();
    // Only one root is indexed: with dir_ set, the fallback directory serves just for placeholders
    // and the catalogue.
    const fs::path root = dir_.empty() ? fs::path(fallback_) : fs::path(dir_);
    std::error_code ec;
    std::vector<std::string> relatives;
    for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const fs::path rel = it->path().lexically_relative(root);
        // Only the top-level placeholder folder is left out. Its files must not enter the index,
        // where they could win over real files of the same name.
        if (it->is_directory(ec) && rel == "placeholder") {
            it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file(ec)) relatives.push_back(rel.generic_string());
    }
    // Directory order varies between systems; sorting makes the choice among duplicates
    // repeatable. With "a/x.png" and "b/x.png", the first is kept and the second logged.
    std::sort(relatives.begin(), relatives.end());
    for (const std::string& rel : relatives) {
        const std::string name = fs::path(rel).filename().string();
        auto [pos, fresh] = files_.emplace(name, (root / rel).string());
        if (!fresh) logTagged("asset", "duplicate %s: using %s", rel.c_str(), pos->second.c_str());
    }
    const fs::path own = root / "placeholder";
    placeholderDir_ =
        fs::is_directory(own, ec) ? own.string() : (fs::path(fallback_) / "placeholder").string();
}

// "ui/icon.png" is looked up as "icon.png"; an empty name or one ending in a slash gives nullopt.
std::optional<std::string> AssetLocator::findFile(std::string_view name) {
    ensureIndexed();
    if (name.empty() || name.find('/') != std::string_view::npos) {
        // Names are flat; a directory part is ignored.
        const auto slash = name.rfind('/');
        if (slash == std::string_view::npos || slash + 1 == name.size()) return std::nullopt;
        name = name.substr(slash + 1);
    }
    if (auto it = files_.find(name); it != files_.end()) return it->second;
    std::error_code ec;
    const fs::path p = fs::path(placeholderDir_) / std::string(name);
    if (fs::is_regular_file(p, ec)) return p.string();
    return std::nullopt;
}

const Catalogue& AssetLocator::catalogue() {
    if (!catalogue_) {
        std::error_code ec;
        fs::path own = fs::path(dir_) / "catalog.tsv";
        // The assets directory's own catalogue replaces the fallback one as a whole; the two are
        // not merged.
        const fs::path path =
            !dir_.empty() && fs::is_regular_file(own, ec) ? own : fs::path(fallback_) / "catalog.tsv";
        catalogue_ = Catalogue::load(path.string());
    }
    return *catalogue_;
}

// True for a catalogue entry without a file too, so readFile can still give nullopt for the name.
bool AssetLocator::exists(std::string_view name) {
    return findFile(name) || catalogue().find(name);
}

std::optional<std::vector<uint8_t>> AssetLocator::readFile(std::string_view name) {
    const auto path = findFile(name);
    if (!path) return std::nullopt;
    return readFileBytes(*path);
}

AssetLocator::ImageSource AssetLocator::resolveImage(std::string_view name) {
    ImageSource src;
    if (auto path = findFile(name)) {
        src.kind = ImageSource::Kind::File;
        src.path = *path;
        return src;
    }
    if (const CatalogueEntry* e = catalogue().find(name)) {
        src.kind = ImageSource::Kind::Catalogue;
        src.entry = *e;
        return src;
    }
    src.entry = Catalogue::defaultEntry();
    reportMissing(name, "image");
    return src;
}

// Logs a name once, whatever kind it is asked for: after "x" is reported as an image, it is not
// reported as a particle.
void AssetLocator::reportMissing(std::string_view name, std::string_view what) {
    if (reported_.count(name)) return;
    reported_.emplace(name);
    logTagged("asset", "missing %.*s \"%.*s\"", int(what.size()), what.data(), int(name.size()), name.data());
}

}  // namespace eng
