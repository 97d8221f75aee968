#include "platform/storage/ini_storage.h"

namespace flagshot {

IniStorage::IniStorage(std::filesystem::path folder) : folder_(std::move(folder)) {}

}  // namespace flagshot

namespace flagshot {
std::optional<IniStorage::Content> IniStorage::readFile(const std::filesystem::path&) {
  return std::nullopt;
}
}  // namespace flagshot
