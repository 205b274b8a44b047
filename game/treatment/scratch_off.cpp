/*
 * Draws a picture once into a canvas and then cuts holes in that copy as the finger moves. `build`
 * must run before the other methods, which use its canvas and boxes. Erasing and measuring are
 * independent: `erase` changes only the canvas, while `count` looks only at the hidden boxes and
 * their tags, so a caller that wants both must call both.
 */
#include "treatment/scratch_off.h"

#include "eng/blend.h"
#include "eng/render_texture.h"
#include "eng/sprite.h"
#include "treatment/target_tags.h"

namespace {

constexpr const char* kStampFile = "dummy_dot.png";
constexpr float kStampScale = 2;
constexpr float kStampRotation = -30;

}  // namespace

// Defined here, where eng::Sprite is a complete type; the header only declares its name.
ScratchOff::~ScratchOff() = default;

void ScratchOff::build(eng::Node* layer, const Layout& layout) {
    stampShift_ = layout.stampShift;
    picture_ = eng::Sprite::create(layout.picture);
    picture_->setPosition(layout.pictureAt);
    picture_->setVisible(false);
    layer->addChild(picture_, layout.pictureZ);

    canvas_ = eng::RenderTexture::create(1024, 768);
    canvas_->setPosition(512, 384);
    layer->addChild(canvas_, layout.canvasZ);
    // The picture is visible just for its drawing into the canvas. Left visible, it would show
    // through the holes cut in the copy.
    picture_->setVisible(true);
    canvas_->begin();
    canvas_->visit(picture_);
    canvas_->end();
    picture_->setVisible(false);

    for (eng::Vec2 at : layout.boxes) {
        eng::Sprite* box = eng::Sprite::create(kStampFile);
        box->setPosition(at);
        box->setVisible(false);
        layer->addChild(box, layout.boxZ);
        boxes_.push_back(box);
    }
}

void ScratchOff::erase(eng::Vec2 point, eng::Vec2 previous) {
    canvas_->begin();
    // Stamps lie one unit apart, starting at `point`. For d = 2.5, m is 2 and the stamps fall 0
    // and 1 units back towards `previous`. The guard d > 1 also keeps the division by `d` below
    // away from zero.
    const float d = point.distance(previous);
    if (d > 1) {
        stamps_.clear();
        const int m = static_cast<int>(d);
        for (int i = 0; i < m; ++i) {
            eng::Sprite* stamp = eng::Sprite::create(kStampFile);
            stamp->setScale(kStampScale);
            stamp->setRotation(kStampRotation);
            stamp->setBlendFunc(eng::BlendFunc::erase());
            stamps_.push_back(stamp);
        }
        for (int i = 0; i < m; ++i) {
            eng::Sprite* stamp = stamps_[static_cast<std::size_t>(i)];
            stamp->setPosition(point + (previous - point) * (static_cast<float>(i) / d) + stampShift_);
            canvas_->visit(stamp);
        }
    }
    canvas_->end();
}

int ScratchOff::count(const eng::Rect& tip) {
    for (std::size_t k = 0; k < boxes_.size(); ++k) {
        eng::Sprite* box = boxes_[k];
        // A box counts once, because its tag changes with the first touch. One call marks at most
        // one box, so a tip over two fresh boxes needs two calls to count both.
        if (box->tag() != Tag_Todo || !tip.intersectsRect(box->boundingBox())) continue;
        box->setTag(Tag_Done);
        return static_cast<int>(k + 1);
    }
    return 0;
}

void ScratchOff::clear() {
    // Only the canvas and the stamps are emptied; the boxes keep their tags, so those not yet
    // passed can still be counted.
    canvas_->clear(0, 0, 0, 0);
    stamps_.clear();
}
