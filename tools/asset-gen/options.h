#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

// "--key value" pairs of a subcommand; anything else is a usage error.
struct Options {
    std::map<std::string, std::string> values;
    std::vector<std::string> errors;

    static Options parse(int argc, char** argv, const std::vector<std::string>& known);
    std::optional<std::string> get(const std::string& key) const;
};
