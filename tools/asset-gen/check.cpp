// asset-gen check: does the catalogue cover every asset the game names, and does every child point
// placed in a parent's own space lie inside that parent's catalogue size?

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "commands.h"
#include "eng/catalogue.h"
#include "options.h"

namespace fs = std::filesystem;

namespace {

// Returns the lines in file order with duplicates kept. A file that cannot be opened gives an
// empty list and no error, which is why runCheck tests the path before calling.
std::vector<std::string> contentLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        // getline removes only the newline, so a CRLF file can leave a carriage return at the end.
        // It has to go before the empty test, or a blank CRLF line would count as content.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line.front() != '#') lines.push_back(line);
    }
    return lines;
}

// A needed file name with a %d in it stands for a numbered family; it is covered when the catalogue
// matches at least one member.
std::regex familyRegex(const std::string& name) {
    // Everything but %d must match literally, so regex metacharacters get a backslash. For example
    // star_%d.png becomes star_[0-9]+\.png, which matches star_12.png but not star_.png.
    std::string pattern;
    for (size_t i = 0; i < name.size(); ++i) {
        // At the last character compare sees one character only, which cannot equal %d, so a
        // trailing percent sign stays literal. The extra ++i below steps over the d.
        if (name.compare(i, 2, "%d") == 0) {
            pattern += "[0-9]+";
            ++i;
        } else if (std::string("\\^$.|?*+()[]{}").find(name[i]) != std::string::npos) {
            pattern += '\\';
            pattern += name[i];
        } else {
            pattern += name[i];
        }
    }
    return std::regex(pattern);
}

// Prints a problem at once and counts it. The count decides the exit code of runCheck, so a
// finding has to go through add to make the check fail.
struct Report {
    int problems = 0;
    void add(const std::string& line) {
        std::printf("%s\n", line.c_str());
        ++problems;
    }
};

void checkNames(const eng::Catalogue& cat, const std::vector<std::string>& names, const std::string& from,
                Report& report) {
    std::vector<std::string> all;
    for (const auto& name : names) {
        if (name.find("%d") == std::string::npos) {
            if (!cat.find(name)) report.add("not in the catalogue: " + name + " (" + from + ")");
            continue;
        }
        // The name list is fetched when the first family turns up; plain names need only the
        // lookup above.
        if (all.empty()) all = cat.names();
        const auto family = familyRegex(name);
        // regex_match must consume the whole name, so the pattern needs no anchors: img_%d.png is
        // not covered by img_3.png.bak.
        const bool any = std::any_of(all.begin(), all.end(),
                                     [&](const std::string& n) { return std::regex_match(n, family); });
        if (!any) report.add("no member in the catalogue: " + name + " (" + from + ")");
    }
}

// A row is tab-separated: parent, x, y and an optional fourth field that is only echoed in the
// report. A bad row is reported and the rest are still checked.
void checkPlacements(const eng::Catalogue& cat, const std::string& path, Report& report) {
    for (const auto& row : contentLines(path)) {
        std::vector<std::string> f;
        std::stringstream in(row);
        for (std::string field; std::getline(in, field, '\t');) f.push_back(field);
        double x = 0, y = 0;
        try {
            // Throwing here sends a short row down the same path as a number that stod rejects.
            if (f.size() < 3) throw std::invalid_argument(row);
            x = std::stod(f[1]);
            y = std::stod(f[2]);
        } catch (const std::exception&) {
            report.add(path + ": malformed row: " + row);
            continue;
        }
        std::string why;
        // One row can stand for several parents; the same point is then tested against each of
        // them.
        const auto parents = eng::expandBraces(f[0], &why);
        if (!parents) {
            report.add(path + ": " + f[0] + ": " + why);
            continue;
        }
        for (const auto& parent : *parents) {
            const auto* e = cat.find(parent);
            if (!e) {
                report.add("placement parent not in the catalogue: " + parent);
            } else if (x < 0 || y < 0 || x > e->width || y > e->height) {
                // The edges count as inside: in a 100x50 parent (100, 50) passes, while (101, 50)
                // and (-1, 0) get here. The message shows the coordinates as written in the file,
                // and snprintf cuts it at 511 characters.
                char line[512];
                std::snprintf(line, sizeof line, "outside its parent: (%s, %s) in %s (%dx%d)%s%s",
                              f[1].c_str(), f[2].c_str(), parent.c_str(), e->width, e->height,
                              f.size() > 3 ? ": " : "", f.size() > 3 ? f[3].c_str() : "");
                report.add(line);
            }
        }
    }
}

}  // namespace

int runCheck(int argc, char** argv) {
    const auto opts = Options::parse(argc, argv, {"--catalog", "--names", "--placements"});
    const auto catalogPath = opts.get("--catalog");
    if (!opts.errors.empty() || !catalogPath) {
        for (const auto& e : opts.errors) std::fprintf(stderr, "asset-gen check: %s\n", e.c_str());
        std::fprintf(stderr,
                     "usage: asset-gen check --catalog FILE [--names FILE] [--placements FILE]\n"
                     "  --names: the asset names the game needs, one a line, each to be covered;\n"
                     "  --placements: child points (default: the placements.tsv beside the catalogue)\n");
        return 2;
    }
    Report report;
    const auto cat = eng::Catalogue::load(*catalogPath);
    // Load errors count as problems but do not end the run; the checks below still use whatever
    // the catalogue holds.
    for (const auto& e : cat.errors()) report.add(e);

    if (const auto names = opts.get("--names")) {
        if (!fs::is_regular_file(*names))
            report.add(*names + ": cannot be read");
        else
            checkNames(cat, contentLines(*names), *names, report);
    }
    // Without the option, data/catalogue.tsv leads to data/placements.tsv.
    const auto placements =
        opts.get("--placements").value_or((fs::path(*catalogPath).parent_path() / "placements.tsv").string());
    // Only a path given on the command line has to exist; a missing default file is passed over in
    // silence.
    if (fs::is_regular_file(placements))
        checkPlacements(cat, placements, report);
    else if (opts.get("--placements"))
        report.add(placements + ": cannot be read");

    std::printf("asset-gen check: %d problem%s\n", report.problems, report.problems == 1 ? "" : "s");
    return report.problems == 0 ? 0 : 1;
}
