// The game's client of its game server: one gzip-compressed JSON request packet per exchange, posted
// to the game endpoint, and one reply packet, checked before its service's finish handler runs. The
// services are account creation and linking, reading and writing all keeps or one keep, and the
// friends' data. The packets are built and checked by ServicePacket, and replies are routed by
// ServiceRoutes; this class is the transport, the finish handlers and the account and friend flows.
// The protocol is in docs/protocol.md.
#pragma once

#include <chrono>
#include <cstdint>
#include <list>
#include <optional>
#include <string>
#include <vector>

#include "Base/Singletonable.h"
#include "Base/WriteToServer.h"
#include "Mgr/FBFriendData.h"
#include "Mgr/FriendBatches.h"
#include "Mgr/ServicePacket.h"
#include "Base/ServiceType.h"
#include "engine/network/HttpResponse.h"

class MyServiceMgr : public Singletonable {
 public:
  static constexpr const char* kName = "MyServiceMgr";
  /// The HTTP header that carries the Facebook access token of requests 201 and 203.
  static constexpr const char* kTokenHeader = "X-Tibolo-FB-Token";

  /// The lifecycle steps only trace: the UID sequence, the waiting list and the player id survive
  /// a restart. Start also queues, for after the start step, the account request of a player whose
  /// Facebook sign-up never got an account (id 0 with a Facebook id).
  void Create() override;
  void Load() override;
  void Bind() override;
  void Start() override;
  void Destroy() override;

  /// Sends request `code` with `length` bytes of `text` as its parameter (used only during the
  /// call). A request that needs a server account while the player has none sends nothing: its
  /// finish handler runs at once with result 2 (skip) and an empty parameter, and no UID is used.
  /// A request whose compressed body would be over 1 MiB, or that cannot be compressed, is not sent
  /// (warning 104, once: a keep write is not tried again until the keep changes); its UID is used,
  /// and a friend batch counts as answered.
  void SetRequest(int code, const char* text, int length, bool needLink) { PostRequest(code, text, length, needLink); }
  /// The same with an empty parameter.
  void SetRequest(int code, bool needLink);
  /// The reply to the request `sentCode` with `sentUid`, on the main thread. It is checked in order:
  /// the exchange succeeded; the body inflates, within 1 MiB; the text is an object with the six
  /// members and their types; "PlayerID" is the player's; the check value fits; the UID is waiting;
  /// "SID" and "UID" are the request's. A failed exchange raises the network notice once per outage
  /// (until an exchange succeeds again) and sends a keep write again after its writer's growing
  /// delay. Any other failure is an error 104 (with the reply text where it helps): no finish handler
  /// runs and a keep write is not sent again. Otherwise the UID leaves the waiting list and the finish
  /// handler runs. A friend batch counts as answered whatever its fate; the answer to a friend batch
  /// of a fetch given up is dropped unread.
  void GetResponse(const engine::HttpResponse& response, int sentCode, int sentUid);
  /// Traces the reply, then runs the finish handler that ServiceRoutes gives `code`; an unknown code
  /// is warning 101.
  void _ResponseHandle(int code, int result, const char* param);

