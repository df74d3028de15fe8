/*
 * Plays the game's backend over loopback HTTP, with each account held in memory as the text of a
 * JSON bundle. A game request is unzipped, checked and recorded in serveGame, answer() picks a
 * handler by service code, and encodeReply packs the outcome. Tests queue faults with misbehave(),
 * and a queued fault takes the place of the normal answer. Handlers run on the HTTP library's
 * threads while the test calls the accessors, so the shared state is guarded by `mutex_`; answer()
 * and the handlers below it run with that lock already held and must not take it again.
 */
#include "support/LoopbackGameServer.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <zlib.h>

#include <chrono>
#include <cstdint>

namespace {
constexpr auto kStallLimit = std::chrono::seconds(60);
constexpr size_t kOversize = (size_t{1} << 20) + 4096;
constexpr size_t kMaxFriendIds = 10;

const char* const kPlayerMembers[] = {"ID", "FBID", "Name", "Money", "Diamond", "SPet", "Attack", "HP"};
const char* const kKeepKeys[] = {"Pet", "Skill", "Talent", "Prop", "Buff", "Mission", "Present", "Achieve", "Task"};

/// The bundle key of a single-keep service code, "" for the player keep (top level), nullptr for
/// codes that are not keep services.
const char* keepKeyOf(int sid) {
  // Codes pair up as odd read, even write: 105 gives 104 / 2 * 2 + 1 = 105, and 106 gives 105 / 2
  // * 2 + 1 = 105 as well, since integer division drops the half.
  switch ((sid - 1) / 2 * 2 + 1) {  // the read code of the pair
    case 103: return "";
    case 105: return "Skill";
    case 107: return "Pet";
    case 109: return "Talent";
    case 111: return "Prop";
    case 113: return "Buff";
    case 115: return "Mission";
    case 117: return "Present";
    case 119: return "Achieve";
    case 121: return "Task";
    default: return nullptr;
  }
}


// Unpacks a gzip body in 4 KiB pieces for as long as inflate reports progress. A body that breaks
// off ends in Z_BUF_ERROR and a damaged one in a data error, so whatever does not reach
// Z_STREAM_END yields nullopt rather than partial text.
std::optional<std::string> gunzip(const std::string& body) {
  z_stream stream{};
  // 31 is the largest window, 15 bits, plus 16 for the gzip wrapper, so a bare zlib stream is
  // refused.
  if (inflateInit2(&stream, 31) != Z_OK) return std::nullopt;
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(body.data()));
  stream.avail_in = static_cast<uInt>(body.size());
  std::string out;
  int status = Z_OK;
  char chunk[4096];
  while (status == Z_OK) {
    stream.next_out = reinterpret_cast<Bytef*>(chunk);
    stream.avail_out = sizeof chunk;
    status = inflate(&stream, Z_NO_FLUSH);
    out.append(chunk, sizeof chunk - stream.avail_out);
  }
  inflateEnd(&stream);
  if (status != Z_STREAM_END) return std::nullopt;
  return out;
}

std::string toText(const rapidjson::Value& value) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  value.Accept(writer);
  return std::string(buffer.GetString(), buffer.GetSize());
}

bool parseObject(const std::string& text, rapidjson::Document& doc) {
  doc.Parse(text.c_str(), text.size());
  return !doc.HasParseError() && doc.IsObject();
}

// Overwrites the member if it is there, so that no second one of that name is added. A value
// holding copied text must be built with `doc`'s own allocator, because it is moved in and its
// memory has to last as long as `doc`.
void setMember(rapidjson::Document& doc, const char* name, rapidjson::Value value) {
  auto& allocator = doc.GetAllocator();
  if (doc.HasMember(name))
    doc[name] = value;
  else
    doc.AddMember(rapidjson::Value(name, allocator), value, allocator);
}

int intOf(const rapidjson::Value& object, const char* name) {
  auto found = object.FindMember(name);
  return found != object.MemberEnd() && found->value.IsInt() ? found->value.GetInt() : 0;
}

std::string textOf(const rapidjson::Value& object, const char* name) {
  auto found = object.FindMember(name);
  return found != object.MemberEnd() && found->value.IsString() ? found->value.GetString() : std::string();
}
}  // namespace

