/*
 * Reads a tab-separated asset list and answers name queries from it. parse walks the text row by
 * row, stores each good row in rows_ and files its index under an exact name or under every name
 * its brace pattern stands for. A bad row is logged, recorded in errors_ and skipped, so one
 * mistake does not lose the rest. find tries exact names before patterned ones, and lookup falls
 * back to a shared default entry. The kind table drives name conversion and decides which columns
 * a row must fill.
 */
#include "eng/catalogue.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <fstream>
#include <set>
#include <sstream>

#include "eng/log.h"

namespace eng {

namespace {

struct KindName {
    AssetKind kind;
    const char* name;
    bool image;
};

// Searched both by kind and by name. The array size must equal the number of rows: a spare slot
// would carry a null name, which assetKindFromName cannot compare. A kind without a row reads as
// "?" and as no image.
constexpr std::array<KindName, 19> kKinds{{
    {AssetKind::Bg, "bg", true},
    {AssetKind::Sprite, "sprite", true},
    {AssetKind::Button, "button", true},
    {AssetKind::Tool, "tool", true},
    {AssetKind::Target, "target", true},
    {AssetKind::Dot, "dot", true},
    {AssetKind::Blocker, "blocker", true},
    {AssetKind::Lens, "lens", true},
    {AssetKind::Bar, "bar", true},
    {AssetKind::Frame, "frame", true},
    {AssetKind::Text, "text", true},
    {AssetKind::Hand, "hand", true},
    {AssetKind::Arrow, "arrow", true},
    {AssetKind::Sound, "sound", false},
    {AssetKind::Music, "music", false},
    {AssetKind::Particle, "particle", false},
    {AssetKind::Skeleton, "skeleton", false},
    {AssetKind::Atlas, "atlas", false},
    {AssetKind::Font, "font", false},
}};

// A pattern may not stand for more names than this; a typo like {1..100000} is an error, not a stall.
constexpr size_t kMaxExpansion = 20000;
constexpr int kMaxImageSide = 16384;

const KindName* kindEntry(AssetKind kind) {
    for (const auto& k : kKinds)
        if (k.kind == kind) return &k;
    return nullptr;
}

// Accepts a whole decimal int and nothing else: from_chars stops at the first odd character, so
// "12x" fails the end check, and a value beyond int fails through ec. A leading minus passes. out
// may already be written when the result is false.
bool parseInt(std::string_view s, int& out) {
    if (s.empty()) return false;
    const char* first = s.data();
    if (*first == '+') return false;
    auto [ptr, ec] = std::from_chars(first, s.data() + s.size(), out);
    return ec == std::errc() && ptr == s.data() + s.size();
}

// A lone "0" does not count, so {0..10} stays unpadded while {00..10} is padded. A minus sign is
// skipped first.
bool hasLeadingZero(std::string_view s) {
    if (!s.empty() && s.front() == '-') s.remove_prefix(1);
    return s.size() > 1 && s.front() == '0';
}

// The width counts digits only and the sign goes in front afterwards: -5 with width 2 gives "-05".
std::string padded(int value, size_t width) {
    std::string digits = std::to_string(value < 0 ? -static_cast<long>(value) : value);
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    return value < 0 ? "-" + digits : digits;
}

// The alternatives of one brace group's body.
std::optional<std::vector<std::string>> groupItems(std::string_view body, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<std::vector<std::string>> {
        if (error) *error = why;
        return std::nullopt;
    };
    // A comma anywhere makes the body a list, so "1..3,7" gives the literal items "1..3" and "7".
    const auto dots = body.find("..");
    if (dots != std::string_view::npos && body.find(',') == std::string_view::npos) {
        const auto lo = body.substr(0, dots);
        const auto hi = body.substr(dots + 2);
        int a = 0, b = 0;
        if (!parseInt(lo, a) || !parseInt(hi, b))
            return fail("range {" + std::string(body) + "} is not a..b");
        const long span = std::labs(static_cast<long>(b) - a) + 1;
        if (static_cast<size_t>(span) > kMaxExpansion)
            return fail("range {" + std::string(body) + "} too long");
        // Writing a leading zero at either end asks for padding: {08..11} takes width 2 and gives
        // 08, 09, 10, 11.
        const size_t width = (hasLeadingZero(lo) || hasLeadingZero(hi)) ? std::max(lo.size(), hi.size()) : 0;
        std::vector<std::string> items;
        const int step = a <= b ? 1 : -1;
        // Ranges may run down, so {3..1} gives 3, 2, 1. The exit test sits after the push, which
        // includes b and keeps v from stepping past it, even at the limits of int.
        for (int v = a;; v += step) {
            items.push_back(padded(v, width));
            if (v == b) break;
        }
        return items;
    }
    if (body.find(',') == std::string_view::npos)
        return fail("group {" + std::string(body) + "} is neither a range nor a list");
    std::vector<std::string> items;
    size_t start = 0;
    while (true) {
        const auto comma = body.find(',', start);
        items.emplace_back(body.substr(start, comma == std::string_view::npos ? body.npos : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return items;
}

// Returns at least one field and keeps empty ones, so two tabs in a row still leave later columns
// at their own index.
std::vector<std::string_view> splitTabs(std::string_view line) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    while (true) {
        const auto tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string_view::npos ? line.npos : tab - start));
        if (tab == std::string_view::npos) break;
        start = tab + 1;
    }
    return fields;
}

// Tabs are left alone: stripping them from a whole row would remove empty end columns and spoil
// the field count in parse.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Six digits leave alpha at the preset 255; eight set it, so "FF800040" becomes 255, 128, 0, 64.
// The even lengths also guarantee that s[i + 1] exists.
std::optional<Color4B> parseColour(std::string_view s) {
    if (s.size() != 6 && s.size() != 8) return std::nullopt;
    uint8_t bytes[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < s.size(); i += 2) {
        const int hi = hexDigit(s[i]), lo = hexDigit(s[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        bytes[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
    }
    return Color4B{bytes[0], bytes[1], bytes[2], bytes[3]};
}

bool isPattern(std::string_view name) {
    return name.find('{') != std::string_view::npos;
}

}  // namespace

std::optional<AssetKind> assetKindFromName(std::string_view name) {
    for (const auto& k : kKinds)
        if (name == k.name) return k.kind;
    return std::nullopt;
}

const char* assetKindName(AssetKind kind) {
    const auto* k = kindEntry(kind);
    return k ? k->name : "?";
}

bool isImageKind(AssetKind kind) {
    const auto* k = kindEntry(kind);
    return k && k->image;
}

std::optional<std::vector<std::string>> expandBraces(std::string_view pattern, std::string* error) {
    std::vector<std::string> result{std::string()};
    size_t pos = 0;
    while (pos < pattern.size()) {
        const auto open = pattern.find_first_of("{}", pos);
        const auto literal = pattern.substr(pos, open == std::string_view::npos ? pattern.npos : open - pos);
        for (auto& r : result) r += literal;
        if (open == std::string_view::npos) break;
        if (pattern[open] == '}') {
            if (error) *error = "'}' without '{'";
            return std::nullopt;
        }
        const auto close = pattern.find_first_of("{}", open + 1);
        if (close == std::string_view::npos || pattern[close] == '{') {
            if (error) *error = close == std::string_view::npos ? "'{' without '}'" : "nested '{'";
            return std::nullopt;
        }
        auto items = groupItems(pattern.substr(open + 1, close - open - 1), error);
        if (!items) return std::nullopt;
        // Tested before the names are built: two groups of 200 items pass one by one, but their
        // 40000 combinations are refused.
        if (result.size() * items->size() > kMaxExpansion) {
            if (error) *error = "pattern stands for too many names";
            return std::nullopt;
        }
        std::vector<std::string> next;
        next.reserve(result.size() * items->size());
        // Every name so far is joined with every item, the last group varying fastest:
        // "a{1,2}{x,y}" gives a1x, a1y, a2x, a2y.
        for (const auto& r : result)
            for (const auto& item : *items) next.push_back(r + item);
        result = std::move(next);
        pos = close + 1;
    }
    return result;
}

Catalogue Catalogue::parse(std::string_view text, std::string_view sourceName) {
    Catalogue cat;
    auto error = [&](int line, const std::string& what) {
        auto message =
            format("%.*s:%d: %s", static_cast<int>(sourceName.size()), sourceName.data(), line, what.c_str());
        logTagged("asset", "catalogue: %s", message.c_str());
        cat.errors_.push_back(std::move(message));
    };

    int lineNo = 0;
    size_t pos = 0;
    // The bound is inclusive and the last line sets pos to size + 1, so a final line without a
    // newline is still read and the loop then ends.
    while (pos <= text.size()) {
        const auto end = text.find('\n', pos);
        const auto raw = text.substr(pos, end == std::string_view::npos ? text.npos : end - pos);
        pos = end == std::string_view::npos ? text.size() + 1 : end + 1;
        ++lineNo;

        const auto line = trim(raw);
        if (line.empty() || line.front() == '#') continue;
        const auto fields = splitTabs(line);
        if (fields.size() != 5) {
            error(lineNo, format("expected 5 tab-separated fields, found %zu", fields.size()));
            continue;
        }
        const auto name = trim(fields[0]);
        const auto kindText = trim(fields[3]);
        const auto colourText = trim(fields[4]);
        if (name.empty()) {
            error(lineNo, "empty name");
            continue;
        }
        const auto kind = assetKindFromName(kindText);
        if (!kind) {
            error(lineNo, "unknown kind '" + std::string(kindText) + "'");
            continue;
        }

        CatalogueEntry entry;
        entry.kind = *kind;
        entry.line = lineNo;
        // Image rows need a size and a colour. Other kinds ignore both size columns, and among
        // them only a font reads the last column, as a path.
        if (isImageKind(*kind)) {
            int w = 0, h = 0;
            if (!parseInt(trim(fields[1]), w) || !parseInt(trim(fields[2]), h) || w <= 0 || h <= 0 ||
                w > kMaxImageSide || h > kMaxImageSide) {
                error(lineNo, "image size must be two positive integers");
                continue;
            }
            const auto colour = parseColour(colourText);
            if (!colour) {
                error(lineNo, "colour '" + std::string(colourText) + "' is not RRGGBB or RRGGBBAA");
                continue;
            }
            entry.width = w;
            entry.height = h;
            entry.colour = *colour;
        } else {
            entry.width = entry.height = 0;
            entry.colour = Color4B{0, 0, 0, 0};
            if (*kind == AssetKind::Font) {
                if (colourText.empty() || colourText == "-") {
                    error(lineNo, "font row needs a fallback font path");
                    continue;
                }
                entry.fontPath = std::string(colourText);
            }
        }

        std::string why;
        // Runs for plain names too, so a stray '}' is reported even though isPattern looks only
        // for '{'.
        auto expanded = expandBraces(name, &why);
        if (!expanded) {
            error(lineNo, "name '" + std::string(name) + "': " + why);
            continue;
        }

        // The maps store this index rather than an address because rows_ keeps growing during the
        // parse. All names of one pattern share the row.
        const size_t index = cat.rows_.size();
        cat.rows_.push_back(std::move(entry));
        if (!isPattern(name)) {
            // emplace keeps the first row on a duplicate, and the report names that earlier line.
            auto [it, inserted] = cat.exact_.emplace(std::string(name), index);
            if (!inserted)
                error(lineNo, format("'%.*s' already listed on line %d", static_cast<int>(name.size()),
                                     name.data(), cat.rows_[it->second].line));
            continue;
        }
        // Unlike exact names, a later pattern takes over a name that an earlier pattern produced,
        // without an error.
        for (auto& n : *expanded) cat.patterned_[std::move(n)] = index;
    }
    return cat;
}

// An unreadable file yields an empty catalogue with one recorded error. Binary mode may hand over
// carriage returns, which trim removes.
Catalogue Catalogue::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Catalogue cat;
        cat.errors_.push_back(path + ": cannot be read");
        logTagged("asset", "catalogue: %s cannot be read", path.c_str());
        return cat;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), path);
}

// The pointer leads into rows_, so it must not outlive the catalogue. An exact row wins over a
// pattern covering the same name, whichever comes first in the text.
const CatalogueEntry* Catalogue::find(std::string_view name) const {
    const std::string key(name);
    if (auto it = exact_.find(key); it != exact_.end()) return &rows_[it->second];
    if (auto it = patterned_.find(key); it != patterned_.end()) return &rows_[it->second];
    return nullptr;
}

const CatalogueEntry& Catalogue::lookup(std::string_view name) const {
    const auto* entry = find(name);
    return entry ? *entry : defaultEntry();
}

const CatalogueEntry& Catalogue::defaultEntry() {
    static const CatalogueEntry entry{};
    return entry;
}

// The set sorts the names and merges one that is listed both exactly and through a pattern.
std::vector<std::string> Catalogue::names() const {
    std::set<std::string> all;
    for (const auto& [n, i] : exact_) all.insert(n);
    for (const auto& [n, i] : patterned_) all.insert(n);
    return {all.begin(), all.end()};
}

}  // namespace eng
