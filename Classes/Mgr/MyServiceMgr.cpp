/*
 * Sends the game's requests to the server and hands each answer to the handler of its service
 * code. PostRequest packs the text with code, uid and player id and lists the uid as awaited;
 * GetResponse unpacks and checks the reply, takes the uid off the list and passes the result to
 * _ResponseHandle. A request that fails on the way goes to RequestEnded instead, so that whatever
 * waits for it is released. Friend data travels in batches, each ending making room for the next.
 * One packet object serves both directions, and work on screens and scenes is queued for the main
 * loop.
 */
#include "Mgr/MyServiceMgr.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <functional>
#include <iterator>

#include "Base/MyDebug.h"
#include "Base/MySingleton.h"
#include "Base/ServerSettings.h"
#include "Keep/KeepBundle.h"
#include "Keep/MyPlayerKeep.h"
#include "Mgr/GameFriendData.h"
#include "Mgr/MyFBMgr.h"
#include "Mgr/MyFriendMgr.h"
#include "Mgr/MyUIMgr.h"
#include "Mgr/PlayerCheckData.h"
#include "Mgr/ServiceRoutes.h"
#include "Scene/WaitEmptyScene.h"
#include "engine/base/JsonNesting.h"
#include "engine/core/Director.h"
#include "engine/network/HttpClient.h"
#include "engine/platform/FacebookPlugin.h"

namespace {
constexpr int kFriendsUIIdx = 20;
// The lowest id that counts as a server account; anything below leaves the player unlinked.
constexpr int32_t kLinkedId = 1;
const char* const kSummaryMembers[] = {"ID", "Money", "Diamond", "HP", "Attack"};

MyDebug* debug() { return MySingleton<MyDebug>::GetInstance(); }
MyPlayerKeep* playerKeep() { return MySingleton<MyPlayerKeep>::GetInstance(); }
MyFriendMgr* friendMgr() { return MySingleton<MyFriendMgr>::GetInstance(); }

void runOnMainThread(std::function<void()> work) {
  engine::Director::getInstance()->getScheduler()->performInMainThread(std::move(work));
}

/// `text` as an account id: decimal digits only, above 0 and within 32 bits.
bool parseAccountId(const char* text, int32_t& id) {
  if (!text || *text == '\0') return false;
  // The range is tested after each digit, so the 64-bit value cannot overflow however long the
  // text is. "2147483648" reaches 214748364, then exceeds INT32_MAX with its last digit and is
  // refused; "007" gives 7 and "0" is refused below. `id` is written only on success.
  int64_t value = 0;
  for (const char* c = text; *c; ++c) {
    if (*c < '0' || *c > '9') return false;
    value = value * 10 + (*c - '0');
    if (value > INT32_MAX) return false;
  }
  if (value < kLinkedId) return false;
  id = static_cast<int32_t>(value);
  return true;
}

/// The lobby is rebuilt from the keeps on a later pass of the main loop.
void reloadLobby() {
  runOnMainThread([] { engine::Director::getInstance()->replaceScene(WaitEmptyScene::CreateScene()); });
}

bool hasInt(const rapidjson::Value& object, const char* name) {
  // FindMember is used because operator[] asserts on a missing member. `object` must already be
  // known to be a JSON object.
  auto found = object.FindMember(name);
  return found != object.MemberEnd() && found->value.IsInt();
}

bool hasString(const rapidjson::Value& object, const char* name) {
  auto found = object.FindMember(name);
  return found != object.MemberEnd() && found->value.IsString();
}

/// Whether every element of a friend-data reply is a friend record with its four members.
bool isFriendList(const rapidjson::Value& list) {
  if (!list.IsArray()) return false;
  // One bad entry refuses the whole list, while an empty list passes. IsObject comes first because
  // the member lookups need an object.
  return std::all_of(list.Begin(), list.End(), [](const rapidjson::Value& entry) {
    return entry.IsObject() && hasString(entry, "FBID") && hasInt(entry, "HP") && hasInt(entry, "Attack") &&
           hasString(entry, "SPet");
  });
}
}  // namespace

MyServiceMgr::MyServiceMgr() = default;

void MyServiceMgr::Create() { TraceStep(kName, "Create"); }

void MyServiceMgr::Load() { TraceStep(kName, "Load"); }

void MyServiceMgr::Bind() { TraceStep(kName, "Bind"); }

