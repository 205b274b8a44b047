/*
 * Uses one window sprite both as a child of the tool and as the stencil of a clipping node, so the
 * part of the picture that shows moves with the tool. The picture is composed from separate
 * sprites into a texture at the first showWindow, after which only the window is switched on and
 * off.
 */
#include "treatment/xray_lens.h"

#include "eng/clipping_node.h"
#include "eng/director.h"
#include "eng/render_texture.h"
#include "eng/sprite.h"

void XrayLens::build(eng::Node* layer, eng::Sprite* tool, const char* windowFile, eng::Vec2 windowAt,
                     std::initializer_list<Picture> pictures) {
    window_ = eng::Sprite::create(windowFile);
    window_->setPosition(windowAt);
    window_->setVisible(false);
    tool->addChild(window_);

    for (const Picture& p : pictures) {
        eng::Sprite* s = eng::Sprite::create(p.file);
        s->setPosition(p.at);
        s->setVisible(false);
        layer->addChild(s, 2);
        sprites_.push_back(s);
    }

    clip_ = eng::ClippingNode::create(window_);
    clip_->setAlphaThreshold(0.2f);
    layer->addChild(clip_, 10);
    picture_ = eng::RenderTexture::create(1024, 768);
    picture_->setPosition(512, 384);
    clip_->addChild(picture_);
}

void XrayLens::showWindow() {
    window_->setVisible(true);
    if (drawn_) return;
    drawPicture();
    drawn_ = true;
}

void XrayLens::hideWindow() {
    window_->setVisible(false);
}

void XrayLens::drawPicture() {
    // The sprites must be visible to be drawn by the visits below, and are hidden again only after
    // renderNow, so that the frame is rendered while they still show.
    for (eng::Sprite* s : sprites_) s->setVisible(true);
    picture_->begin();
    for (eng::Sprite* s : sprites_) picture_->visit(s);
    picture_->end();
    eng::Director::instance().renderNow();
    for (eng::Sprite* s : sprites_) s->setVisible(false);
}
