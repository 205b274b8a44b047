#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "eng/catalogue.h"

namespace eng {

// Finds assets by file name. Lookup order:
//   1. a real file anywhere under the assets folder (indexed recursively by file name, the
//      folder's `placeholder/` excluded; on duplicates the lexicographically first relative path
//      wins, with a log line);
//   2. a file of that name in the folder's `placeholder/`;
//   3. the catalogue's row (a painted placeholder for images);
//   4. nothing: images get the default placeholder, with one "asset" log line per name.
// When the folder has no catalog.tsv or no placeholder/, those of the fallback folder (the
// repository's assets/) are used. With no folder set, the fallback folder is the assets folder.
class AssetLocator {
  public:
    static AssetLocator& instance();

    void setAssetsDir(std::string dir);
    void setFallbackDir(std::string dir);
    const std::string& assetsDir() const { return dir_; }
    const std::string& fallbackDir() const { return fallback_; }

    // Steps 1 and 2: the path of a real file, if there is one.
    std::optional<std::string> findFile(std::string_view name);
    // A real file or a catalogue row.
    bool exists(std::string_view name);
    std::optional<std::vector<uint8_t>> readFile(std::string_view name);
    const Catalogue& catalogue();

    struct ImageSource {
        enum class Kind { File, Catalogue, Missing } kind = Kind::Missing;
        std::string path;      // File
        CatalogueEntry entry;  // Catalogue and Missing (the default entry)
    };
    // Where an image comes from; a name matched by nothing is logged once.
    ImageSource resolveImage(std::string_view name);
    // Logs "missing NAME" once per name (other asset kinds report through this too).
    void reportMissing(std::string_view name, std::string_view what);

  private:
    AssetLocator();
    void ensureIndexed();

    std::string dir_, fallback_;
    bool indexed_ = false;
    std::map<std::string, std::string, std::less<>> files_;
    std::string placeholderDir_;
    std::optional<Catalogue> catalogue_;
    std::set<std::string, std::less<>> reported_;
};

}  // namespace eng
