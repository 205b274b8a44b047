#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace eng {

// The values of an XML property list. Data blocks are kept as their base64 text.
struct PlistValue;
using PlistDict = std::map<std::string, PlistValue, std::less<>>;
using PlistArray = std::vector<PlistValue>;

struct PlistValue {
    enum class Kind { String, Real, Integer, Bool, Data, Dict, Array };
    Kind kind = Kind::String;
    std::string text;                   // String, Data (base64), and the literal of Real and Integer
    double number = 0;                  // Real, Integer, Bool (0/1)
    std::shared_ptr<PlistDict> dict;    // Dict
    std::shared_ptr<PlistArray> array;  // Array

    // A number from <real>, <integer>, <true/>/<false/>, or a <string> holding one.
    std::optional<double> asNumber() const;
};

struct PlistResult {
    std::optional<PlistDict> dict;  // the top-level dictionary
    std::string error;              // why there is none
};

// Reads a property list whose top level is a <dict> (inside <plist> or on its own). Malformed XML
// or another top level gives no dictionary and an error text; inside the dictionary, values that
// are not what their element says (a <real> of letters, unknown elements) read as text, so the
// keys around them still count. Never throws.
PlistResult parsePlistDict(std::string_view xml);

}  // namespace eng