std::string LoopbackGameServer::gzip(const std::string& text) {
  z_stream stream{};
  deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY);
  // deflateBound gives the worst-case size, so a single deflate call with Z_FINISH can write the
  // whole stream; the string is then cut to the bytes used.
  std::string out(deflateBound(&stream, text.size()), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  stream.avail_in = static_cast<uInt>(text.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

LoopbackGameServer::LoopbackGameServer() {
  http_.routes().Post("/tibolo", [this](const httplib::Request& req, httplib::Response& res) { serveGame(req, res); });
  http_.routes().Post("/log", [this](const httplib::Request& req, httplib::Response& res) { serveLog(req, res); });
  // One request per connection, so that stopping never waits for an idle connection to time out.
  http_.routes().set_keep_alive_max_count(1);
  // Room for bodies over the game's own cap, so that the game's refusal is what shows.
  http_.routes().set_payload_max_length(size_t{8} << 20);
  http_.start();
}

LoopbackGameServer::~LoopbackGameServer() {
  {
    // The flag is set under the lock: otherwise the change could slip in between a handler's test
    // of it and its wait, and the handler would miss the notification and sleep until the stall
    // limit. `http_` is destroyed only after this body, so stalled handlers are woken first.
    std::lock_guard<std::mutex> lock(stallMutex_);
    stopping_ = true;
  }
  stallReleased_.notify_all();
}

// The order of the arguments matters: (2, 1) gives 2 * 7919 + 104729 + 40503 = 161070, while (1,
// 2) gives 257880. Requests are checked with (SID, UID) and replies carry (UID, SID). The casts
// turn negative input into a non-negative value, and 64 bits hold the products.
int LoopbackGameServer::checkValue(int a, int b) {
  constexpr uint64_t kModulus = 999983;
  const uint64_t first = static_cast<uint32_t>(a) % kModulus;
  const uint64_t second = static_cast<uint32_t>(b) % kModulus;
  return static_cast<int>((first * 7919 + second * 104729 + 40503) % kModulus);
}

// Faults are used up first in, first out, one per accepted request; a queued Fault::None lets one
// request through normally.
void LoopbackGameServer::misbehave(Misbehaviour misbehaviour) {
  std::lock_guard<std::mutex> lock(mutex_);
  misbehaviours_.push_back(std::move(misbehaviour));
}

void LoopbackGameServer::setFacebookToken(const std::string& facebookId, const std::string& token) {
  std::lock_guard<std::mutex> lock(mutex_);
  tokens_[facebookId] = token;
}

int LoopbackGameServer::addAccount(const std::string& bundle) {
  std::lock_guard<std::mutex> lock(mutex_);
  return storeAccount(bundle, std::nullopt);
}

void LoopbackGameServer::replaceAccount(int id, const std::string& bundle) {
  std::lock_guard<std::mutex> lock(mutex_);
  storeAccount(bundle, id);
}

// Builds a bundle with empty keeps, whose ID of 0 is overwritten in storeAccount. `mutex_` is not
// taken here because addAccount takes it, and it cannot be locked twice on one thread.
int LoopbackGameServer::addFriend(const std::string& facebookId, int hp, int attack, const std::string& spet) {
  rapidjson::Document bundle;
  bundle.SetObject();
  auto& allocator = bundle.GetAllocator();
  bundle.AddMember("ID", 0, allocator);
  bundle.AddMember("FBID", rapidjson::Value(facebookId.c_str(), allocator), allocator);
  bundle.AddMember("Name", "", allocator);
  bundle.AddMember("Money", 0, allocator);
  bundle.AddMember("Diamond", 0, allocator);
  bundle.AddMember("SPet", rapidjson::Value(spet.c_str(), allocator), allocator);
  bundle.AddMember("Attack", attack, allocator);
  bundle.AddMember("HP", hp, allocator);
  for (const char* key : kKeepKeys) bundle.AddMember(rapidjson::StringRef(key), "{}", allocator);
  return addAccount(toText(bundle));
}

// Callers hold `mutex_`. The bundle's ID member is forced to the key it is stored under, so the
// two agree. Text that is not a JSON object stores nothing, uses up no id and returns 0.
int LoopbackGameServer::storeAccount(const std::string& bundle, std::optional<int> id) {
  rapidjson::Document doc;
  if (!parseObject(bundle, doc)) return 0;
  const int accountId = id ? *id : nextAccountId_++;
  setMember(doc, "ID", rapidjson::Value(accountId));
  accounts_[accountId] = toText(doc);
  return accountId;
}

std::optional<std::string> LoopbackGameServer::bundleOf(int id) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto found = accounts_.find(id);
  if (found == accounts_.end()) return std::nullopt;
  return found->second;
}

std::optional<int> LoopbackGameServer::accountOf(const std::string& facebookId) const {
  std::lock_guard<std::mutex> lock(mutex_);
  for (const auto& [id, bundle] : accounts_) {
    rapidjson::Document doc;
    if (parseObject(bundle, doc) && textOf(doc, "FBID") == facebookId) return id;
  }
  return std::nullopt;
}

std::vector<LoopbackGameServer::Request> LoopbackGameServer::requests() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_;
}

