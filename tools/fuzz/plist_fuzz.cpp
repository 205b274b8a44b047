// libFuzzer entry: an emitter file of any bytes must parse, read and decode its embedded picture
// without crashing, hanging or using unbounded memory.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "eng/log.h"
#include "eng/particle_config.h"
#include "eng/particle_texture.h"
#include "eng/plist.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        eng::setLogSink([](std::string_view, std::string_view) {});
        return true;
    }();
    (void)quiet;

    const eng::PlistResult parsed =
        eng::parsePlistDict(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!parsed.dict) return 0;
    const eng::ParticleConfigRead read = eng::readParticleConfig(*parsed.dict);
    if (!read.config.textureImageData.empty()) eng::decodeEmbeddedParticleImage(read.config.textureImageData);
    return 0;
}
