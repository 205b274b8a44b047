/*
 * Reads a text atlas into pages and regions, one line at a time. A line with a colon sets a value
 * on the open region, or on the last page if no region is open. Other lines are names: the first
 * one at the start or after a blank line opens a page, later ones open regions. A region is stored
 * only when the next name, a blank line or the end of the text closes it, and a bad value drops
 * that region while parsing goes on.
 */
#include "eng/atlas.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "eng/log.h"

namespace eng {

namespace {

// Both limits are small enough for a float to hold every whole number exactly and for the
// conversion to int to stay in range.
constexpr int kMaxCoordinate = 1 << 20;
constexpr int kMaxExtent = 1 << 16;

// Carriage returns are cut too, so text with CRLF line ends parses the same.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Comma-separated numbers; nullopt when any item is not a finite number.
std::optional<std::vector<float>> parseNumbers(std::string_view text) {
    std::vector<float> out;
    while (true) {
        const std::size_t comma = text.find(',');
        const std::string_view item = trim(text.substr(0, comma));
        float v = 0;
        const auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), v);
        // The whole item must be consumed: "2, 4" gives 2 and 4, while "2,", "4px" and an empty
        // text give nullopt.
        if (item.empty() || ec != std::errc() || end != item.data() + item.size() || !std::isfinite(v)) {
            return std::nullopt;
        }
        out.push_back(v);
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return out;
}

// Negative values pass down to -limit; extent and coordinate add the lower bound of zero.
bool isWhole(float v, int limit) {
    return v == std::floor(v) && std::fabs(v) <= float(limit);
}

bool isQuarterTurn(float v) {
    return v == 0 || v == 90 || v == 180 || v == 270;
}

// Holds references to the caller's vectors, so it must not outlive them. errors may be null, in
// which case messages are dropped but bad regions are still left out.
class Parser {
  public:
    Parser(std::vector<AtlasPage>& pages, std::vector<AtlasRegion>& regions, std::vector<std::string>* errors)
        : pages_(pages), regions_(regions), errors_(errors) {}

    void run(std::string_view text) {
        bool pageExpected = true;
        int lineNo = 0;
        while (true) {
            const std::size_t nl = text.find('\n');
            const std::string_view line = trim(text.substr(0, nl));
            // The last line needs no newline. A text that ends in one yields a final empty line,
            // which merely closes the open region.
            text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
            ++lineNo;
            line_ = lineNo;
            if (line.empty()) {
                finishRegion();
                pageExpected = true;
            } else if (const std::size_t colon = line.find(':'); colon != std::string_view::npos) {
                keyValue(trim(line.substr(0, colon)), trim(line.substr(colon + 1)));
            } else if (pageExpected) {
                finishRegion();
                pages_.push_back(AtlasPage{std::string(line), 0, 0});
                pageExpected = false;
            } else {
                finishRegion();
                startRegion(line);
            }
            if (nl == std::string_view::npos) break;
        }
        finishRegion();
    }

  private:
    void error(const std::string& what) {
        if (errors_) errors_->push_back(format("line %d: %s", line_, what.c_str()));
    }

    void startRegion(std::string_view name) {
        region_ = AtlasRegion{};
        region_->name = std::string(name);
        // A region belongs to the page opened last, by index into pages_.
        region_->page = int(pages_.size()) - 1;
        regionValid_ = region_->page >= 0;
        if (!regionValid_) error("region '" + region_->name + "' before any page");
        origGiven_ = false;
    }

    // Does nothing when no region is open, so it can be called at every possible end. Without an
    // original size in the text, the packed size is used, which is why this waits until all keys
    // are read.
    void finishRegion() {
        if (!region_) return;
        AtlasRegion r = std::move(*region_);
        region_.reset();
        if (!regionValid_) return;
        if (!origGiven_) {
            r.originalWidth = r.width;
            r.originalHeight = r.height;
        }
        regions_.push_back(std::move(r));
    }

