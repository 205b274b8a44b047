#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng::host {

// The value types a host method can take or return.
enum class Type { Void, Bool, Int, Long, Float, Double, String };

// A parsed method type signature such as "(ILjava/lang/String;)V".
struct Signature {
    std::vector<Type> params;
    Type result = Type::Void;
};

// Empty for text that is not a signature of the supported types (V only as the result).
std::optional<Signature> parseSignature(std::string_view text);
const char* typeName(Type type);

}  // namespace eng::host