void MyServiceMgr::Start() {
  TraceStep(kName, "Start");
  // A Facebook sign-up whose account request failed: ask again once every keep has started.
  runOnMainThread([this] {
    MyPlayerKeep* player = playerKeep();
    if (player->GetID() == 0 && *player->GetFBID() != '\0') CreateAccount();
  });
}

void MyServiceMgr::Destroy() { TraceStep(kName, "Destroy"); }

int32_t MyServiceMgr::GetCheckValue(int32_t a, int32_t b) { return ServicePacket::CheckValue(a, b); }

bool MyServiceMgr::RemoveWaitUID(int32_t uid) {
  auto found = std::find(waitUIDs.begin(), waitUIDs.end(), uid);
  if (found == waitUIDs.end()) return false;
  waitUIDs.erase(found);
  return true;
}

bool MyServiceMgr::IsWaitingUID(int32_t uid) const {
  return std::find(waitUIDs.begin(), waitUIDs.end(), uid) != waitUIDs.end();
}

void MyServiceMgr::_SetPlayerID(int id) {
  // GetResponse checks replies against the id held when they arrive, not the one their request was
  // sent with, so a change here also affects requests under way.
  playerId = id;
  linked = id >= kLinkedId;
}

void MyServiceMgr::SetTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds total) {
  connectTimeout = connect;
  totalTimeout = total;
}

void MyServiceMgr::SetRequest(int code, bool needLink) { SetRequest(code, "", 0, needLink); }

std::optional<int32_t> MyServiceMgr::PostRequest(int code, const char* text, int length, bool needLink) {
  // Without an account the handler gets the SKIP result at once, before this call returns; no uid
  // is used up and nothing is sent.
  if (needLink && !linked) {
    _ResponseHandle(code, SERVICE_RESULT_SKIP, "");
    return std::nullopt;
  }
  // Counted in unsigned arithmetic because signed overflow is undefined: 2147483647 is followed by
  // -2147483648.
  lastUid = static_cast<int32_t>(static_cast<uint32_t>(lastUid) + 1);
  const int32_t uid = lastUid;
  // A negative length is taken as an empty body.
  const PacketBuffer::Status built =
      packet.Build({code, uid, playerId}, text, static_cast<size_t>(std::max(length, 0)));
  debug()->Log(LOG_NETWORK, "Sent: %s", packet.GetText().c_str());
  if (built != PacketBuffer::Status::Ok) {
    if (built == PacketBuffer::Status::Oversized) {
      debug()->Warn(RESULT_NETWORK, "MyServiceMgr::SetRequest %d refused: body over %d bytes", code,
                    PacketBuffer::kCap);
    } else {
      debug()->Warn(RESULT_NETWORK, "MyServiceMgr::GetResponse zip fail");
    }
    // No reply will come for a request that was never sent, so it is ended here.
    RequestEnded(code, WriteToServer::Outcome::Refused);
    return std::nullopt;
  }

  engine::HttpRequest request;
  request.method = engine::HttpRequest::Method::Post;
  request.url = ServerSettings::GetGameUrl();
  request.body = packet.GetBody();
  request.connectTimeout = connectTimeout;
  request.totalTimeout = totalTimeout;
  request.maxResponseBytes = PacketBuffer::kCap;
  request.maxUploadBytes = PacketBuffer::kCap;
  if (code == SERVICE_CREATE_ACCOUNT || code == SERVICE_GET_PLAYER_BY_FBID) {
    // The token proves the Facebook id; it goes only where nobody on the way can read it.
    std::string token = engine::FacebookPlugin::getInstance()->getAccessToken();
    // The request still goes out, only without the token header.
    if (!engine::isPrivateTransport(request.url)) {
      debug()->Warn(RESULT_NETWORK, "MyServiceMgr::SetRequest %d sends no Facebook token over plain http", code);
    } else if (!token.empty()) {
      request.headers.emplace_back(kTokenHeader, std::move(token));
    }
  }
  // Code and uid are captured so that the reply can be compared with the request it answers,
  // whatever it says about itself.
  request.callback = [this, code, uid](const engine::HttpResponse& response) { GetResponse(response, code, uid); };
  engine::HttpClient::getInstance()->send(std::move(request));
  // A reply is checked against this list, so the callback has to run after send has returned.
  AddWaitUID(uid);
  return uid;
}

