#include "Mgr/MyServiceMgr.h"
#include "engine/base/JsonNesting.h"

#include <algorithm>
#include <functional>
#include <iterator>

#include "Base/MyDebug.h"
#include "Base/MySingleton.h"
#include "Base/ServerSettings.h"
#include "Keep/KeepBundle.h"
#include "Keep/MyAchieveKeep.h"
#include "Keep/MyBuffKeep.h"
#include "Keep/MyMissionKeep.h"
#include "Keep/MyPetKeep.h"
#include "Keep/MyPlayerKeep.h"
#include "Keep/MyPresentKeep.h"
#include "Keep/MyPropKeep.h"
#include "Keep/MySkillKeep.h"
#include "Keep/MyTalentKeep.h"
#include "Keep/MyTaskKeep.h"
#include "Mgr/GameFriendData.h"
#include "Mgr/MyFBMgr.h"
#include "Mgr/MyFriendMgr.h"
#include "Mgr/MyUIMgr.h"
#include "Mgr/PlayerCheckData.h"
#include "Scene/WaitEmptyScene.h"
#include "engine/core/Director.h"
#include "engine/network/HttpClient.h"
#include "engine/platform/FacebookPlugin.h"

namespace {
constexpr int kFriendsUIIdx = 20;
constexpr int32_t kLinkedId = 1;
const char* const kSummaryMembers[] = {"ID", "Money", "Diamond", "HP", "Attack"};

/// A keep the game server also holds, by its read code (its write code is one more).
struct ServerKeep {
  ServiceType readCode;
  KeepBase* (*keep)();
};

template <class Keep>
KeepBase* keepOf() {
  return MySingleton<Keep>::GetInstance();
}

/// In bundle order.
const ServerKeep kServerKeeps[] = {
    {SERVICE_READ_PLAYER, &keepOf<MyPlayerKeep>},   {SERVICE_READ_PET, &keepOf<MyPetKeep>},
    {SERVICE_READ_SKILL, &keepOf<MySkillKeep>},     {SERVICE_READ_TALENT, &keepOf<MyTalentKeep>},
    {SERVICE_READ_PROP, &keepOf<MyPropKeep>},       {SERVICE_READ_BUFF, &keepOf<MyBuffKeep>},
    {SERVICE_READ_MISSION, &keepOf<MyMissionKeep>}, {SERVICE_READ_PRESENT, &keepOf<MyPresentKeep>},
    {SERVICE_READ_ACHIEVE, &keepOf<MyAchieveKeep>}, {SERVICE_READ_TASK, &keepOf<MyTaskKeep>},
};

/// The server keep of a read or write code of one keep, or null.
KeepBase* keepOfService(int code) {
  for (const ServerKeep& entry : kServerKeeps)
    if (code == entry.readCode || code == entry.readCode + 1) return entry.keep();
  return nullptr;
}

bool isWriteService(int code) {
  return code == SERVICE_WRITE_ALL || (code >= SERVICE_WRITE_PLAYER && code <= SERVICE_WRITE_TASK && code % 2 == 0);
}

MyDebug* debug() { return MySingleton<MyDebug>::GetInstance(); }
MyPlayerKeep* playerKeep() { return MySingleton<MyPlayerKeep>::GetInstance(); }
MyFriendMgr* friendMgr() { return MySingleton<MyFriendMgr>::GetInstance(); }

void runOnMainThread(std::function<void()> work) {
  engine::Director::getInstance()->getScheduler()->performInMainThread(std::move(work));
}

/// `text` as an account id: decimal digits only, above 0 and within 32 bits.
bool parseAccountId(const char* text, int32_t& id) {
  if (!text || *text == '\0') return false;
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
  return std::all_of(list.Begin(), list.End(), [](const rapidjson::Value& entry) {
    return entry.IsObject() && hasString(entry, "FBID") && hasInt(entry, "HP") && hasInt(entry, "Attack") &&
           hasString(entry, "SPet");
  });
}
}  // namespace

MyServiceMgr::MyServiceMgr() : textWriter(textBuffer) { InitPacketDoc(); }

void MyServiceMgr::Create() { TraceStep(kName, "Create"); }

void MyServiceMgr::Load() { TraceStep(kName, "Load"); }

void MyServiceMgr::Bind() { TraceStep(kName, "Bind"); }

void MyServiceMgr::Start() { TraceStep(kName, "Start"); }

void MyServiceMgr::Destroy() { TraceStep(kName, "Destroy"); }

