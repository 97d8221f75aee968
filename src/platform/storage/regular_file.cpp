#include "platform/storage/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace flagshot {

FileRead readRegularFile(const std::filesystem::path& path, std::string& out,
                         std::uintmax_t maxBytes) {
  out.clear();
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? FileRead::kMissing : FileRead::kFailed;
  auto done = [&](FileRead result) {
    ::close(fd);
    if (result != FileRead::kRead) out.clear();
    return result;
  };
  struct stat info {};
  if (::fstat(fd, &info) != 0) return done(FileRead::kFailed);
  if (!S_ISREG(info.st_mode)) return done(FileRead::kNotRegular);
  if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) return done(FileRead::kTooLarge);
  char buffer[16384];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return done(FileRead::kFailed);
    if (n == 0) break;
    // A file that grows while it is read is held to the same bound.
    if (out.size() + static_cast<std::size_t>(n) > maxBytes) return done(FileRead::kTooLarge);
    out.append(buffer, static_cast<std::size_t>(n));
  }
  return done(FileRead::kRead);
}

}  // namespace flagshot
