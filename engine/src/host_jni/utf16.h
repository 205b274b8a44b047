#pragma once

#include <string>
#include <string_view>

namespace eng::host {

// UTF-8 <-> UTF-16 as Java strings hold it. Malformed input becomes U+FFFD, so any text
// converts without failing.
std::u16string utf8ToUtf16(std::string_view text);
std::string utf16ToUtf8(std::u16string_view text);

}  // namespace eng::host
