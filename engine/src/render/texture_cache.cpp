/*
 * Finds the texture for a name, creating it on the first request and keeping it until clear(). An
 * image file whose size can be read becomes a lazy texture that decodes later, and other names get
 * a painted placeholder.
 */
#include <algorithm>

#include "eng/assets.h"
#include "eng/log.h"
#include "eng/placeholder.h"
#include "eng/png.h"
#include "eng/texture.h"

namespace eng {
namespace {

Texture* placeholderTexture(const std::string& name, const CatalogueEntry& entry) {
    const int w = std::max(1, entry.width), h = std::max(1, entry.height);
    return Texture::createLazy(
        name, w, h, [name, entry] { return PlaceholderPainter::paint(name, entry); }, true);
}

}  // namespace

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

TextureCache::~TextureCache() {
    clear();
}

void TextureCache::clear() {
    // Gives back the reference taken in get(). A texture retained elsewhere lives on, but the next
    // get() of its name creates another.
    for (auto& [name, t] : textures_) t->release();
    textures_.clear();
}

Texture* TextureCache::get(const std::string& name) {
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    AssetLocator& assets = AssetLocator::instance();
    const AssetLocator::ImageSource src = assets.resolveImage(name);
    Texture* tex = nullptr;
    if (src.kind == AssetLocator::ImageSource::Kind::File) {
        if (auto size = pngSize(src.path)) {
            // The file's pixels are decoded on first draw; a file that turns out corrupt then is
            // drawn as its placeholder.
            const CatalogueEntry entry = assets.catalogue().lookup(name);
            tex = Texture::createLazy(
                name, size->width, size->height,
                [name, path = src.path, entry, size = *size] {
                    // Runs long after get() has returned, so the loader works on its own copies of
                    // the name, path, entry and size.
                    if (auto img = readPng(path)) return std::move(*img);
                    logTagged("asset", "cannot decode %s; drawn as a placeholder", path.c_str());
                    CatalogueEntry e = entry;
                    // The texture has already announced the file's size, so the placeholder is
                    // asked for in that size rather than the catalogue's.
                    e.width = size.width;
                    e.height = size.height;
                    return PlaceholderPainter::paint(name, e);
                },
                false);
        } else {
            logTagged("asset", "%s is not a readable image; using its placeholder", src.path.c_str());
            tex = placeholderTexture(name, assets.catalogue().lookup(name));
        }
    } else {
        tex = placeholderTexture(name, src.entry);
    }
    // New textures are autoreleased; without this reference the map would be left with a dangling
    // pointer.
    tex->retain();
    textures_.emplace(name, tex);
    return tex;
}

}  // namespace eng
