#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "eng/math.h"

namespace eng {

// What an asset is, and for images how its placeholder is painted.
enum class AssetKind {
    // images
    Bg,
    Sprite,
    Button,
    Tool,
    Target,
    Dot,
    Blocker,
    Lens,
    Bar,
    Frame,
    Text,
    Hand,
    Arrow,
    // everything else
    Sound,
    Music,
    Particle,
    Skeleton,
    Atlas,
    Font,
};

std::optional<AssetKind> assetKindFromName(std::string_view name);  // "bg", "sprite", ...
const char* assetKindName(AssetKind kind);
bool isImageKind(AssetKind kind);

// One catalogue row as seen by a lookup.
struct CatalogueEntry {
    int width = 100;  // design units; 0 for non-images
    int height = 100;
    AssetKind kind = AssetKind::Sprite;
    Color4B colour{255, 0, 255, 255};
    std::string fontPath;  // kind Font: the font file to use when the real one is absent
    int line = 0;          // line of the row in its file (0 for the default entry)
};

// The asset catalogue: a tab-separated file, one row per asset name or name pattern:
//
//     name <TAB> width <TAB> height <TAB> kind <TAB> colour
//
// `#` starts a comment line; blank lines are ignored. A name may hold spaces and brace groups:
// `{1..13}` (integer range, either direction, zero padding kept when a bound is written with it) and
// `{a,b,c}` (list, empty items allowed); several groups expand to their cross product. Width and
// height are `-` for non-images. The colour is RRGGBB or RRGGBBAA for images, the fallback font path
// for fonts, `-` otherwise.
//
// Lookup precedence: a row naming the asset exactly beats every pattern; among patterns the later
// row wins. Two exact rows for one name are a load error (the first row is kept). Malformed rows are
// load errors too and are skipped; each error is logged once under "asset".
class Catalogue {
  public:
    Catalogue() = default;

    static Catalogue parse(std::string_view text, std::string_view sourceName = "catalogue");
    // An unreadable file gives an empty catalogue with one error.
    static Catalogue load(const std::string& path);

    // Every problem found while loading, as "source:line: message".
    const std::vector<std::string>& errors() const { return errors_; }
    bool ok() const { return errors_.empty(); }

    // The entry for an asset name, or null when no row matches.
    const CatalogueEntry* find(std::string_view name) const;
    // As find(), but an unknown name gives the default: a 100x100 magenta sprite.
    const CatalogueEntry& lookup(std::string_view name) const;
    static const CatalogueEntry& defaultEntry();

    // Every name the catalogue matches, sorted, each once.
    std::vector<std::string> names() const;

  private:
    std::vector<CatalogueEntry> rows_;
    std::unordered_map<std::string, size_t> exact_;
    std::unordered_map<std::string, size_t> patterned_;
    std::vector<std::string> errors_;
};

// Expands the brace groups of a name: "a_{1..3}{x,y}" -> a_1x, a_1y, a_2x, ... in that order.
// A malformed group gives nullopt and, when asked, the reason.
std::optional<std::vector<std::string>> expandBraces(std::string_view pattern, std::string* error = nullptr);

}  // namespace eng
