// A console reporter that also prints each subject's CPU time as a ratio over its baseline, both
// measured in the same run.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

/// benchmark::Initialize, with each benchmark run five times in a shuffled order unless the command
/// line asks for other repetitions: a burst of load on this shared machine then falls on some runs of
/// every benchmark instead of on all the runs of one, and the ratios take the least time of each.
inline void InitializeRepeated(int* argc, char** argv) {
  static std::vector<std::string> args;
  static std::vector<char*> pointers;
  bool repeats = false;
  for (int i = 0; i < *argc; ++i) {
    args.emplace_back(argv[i]);
    repeats = repeats || std::strncmp(argv[i], "--benchmark_repetitions", 23) == 0;
  }
  if (!repeats) {
    args.emplace_back("--benchmark_repetitions=5");
    args.emplace_back("--benchmark_enable_random_interleaving=true");
  }
  for (std::string& arg : args) pointers.push_back(arg.data());
  pointers.push_back(nullptr);
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, pointers.data());
  *argc = count;
}

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  /// Pairs of (subject, baseline) benchmark names.
  explicit RatioReporter(std::vector<std::pair<std::string, std::string>> pairs) : pairs_(std::move(pairs)) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    // The least of the repetitions: a shared machine only ever adds time.
    for (const auto& run : runs) {
      if (run.run_type == Run::RT_Aggregate || run.error_occurred) continue;
      const std::string name = run.benchmark_name();
      const double time = run.GetAdjustedCPUTime();
      times_[name] = times_.count(name) ? std::min(times_[name], time) : time;
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const auto& [subject, baseline] : pairs_) {
      if (!times_.count(subject) || !times_.count(baseline) || times_[baseline] <= 0) continue;
      std::printf("ratio %s / %s = %.2f\n", subject.c_str(), baseline.c_str(), times_[subject] / times_[baseline]);
    }
  }

 private:
  std::vector<std::pair<std::string, std::string>> pairs_;
  std::map<std::string, double> times_;
};
