// The benchmarks' main: Google Benchmark's console report, then the game's frame as a ratio of
// Box2D's step of the same scene, measured in this very run (the machine's speed cancels out).
// By default each benchmark runs in several repetitions, interleaved in random order, and the
// ratio takes each one's fastest: a busy machine slows some repetitions, never speeds one up.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration && !r.error_occurred)
        if (auto [it, added] = cpu_.emplace(r.run_name.function_name, r.GetAdjustedCPUTime());
            !added)
          it->second = std::min(it->second, r.GetAdjustedCPUTime());
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    auto ratio = [&](const char* game, const char* reference) {
      auto g = cpu_.find(game), r = cpu_.find(reference);
      if (g == cpu_.end() || r == cpu_.end() || r->second <= 0) return;
      std::printf("ratio %s / %s: %.3f\n", game, reference, g->second / r->second);
    };
    ratio("BM_FrameNoDraw", "BM_Box2DFrame");
    ratio("BM_Frame", "BM_Box2DFrame");
  }

 private:
  std::map<std::string, double> cpu_;
};

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> args(argv, argv + argc);
  char repetitions[] = "--benchmark_repetitions=7";
  char interleave[] = "--benchmark_enable_random_interleaving=true";
  bool chosen = false;
  for (int i = 1; i < argc; ++i)
    chosen = chosen || std::string(argv[i]).starts_with("--benchmark_repetitions");
  if (!chosen) {
    args.push_back(repetitions);
    args.push_back(interleave);
  }
  argc = static_cast<int>(args.size());
  args.push_back(nullptr);
  argv = args.data();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