void MyServiceMgr::InitPacketDoc() {
  packetDoc.SetObject();
  auto& allocator = packetDoc.GetAllocator();
  packetDoc.AddMember("SID", 0, allocator);
  packetDoc.AddMember("UID", 0, allocator);
  packetDoc.AddMember("PlayerID", 0, allocator);
  packetDoc.AddMember("CheckValue", 0, allocator);
  packetDoc.AddMember("Parameter", "", allocator);
  sidValue = &packetDoc["SID"];
  uidValue = &packetDoc["UID"];
  playerIdValue = &packetDoc["PlayerID"];
  checkValue = &packetDoc["CheckValue"];
  parameterValue = &packetDoc["Parameter"];
}

int32_t MyServiceMgr::GetCheckValue(int32_t a, int32_t b) {
  constexpr uint64_t kModulus = 999983;
  const uint64_t first = static_cast<uint32_t>(a) % kModulus;
  const uint64_t second = static_cast<uint32_t>(b) % kModulus;
  return static_cast<int32_t>((first * 7919 + second * 104729 + 40503) % kModulus);
}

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
  playerId = id;
  playerIdValue->SetInt(id);
  linked = id >= kLinkedId;
}

void MyServiceMgr::SetTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds total) {
  connectTimeout = connect;
  totalTimeout = total;
}

void MyServiceMgr::SetRequest(int code, bool needLink) { SetRequest(code, "", 0, needLink); }

void MyServiceMgr::SetRequest(int code, const char* text, int length, bool needLink) {
  if (needLink && !linked) {
    _ResponseHandle(code, SERVICE_RESULT_SKIP, "");
    return;
  }
  const int32_t uid = static_cast<int32_t>(static_cast<uint32_t>(uidValue->GetInt()) + 1);
  sidValue->SetInt(code);
  uidValue->SetInt(uid);
  checkValue->SetInt(GetCheckValue(code, uid));
  parameterValue->SetString(
      rapidjson::StringRef(text ? text : "", static_cast<rapidjson::SizeType>(std::max(length, 0))));
  textBuffer.Clear();
  textWriter.Reset(textBuffer);
  packetDoc.Accept(textWriter);
  parameterValue->SetString("");
  debug()->Log(LOG_NETWORK, "Sent: %s", textBuffer.GetString());
  const PacketBuffer::Status zipped = bodyBuffer.Compress(textBuffer.GetString(), textBuffer.GetSize());
  textBuffer.Clear();
  if (zipped != PacketBuffer::Status::Ok) {
    if (zipped == PacketBuffer::Status::Oversized) {
      debug()->Warn(RESULT_NETWORK, "MyServiceMgr::SetRequest %d refused: body over %d bytes", code,
                    PacketBuffer::kCap);
    } else {
      debug()->Warn(RESULT_NETWORK, "MyServiceMgr::GetResponse zip fail");
    }
    RequestFailed(code);
    return;
  }

  engine::HttpRequest request;
  request.method = engine::HttpRequest::Method::Post;
  request.url = ServerSettings::GetGameUrl();
  request.body.assign(bodyBuffer.GetData(), static_cast<size_t>(bodyBuffer.GetSize()));
  request.connectTimeout = connectTimeout;
  request.totalTimeout = totalTimeout;
  request.maxResponseBytes = PacketBuffer::kCap;
  request.maxUploadBytes = PacketBuffer::kCap;
  if (code == SERVICE_CREATE_ACCOUNT || code == SERVICE_GET_PLAYER_BY_FBID) {
    // The token proves the Facebook id; it goes only where nobody on the way can read it.
    std::string token = engine::FacebookPlugin::getInstance()->getAccessToken();
    if (!engine::isPrivateTransport(request.url)) {
      debug()->Warn(RESULT_NETWORK, "MyServiceMgr::SetRequest %d sends no Facebook token over plain http", code);
    } else if (!token.empty()) {
      request.headers.emplace_back(kTokenHeader, std::move(token));
    }
  }
  request.callback = [this, code, uid](const engine::HttpResponse& response) { GetResponse(response, code, uid); };
  engine::HttpClient::getInstance()->send(std::move(request));
  AddWaitUID(uid);
}