void MyServiceMgr::GetResponse(const engine::HttpResponse& response, int sentCode, int sentUid) {
  // Asked before success is looked at, so that a failed exchange also marks its batch as answered.
  // A batch of a fetch given up is not counted towards the present one, but its end may make room
  // for queued batches.
  if (sentCode == SERVICE_GET_FRIENDS_BY_FBIDS && !IsAwaitedFriendReply(sentUid)) {
    RemoveWaitUID(sentUid);
    debug()->Log(LOG_FRIEND, "MyServiceMgr::GetResponse dropped friend data of a fetch given up");
    SendFriendBatches();
    return;
  }
  if (!response.succeeded) {
    debug()->Log(LOG_NETWORK, "MyServiceMgr::GetResponse exchange failed: %s", response.error.c_str());
    // Only the first failure in a row raises a notice. The flag is cleared by the next exchange
    // that succeeds, so three failures and a success followed by a failure give two notices.
    if (!networkLost) {
      networkLost = true;
      NetworkLose(response.status);
    }
    RequestEnded(sentCode, WriteToServer::Outcome::NetworkFailed);
    return;
  }
  networkLost = false;
  ServicePacket::Verdict verdict = packet.Inflate(response.body);
  if (verdict == ServicePacket::Verdict::Ok) {
    debug()->Log(LOG_NETWORK, "Recieve: %s", packet.GetReplyText());
    verdict = packet.Check({sentCode, sentUid, playerId}, [this](int32_t uid) { return IsWaitingUID(uid); });
  }
  if (verdict != ServicePacket::Verdict::Ok) {
    ReportRefusedReply(verdict);
    RequestEnded(sentCode, WriteToServer::Outcome::Refused);
    return;
  }
  // This refers into the shared packet, so a handler must copy what it needs after it returns.
  const ServiceReply& reply = packet.GetReply();
  // Removed before the handler runs, so the uid is no longer awaited when the handler sends
  // requests of its own.
  RemoveWaitUID(reply.uid);
  _ResponseHandle(reply.sid, reply.result, reply.parameter);
}

void MyServiceMgr::ReportRefusedReply(ServicePacket::Verdict verdict) {
  // Text and player id are read from the packet, so the report has to come before the packet is
  // used again.
  const char* text = packet.GetReplyText();
  switch (verdict) {
    case ServicePacket::Verdict::Ok: return;
    case ServicePacket::Verdict::Unzip: debug()->Error(RESULT_NETWORK, "MyServiceMgr::GetResponse unzip fail"); return;
    case ServicePacket::Verdict::Oversized:
      debug()->Error(RESULT_NETWORK, "MyServiceMgr::GetResponse reply over %d bytes", PacketBuffer::kCap);
      return;
    case ServicePacket::Verdict::NotJson:
      debug()->Error(RESULT_NETWORK, "MyServiceMgr::GetResponse parse fail, %s", text);
      return;
    case ServicePacket::Verdict::MissingMember:
      debug()->Error(RESULT_NETWORK, "MyServiceMgr::GetResponse data fail, %s", text);
      return;
    case ServicePacket::Verdict::MistypedMember:
      debug()->Error(RESULT_NETWORK, "MyServiceMgr::GetResponse data type fail, %s", text);
      return;
    case ServicePacket::Verdict::OtherPlayer:
      debug()->Error(RESULT_NETWORK, "MyServiceMgr::GetResponse player is not me %d", packet.GetReply().playerId);
      return;
    case ServicePacket::Verdict::BadCheckValue:
      debug()->Error(RESULT_NETWORK, "MyServiceMgr::GetResponse check fail, %s", text);
      return;
    case ServicePacket::Verdict::NotWaiting:
      debug()->Error(RESULT_NETWORK, "MyServiceMgr::GetResponse uid is not waiting");
      return;
    case ServicePacket::Verdict::NotItsRequest:
      debug()->Error(RESULT_NETWORK, "MyServiceMgr::GetResponse reply is not for its request, %s", text);
      return;
  }
}

void MyServiceMgr::NetworkLose(long code) { debug()->ToNotify(static_cast<int>(code)); }

