/*
 * Parses JVM method signatures such as "(IJ)V" into parameter types and a result type, and names
 * those types for messages. The parser makes one pass from left to right, sharing its position
 * with the type reader, and refuses the whole text at the first thing it does not know.
 */
#include "eng/host_signature.h"

namespace eng::host {

namespace {

// The one object type accepted; other classes and arrays are refused.
constexpr std::string_view kStringType = "Ljava/lang/String;";

// Reads one type at text[pos]; advances pos.
std::optional<Type> readType(std::string_view text, std::size_t& pos) {
    // "(I)" ends up here, because nothing follows the bracket to serve as the result.
    if (pos >= text.size()) return std::nullopt;
    switch (text[pos]) {
        case 'V':
            ++pos;
            return Type::Void;
        case 'Z':
            ++pos;
            return Type::Bool;
        case 'I':
            ++pos;
            return Type::Int;
        case 'J':
            ++pos;
            return Type::Long;
        case 'F':
            ++pos;
            return Type::Float;
        case 'D':
            ++pos;
            return Type::Double;
        case 'L':
            if (text.substr(pos, kStringType.size()) != kStringType) return std::nullopt;
            pos += kStringType.size();
            return Type::String;
        default:
            return std::nullopt;
    }
}

}  // namespace

std::optional<Signature> parseSignature(std::string_view text) {
    if (text.empty() || text[0] != '(') return std::nullopt;
    Signature sig;
    std::size_t pos = 1;
    while (pos < text.size() && text[pos] != ')') {
        auto t = readType(text, pos);
        // Void is a result only, so "(V)V" is refused.
        if (!t || *t == Type::Void) return std::nullopt;
        sig.params.push_back(*t);
    }
    // The loop also ends when the text runs out, as with "(I", where no bracket closes the list.
    if (pos >= text.size()) return std::nullopt;
    ++pos;
    auto r = readType(text, pos);
    // The result must end the text: "(I)VV" leaves one character over and is refused.
    if (!r || pos != text.size()) return std::nullopt;
    sig.result = *r;
    return sig;
}

const char* typeName(Type type) {
    switch (type) {
        case Type::Void:
            return "void";
        case Type::Bool:
            return "bool";
        case Type::Int:
            return "int";
        case Type::Long:
            return "long";
        case Type::Float:
            return "float";
        case Type::Double:
            return "double";
        case Type::String:
            return "string";
    }
    // Reached only by a value outside the enumeration.
    return "?";
}

}  // namespace eng::host
