/*
 * Cuts a friend map into queued id batches and matches answers to the fetch that asked.
 */
#include "Mgr/FriendBatches.h"

size_t FriendBatches::Start(uint32_t forFetch, const FBFriendMap& friends) {
  fetch = forFetch;
  queued.clear();
  inFlight.clear();
  for (const auto& [fbid, record] : friends) {
    // A new batch opens at the first friend and after every tenth, so 25 friends give batches of
    // 10, 10 and 5.
    if (queued.empty() || queued.back().size() == kBatchSize) {
      if (queued.size() == kMostBatches) break;
      queued.emplace_back();
    }
    queued.back().push_back(fbid);
  }
  return queued.size();
}

std::vector<std::string> FriendBatches::TakeNext() {
  std::vector<std::string> batch = std::move(queued.front());
  queued.pop_front();
  return batch;
}

std::optional<uint32_t> FriendBatches::Answered(int32_t uid) {
  const auto found = inFlight.find(uid);
  if (found == inFlight.end()) return std::nullopt;
  const uint32_t requestFetch = found->second;
  inFlight.erase(found);
  return requestFetch;
}
