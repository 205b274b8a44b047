// Painting every image of the asset catalogue once, as the engine does for missing files and
// `asset-gen images` does for the whole set.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "eng/catalogue.h"
#include "eng/placeholder.h"

namespace {

using namespace eng;

std::vector<std::pair<std::string, CatalogueEntry>> catalogueImages() {
    const auto path = std::filesystem::path(__FILE__).parent_path().parent_path() / "assets" / "catalog.tsv";
    const Catalogue cat = Catalogue::load(path.string());
    std::vector<std::pair<std::string, CatalogueEntry>> out;
    for (const std::string& name : cat.names())
        if (const CatalogueEntry* e = cat.find(name); e && isImageKind(e->kind)) out.emplace_back(name, *e);
    return out;
}

void BM_PlaceholderPaintAll(benchmark::State& state) {
    const auto images = catalogueImages();
    if (images.empty()) state.SkipWithError("catalogue not found or empty");
    for (auto _ : state)
        for (const auto& [name, entry] : images)
            benchmark::DoNotOptimize(PlaceholderPainter::paint(name, entry));
    state.counters["images"] = double(images.size());
}
BENCHMARK(BM_PlaceholderPaintAll)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

// One picture of each kind at a typical size, to see which look costs what.
void BM_PlaceholderPaintKind(benchmark::State& state) {
    const auto kind = AssetKind(state.range(0));
    CatalogueEntry e;
    e.kind = kind;
    e.width = kind == AssetKind::Bg ? 1024 : 200;
    e.height = kind == AssetKind::Bg ? 768 : 160;
    e.colour = {180, 120, 60, 255};
    for (auto _ : state) benchmark::DoNotOptimize(PlaceholderPainter::paint("DT_Sample_Name_2.png", e));
    state.SetLabel(assetKindName(kind));
}
BENCHMARK(BM_PlaceholderPaintKind)
    ->DenseRange(int(AssetKind::Bg), int(AssetKind::Arrow))
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
