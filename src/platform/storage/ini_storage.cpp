#include "platform/storage/ini_storage.h"

namespace flagshot {

IniStorage::IniStorage(std::filesystem::path folder) : folder_(std::move(folder)) {}

}  // namespace flagshot
