// The friend-data requests of one friend fetch: the Facebook ids cut into batches of ten in id order,
// sent a few at a time, the next as each is answered, and the requests still in flight with the fetch
// they belong to, so an answer to a fetch given up can be told from one still awaited.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Mgr/FBFriendData.h"

class FriendBatches {
 public:
  /// Facebook ids per request.
  static constexpr size_t kBatchSize = 10;
  /// The most batches of one fetch (the outstanding-reply count is 8-bit); ids past them are not asked.
  static constexpr size_t kMostBatches = UINT8_MAX;
  /// The most friend-data requests in flight at once.
  static constexpr size_t kMostInFlight = 4;

  /// Queues the batches of `friends` for `fetch`, in place of whatever was queued, and forgets the
  /// requests in flight, whose answers are no longer awaited. Returns the number of batches.
  size_t Start(uint32_t fetch, const FBFriendMap& friends);
  uint32_t GetFetch() const { return fetch; }
  /// Whether a queued batch may go out now.
  bool HasRoom() const { return !queued.empty() && inFlight.size() < kMostInFlight; }
  /// The next queued batch, taken off the queue; call only when HasRoom().
  std::vector<std::string> TakeNext();
  /// Drops the batches not sent yet.
  void DropQueued() { queued.clear(); }
  /// Request `uid`, sent for `requestFetch`, is in flight.
  void Sent(int32_t uid, uint32_t requestFetch) { inFlight[uid] = requestFetch; }
  /// The fetch request `uid` was sent for, no longer in flight; nullopt when it is not awaited.
  std::optional<uint32_t> Answered(int32_t uid);

 private:
  uint32_t fetch = 0;
  std::deque<std::vector<std::string>> queued;
  std::map<int32_t, uint32_t> inFlight;
};