void MyServiceMgr::RequestEnded(int code, WriteToServer::Outcome outcome) {
  // RefreshKeepFromServer may have switched to another account's id for this request; after a
  // failure the keep's own id applies again.
  if (code == SERVICE_READ_ALL) FollowPlayerKeep();
  if (code == SERVICE_GET_PLAYER_BY_FBID || code == SERVICE_CREATE_ACCOUNT) StopFriendsScreenWaiting();
  if (code == SERVICE_GET_FRIENDS_BY_FBIDS) {
    // A batch that failed still counts as answered, otherwise the friends list would wait for it.
    CountFriendReply();
    return;
  }
  // One request may write several keeps; the writer of each one learns how it ended.
  ServiceRoutes::ForEachWrittenKeep(code, [outcome](KeepBase& keep) {
    if (WriteToServer* writer = keep.GetServerWriter()) writer->Finished(outcome);
  });
}

void MyServiceMgr::_ResponseHandle(int code, int result, const char* param) {
  debug()->Log(LOG_NETWORK, "ResponseHandle %d: Result %d, Param: %s", code, result, param);
  // Results made up locally, such as SKIP, come through here as well as server replies. Writes
  // share WriteFinish, the parameter test is only logged, and the remaining routes name their
  // handler as a member pointer.
  const ServiceRoute* route = ServiceRoutes::Find(code);
  if (!route) {
    debug()->Warn(RESULT_UNSUPPORTED, "MyServiceMgr::_APICommonFinish unsupport  %d - %d", code, result);
  } else if (route->kind == ServiceRoute::Kind::ParamTest) {
    debug()->Log(LOG_NETWORK, "ParamTest: Result %d, Param: %s", result, param);
  } else if (route->IsWrite()) {
    WriteFinish(code, result, param);
  } else {
    (this->*route->finish)(result, param);
  }
}

void MyServiceMgr::CreateAccount() {
  MyPlayerKeep* player = playerKeep();
  // With the id at 0 and a Facebook id present, Start repeats the request at the next start if
  // this one fails.
  if (player->IsNewPlayer()) player->_SetID(0);
  if (*player->GetFBID() == '\0') return;
  // No link is required, since the account is only being asked for.
  SendKeepBundle(SERVICE_CREATE_ACCOUNT, false);
}

void MyServiceMgr::SendKeepBundle(int code, bool needLink) {
  const std::string text = KeepBundle::GetText();
  SetRequest(code, text.c_str(), static_cast<int>(text.size()), needLink);
}

void MyServiceMgr::GetPlayerID(const std::string& fbid) {
  SetRequest(SERVICE_GET_ID_BY_FBID, fbid.c_str(), static_cast<int>(fbid.size()), false);
}

void MyServiceMgr::GetPlayerDataByFBID(const std::string& fbid) {
  SetRequest(SERVICE_GET_PLAYER_BY_FBID, fbid.c_str(), static_cast<int>(fbid.size()), false);
}

void MyServiceMgr::GetFriendDataByFBIDList(const std::vector<std::string>& fbids) {
  rapidjson::StringBuffer text;
  rapidjson::Writer<rapidjson::StringBuffer> writer(text);
  writer.StartArray();
  for (const std::string& fbid : fbids) writer.String(fbid.c_str(), static_cast<rapidjson::SizeType>(fbid.size()));
  writer.EndArray();
  // The fetch number is stored with the uid, so that the reply can later be recognised as
  // belonging to a live or an abandoned fetch. A request that was not sent has no uid and is not
  // recorded.
  const uint32_t fetch = friendMgr()->GetFriendFetch();
  const std::optional<int32_t> uid =
      PostRequest(SERVICE_GET_FRIENDS_BY_FBIDS, text.GetString(), static_cast<int>(text.GetSize()), true);
  if (uid) friendBatches.Sent(*uid, fetch);
}

void MyServiceMgr::GetFriendDataByFBFriendMap(const FBFriendMap& friends) {
  if (friends.empty()) return;
  const size_t batches = friendBatches.Start(friendMgr()->GetFriendFetch(), friends);
  // The count is set before the first batch goes out, because a batch refused inside PostRequest
  // is counted down at once.
  friendMgr()->SetReqFriendTimes(static_cast<uint8_t>(batches));
  SendFriendBatches();
}

void MyServiceMgr::SendFriendBatches() {
  // A batch that ends inside PostRequest leads back here through CountFriendReply. The nested call
  // does nothing, and the outer loop goes on with the next batch.
  if (sendingFriendBatches) return;
  sendingFriendBatches = true;
  // Batches still queued for an abandoned fetch are dropped instead of sent.
  if (!friendMgr()->IsFriendFetchLive(friendBatches.GetFetch())) friendBatches.DropQueued();
  while (friendBatches.HasRoom()) GetFriendDataByFBIDList(friendBatches.TakeNext());
  sendingFriendBatches = false;
}

