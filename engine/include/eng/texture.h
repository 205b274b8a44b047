#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "eng/image.h"
#include "eng/ref.h"

namespace eng {

// A picture with its asset name and size. The size is known up front (from a file header or the
// catalogue); the pixels are decoded or painted on first use and kept.
class Texture : public Ref {
  public:
    ENG_CLASS(Texture)
    using Loader = std::function<Image()>;

    // A texture whose pixels come from `loader` on first use; the loaded image must be width x height
    // (anything else is replaced by transparent pixels of that size, with a log line).
    static Texture* createLazy(std::string name, int width, int height, Loader loader, bool placeholder);
    static Texture* createFromImage(std::string name, Image image, bool placeholder = false);

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Content size in design units: one texel per unit.
    Size contentSize() const { return {float(width_), float(height_)}; }
    bool isPlaceholder() const { return placeholder_; }
    bool isLoaded() const { return loaded_; }

    const Image& image();
    // Pixels to draw into (render textures); loads first.
    Image& mutableImage();

  private:
    Texture() = default;

    std::string name_;
    int width_ = 0, height_ = 0;
    bool placeholder_ = false;
    bool loaded_ = false;
    Loader loader_;
    Image image_;
};

// Textures by asset name. A name always gives a texture: a real file, a painted placeholder of the
// catalogue size, or the default placeholder (AssetLocator decides). The cache holds a reference
// to each texture until clear().
class TextureCache {
  public:
    static TextureCache& instance();

    Texture* get(const std::string& name);
    bool contains(const std::string& name) const { return textures_.count(name) != 0; }
    std::size_t size() const { return textures_.size(); }
    void clear();

    ~TextureCache();

  private:
    std::unordered_map<std::string, Texture*> textures_;
};

}  // namespace eng
