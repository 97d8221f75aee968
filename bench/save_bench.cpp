// The cost of a save file on the start and on a room change, headless: a 10-key save, one of
// 40,000 keys and one of a megabyte (the two last more than any save the game writes, so each
// start keeps them aside and reads them whole for the game's entries). The file is put back
// before every start, its damaged copies taken away, outside the timing.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "apps/common/headless_session.h"

namespace flagshot {
namespace {

namespace fs = std::filesystem;

// A played game's entries, then unknown keys in one section up to `keys` or `bytes`.
std::string saveWith(int keys, std::size_t bytes) {
  std::string text =
      "[osdil]\nsorgu=2\n[dil]\nnedir=2\n[oyun]\nlevel=37\n[market]\ncoin=600\n[istaka]\n"
      "iki=1\nuc=0\nuse=2\n[top]\nkullanma=1\n[topkullanma]\niki=0\nuc=0\ndort=0\nbes=0\n"
      "alti=0\n[ses]\nacmakapama=1\n[ayar]\ny=1300\n[extra]\n";
  for (int n = 0; n < keys || text.size() < bytes; ++n) text += "key" + std::to_string(n) + "=1\n";
  return text;
}

class SaveFolder {
 public:
  explicit SaveFolder(std::string text) : text_(std::move(text)) {
    std::string pattern = (fs::temp_directory_path() / "flagshot-bench-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~SaveFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  void reset() {
    for (const auto& item : fs::directory_iterator(path_)) fs::remove(item.path());
    std::ofstream(path_ / "save.ini", std::ios::binary) << text_;
  }
  HeadlessOptions options() const {
    HeadlessOptions o;
    o.saveDir = path_;
    return o;
  }

 private:
  std::string text_;
  fs::path path_;
};

// The start alone (room1 created, the save read), or with the first room change (room1's
// save, level1's read).
void startWith(benchmark::State& state, int keys, std::size_t bytes, bool roomChange) {
  sharedGame();  // the game's own files are read once per process
  SaveFolder folder(saveWith(keys, bytes));
  std::optional<HeadlessSession> session;
  for (auto _ : state) {
    state.PauseTiming();
    session.reset();
    folder.reset();
    state.ResumeTiming();
    session.emplace(folder.options());
    if (roomChange) session->enter("level1");
    benchmark::DoNotOptimize(session->globals().coins);
  }
}

void BM_StartSave10Keys(benchmark::State& s) {
  startWith(s, 10, 0, false);
}
void BM_StartSave40000Keys(benchmark::State& s) {
  startWith(s, 40000, 0, false);
}
void BM_StartSave1MB(benchmark::State& s) {
  startWith(s, 0, 1 << 20, false);
}
void BM_RoomChangeSave10Keys(benchmark::State& s) {
  startWith(s, 10, 0, true);
}
void BM_RoomChangeSave40000Keys(benchmark::State& s) {
  startWith(s, 40000, 0, true);
}
void BM_RoomChangeSave1MB(benchmark::State& s) {
  startWith(s, 0, 1 << 20, true);
}
BENCHMARK(BM_StartSave10Keys);
BENCHMARK(BM_StartSave40000Keys);
BENCHMARK(BM_StartSave1MB);
BENCHMARK(BM_RoomChangeSave10Keys);
BENCHMARK(BM_RoomChangeSave40000Keys);
BENCHMARK(BM_RoomChangeSave1MB);

}  // namespace
}  // namespace flagshot
