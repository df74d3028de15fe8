// A console reporter that also prints each subject's CPU time as a ratio over its baseline, both
// measured in the same run.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  /// Pairs of (subject, baseline) benchmark names.
  explicit RatioReporter(std::vector<std::pair<std::string, std::string>> pairs) : pairs_(std::move(pairs)) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const auto& run : runs) times_[run.benchmark_name()] = run.GetAdjustedCPUTime();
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