// Filters the copy that requests() makes under its own lock; holding `mutex_` here as well would
// deadlock.
std::vector<LoopbackGameServer::Request> LoopbackGameServer::requests(int sid) const {
  std::vector<Request> matching;
  for (const Request& request : requests())
    if (request.sid == sid) matching.push_back(request);
  return matching;
}

std::vector<LoopbackGameServer::LogPost> LoopbackGameServer::logPosts() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return logPosts_;
}

// Takes plain JSON, without the gzip layer of the game route; missing or mistyped fields are
// recorded as 0 or empty text.
void LoopbackGameServer::serveLog(const httplib::Request& req, httplib::Response& res) {
  rapidjson::Document doc;
  if (!parseObject(req.body, doc)) {
    res.status = 400;
    return;
  }
  std::lock_guard<std::mutex> lock(mutex_);
  logPosts_.push_back({intOf(doc, "PlayerID"), intOf(doc, "LogID"), textOf(doc, "Message")});
}

// A packet that cannot be unpacked, lacks a field or has the wrong check value gets 400 before
// anything is recorded, so it uses up no queued fault.
void LoopbackGameServer::serveGame(const httplib::Request& req, httplib::Response& res) {
  std::optional<std::string> text = gunzip(req.body);
  rapidjson::Document packet;
  if (!text || !parseObject(*text, packet) || !packet.HasMember("SID") || !packet["SID"].IsInt() ||
      !packet.HasMember("UID") || !packet["UID"].IsInt() || !packet.HasMember("PlayerID") ||
      !packet["PlayerID"].IsInt() || !packet.HasMember("CheckValue") || !packet["CheckValue"].IsInt() ||
      !packet.HasMember("Parameter") || !packet["Parameter"].IsString()) {
    res.status = 400;
    return;
  }
  Request request{packet["SID"].GetInt(), packet["UID"].GetInt(), packet["PlayerID"].GetInt(),
                  packet["Parameter"].GetString(), req.get_header_value(kTokenHeader)};
  if (packet["CheckValue"].GetInt() != checkValue(request.sid, request.uid)) {
    res.status = 400;
    return;
  }

  Misbehaviour misbehaviour;
  Outcome outcome;
  int previousUid = 0;
  {
    // One lock covers the record, the fault taken, the answer and the UID exchange, so that
    // concurrent requests cannot mix them up. It ends before stall(), which would otherwise hold
    // up other requests and the accessors for as long as it waits.
    std::lock_guard<std::mutex> lock(mutex_);
    requests_.push_back(request);
    if (!misbehaviours_.empty()) {
      misbehaviour = misbehaviours_.front();
      misbehaviours_.pop_front();
    }
    // A misbehaving reply changes nothing on the server either.
    if (misbehaviour.fault == Fault::None) outcome = answer(request);
    // The earlier UID is read before this one replaces it, because Fault::RepeatedUid sends it
    // again.
    previousUid = lastAnsweredUid_;
    lastAnsweredUid_ = request.uid;
  }
  if (misbehaviour.fault == Fault::Stall) {
    stall();
    res.status = 503;
    return;
  }
  const std::string body = encodeReply(request, outcome, misbehaviour, previousUid, res);
  res.set_content(body, "application/octet-stream");
}

void LoopbackGameServer::stall() {
  std::unique_lock<std::mutex> lock(stallMutex_);
  stallReleased_.wait_for(lock, kStallLimit, [this] { return stopping_; });
}