  /// The player id the requests carry; the player is linked to the server when it is above 0.
  void _SetPlayerID(int id);
  bool IsDataLinkServer() const { return linked; }
  /// The protocol's check value of two integers (docs/protocol.md): requests carry (SID, UID),
  /// replies (UID, SID).
  static int32_t GetCheckValue(int32_t a, int32_t b);
  void AddWaitUID(int32_t uid) { waitUIDs.push_back(uid); }
  /// Removes the first entry equal to `uid`; false when there is none.
  bool RemoveWaitUID(int32_t uid);
  bool IsWaitingUID(int32_t uid) const;
  /// The network notice of a failed exchange: notify row 1 with the HTTP status (0: no reply).
  void NetworkLose(long code);
  /// Whether an exchange failed since the last one that succeeded (the notice was raised for it).
  bool IsNetworkLost() const { return networkLost; }
  /// The connection and total time limits of every later request (10 s and 30 s at start-up).
  void SetTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds total);

  /// A new player becomes a local player (id 0); one with a Facebook id then asks the server for
  /// its account, sending all keeps (201).
  void CreateAccount();
  void GetPlayerID(const std::string& fbid);
  void GetPlayerDataByFBID(const std::string& fbid);
  /// One friend-data request (204) for at most ten Facebook ids, on behalf of the friend manager's
  /// fetch under way: its answer is merged only while that fetch is live.
  void GetFriendDataByFBIDList(const std::vector<std::string>& fbids);
  /// The friend-data requests for all of `friends`, ten ids each in id order (at most 255 requests),
  /// after telling the friend manager how many replies to wait for. At most
  /// FriendBatches::kMostInFlight are in flight at once; the next goes out as one is answered, fails
  /// or times out. The requests of an earlier call are no longer awaited. Nothing for no friends.
  void GetFriendDataByFBFriendMap(const FBFriendMap& friends);
  void RefreshKeepToServer();
  /// Reads all keeps (the read-all request). With an `accountId` above 0 the request goes out under
  /// that account instead of the player's own, and the player keep takes the account (its id, and
  /// its Facebook id and name with the rest of the bundle) only when the reply's bundle is taken
  /// whole; on any failure the requests go out under the player's own id again.
  void RefreshKeepFromServer(int32_t accountId = 0);
  /// Every server keep back to its built-in default, marked for its local write; nothing is sent.
  void CleanKeep();
  void ParamTest(const std::string& text);

  /// Finish handlers: result 1 is success, 2 a skip (traced), anything else the server's error code,
  /// shown as a notice. The read handlers take a reply only whole: one that does not read changes
  /// no keep (error 1007).
  void ReadAllFinish(int result, const char* param);
  /// Result 1 tells the writers of the keeps it carried that the server took them; any result but 1
  /// and 2 is shown once, and the write is not sent again.
  void WriteFinish(int code, int result, const char* param);
  void ReadPlayerFinish(int result, const char* param);
  void ReadSkillFinish(int result, const char* param);
  void ReadPetFinish(int result, const char* param);
  void ReadTalentFinish(int result, const char* param);
  void ReadPropFinish(int result, const char* param);
  void ReadBuffFinish(int result, const char* param);
  void ReadMissionFinish(int result, const char* param);
  void ReadPresentFinish(int result, const char* param);
  void ReadAchieveFinish(int result, const char* param);
  void ReadTaskFinish(int result, const char* param);
  /// Result 1: the account already existed and its bundle replaces the keeps. Result 4: the new
  /// account id, which must be a decimal number above 0 (else error 102), links the player.
  void CreateAccountFinish(int result, const char* param);
  void GetIDByFBIDFinish(int result, const char* param);
  /// An empty parameter: no account for the Facebook id, so the player keep takes the Facebook id
  /// and name and an account is created; otherwise the summary goes to the friends screen.
  void GetPlayerDataByFBIDFinish(int result, const char* param);
  /// Merges the friends of one batch. Every batch counts, whatever its outcome, so the waiting
  /// friend screen is refreshed once after the last.
  void GetFriendDataByFBIDListFinish(int result, const char* param);

 protected:
  MyServiceMgr();

 private:
  /// What became of a request that got no finish handler, or of a write: a friend batch counts as
  /// answered, the friends screen stops waiting for an account look-up or creation, the writers of
  /// the keeps a write carried learn the outcome, and after a read of all keeps the requests carry
  /// the player keep's id again.
  void RequestEnded(int code, WriteToServer::Outcome outcome);
  /// SetRequest; the UID of the request when it went out and awaits its reply, else nullopt.
  std::optional<int32_t> PostRequest(int code, const char* text, int length, bool needLink);
  /// Whether the reply to friend batch `uid` is awaited by the fetch under way; it is no longer in
  /// flight either way.
  bool IsAwaitedFriendReply(int32_t uid);
  /// Sends queued friend batches while fewer than the bound are in flight.
  void SendFriendBatches();
  /// The report of a reply that failed its checks (the reply text where it helps).
  void ReportRefusedReply(ServicePacket::Verdict verdict);
  void SendKeepBundle(int code, bool needLink);
  void ReadKeepFinish(const char* handler, int code, int result, const char* param);
  /// Parses a received bundle, checks it whole and hands it to every server keep; error 1007 and no
  /// keep touched when it does not read.
  bool ReadBundle(const char* handler, const char* param, bool ownAccount);
  void CountFriendReply();
  /// Command 23 to the friends screen (on the main thread's queue): the server's part of its
  /// sign-in ended without a save to choose.
  void StopFriendsScreenWaiting();
  /// The requests carry the player keep's id again (after a read under another account).
  void FollowPlayerKeep();

  ServicePacket packet;
  FriendBatches friendBatches;
  /// Set while SendFriendBatches runs: a batch answered at once (no account) lets its loop go on.
  bool sendingFriendBatches = false;
  int32_t lastUid = 0;
  std::list<int32_t> waitUIDs;
  int32_t playerId = 0;
  bool linked = false;
  bool networkLost = false;
  std::chrono::milliseconds connectTimeout{std::chrono::seconds(10)};
  std::chrono::milliseconds totalTimeout{std::chrono::seconds(30)};
};