void MyServiceMgr::GetResponse(const engine::HttpResponse& response, int sentCode, int sentUid) {
  if (!response.succeeded) {
    debug()->Log(LOG_NETWORK, "MyServiceMgr::GetResponse exchange failed: %s", response.error.c_str());
    NetworkLose(response.status);
    RequestFailed(sentCode);
    return;
  }
  const PacketBuffer::Status inflated = bodyBuffer.Inflate(response.body);
  if (inflated != PacketBuffer::Status::Ok) {
    if (inflated == PacketBuffer::Status::Oversized) {
      debug()->Error(RESULT_NETWORK, "MyServiceMgr::GetResponse reply over %d bytes", PacketBuffer::kCap);
    } else {
      debug()->Error(RESULT_NETWORK, "MyServiceMgr::GetResponse unzip fail");
    }
    RequestFailed(sentCode);
    return;
  }
  const char* text = bodyBuffer.GetData();
  debug()->Log(LOG_NETWORK, "Recieve: %s", text);
  const ServiceReply::Status parsed = reply.Parse(text, static_cast<size_t>(bodyBuffer.GetSize()));
  if (parsed != ServiceReply::Status::Ok) {
    if (parsed == ServiceReply::Status::NotJson) {
      debug()->Error(RESULT_NETWORK, "MyServiceMgr::GetResponse parse fail, %s", text);
    } else if (parsed == ServiceReply::Status::MissingMember) {
      debug()->Error(RESULT_NETWORK, "MyServiceMgr::GetResponse data fail, %s", text);
    } else {
      debug()->Error(RESULT_NETWORK, "MyServiceMgr::GetResponse data type fail, %s", text);
    }
    RequestFailed(sentCode);
    return;
  }
  if (reply.playerId != playerId) {
    debug()->Error(RESULT_NETWORK, "MyServiceMgr::GetResponse player is not me %d", reply.playerId);
  } else if (reply.checkValue != GetCheckValue(reply.uid, reply.sid)) {
    debug()->Error(RESULT_NETWORK, "MyServiceMgr::GetResponse check fail, %s", text);
  } else if (!IsWaitingUID(reply.uid)) {
    debug()->Error(RESULT_NETWORK, "MyServiceMgr::GetResponse uid is not waiting");
  } else if (reply.sid != sentCode || reply.uid != sentUid) {
    debug()->Error(RESULT_NETWORK, "MyServiceMgr::GetResponse reply is not for its request, %s", text);
  } else {
    RemoveWaitUID(reply.uid);
    _ResponseHandle(reply.sid, reply.result, reply.parameter);
    return;
  }
  RequestFailed(sentCode);
}

void MyServiceMgr::NetworkLose(long code) { debug()->ToNotify(static_cast<int>(code)); }

void MyServiceMgr::RequestFailed(int code) {
  if (code == SERVICE_READ_ALL) FollowPlayerKeep();
  if (code == SERVICE_GET_FRIENDS_BY_FBIDS) {
    CountFriendReply();
    return;
  }
  if (!isWriteService(code)) return;
  if (code == SERVICE_WRITE_ALL) {
    for (const ServerKeep& entry : kServerKeeps) entry.keep()->SetDirty(false, true);
  } else if (KeepBase* keep = keepOfService(code)) {
    keep->SetDirty(false, true);
  }
}

void MyServiceMgr::_ResponseHandle(int code, int result, const char* param) {
  debug()->Log(LOG_NETWORK, "ResponseHandle %d: Result %d, Param: %s", code, result, param);
  switch (code) {
    case SERVICE_PARAM_TEST: debug()->Log(LOG_NETWORK, "ParamTest: Result %d, Param: %s", result, param); return;
    case SERVICE_READ_ALL: ReadAllFinish(result, param); return;
    case SERVICE_READ_PLAYER: ReadPlayerFinish(result, param); return;
    case SERVICE_READ_SKILL: ReadSkillFinish(result, param); return;
    case SERVICE_READ_PET: ReadPetFinish(result, param); return;
    case SERVICE_READ_TALENT: ReadTalentFinish(result, param); return;
    case SERVICE_READ_PROP: ReadPropFinish(result, param); return;
    case SERVICE_READ_BUFF: ReadBuffFinish(result, param); return;
    case SERVICE_READ_MISSION: ReadMissionFinish(result, param); return;
    case SERVICE_READ_PRESENT: ReadPresentFinish(result, param); return;
    case SERVICE_READ_ACHIEVE: ReadAchieveFinish(result, param); return;
    case SERVICE_READ_TASK: ReadTaskFinish(result, param); return;
    case SERVICE_CREATE_ACCOUNT: CreateAccountFinish(result, param); return;
    case SERVICE_GET_ID_BY_FBID: GetIDByFBIDFinish(result, param); return;
    case SERVICE_GET_PLAYER_BY_FBID: GetPlayerDataByFBIDFinish(result, param); return;
    case SERVICE_GET_FRIENDS_BY_FBIDS: GetFriendDataByFBIDListFinish(result, param); return;
    default:
      if (isWriteService(code)) {
        WriteFinish(code, result, param);
        return;
      }
      debug()->Warn(RESULT_UNSUPPORTED, "MyServiceMgr::_APICommonFinish unsupport  %d - %d", code, result);
  }
}