std::string LoopbackGameServer::encodeReply(const Request& request, const Outcome& outcome,
                                            const Misbehaviour& misbehaviour, int previousUid, httplib::Response& res) {
  switch (misbehaviour.fault) {
    case Fault::Http500: res.status = 500; return "server error";
    case Fault::OversizedBody: return std::string(kOversize, 'x');
    case Fault::NotJson: return LoopbackGameServer::gzip("this is no JSON");
    default: break;
  }
  int uid = request.uid;
  if (misbehaviour.fault == Fault::UnknownUid) uid = request.uid + 1000;
  if (misbehaviour.fault == Fault::RepeatedUid) uid = previousUid;
  // The check value is computed from the UID as sent, so an unknown or repeated UID arrives with a
  // matching one and is the only thing wrong in the reply.
  int check = checkValue(uid, request.sid);
  if (misbehaviour.fault == Fault::WrongCheckValue) check += 1;
  if (misbehaviour.fault == Fault::SwappedCheckValue) check = checkValue(request.sid, uid);
  int result = outcome.result;
  std::string parameter = outcome.parameter;
  if (misbehaviour.fault == Fault::Reply) {
    result = misbehaviour.result;
    parameter = misbehaviour.parameter;
  }
  // A run of one letter packs down to a small fraction of its size, so the body stays small on the
  // wire and only the unpacked text is oversized.
  if (misbehaviour.fault == Fault::OversizedText) parameter.assign(kOversize, 'p');

  rapidjson::Document reply;
  reply.SetObject();
  auto& allocator = reply.GetAllocator();
  reply.AddMember("SID", request.sid, allocator);
  reply.AddMember("UID", uid, allocator);
  reply.AddMember("Result", result, allocator);
  reply.AddMember("PlayerID", request.playerId + (misbehaviour.fault == Fault::OtherPlayer ? 1 : 0), allocator);
  reply.AddMember("CheckValue", check, allocator);
  reply.AddMember("Parameter", rapidjson::Value(parameter.c_str(), allocator), allocator);
  const char* member = misbehaviour.member.c_str();
  if (misbehaviour.fault == Fault::MissingMember) reply.RemoveMember(member);
  // An int becomes text and text becomes an int. HasMember comes first because indexing a missing
  // name trips an assertion in RapidJSON.
  if (misbehaviour.fault == Fault::MistypedMember && reply.HasMember(member)) {
    if (reply[member].IsString())
      reply[member].SetInt(7);
    else
      reply[member].SetString("7");
  }
  const std::string text = toText(reply);
  return misbehaviour.fault == Fault::NotGzip ? text : LoopbackGameServer::gzip(text);
}

LoopbackGameServer::Outcome LoopbackGameServer::answer(const Request& request) {
  switch (request.sid) {
    case 2: return {1, request.parameter};
    case 101: {
      auto found = accounts_.find(request.playerId);
      if (found == accounts_.end()) return {kResultNoAccount, ""};
      return {1, found->second};
    }
    case 102:
      if (!accounts_.count(request.playerId)) return {kResultNoAccount, ""};
      if (!storeAccount(request.parameter, request.playerId)) return {kResultBadParameter, ""};
      return {1, ""};
    case 201: return createAccount(request);
    case 202: {
      for (const auto& [id, bundle] : accounts_) {
        rapidjson::Document doc;
        if (parseObject(bundle, doc) && textOf(doc, "FBID") == request.parameter) return {1, std::to_string(id)};
      }
      return {1, "0"};
    }
    case 203: return playerByFacebookId(request);
    case 204: return friendsOf(request);
    default:
      // This test shields readKeep and writeKeep, which build a std::string from the key and
      // cannot take nullptr. The player keep's key is empty but not null, so it passes.
      if (!keepKeyOf(request.sid)) return {kResultBadParameter, ""};
      if (request.sid % 2) return readKeep(request.sid, request.playerId);
      return writeKeep(request.sid, request.playerId, request.parameter);
  }
}

// An id without a registered token fails, and so does a request with an empty token, even if an
// empty one was registered.
bool LoopbackGameServer::tokenProves(const Request& request, const std::string& facebookId) const {
  auto found = tokens_.find(facebookId);
  return found != tokens_.end() && !request.token.empty() && found->second == request.token;
}

// A repeated call for one Facebook id adds no second account: it returns Result 1 with the stored
// bundle and ignores the one sent. A new account returns Result 4 with its id as text.
LoopbackGameServer::Outcome LoopbackGameServer::createAccount(const Request& request) {
  rapidjson::Document bundle;
  if (!parseObject(request.parameter, bundle)) return {kResultBadParameter, ""};
  const std::string facebookId = textOf(bundle, "FBID");
  if (!tokenProves(request, facebookId)) return {kResultBadToken, ""};
  for (const auto& [id, stored] : accounts_) {
    rapidjson::Document doc;
    if (parseObject(stored, doc) && textOf(doc, "FBID") == facebookId) return {1, stored};
  }
  return {4, std::to_string(storeAccount(request.parameter, std::nullopt))};
}