    void keyValue(std::string_view key, std::string_view value) {
        if (!region_) {
            pageKey(key, value);
            return;
        }
        // Once a region is bad, its other keys are skipped, so it reports one error at most.
        if (!regionValid_) return;
        AtlasRegion& r = *region_;
        if (key == "rotate") {
            if (value == "true")
                r.degrees = 90;
            else if (value == "false")
                r.degrees = 0;
            else if (const auto n = parseNumbers(value); n && n->size() == 1 && isQuarterTurn((*n)[0]))
                r.degrees = int((*n)[0]);
            else
                invalid(key);
            return;
        }
        if (key == "index") {
            const auto n = parseNumbers(value);
            // Negative indices are accepted, and a malformed one leaves the default instead of
            // dropping the region.
            if (n && n->size() == 1 && isWhole((*n)[0], kMaxCoordinate)) r.index = int((*n)[0]);
            return;
        }
        struct Field {
            const char* key;
            int count;
        };
        // Each key with the exact number of values it takes. Keys outside this table, apart from
        // the two handled above, are ignored without an error.
        static constexpr Field kFields[] = {{"xy", 2},   {"size", 2},   {"bounds", 4},
                                            {"orig", 2}, {"offset", 2}, {"offsets", 4}};
        for (const Field& f : kFields) {
            if (key != f.key) continue;
            const auto n = parseNumbers(value);
            if (!n || int(n->size()) != f.count) return invalid(key);
            const std::vector<float>& v = *n;
            if (key == "offset") {
                r.offsetX = v[0], r.offsetY = v[1];
                return;
            }
            if (key == "offsets") {
                r.offsetX = v[0], r.offsetY = v[1];
                if (!extent(v[2]) || !extent(v[3])) return invalid(key);
                r.originalWidth = int(v[2]), r.originalHeight = int(v[3]);
                origGiven_ = true;
                return;
            }
            if (key == "orig") {
                if (!extent(v[0]) || !extent(v[1])) return invalid(key);
                r.originalWidth = int(v[0]), r.originalHeight = int(v[1]);
                origGiven_ = true;
                return;
            }
            if (key == "xy" || key == "bounds") {
                if (!coordinate(v[0]) || !coordinate(v[1])) return invalid(key);
                r.x = int(v[0]), r.y = int(v[1]);
            }
            // Where width and height begin: "bounds: 2, 3, 40, 50" has its position at 0 and its
            // size at 2, giving 40x50, while "size" and its two values start at 0.
            const std::size_t s = key == "bounds" ? 2 : 0;
            if (key != "xy") {
                if (!extent(v[s]) || !extent(v[s + 1])) return invalid(key);
                r.width = int(v[s]), r.height = int(v[s + 1]);
            }
            return;
        }
    }

    void pageKey(std::string_view key, std::string_view value) {
        // Page keys other than "size" are ignored; a bad size is reported but the page stays.
        if (pages_.empty() || key != "size") return;
        const auto n = parseNumbers(value);
        if (!n || n->size() != 2 || !extent((*n)[0]) || !extent((*n)[1])) {
            error("bad page size '" + std::string(value) + "'");
            return;
        }
        pages_.back().width = int((*n)[0]);
        pages_.back().height = int((*n)[1]);
    }

    static bool extent(float v) { return v >= 0 && isWhole(v, kMaxExtent); }
    static bool coordinate(float v) { return v >= 0 && isWhole(v, kMaxCoordinate); }

    // Needs an open region. It only marks the region, and finishRegion then discards it.
    void invalid(std::string_view key) {
        error("region '" + region_->name + "': bad " + std::string(key));
        regionValid_ = false;
    }

    std::vector<AtlasPage>& pages_;
    std::vector<AtlasRegion>& regions_;
    std::vector<std::string>* errors_;
    std::optional<AtlasRegion> region_;
    bool regionValid_ = false;
    bool origGiven_ = false;
    // Number of the line being parsed, counted from 1, for error messages.
    int line_ = 0;
};

}  // namespace

Atlas Atlas::parse(std::string_view text, std::vector<std::string>* errors) {
    Atlas atlas;
    Parser(atlas.pages_, atlas.regions_, errors).run(text);
    return atlas;
}

// With duplicate names the first region in the text wins. The pointer refers into regions_, so it
// is good only while the atlas lives and that vector is unchanged.
const AtlasRegion* Atlas::find(std::string_view name) const {
    for (const AtlasRegion& r : regions_) {
        if (r.name == name) return &r;
    }
    return nullptr;
}

}  // namespace eng
