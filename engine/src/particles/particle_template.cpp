/*
 * Turns particle emitter files into shared read-only templates, each holding parsed settings and a
 * texture. loadParticleTemplate looks up the bare file name in the cache; on a miss it finds and
 * reads the file and hands the text to particleTemplateFromText, which parses it, reads the
 * settings and picks the texture. A missing, unreadable or malformed file still yields a template,
 * made of the default burst and the soft dot, so an emitter always has something to draw.
 */
#include <map>
#include <string>

#include "eng/assets.h"
#include "eng/log.h"
#include "eng/particle_system.h"
#include "eng/particle_texture.h"
#include "eng/plist.h"
#include "eng/png.h"

namespace eng {

namespace {

using TemplatePtr = std::shared_ptr<const ParticleTemplate>;

std::map<std::string, TemplatePtr, std::less<>>& cache() {
    static std::map<std::string, TemplatePtr, std::less<>> c;
    return c;
}

// Emitter files name their textures with whatever folder the tool had; only the file name counts.
std::string fileNameOf(std::string_view path) {
    // Both separators count, so "art\fx/spark.png" gives "spark.png"; a path with neither is kept
    // whole.
    const auto slash = path.find_last_of("/\\");
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// Made on the first call and held by the static reference, so clearing the template cache does not
// release it.
Texture* softDotTexture() {
    static const RefPtr<Texture> dot(Texture::createFromImage("particle soft dot", softDotImage()));
    return dot.get();
}

// A real file named by the emitter first, then the picture it embeds, else the soft dot.
RefPtr<Texture> resolveTexture(const ParticleConfig& c, const std::string& source) {
    if (!c.textureFileName.empty()) {
        const std::string name = fileNameOf(c.textureFileName);
        const auto path = AssetLocator::instance().findFile(name);
        // The size check comes before the texture cache is asked, so a file that pngSize cannot
        // read falls through to the embedded picture.
        if (path && pngSize(*path)) return RefPtr<Texture>(TextureCache::instance().get(name));
    }
    if (!c.textureImageData.empty()) {
        if (auto image = decodeEmbeddedParticleImage(c.textureImageData)) {
            return RefPtr<Texture>(Texture::createFromImage(source + " (embedded)", std::move(*image)));
        }
    }
    logTagged("asset",
              "particle \"%s\": no usable texture (file \"%s\", %s embedded picture); using a soft dot",
              source.c_str(), c.textureFileName.c_str(), c.textureImageData.empty() ? "no" : "undecodable");
    return RefPtr<Texture>(softDotTexture());
}

TemplatePtr defaultTemplate(const std::string& name) {
    auto t = std::make_shared<ParticleTemplate>();
    t->source = name;
    t->config = defaultParticleBurst();
    t->texture = softDotTexture();
    return t;
}

}  // namespace

TemplatePtr particleTemplateFromText(std::string_view text, const std::string& name) {
    PlistResult parsed = parsePlistDict(text);
    if (!parsed.dict) {
        logTagged("asset", "particle \"%s\" is malformed (%s); using the default burst", name.c_str(),
                  parsed.error.c_str());
        return defaultTemplate(name);
    }
    ParticleConfigRead read = readParticleConfig(*parsed.dict);
    if (!read.fixes.empty()) {
        std::string all;
        for (const std::string& f : read.fixes) all += (all.empty() ? "" : "; ") + f;
        logTagged("asset", "particle \"%s\": %s", name.c_str(), all.c_str());
    }
    auto t = std::make_shared<ParticleTemplate>();
    t->source = name;
    t->config = std::move(read.config);
    // Reads t->config, since read.config has already been moved from.
    t->texture = resolveTexture(t->config, name);
    return t;
}

TemplatePtr loadParticleTemplate(const std::string& plistFile) {
    const std::string name = fileNameOf(plistFile);
    // The key has no folder, so two paths ending in the same file name share one template.
    if (auto it = cache().find(name); it != cache().end()) return it->second;
    TemplatePtr t;
    AssetLocator& assets = AssetLocator::instance();
    const auto path = assets.findFile(name);
    const auto bytes = path ? readFileBytes(*path) : std::nullopt;
    if (!path) {
        assets.reportMissing(name, "particle");
        t = defaultTemplate(name);
    } else if (!bytes) {
        logTagged("asset", "particle \"%s\" cannot be read; using the default burst", name.c_str());
        t = defaultTemplate(name);
    } else {
        t = particleTemplateFromText(
            std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), name);
    }
    // Default templates are stored too, so a bad file is read and logged once, not on each
    // request, until the cache is cleared.
    cache().emplace(name, t);
    return t;
}

void clearParticleTemplateCache() {
    // Templates still held by callers live on through their shared pointers; only later loads read
    // the files again.
    cache().clear();
}

}  // namespace eng
