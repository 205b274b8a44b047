/*
 * Turns the host's text answers into a bool or an int for the facade.
 */
#include "bridge/host_text.h"

#include "eng/host.h"

namespace bridge {

bool isYes(std::string_view text) {
    return text == "YES";
}

int leadingNumberOr0(std::string_view text) {
    return eng::host::leadingInt(text).value_or(0);
}

}  // namespace bridge
