/*
 * Both readers share one loop that opens, checks and reads the file, and differ in the callbacks
 * they pass: one judges the size before any read, the other takes each piece and may end the loop.
 * A piece points into a buffer that the next read overwrites, so a callback must copy what it
 * keeps.
 */
#include "platform/storage/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace flagshot {

namespace {

// `sized` sees the file's size before any byte is read.
FileRead readPieces(const std::filesystem::path& path,
                    const std::function<bool(std::uintmax_t)>& sized,
                    const std::function<bool(std::string_view)>& piece) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? FileRead::kMissing : FileRead::kFailed;
  auto done = [&](FileRead result) {
    ::close(fd);
    return result;
  };
  struct stat info {};
  if (::fstat(fd, &info) != 0) return done(FileRead::kFailed);
  if (!S_ISREG(info.st_mode)) return done(FileRead::kNotRegular);
  if (!sized(static_cast<std::uintmax_t>(info.st_size))) return done(FileRead::kTooLarge);
  char buffer[16384];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return done(FileRead::kFailed);
    if (n == 0) break;
    if (!piece(std::string_view(buffer, static_cast<std::size_t>(n)))) break;
  }
  return done(FileRead::kRead);
}

}  // namespace

FileRead readRegularFile(const std::filesystem::path& path, std::string& out,
                         std::uintmax_t maxBytes) {
  out.clear();
  bool tooLarge = false;
  FileRead result = readPieces(
      path, [&](std::uintmax_t size) { return size <= maxBytes; },
      [&](std::string_view bytes) {
        // A file that grows while it is read is held to the same bound.
        tooLarge = out.size() + bytes.size() > maxBytes;
        // With maxBytes at 20000, a first piece of 16384 bytes is appended; a second of 5000 would
        // make 21384, so none of it is.
        if (!tooLarge) out.append(bytes);
        return !tooLarge;
      });
  // A callback that ends the loop still yields kRead, so the flag has to turn that into kTooLarge
  // before the next line drops the partial text.
  if (tooLarge) result = FileRead::kTooLarge;
  if (result != FileRead::kRead) out.clear();
  return result;
}

FileRead readRegularFilePieces(const std::filesystem::path& path,
                               const std::function<bool(std::string_view)>& piece) {
  return readPieces(
      path, [](std::uintmax_t) { return true; }, piece);
}

}  // namespace flagshot
