// A game server on 127.0.0.1 for tests: it speaks the game-server protocol (docs/protocol.md), holds
// accounts, records what it was sent, and misbehaves when told to.
#pragma once

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "support/LoopbackHttpServer.h"

/// Serves "/tibolo" and "/log" from its own threads. Its check value and gzip handling are written
/// here independently of the game's, so a fault on either side shows. Thread-safe.
class LoopbackGameServer {
 public:
  /// The server's own error results.
  static constexpr int kResultNoAccount = 3;
  static constexpr int kResultBadParameter = 6;
  static constexpr int kResultBadToken = 9;
  /// The id the first new account gets.
  static constexpr int kFirstAccountId = 1001;
  /// The header that carries the Facebook access token of requests 201 and 203.
  static constexpr const char* kTokenHeader = "X-Tibolo-FB-Token";

  /// What the server does wrong with one reply.
  enum class Fault {
    None,
    /// Packet faults: the reply is well formed JSON and gzip, but...
    WrongCheckValue,    // the check value is off by one
    SwappedCheckValue,  // computed over (SID, UID) instead of (UID, SID)
    OtherPlayer,        // "PlayerID" is another player's
    UnknownUid,         // "UID" was never sent (the check value fits it)
    RepeatedUid,        // "UID" is the one answered before (the check value fits it)
    MissingMember,      // `member` is left out
    MistypedMember,     // `member` has another JSON type
    Reply,              // "Result" and "Parameter" are `result` and `parameter`
    /// Transport faults.
    NotGzip,        // the reply JSON, not compressed
    NotJson,        // gzip of a text that is not JSON
    OversizedBody,  // a body over 1 MiB
    OversizedText,  // a valid reply whose text inflates to over 1 MiB
    Http500,
    Stall,  // no answer until the server goes
  };
  struct Misbehaviour {
    /// A fault; `member` names the member of MissingMember and MistypedMember.
    static Misbehaviour Of(Fault fault, std::string member = "") { return {fault, std::move(member), 1, ""}; }
    /// A well-formed reply with this result and parameter, whatever the request was.
    static Misbehaviour Answer(int result, std::string parameter) {
      return {Fault::Reply, "", result, std::move(parameter)};
    }

    Fault fault = Fault::None;
    std::string member;
    int result = 1;
    std::string parameter;
  };

  /// One game request as the server decoded it, with the token header ("" when absent).
  struct Request {
    int sid = 0;
    int uid = 0;
    int playerId = 0;
    std::string parameter;
    std::string token;
  };
  struct LogPost {
    int playerId = 0;
    int logId = 0;
    std::string message;
  };

  /// Binds a free port and serves.
  LoopbackGameServer();
  /// Releases stalled replies, then stops.
  ~LoopbackGameServer();
  LoopbackGameServer(const LoopbackGameServer&) = delete;
  LoopbackGameServer& operator=(const LoopbackGameServer&) = delete;

  /// "http://127.0.0.1:<port>", for the game's server host setting.
  std::string host() const { return http_.url(""); }
  /// A loopback host on which connections are refused.
  static std::string refusedHost() { return LoopbackHttpServer::closedPortUrl(""); }
  /// The protocol's check value, written down independently of the game.
  static int checkValue(int a, int b);
  /// A complete gzip stream of `text`, as the server sends its replies.
  static std::string gzip(const std::string& text);

  /// The next game replies, in order, each do one of these wrong.
  void misbehave(Misbehaviour misbehaviour);
  /// The Facebook access token that proves `facebookId`.
  void setFacebookToken(const std::string& facebookId, const std::string& token);
  /// Adds an account holding `bundle` (a keep bundle; its "ID" is replaced); returns its id.
  int addAccount(const std::string& bundle);
  /// Replaces the bundle of account `id` (its "ID" stays `id`).
  void replaceAccount(int id, const std::string& bundle);
  /// Adds an account with a minimal bundle: a friend with `hp`, `attack` and support pet `spet`.
  int addFriend(const std::string& facebookId, int hp, int attack, const std::string& spet);

  /// The bundle the server holds for account `id`, or nullopt.
  std::optional<std::string> bundleOf(int id) const;
  std::optional<int> accountOf(const std::string& facebookId) const;
  std::vector<Request> requests() const;
  /// The requests of service `sid`.
  std::vector<Request> requests(int sid) const;
  std::vector<LogPost> logPosts() const;

 private:
  struct Outcome {
    int result = 1;
    std::string parameter;
  };

  void serveGame(const httplib::Request& req, httplib::Response& res);
  void serveLog(const httplib::Request& req, httplib::Response& res);
  Outcome answer(const Request& request);
  Outcome createAccount(const Request& request);
  Outcome playerByFacebookId(const Request& request);
  Outcome friendsOf(const Request& request);
  Outcome readKeep(int sid, int playerId);
  Outcome writeKeep(int sid, int playerId, const std::string& text);
  bool tokenProves(const Request& request, const std::string& facebookId) const;
  int storeAccount(const std::string& bundle, std::optional<int> id);
  /// The reply body with the misbehaviour applied; sets the status for HTTP faults.
  std::string encodeReply(const Request& request, const Outcome& outcome, const Misbehaviour& misbehaviour,
                          int previousUid, httplib::Response& res);
  void stall();

  mutable std::mutex mutex_;
  std::deque<Misbehaviour> misbehaviours_;
  std::map<std::string, std::string> tokens_;
  std::map<int, std::string> accounts_;
  int nextAccountId_ = kFirstAccountId;
  int lastAnsweredUid_ = 0;
  std::vector<Request> requests_;
  std::vector<LogPost> logPosts_;
  std::mutex stallMutex_;
  std::condition_variable stallReleased_;
  bool stopping_ = false;
  // Last, so that it stops, and its handlers end, before the state above goes.
  LoopbackHttpServer http_;
};
