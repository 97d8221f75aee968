// Reading a file that must be a regular one. It is opened without blocking and checked on the
// open descriptor, so that a named pipe put in its place (even between a look and the open) is
// refused at once instead of waiting for a writer forever.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <string_view>

namespace flagshot {

enum class FileRead { kRead, kMissing, kNotRegular, kTooLarge, kFailed };

// The bytes go to `out` (cleared first); more than `maxBytes` is refused as too large.
FileRead readRegularFile(const std::filesystem::path& path, std::string& out,
                         std::uintmax_t maxBytes = std::numeric_limits<std::uintmax_t>::max());

// The bytes in pieces of at most 16 KiB, one held at a time, so that a file of any size reads
// in bounded memory; `piece` returns false to stop early (still kRead).
FileRead readRegularFilePieces(const std::filesystem::path& path,
                               const std::function<bool(std::string_view)>& piece);

}  // namespace flagshot
