#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace eng::media {

// Replaces `path` with `bytes` so that a kill at any moment leaves either the old or the new file:
// write "<path>.tmp", fsync it, rename it over `path`, fsync the folder. False on any failure
// (the old file is then untouched).
bool replaceFileAtomically(const std::string& path, std::string_view bytes);

enum class ReadStatus { Ok, Missing, Unreadable };
struct ReadResult {
    ReadStatus status = ReadStatus::Missing;
    std::string bytes;
};
// Reads a whole regular file of at most `maxBytes`; anything else (a folder, no permission, too
// big) is Unreadable.
ReadResult readSmallFile(const std::string& path, std::size_t maxBytes);

}  // namespace eng::media
