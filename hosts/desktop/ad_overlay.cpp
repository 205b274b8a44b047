/*
 * Listens to the calls the game makes to its host and keeps the last icon rectangle, banner height
 * and banner state they tell of. drawOnto then paints those places over a frame. The banner's
 * height and its showing arrive in separate calls, in either order, and both are needed before it
 * is drawn.
 */
#include "ad_overlay.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace desktop {

namespace {

constexpr std::string_view kAdSdk = "com/sdk/quorvex/QuorvexVelmar";

// Translucent fills with an opaque edge, premultiplied.
constexpr eng::Color4B kIconFill{128, 64, 0, 128};
constexpr eng::Color4B kIconEdge{255, 128, 0, 255};
constexpr eng::Color4B kBannerFill{0, 48, 96, 128};
constexpr eng::Color4B kBannerEdge{0, 96, 192, 255};
constexpr int kEdge = 2;

// A missing argument or one of another type counts as 0, so an icon call without a proper width or
// height clears the icon.
int intArg(const eng::host::CallRecord& call, std::size_t i) {
    if (i >= call.args.size()) return 0;
    const auto* v = std::get_if<int32_t>(&call.args[i]);
    return v ? *v : 0;
}

// Source-over for premultiplied colours: the source is added to what its alpha leaves of the
// frame. The icon fill over opaque white keeps 127 of 255 and gives (255, 191, 127, 255). No
// source channel may exceed its alpha, or the sum could pass 255 and wrap.
eng::Pixel over(eng::Pixel dst, eng::Color4B src) {
    const eng::Color4B d = eng::unpackPixel(dst);
    const uint32_t keep = 255u - src.a;
    return eng::packPixel(uint8_t(src.r + eng::mul255(d.r, keep)), uint8_t(src.g + eng::mul255(d.g, keep)),
                          uint8_t(src.b + eng::mul255(d.b, keep)), uint8_t(src.a + eng::mul255(d.a, keep)));
}

void mark(eng::Image& frame, const PixelRect& r, eng::Color4B fill, eng::Color4B edge) {
    const int x0 = std::max(0, r.left), y0 = std::max(0, r.top);
    const int x1 = std::min(frame.width(), r.left + r.width), y1 = std::min(frame.height(), r.top + r.height);
    for (int y = y0; y < y1; ++y) {
        eng::Pixel* row = frame.row(y);
        for (int x = x0; x < x1; ++x) {
            // The edge is measured on the unclipped rectangle, so a side outside the frame is not
            // redrawn at the border. With left -10 and width 50, columns 0 to 39 are painted and
            // only 38 and 39 belong to a vertical edge.
            const bool onEdge = x < r.left + kEdge || x >= r.left + r.width - kEdge || y < r.top + kEdge ||
                                y >= r.top + r.height - kEdge;
            row[x] = over(row[x], onEdge ? edge : fill);
        }
    }
}

}  // namespace

AdOverlay::AdOverlay()
    : observer_(eng::host::addCallObserver([this](const eng::host::CallRecord& c) { onCall(c); })) {}

AdOverlay::~AdOverlay() {
    // The observer holds a pointer to this object, so it must be gone before the object is.
    eng::host::removeCallObserver(observer_);
}

void AdOverlay::onCall(const eng::host::CallRecord& call) {
    if (!call.found || call.cls != kAdSdk) return;
    if (call.method == "showIconAd") {
        const PixelRect r{intArg(call, 0), intArg(call, 1), intArg(call, 2), intArg(call, 3)};
        // Hiding is asked for as a rectangle of no size.
        if (r.width > 0 && r.height > 0)
            iconAd_ = r;
        else
            iconAd_.reset();
    } else if (call.method == "bannerHeight") {
        // The height is read from the call's answer, which is text; an answer of another type,
        // without a number or with a negative one gives 0, and no banner is drawn.
        const auto* text = std::get_if<std::string>(&call.result);
        const auto height = text ? eng::host::leadingInt(*text) : std::nullopt;
        bannerHeight_ = height ? std::max(0, *height) : 0;
    } else if (call.method == "bannerAdTop") {
        bannerShown_ = true;
    } else if (call.method == "hideBanner") {
        bannerShown_ = false;
    }
}

void AdOverlay::drawOnto(eng::Image& frame) const {
    if (const int h = bannerHeight(); h > 0) mark(frame, {0, 0, frame.width(), h}, kBannerFill, kBannerEdge);
    if (iconAd_) mark(frame, *iconAd_, kIconFill, kIconEdge);
}

}  // namespace desktop
