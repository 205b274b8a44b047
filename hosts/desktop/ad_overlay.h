#pragma once

#include <optional>

#include "eng/host.h"
#include "eng/image.h"

namespace desktop {

// A rectangle in view pixels, from the top-left corner.
struct PixelRect {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const PixelRect&) const = default;
};

// Shows in the window where the host app would put its ads: the icon ad and the top banner, as
// the game asks for them. Only calls the host answers count, so a host without the ad SDK (no
// --host file) shows none, as on a device without it.
class AdOverlay {
  public:
    AdOverlay();
    ~AdOverlay();
    AdOverlay(const AdOverlay&) = delete;
    AdOverlay& operator=(const AdOverlay&) = delete;

    std::optional<PixelRect> iconAd() const { return iconAd_; }
    // The top banner's height in pixels while it is shown and the host reported a height.
    int bannerHeight() const { return bannerShown_ ? bannerHeight_ : 0; }

    // Marks the ad places on a finished frame.
    void drawOnto(eng::Image& frame) const;

  private:
    void onCall(const eng::host::CallRecord& call);

    int observer_;
    std::optional<PixelRect> iconAd_;
    bool bannerShown_ = false;
    int bannerHeight_ = 0;
};

}  // namespace desktop
