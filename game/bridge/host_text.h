#pragma once

#include <string_view>

// How the game reads the texts the host answers.
namespace bridge {

// A yes/no answer is yes only for exactly "YES".
bool isYes(std::string_view text);
// The number a text starts with (white space skipped, one sign); 0 when there is none or it
// does not fit an int.
int leadingNumberOr0(std::string_view text);

}  // namespace bridge
