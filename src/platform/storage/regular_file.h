// Reading a whole file that must be a regular one. It is opened without blocking and checked on
// the open descriptor, so that a named pipe put in its place (even between a look and the open)
// is refused at once instead of waiting for a writer forever.
#pragma once

#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>

namespace flagshot {

enum class FileRead { kRead, kMissing, kNotRegular, kTooLarge, kFailed };

// The bytes go to `out` (cleared first); more than `maxBytes` is refused as too large.
FileRead readRegularFile(const std::filesystem::path& path, std::string& out,
                         std::uintmax_t maxBytes = std::numeric_limits<std::uintmax_t>::max());

}  // namespace flagshot
