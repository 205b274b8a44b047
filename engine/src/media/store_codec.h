#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "eng/store.h"

namespace eng::media {

// The store file is one JSON object: booleans for bools, integers for ints.
std::string encodeStore(const StoreEntries& entries);

struct DecodedStore {
    StoreEntries entries;
    int skipped = 0;  // members that were neither a bool nor an int in range
};
// nullopt when the text is not a JSON object at all (corrupt or truncated).
std::optional<DecodedStore> decodeStore(std::string_view text);

}  // namespace eng::media