void MyServiceMgr::CreateAccount() {
  MyPlayerKeep* player = playerKeep();
  if (player->IsNewPlayer()) player->_SetID(0);
  if (*player->GetFBID() == '\0') return;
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
  SetRequest(SERVICE_GET_FRIENDS_BY_FBIDS, text.GetString(), static_cast<int>(text.GetSize()), true);
}

void MyServiceMgr::GetFriendDataByFBFriendMap(const FBFriendMap& friends) {
  if (friends.empty()) return;
  constexpr size_t kMostBatches = UINT8_MAX;
  const size_t batches = std::min((friends.size() - 1) / kFriendBatch + 1, kMostBatches);
  friendMgr()->SetReqFriendTimes(static_cast<uint8_t>(batches));
  auto next = friends.begin();
  for (size_t batch = 0; batch < batches; ++batch) {
    std::vector<std::string> fbids;
    for (; next != friends.end() && fbids.size() < kFriendBatch; ++next) fbids.push_back(next->first);
    GetFriendDataByFBIDList(fbids);
  }
}

void MyServiceMgr::RefreshKeepToServer() { SendKeepBundle(SERVICE_WRITE_ALL, true); }

void MyServiceMgr::RefreshKeepFromServer(int32_t accountId) {
  if (accountId >= kLinkedId) _SetPlayerID(accountId);
  SetRequest(SERVICE_READ_ALL, true);
}

void MyServiceMgr::FollowPlayerKeep() { _SetPlayerID(playerKeep()->GetID()); }

void MyServiceMgr::CleanKeep() {
  for (const ServerKeep& entry : kServerKeeps) entry.keep()->ReadFinish(nullptr, true);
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
  if (result == SERVICE_RESULT_OK || result == SERVICE_RESULT_SKIP) return;
  debug()->Notice(result, "MyServiceMgr::WriteFinish %d error(%d)", code, result);
  RequestFailed(code);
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
  KeepBase* keep = keepOfService(code);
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

void MyServiceMgr::CreateAccountFinish(int result, const char* param) {
  if (result == SERVICE_RESULT_OK) {
    if (ReadBundle("CreateAccountFinish", param, false)) reloadLobby();
  } else if (result == SERVICE_RESULT_ACCOUNT_CREATED) {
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
    return;
  }
  if (result != SERVICE_RESULT_OK) {
    debug()->Notice(result, "MyServiceMgr::GetPlayerDataByFBIDFinish error(%d)", result);
    return;
  }
  debug()->Log(LOG_NETWORK, "MyServiceMgr::GetPlayerDataByFBIDFinish get %s", param);
  if (*param == '\0') {
    MyFBMgr* facebook = MySingleton<MyFBMgr>::GetInstance();
    playerKeep()->_SetFBID(facebook->GetFBID().c_str());
    playerKeep()->_SetName(facebook->GetFBName().c_str());
    CreateAccount();
    return;
  }
  rapidjson::Document summary;
  engine::JsonNesting::Parse(summary, param);
  if (summary.HasParseError() || !summary.IsObject() ||
      !std::all_of(std::begin(kSummaryMembers), std::end(kSummaryMembers),
                   [&](const char* name) { return hasInt(summary, name); })) {
    debug()->Error(RESULT_NOT_ENOUGH, "MyServiceMgr::GetPlayerDataByFBIDFinish parse fail, %s", param);
    return;
  }
  PlayerCheckData record{summary["ID"].GetInt(), summary["Money"].GetInt(), summary["Diamond"].GetInt(),
                         summary["HP"].GetInt(), summary["Attack"].GetInt()};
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
        if (batch.count(fbid)) continue;
        batch.emplace(fbid, GameFriendData{fbid, "", "", entry["HP"].GetInt(), entry["Attack"].GetInt(),
                                           SupportPet(entry["SPet"].GetString())});
      }
      friendMgr()->AttachGameFriendData(batch);
      friendMgr()->SetIsDefaultFriend(false);
    }
  } else if (result == SERVICE_RESULT_SKIP) {
    debug()->Log(LOG_NETWORK, "MyServiceMgr::GetFriendDataByFBIDListFinish skip");
  } else {
    debug()->Notice(result, "MyServiceMgr::GetFriendDataByFBIDListFinish error(%d)", result);
  }
  CountFriendReply();
}

void MyServiceMgr::CountFriendReply() {
  if (!friendMgr()->SubRespFriendTimes()) return;
  const int screen = friendMgr()->GetLastReqFriendUIIdx();
  runOnMainThread([screen] { MySingleton<MyUIMgr>::GetInstance()->RunUI(screen, UIRun_RefreshFriendsList); });
}
