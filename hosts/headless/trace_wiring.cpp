/*
 * Registers observers on the director, event dispatcher, store, audio, host calls and log, and
 * turns each record they deliver into one trace line. Each observer reads the clock when it is
 * called, builds a JSON object with fields in a fixed order and passes both to Trace::write. The
 * observers share one trace by reference and hold their own copies of the clock, so the trace has
 * to outlive their registration.
 */
#include "trace_wiring.h"

#include <cmath>
#include <cstdio>
#include <variant>

#include "eng/audio.h"
#include "eng/director.h"
#include "eng/events.h"
#include "eng/host.h"
#include "eng/log.h"
#include "eng/store.h"

namespace headless {

namespace {

using Json = nlohmann::ordered_json;

// Floats as the decimal the game wrote (0.2, not 0.20000000298023224).
double decimal(float v) {
    // Widens first, then rounds to six decimals: 0.2f times 1e6 rounds to 200000, which divides
    // back to 0.2.
    return std::round(double(v) * 1e6) / 1e6;
}

// Turns a variant into JSON by its held type: an empty one becomes null, a float goes through
// decimal, and other types use the library's own conversion.
template <class V>
Json toJson(const V& value) {
    return std::visit(
        [](const auto& v) -> Json {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return nullptr;
            } else if constexpr (std::is_same_v<T, float>) {
                return decimal(v);
            } else {
                return v;
            }
        },
        value);
}

}  // namespace

void connectTrace(Trace& trace, std::function<double()> clock) {
    auto& director = eng::Director::instance();
    director.addSceneObserver([&trace, clock](const eng::SceneEvent& e) {
        trace.write(clock(), "scene", Json{{"op", e.op}, {"name", e.name}, {"depth", e.depth}});
    });
    director.eventDispatcher().addObserver([&trace, clock](const eng::InputRecord& r) {
        if (r.type == eng::Event::Type::Touch) {
            trace.write(clock(), "touch",
                        Json{{"phase", eng::touchPhaseName(r.phase)},
                             {"x", decimal(r.design.x)},
                             {"y", decimal(r.design.y)},
                             {"id", r.id},
                             {"delivered", r.delivered}});
        } else if (!r.pressed) {
            // Key presses are left out, so pressing and releasing a key gives one line, at the
            // release.
            trace.write(clock(), "key", Json{{"code", int(r.key)}, {"delivered", r.delivered}});
        }
    });
    eng::KeyValueStore::instance().setObserver([&trace, clock](const eng::StoreEvent& e) {
        Json fields{{"op", eng::storeOpName(e.op)}};
        // A flush concerns no single key, so its line carries only the operation.
        if (e.op != eng::StoreEvent::Op::Flush) {
            fields["key"] = e.key;
            if (e.op == eng::StoreEvent::Op::SetBool) {
                // The comparison yields a JSON true or false, where other operations keep the
                // value as it is.
                fields["value"] = e.value != 0;
            } else {
                fields["value"] = e.value;
            }
        }
        trace.write(clock(), "store", fields);
    });
    eng::Audio::instance().setObserver([&trace, clock](const eng::AudioEvent& e) {
        using Op = eng::AudioEvent::Op;
        // Preloads leave no line in the trace.
        if (e.op == Op::Preload) return;
        Json fields{{"op", eng::audioOpName(e.op)}};
        switch (e.op) {
            case Op::Play:
                fields["file"] = e.file;
                fields["id"] = e.id;
                fields["value"] = e.loop ? 1 : 0;
                break;
            case Op::Stop:
            case Op::Pause:
            case Op::Resume:
                fields["id"] = e.id;
                break;
            case Op::MusicPlay:
                fields["file"] = e.file;
                fields["value"] = e.loop ? 1 : 0;
                break;
            case Op::MusicVolume:
            case Op::EffectsVolume:
                fields["value"] = decimal(e.value);
                break;
            default:
                break;
        }
        trace.write(clock(), "sound", fields);
    });
    eng::host::addCallObserver([&trace, clock](const eng::host::CallRecord& c) {
        Json args = Json::array();
        for (const auto& a : c.args) args.push_back(toJson(a));
        // A call that was not found gets a null result. An empty result also becomes null, so
        // "found" is what tells the two apart.
        trace.write(clock(), "host",
                    Json{{"class", c.cls},
                         {"method", c.method},
                         {"sig", c.sig},
                         {"args", args},
                         {"result", c.found ? toJson(c.result) : Json(nullptr)},
                         {"found", c.found}});
    });
    eng::setLogSink([&trace, clock](std::string_view tag, std::string_view text) {
        // The views are copied into strings for the JSON. The stderr copy passes an explicit
        // length because a string_view need not end in a null character.
        trace.write(clock(), "log", Json{{"tag", std::string(tag)}, {"text", std::string(text)}});
        // Engine errors also reach the person running the game.
        if (tag == "engine") std::fprintf(stderr, "[engine] %.*s\n", int(text.size()), text.data());
    });
}

}  // namespace headless
