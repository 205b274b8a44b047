// asset-gen skeletons: the placeholder dinosaur skeletons "dino_N.json", "dino_N.atlas" and
// "dino_N.png" for the thirteen dinosaurs. Each is the engine's placeholder figure in the
// dinosaur's own hue with its number on the body, carrying every animation the game plays.
// Output is byte-identical on every run.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "commands.h"
#include "common/dinosaur_animations.h"
#include "eng/placeholder_figure.h"
#include "eng/png.h"
#include "options.h"

namespace fs = std::filesystem;

namespace {

constexpr int kDinosaurs = 13;

bool writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    return bool(out);
}

}  // namespace

int runSkeletons(int argc, char** argv) {
    const auto opts = Options::parse(argc, argv, {"--out"});
    const auto outDir = opts.get("--out");
    if (!opts.errors.empty() || !outDir) {
        for (const auto& e : opts.errors) std::fprintf(stderr, "asset-gen skeletons: %s\n", e.c_str());
        std::fprintf(stderr, "usage: asset-gen skeletons --out DIR\n");
        return 2;
    }
    std::error_code ec;
    fs::create_directories(*outDir, ec);
    bool ok = true;
    for (int n = 1; n <= kDinosaurs; ++n) {
        const std::string base = "dino_" + std::to_string(n);
        const eng::FigureFiles files = eng::makePlaceholderFigure(n, dinosaurAnimations(), base + ".png");
        const auto png = eng::encodePng(files.page);
        ok = writeFile(fs::path(*outDir) / (base + ".json"), files.json) && ok;
        ok = writeFile(fs::path(*outDir) / (base + ".atlas"), files.atlas) && ok;
        ok = writeFile(fs::path(*outDir) / (base + ".png"), std::string(png.begin(), png.end())) && ok;
    }
    if (!ok) {
        std::fprintf(stderr, "asset-gen skeletons: cannot write into %s\n", outDir->c_str());
        return 1;
    }
    std::printf("asset-gen skeletons: %d skeletons in %s\n", kDinosaurs, outDir->c_str());
    return 0;
}