bool MyServiceMgr::IsAwaitedFriendReply(int32_t uid) {
  // A uid that belongs to no recorded batch has no fetch number and counts as not awaited.
  const std::optional<uint32_t> fetch = friendBatches.Answered(uid);
  return fetch && friendMgr()->IsFriendFetchLive(*fetch);
}

void MyServiceMgr::RefreshKeepToServer() { SendKeepBundle(SERVICE_WRITE_ALL, true); }

void MyServiceMgr::RefreshKeepFromServer(int32_t accountId) {
  // The request has to carry the wanted account's id while the player keep still holds the old
  // one. FollowPlayerKeep brings the two together once the request ends. An id below 1 leaves the
  // current one in use.
  if (accountId >= kLinkedId) _SetPlayerID(accountId);
  SetRequest(SERVICE_READ_ALL, true);
}

void MyServiceMgr::FollowPlayerKeep() { _SetPlayerID(playerKeep()->GetID()); }

void MyServiceMgr::CleanKeep() {
  for (KeepBase* (*keep)() : ServiceRoutes::ServerKeeps()) keep()->ReadFinish(nullptr, true);
}

void MyServiceMgr::ParamTest(const std::string& text) {
  debug()->Log(LOG_NETWORK, "ParamTest: %s", text.c_str());
  SetRequest(SERVICE_PARAM_TEST, text.c_str(), static_cast<int>(text.size()), false);
}

bool MyServiceMgr::ReadBundle(const char* handler, const char* param, bool ownAccount) {
  rapidjson::Document bundle;
  engine::JsonNesting::Parse(bundle, param);
  if (bundle.HasParseError()) {
    debug()->Error(RESULT_NOT_ENOUGH, "MyServiceMgr::%s parse fail, %s", handler, param);
    return false;
  }
  // The account is checked before anything is applied. With player id 7, a bundle of ID 9 is
  // refused when `ownAccount` is set and may be taken otherwise; ID 0 is refused either way.
  const bool accountFits = bundle.IsObject() && hasInt(bundle, "ID") && bundle["ID"].GetInt() >= kLinkedId &&
                           (!ownAccount || bundle["ID"].GetInt() == playerId);
  if (!accountFits || !KeepBundle::Apply(bundle)) {
    debug()->Error(RESULT_NOT_ENOUGH, "MyServiceMgr::%s data fail, %s", handler, param);
    return false;
  }
  return true;
}

void MyServiceMgr::ReadAllFinish(int result, const char* param) {
  if (result == SERVICE_RESULT_OK) {
    // The bundle is compared with the id the request was sent for, so FollowPlayerKeep must come
    // after it. That call then takes the id of the keep just read, or goes back to the old one
    // when the bundle was refused.
    const bool taken = ReadBundle("ReadAllFinish", param, true);
    FollowPlayerKeep();
    if (taken) reloadLobby();
    return;
  }
  FollowPlayerKeep();
  if (result == SERVICE_RESULT_SKIP) {
    debug()->Log(LOG_NETWORK, "MyServiceMgr::ReadAllFinish Skip");
  } else {
    debug()->Notice(result, "MyServiceMgr::ReadAllFinish error(%d)", result);
  }
}

void MyServiceMgr::WriteFinish(int code, int result, const char*) {
  // A skipped write was never sent, so there is no outcome to pass on.
  if (result == SERVICE_RESULT_SKIP) return;
  if (result != SERVICE_RESULT_OK) debug()->Notice(result, "MyServiceMgr::WriteFinish %d error(%d)", code, result);
  // An error result counts as Refused, not NetworkFailed, because the server did answer.
  RequestEnded(code, result == SERVICE_RESULT_OK ? WriteToServer::Outcome::Stored : WriteToServer::Outcome::Refused);
}

void MyServiceMgr::ReadKeepFinish(const char* handler, int code, int result, const char* param) {
  if (result == SERVICE_RESULT_SKIP) {
    debug()->Log(LOG_NETWORK, "MyServiceMgr::%s Skip", handler);
    return;
  }
  if (result != SERVICE_RESULT_OK) {
    debug()->Notice(result, "MyServiceMgr::%s error(%d)", handler, result);
    return;
  }
  // The route is used unchecked, so `code` must be in the route table with a keep of its own.
  KeepBase* keep = ServiceRoutes::Find(code)->keep();
  // The text is tested before the keep reads it, so an unusable reply leaves the keep as it was.
  if (*param == '\0' || !keep->IsTakeable(param)) {
    debug()->Error(RESULT_NOT_ENOUGH, "MyServiceMgr::%s parse fail, %s", handler, param);
    return;
  }
  keep->ReadFinish(param, true);
}

