/*
 * Turns a subcommand's arguments into key and value pairs, checked against the keys it knows.
 * Errors are collected rather than ending the parse, so the caller can print them all before its
 * usage text.
 */
#include "options.h"

#include <algorithm>

Options Options::parse(int argc, char** argv, const std::vector<std::string>& known) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string key = argv[i];
        if (std::find(known.begin(), known.end(), key) == known.end()) {
            o.errors.push_back("unknown option " + key);
        } else if (i + 1 >= argc) {
            o.errors.push_back(key + " needs a value");
        } else {
            // The increment consumes the value; a repeated key keeps the last one.
            o.values[key] = argv[++i];
        }
    }
    return o;
}

std::optional<std::string> Options::get(const std::string& key) const {
    const auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    return it->second;
}
