// Waiting in tests for work that another thread finishes.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

/// Polls `done` every millisecond until it holds or `limit` has passed; returns whether it held.
/// It never steps the frame loop, so main-thread work stays queued until the test steps it.
inline bool waitFor(const std::function<bool()>& done,
                    std::chrono::milliseconds limit = std::chrono::seconds(30)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}
