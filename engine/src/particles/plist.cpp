/*
 * Reads an XML property list into a tree of PlistValue objects. parsePlistDict parses the XML,
 * steps inside a plist element if there is one and requires a dictionary there. readDict and
 * readValue then call each other down the tree, passing the depth and a shared error string. Only
 * nesting beyond the limit makes them fail, and that failure drops the whole result; odd numbers
 * and unknown elements are kept as text.
 */
#include "eng/plist.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include <pugixml.hpp>

namespace eng {

namespace {

// Deeper nesting than any real file; stops stack exhaustion on hostile input.
constexpr int kMaxDepth = 32;

// Accepts one number with blanks around it and nothing else: " 1.5 " gives 1.5, while "1.5px", an
// empty text and "inf" give nullopt.
std::optional<double> parseNumber(const std::string& text) {
    const char* begin = text.c_str();
    while (*begin == ' ' || *begin == '\t' || *begin == '\n' || *begin == '\r') ++begin;
    if (*begin == '\0') return std::nullopt;
    char* end = nullptr;
    // strtod reports a range error only through errno and does not clear an older one, so it must
    // be zeroed first.
    errno = 0;
    const double v = std::strtod(begin, &end);
    if (end == begin || errno == ERANGE || !std::isfinite(v)) return std::nullopt;
    while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r') ++end;
    if (*end != '\0') return std::nullopt;
    return v;
}

// Declared ahead because readDict and readValue call each other.
std::optional<PlistValue> readValue(const pugi::xml_node& node, int depth, std::string& error);

// Pairs each key element with the next value element. The top dictionary has depth 0, so one at
// depth 32 is still read and one at depth 33 fails.
std::optional<PlistDict> readDict(const pugi::xml_node& node, int depth, std::string& error) {
    if (depth > kMaxDepth) {
        error = "nesting too deep";
        return std::nullopt;
    }
    PlistDict dict;
    std::optional<std::string> key;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        if (std::strcmp(child.name(), "key") == 0) {
            // A second key before any value replaces the first.
            key = child.child_value();
            continue;
        }
        if (!key) continue;  // a stray value: nothing refers to it
        auto value = readValue(child, depth + 1, error);
        if (!value) return std::nullopt;
        // If a key occurs twice, the last value wins.
        dict.insert_or_assign(std::move(*key), std::move(*value));
        // The key was moved from but the optional still holds a value; without the reset, a
        // following stray value would be stored under it.
        key.reset();
    }
    return dict;
}

std::optional<PlistValue> readValue(const pugi::xml_node& node, int depth, std::string& error) {
    PlistValue v;
    const std::string name = node.name();
    if (name == "string") {
        v.kind = PlistValue::Kind::String;
        v.text = node.child_value();
    } else if (name == "real" || name == "integer") {
        v.text = node.child_value();
        // A number that does not parse stays text, which reads as no number at all.
        if (const auto n = parseNumber(v.text)) {
            v.kind = name == "real" ? PlistValue::Kind::Real : PlistValue::Kind::Integer;
            v.number = *n;
        }
    } else if (name == "true" || name == "false") {
        v.kind = PlistValue::Kind::Bool;
        v.number = name == "true" ? 1 : 0;
    } else if (name == "data") {
        v.kind = PlistValue::Kind::Data;
        v.text = node.child_value();
    } else if (name == "dict") {
        // The depth is passed on unchanged, because the caller already added one for this value.
        auto dict = readDict(node, depth, error);
        if (!dict) return std::nullopt;
        v.kind = PlistValue::Kind::Dict;
        v.dict = std::make_shared<PlistDict>(std::move(*dict));
    } else if (name == "array") {
        // Arrays need their own check, since arrays nested in arrays never pass through readDict.
        if (depth > kMaxDepth) {
            error = "nesting too deep";
            return std::nullopt;
        }
        v.kind = PlistValue::Kind::Array;
        v.array = std::make_shared<PlistArray>();
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) continue;
            auto item = readValue(child, depth + 1, error);
            if (!item) return std::nullopt;
            v.array->push_back(std::move(*item));
        }
    } else {
        v.text = node.child_value();  // an element we do not know reads as text
    }
    return v;
}

}  // namespace

// Booleans count as 1 or 0, and a string is parsed at each call, so a number written in a string
// element works as well. Data, arrays and dictionaries give nullopt.
std::optional<double> PlistValue::asNumber() const {
    switch (kind) {
        case Kind::Real:
        case Kind::Integer:
        case Kind::Bool:
            return number;
        case Kind::String:
            return parseNumber(text);
        default:
            return std::nullopt;
    }
}

PlistResult parsePlistDict(std::string_view xml) {
    PlistResult result;
    pugi::xml_document doc;
    // The length is passed along, so the view need not end in a null character.
    const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size(), pugi::parse_default);
    if (!parsed) {
        result.error = std::string("not XML: ") + parsed.description();
        return result;
    }
    pugi::xml_node root = doc.document_element();
    // The document may also start with the dict itself; inside plist, the first element is taken,
    // past any comments.
    if (root && std::strcmp(root.name(), "plist") == 0)
        root = root.find_child([](const pugi::xml_node& n) { return n.type() == pugi::node_element; });
    if (!root || std::strcmp(root.name(), "dict") != 0) {
        result.error = "the top level is not a dictionary";
        return result;
    }
    std::string error;
    auto dict = readDict(root, 0, error);
    if (!dict) {
        result.error = error;
        return result;
    }
    result.dict = std::move(dict);
    return result;
}

}  // namespace eng
