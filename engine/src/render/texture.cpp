/*
 * Holds a picture that is either given at creation or made by a loader when its pixels are first
 * asked for. The size is known from the start, so layout needs no decoding.
 */
#include "eng/texture.h"

#include "eng/log.h"

namespace eng {

Texture* Texture::createLazy(std::string name, int width, int height, Loader loader, bool placeholder) {
    auto* t = new (std::nothrow) Texture();
    if (!t) return nullptr;
    t->name_ = std::move(name);
    t->width_ = std::max(0, width);
    t->height_ = std::max(0, height);
    t->loader_ = std::move(loader);
    t->placeholder_ = placeholder;
    t->autorelease();
    return t;
}

Texture* Texture::createFromImage(std::string name, Image image, bool placeholder) {
    auto* t = new (std::nothrow) Texture();
    if (!t) return nullptr;
    t->name_ = std::move(name);
    t->width_ = image.width();
    t->height_ = image.height();
    t->image_ = std::move(image);
    t->loaded_ = true;
    t->placeholder_ = placeholder;
    t->autorelease();
    return t;
}

const Image& Texture::image() {
    return mutableImage();
}

Image& Texture::mutableImage() {
    if (!loaded_) {
        // Set before the loader runs, so the loader is called at most once, whatever it returns.
        loaded_ = true;
        if (loader_) image_ = loader_();
        loader_ = nullptr;
        if (image_.width() != width_ || image_.height() != height_) {
            logTagged("asset", "%s: picture is %dx%d, expected %dx%d; drawn transparent", name_.c_str(),
                      image_.width(), image_.height(), width_, height_);
            // The announced size wins: if 64x32 was announced and the loader yields 64x64, the
            // picture is replaced by a 64x32 one.
            image_ = Image(width_, height_);
        }
    }
    return image_;
}

}  // namespace eng
