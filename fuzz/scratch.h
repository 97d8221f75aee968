// A scratch folder for one fuzzing process, on a memory file system where there is one.
// libFuzzer ends a run without running exit handlers, so each process removes the folders of
// earlier processes that are gone instead of its own.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace flagshot::fuzz {

inline std::filesystem::path scratchFolder(const std::string& target) {
  namespace fs = std::filesystem;
  fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
  std::string prefix = "flagshot-fuzz-" + target + "-";
  std::error_code ec;
  for (const auto& item : fs::directory_iterator(base, ec)) {
    std::string name = item.path().filename().string();
    if (name.rfind(prefix, 0) != 0) continue;
    std::string pid = name.substr(prefix.size());
    if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos) continue;
    if (!fs::exists("/proc/" + pid, ec)) fs::remove_all(item.path(), ec);
  }
  fs::path folder = base / (prefix + std::to_string(::getpid()));
  fs::create_directories(folder, ec);
  if (ec) std::abort();
  return folder;
}

// The process's scratch folder, emptied of what the last input left: a process fuzzes one
// target, so the folder is made on the first call only.
inline const std::filesystem::path& emptyScratchFolder(const std::string& target) {
  static const std::filesystem::path folder = scratchFolder(target);
  for (const auto& item : std::filesystem::directory_iterator(folder))
    std::filesystem::remove_all(item.path());
  return folder;
}

}  // namespace flagshot::fuzz
