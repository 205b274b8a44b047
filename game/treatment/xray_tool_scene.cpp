/*
 * Fits the X-ray tool into the touch handling of the treatment frame, which keeps handling the
 * other tools.
 */
#include "treatment/xray_tool_scene.h"

bool XrayToolScene::onTouchesBegan(eng::Touch* touch, eng::Event* event) {
    TreatmentFrame::onTouchesBegan(touch, event);
    // A touch that arms the tool ends here, so the same tap can't also pick it up.
    if (xray_.arm(touch_point, hints())) return true;
    if (toolFree(xrayTool_) && xray_.pick(touch_point, tool_in_hand)) {
        tool_in_hand = true;
        current_tool = xrayTool_;
        show_arrow_hint();
    }
    return true;
}

void XrayToolScene::onTouchesMoved(eng::Touch* touch, eng::Event* event) {
    if (!tool_in_hand || current_tool != xrayTool_) return TreatmentFrame::onTouchesMoved(touch, event);
    touch_point = convertTouchToNodeSpace(touch);
    // The drag comes first so that the tool's action finds the tip at its new place.
    xray_.drag(touch_point, hitDot);
    toolAction(xrayTool_);
}

void XrayToolScene::onToolReleased(int tool) {
    if (tool == xrayTool_) xray_.release();
}