void MyServiceMgr::ReadPlayerFinish(int result, const char* param) {
  ReadKeepFinish("ReadPlayerFinish", SERVICE_READ_PLAYER, result, param);
}

void MyServiceMgr::ReadSkillFinish(int result, const char* param) {
  ReadKeepFinish("ReadSkillFinish", SERVICE_READ_SKILL, result, param);
}

void MyServiceMgr::ReadPetFinish(int result, const char* param) {
  ReadKeepFinish("ReadPetFinish", SERVICE_READ_PET, result, param);
}

void MyServiceMgr::ReadTalentFinish(int result, const char* param) {
  ReadKeepFinish("ReadTalentFinish", SERVICE_READ_TALENT, result, param);
}

void MyServiceMgr::ReadPropFinish(int result, const char* param) {
  ReadKeepFinish("ReadPropFinish", SERVICE_READ_PROP, result, param);
}

void MyServiceMgr::ReadBuffFinish(int result, const char* param) {
  ReadKeepFinish("ReadBuffFinish", SERVICE_READ_BUFF, result, param);
}

void MyServiceMgr::ReadMissionFinish(int result, const char* param) {
  ReadKeepFinish("ReadMissionFinish", SERVICE_READ_MISSION, result, param);
}

void MyServiceMgr::ReadPresentFinish(int result, const char* param) {
  ReadKeepFinish("ReadPresentFinish", SERVICE_READ_PRESENT, result, param);
}

void MyServiceMgr::ReadAchieveFinish(int result, const char* param) {
  ReadKeepFinish("ReadAchieveFinish", SERVICE_READ_ACHIEVE, result, param);
}

void MyServiceMgr::ReadTaskFinish(int result, const char* param) {
  ReadKeepFinish("ReadTaskFinish", SERVICE_READ_TASK, result, param);
}

void MyServiceMgr::StopFriendsScreenWaiting() {
  runOnMainThread([] { MySingleton<MyUIMgr>::GetInstance()->RunUI(kFriendsUIIdx, UIRun_StopLoading); });
}

void MyServiceMgr::CreateAccountFinish(int result, const char* param) {
  // A sign-in on the friends screen that found no save ends here, whatever the answer.
  StopFriendsScreenWaiting();
  if (result == SERVICE_RESULT_OK) {
    // OK brings a whole saved bundle that replaces the local keeps. Its id is not compared with
    // the player's, who may have no account id yet.
    if (ReadBundle("CreateAccountFinish", param, false)) reloadLobby();
  } else if (result == SERVICE_RESULT_ACCOUNT_CREATED) {
    // Here the reply is just the new id in digits; the local keeps stay as they are and no reload
    // is needed.
    int32_t id = 0;
    if (!parseAccountId(param, id)) {
      debug()->Error(RESULT_BAD_ID, "MyServiceMgr::CreateAccountFinish bad player id %s", param);
      return;
    }
    playerKeep()->_SetID(id);
  } else if (result == SERVICE_RESULT_SKIP) {
    debug()->Log(LOG_NETWORK, "MyServiceMgr::CreateAccountFinish Skip");
  } else {
    debug()->Notice(result, "MyServiceMgr::CreateAccountFinish error(%d)", result);
  }
}

void MyServiceMgr::GetIDByFBIDFinish(int result, const char* param) {
  if (result == SERVICE_RESULT_OK) {
    int32_t id = 0;
    // The id stays 0 when the text is no valid account id, and 0 is what gets logged.
    parseAccountId(param, id);
    debug()->Log(LOG_NETWORK, "MyServiceMgr::GetIDByFBIDFinish get %d", id);
  } else if (result == SERVICE_RESULT_SKIP) {
    debug()->Log(LOG_NETWORK, "MyServiceMgr::GetIDByFBIDFinish Skip");
  } else {
    debug()->Notice(result, "MyServiceMgr::GetIDByFBIDFinish error(%d)", result);
  }
}