LoopbackGameServer::Outcome LoopbackGameServer::playerByFacebookId(const Request& request) {
  if (!tokenProves(request, request.parameter)) return {kResultBadToken, ""};
  for (const auto& [id, stored] : accounts_) {
    rapidjson::Document doc;
    if (!parseObject(stored, doc) || textOf(doc, "FBID") != request.parameter) continue;
    rapidjson::Document summary;
    summary.SetObject();
    auto& allocator = summary.GetAllocator();
    for (const char* name : {"ID", "Money", "Diamond", "HP", "Attack"})
      summary.AddMember(rapidjson::StringRef(name), intOf(doc, name), allocator);
    return {1, toText(summary)};
  }
  // A proven id that has no account is no error: it answers Result 1 with empty text.
  return {1, ""};
}

// Entries follow the order of the ids asked for; unknown ids are left out, and an id given twice
// yields its entry twice. An eleventh id, or one that is not a string, refuses the whole list.
LoopbackGameServer::Outcome LoopbackGameServer::friendsOf(const Request& request) {
  if (!accounts_.count(request.playerId)) return {kResultNoAccount, ""};
  rapidjson::Document ids;
  ids.Parse(request.parameter.c_str());
  if (ids.HasParseError() || !ids.IsArray() || ids.Size() > kMaxFriendIds) return {kResultBadParameter, ""};
  rapidjson::Document friends;
  friends.SetArray();
  auto& allocator = friends.GetAllocator();
  for (const auto& id : ids.GetArray()) {
    if (!id.IsString()) return {kResultBadParameter, ""};
    for (const auto& [accountId, stored] : accounts_) {
      rapidjson::Document doc;
      if (!parseObject(stored, doc) || textOf(doc, "FBID") != id.GetString()) continue;
      rapidjson::Value entry(rapidjson::kObjectType);
      entry.AddMember("FBID", rapidjson::Value(id.GetString(), allocator), allocator);
      entry.AddMember("HP", intOf(doc, "HP"), allocator);
      entry.AddMember("Attack", intOf(doc, "Attack"), allocator);
      entry.AddMember("SPet", rapidjson::Value(textOf(doc, "SPet").c_str(), allocator), allocator);
      friends.PushBack(entry, allocator);
    }
  }
  return {1, toText(friends)};
}

LoopbackGameServer::Outcome LoopbackGameServer::readKeep(int sid, int playerId) {
  auto found = accounts_.find(playerId);
  if (found == accounts_.end()) return {kResultNoAccount, ""};
  rapidjson::Document bundle;
  parseObject(found->second, bundle);
  const std::string key = keepKeyOf(sid);
  if (!key.empty()) return {1, textOf(bundle, key.c_str())};
  rapidjson::Document player;
  player.SetObject();
  // The values are copied with `player`'s allocator, since they must not rest on memory that
  // belongs to `bundle`.
  for (const char* name : kPlayerMembers)
    if (bundle.HasMember(name))
      player.AddMember(rapidjson::StringRef(name), rapidjson::Value(bundle[name], player.GetAllocator()),
                       player.GetAllocator());
  return {1, toText(player)};
}

// The text is checked before the account is touched, so a refusal changes nothing. The player keep
// merges: {"Money": 5} alters Money and leaves the other members alone. Another keep is replaced
// whole and stored as a string holding the text received, which readKeep hands back without
// parsing it.
LoopbackGameServer::Outcome LoopbackGameServer::writeKeep(int sid, int playerId, const std::string& text) {
  auto found = accounts_.find(playerId);
  if (found == accounts_.end()) return {kResultNoAccount, ""};
  rapidjson::Document keep;
  if (!parseObject(text, keep)) return {kResultBadParameter, ""};
  rapidjson::Document bundle;
  parseObject(found->second, bundle);
  const std::string key = keepKeyOf(sid);
  if (key.empty()) {
    // ID is skipped so that the bundle keeps the id it is stored under.
    for (const char* name : kPlayerMembers)
      if (keep.HasMember(name) && std::string(name) != "ID")
        setMember(bundle, name, rapidjson::Value(keep[name], bundle.GetAllocator()));
  } else {
    setMember(bundle, key.c_str(), rapidjson::Value(text.c_str(), bundle.GetAllocator()));
  }
  found->second = toText(bundle);
  return {1, ""};
}
