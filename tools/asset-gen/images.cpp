// asset-gen images: every image row of the catalogue painted as a PNG, for looking at the
// placeholders or packaging them. The engine paints the same pictures in memory at run time.

#include <cstdio>
#include <filesystem>

#include "commands.h"
#include "eng/catalogue.h"
#include "eng/placeholder.h"
#include "eng/png.h"
#include "options.h"

namespace fs = std::filesystem;

int runImages(int argc, char** argv) {
    const auto opts = Options::parse(argc, argv, {"--catalog", "--out"});
    const auto catalogPath = opts.get("--catalog");
    const auto outDir = opts.get("--out");
    if (!opts.errors.empty() || !catalogPath || !outDir) {
        for (const auto& e : opts.errors) std::fprintf(stderr, "asset-gen images: %s\n", e.c_str());
        std::fprintf(stderr, "usage: asset-gen images --catalog FILE --out DIR\n");
        return 2;
    }
    const auto cat = eng::Catalogue::load(*catalogPath);
    for (const auto& e : cat.errors()) std::fprintf(stderr, "%s\n", e.c_str());
    if (!cat.ok()) return 1;

    std::error_code ec;
    fs::create_directories(*outDir, ec);
    int written = 0, failed = 0;
    for (const auto& name : cat.names()) {
        const auto* entry = cat.find(name);
        if (!eng::isImageKind(entry->kind)) continue;
        if (eng::writePng(eng::PlaceholderPainter::paint(name, *entry),
                          (fs::path(*outDir) / name).string())) {
            ++written;
        } else {
            std::fprintf(stderr, "asset-gen images: cannot write %s\n", name.c_str());
            ++failed;
        }
    }
    std::printf("asset-gen images: %d pictures in %s\n", written, outDir->c_str());
    return failed == 0 ? 0 : 1;
}
