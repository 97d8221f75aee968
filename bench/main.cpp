// The benchmarks' main: Google Benchmark's console report, then the game's frame as a ratio of
// Box2D's step of the same scene, measured in this very run (the machine's speed cancels out).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration && !r.error_occurred)
        cpu_[r.run_name.function_name] = r.GetAdjustedCPUTime();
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
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
