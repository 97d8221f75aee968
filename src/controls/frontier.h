// The frontier page rule: the level page that belongs to the highest unlocked level, shared by
// the play button and the result panel's menu button.
#pragma once

#include <optional>
#include <string>

namespace flagshot {

// 9 or less: bolum10; 10 to 20: bolum20; then each ten K-9 to K: bolumK0; 81 to 91: bolum90
// (91 stands for one frame after level 90 is first cleared); 92 or more: none.
std::optional<std::string> frontierPage(double level);

}  // namespace flagshot