void MyServiceMgr::GetPlayerDataByFBIDFinish(int result, const char* param) {
  if (result == SERVICE_RESULT_SKIP) {
    debug()->Log(LOG_NETWORK, "MyServiceMgr::GetPlayerDataByFBIDFinish skip");
    StopFriendsScreenWaiting();
    return;
  }
  if (result != SERVICE_RESULT_OK) {
    debug()->Notice(result, "MyServiceMgr::GetPlayerDataByFBIDFinish error(%d)", result);
    StopFriendsScreenWaiting();
    return;
  }
  debug()->Log(LOG_NETWORK, "MyServiceMgr::GetPlayerDataByFBIDFinish get %s", param);
  // An empty text means no save was found for this Facebook id. The player keep takes over the
  // Facebook id and name before CreateAccount, which sends nothing without a Facebook id. The
  // waiting screen is released by the outcome of that request.
  if (*param == '\0') {
    MyFBMgr* facebook = MySingleton<MyFBMgr>::GetInstance();
    playerKeep()->_SetFBID(facebook->GetFBID().c_str());
    playerKeep()->_SetName(facebook->GetFBName().c_str());
    CreateAccount();
    return;
  }
  rapidjson::Document summary;
  engine::JsonNesting::Parse(summary, param);
  // All members are checked before they are read, because GetInt asserts on a value of another
  // type.
  if (summary.HasParseError() || !summary.IsObject() ||
      !std::all_of(std::begin(kSummaryMembers), std::end(kSummaryMembers),
                   [&](const char* name) { return hasInt(summary, name); })) {
    debug()->Error(RESULT_NOT_ENOUGH, "MyServiceMgr::GetPlayerDataByFBIDFinish parse fail, %s", param);
    StopFriendsScreenWaiting();
    return;
  }
  PlayerCheckData record{summary["ID"].GetInt(), summary["Money"].GetInt(), summary["Diamond"].GetInt(),
                         summary["HP"].GetInt(), summary["Attack"].GetInt()};
  // The record is captured by value, since the document is gone when the queued work runs.
  // `mutable` lets RunUI take a non-const pointer, which leads to the lambda's copy.
  runOnMainThread([record]() mutable {
    MySingleton<MyUIMgr>::GetInstance()->RunUI(kFriendsUIIdx, UIRun_ShowCloudData, &record, nullptr);
  });
}

void MyServiceMgr::GetFriendDataByFBIDListFinish(int result, const char* param) {
  if (result == SERVICE_RESULT_OK) {
    debug()->Log(LOG_NETWORK, "MyServiceMgr::GetFriendDataByFBIDListFinish get %s", param);
    rapidjson::Document list;
    engine::JsonNesting::Parse(list, param);
    if (list.HasParseError() || !isFriendList(list)) {
      debug()->Error(RESULT_NOT_ENOUGH, "MyServiceMgr::GetFriendDataByFBIDListFinish parse fail, %s", param);
    } else {
      GameFriendMap batch;
      for (const rapidjson::Value& entry : list.GetArray()) {
        const char* fbid = entry["FBID"].GetString();
        // When an id occurs twice in a reply, its first entry is kept.
        if (batch.count(fbid)) continue;
        batch.emplace(fbid, GameFriendData{fbid, "", "", entry["HP"].GetInt(), entry["Attack"].GetInt(),
                                           SupportPet(entry["SPet"].GetString())});
      }
      friendMgr()->AttachGameFriendData(batch);
      // Reached by any well-formed list, even an empty one; a refused list leaves the flag alone.
      friendMgr()->SetIsDefaultFriend(false);
    }
  } else if (result == SERVICE_RESULT_SKIP) {
    debug()->Log(LOG_NETWORK, "MyServiceMgr::GetFriendDataByFBIDListFinish skip");
  } else {
    debug()->Notice(result, "MyServiceMgr::GetFriendDataByFBIDListFinish error(%d)", result);
  }
  // Counted whatever the result, a malformed list included, so that the fetch can come to its end.
  CountFriendReply();
}

void MyServiceMgr::CountFriendReply() {
  SendFriendBatches();
  if (!friendMgr()->SubRespFriendTimes()) return;
  // Read now and not in the queued work, so a request from another screen in between does not
  // redirect the refresh.
  const int screen = friendMgr()->GetLastReqFriendUIIdx();
  runOnMainThread([screen] { MySingleton<MyUIMgr>::GetInstance()->RunUI(screen, UIRun_RefreshFriendsList); });
}
