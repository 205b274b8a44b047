/*
 * Converts store entries to a line of JSON and back. The JSON type carries the value type, so a
 * bool returns as a bool and an int as an int. Text that is not an object yields no result,
 * whereas a single unusable member is counted and the others are kept.
 */
#include "store_codec.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

namespace eng::media {

namespace {

std::optional<StoreValue> toValue(const nlohmann::json& v) {
    constexpr double lo = std::numeric_limits<int>::min();
    constexpr double hi = std::numeric_limits<int>::max();
    if (v.is_boolean()) return StoreValue::ofBool(v.get<bool>());
    if (v.is_number_integer()) {
        // Large unsigned values need their own check: read as int64_t, 18446744073709551615 would
        // turn into -1 and pass the range test below.
        if (v.is_number_unsigned()) {
            const auto u = v.get<uint64_t>();
            if (u > uint64_t(std::numeric_limits<int>::max())) return std::nullopt;
            return StoreValue::ofInt(int(u));
        }
        const auto i = v.get<int64_t>();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return std::nullopt;
        return StoreValue::ofInt(int(i));
    }
    if (v.is_number_float()) {
        // A whole number written as 3.0 by another tool is still that int.
        const double d = v.get<double>();
        // The range is tested before the cast, which is undefined for a double outside int. So 3.0
        // gives 3, while 2.5 and 1e10 are refused.
        if (std::isfinite(d) && d == std::trunc(d) && d >= lo && d <= hi) return StoreValue::ofInt(int(d));
    }
    return std::nullopt;
}

}  // namespace

std::string encodeStore(const StoreEntries& entries) {
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [key, value] : entries) {
        if (value.type == StoreValue::Type::Bool) {
            j[key] = value.value != 0;
        } else {
            j[key] = value.value;
        }
    }
    // An indent of -1 keeps the text on one line. The replace handler substitutes invalid UTF-8 in
    // a key, where the default one would throw.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

std::optional<DecodedStore> decodeStore(std::string_view text) {
    // The final false turns exceptions off; a syntax error then comes back as a discarded value.
    const nlohmann::json j = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    DecodedStore out;
    for (const auto& [key, v] : j.items()) {
        if (auto value = toValue(v)) {
            out.entries[key] = *value;
        } else {
            ++out.skipped;
        }
    }
    return out;
}

}  // namespace eng::media
