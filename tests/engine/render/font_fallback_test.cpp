/*
 * Checks which font file a name leads to, and what text rendering returns when that file cannot be
 * read. The first test builds a temporary assets folder and relies on the DejaVu and Liberation
 * fonts being installed at the system paths it names; the second passes a garbage file by its full
 * path.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "eng/assets.h"
#include "eng/font.h"
#include "render_fixture.h"

namespace eng::test {
namespace {

namespace fs = std::filesystem;

using FontFallback = RenderFixture;

TEST_F(FontFallback, GameFontsResolveToARealFileThenTheirCatalogueFallbackThenDejaVu) {
    const fs::path dir = fs::temp_directory_path() / ("font_fallback_" + std::to_string(::getpid()));
    fs::create_directories(dir / "fonts");
    // A regular DejaVu face is stored under the game's font name, so the path in the result, not
    // the look of the font, shows that the folder won.
    fs::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", dir / "fonts" / "JX_Font.ttf",
                  fs::copy_options::overwrite_existing);
    AssetLocator::instance().setAssetsDir(dir.string());

    struct Case {
        const char* font;
        std::string path;
    } cases[] = {
        {"JX_Font.ttf", (dir / "fonts" / "JX_Font.ttf").string()},  // a real file wins
        {"KT_arialbd.ttf", "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf"},
        {"nobody_has_this.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"},
    };
    for (const Case& c : cases) EXPECT_EQ(resolveFontPath(c.font), c.path) << c.font;
    int lines = 0;
    for (const auto& l : logs) lines += l.find("nobody_has_this.ttf") != std::string::npos;
    EXPECT_EQ(lines, 1);
    // A font with a known substitute is replaced silently; only the last resort is logged.
    for (const auto& l : logs) EXPECT_EQ(l.find("KT_arialbd"), std::string::npos) << l;

    // The shared locator must not keep pointing at a deleted folder when later tests run.
    AssetLocator::instance().setAssetsDir("");
    fs::remove_all(dir);
}

TEST_F(FontFallback, AnUnreadableFontDrawsNothingAndEstimatesItsSize) {
    const fs::path bad = fs::temp_directory_path() / ("not_a_font_" + std::to_string(::getpid()) + ".ttf");
    std::ofstream(bad) << "garbage";
    TextStyle style;
    style.fontFile = bad.string();
    style.size = 20;
    const RenderedText text = renderText("abcd\nab", style);
    EXPECT_FALSE(text.fontFound);
    // The estimate is 0.6 of the font size per character of the longest line, and one font size
    // per line: 0.6 x 20 x 4 = 48 wide, 20 x 2 = 40 high.
    EXPECT_EQ(text.contentSize, Size(0.6f * 20 * 4, 20 * 2));
    for (int y = 0; y < text.image.height(); ++y)
        for (int x = 0; x < text.image.width(); ++x) ASSERT_EQ(text.image.at(x, y).a, 0);
    fs::remove(bad);
}

}  // namespace
}  // namespace eng::test
