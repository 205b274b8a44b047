#pragma once

#include "treatment/treatment_frame.h"
#include "treatment/xray_frame.h"

// A treatment scene whose last tool is the two-tap X-ray tool. A touch may arm the tool on its
// thumb, or pick it up where it lies while nothing else is held; it is not picked while the
// sequence of its last find still runs, nor once every zone is found. While it is in hand it
// follows the finger high above it and the scene's action of the tool runs on every move; let go,
// it stays where it is unless it would be wholly out of view.
class XrayToolScene : public TreatmentFrame {
  public:
    bool onTouchesBegan(eng::Touch* touch, eng::Event* event) override;
    void onTouchesMoved(eng::Touch* touch, eng::Event* event) override;

    const XrayFrame& xray() const { return xray_; }

  protected:
    XrayToolScene(const FrameSettings& settings, int xrayTool)
        : TreatmentFrame(settings), xrayTool_(xrayTool) {}

    // A scene with release extras of its own hands the other tools' releases on to this one.
    void onToolReleased(int tool) override;

    XrayFrame xray_;

  private:
    int xrayTool_;
};
