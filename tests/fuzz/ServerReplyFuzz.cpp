// A game-server reply to each request code, from the packet's checks to the code's finish handler.
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <array>
#include <string>

#include "Base/Gzip.h"
#include "Base/MySingleton.h"
#include "Mgr/MyNoticeMgr.h"
#include "Mgr/MyServiceMgr.h"
#include "Base/ServiceType.h"
#include "engine/core/Director.h"
#include "engine/network/HttpResponse.h"
#include "fuzz/FuzzTargets.h"

namespace {
// An input names its code by position, so reordering or inserting entries changes which request
// each kept corpus input replays.
constexpr std::array<int, 27> kCodes = {
    SERVICE_PARAM_TEST,    SERVICE_READ_ALL,       SERVICE_WRITE_ALL,          SERVICE_READ_PLAYER,
    SERVICE_WRITE_PLAYER,  SERVICE_READ_SKILL,     SERVICE_WRITE_SKILL,        SERVICE_READ_PET,
    SERVICE_WRITE_PET,     SERVICE_READ_TALENT,    SERVICE_WRITE_TALENT,       SERVICE_READ_PROP,
    SERVICE_WRITE_PROP,    SERVICE_READ_BUFF,      SERVICE_WRITE_BUFF,         SERVICE_READ_MISSION,
    SERVICE_WRITE_MISSION, SERVICE_READ_PRESENT,   SERVICE_WRITE_PRESENT,      SERVICE_READ_ACHIEVE,
    SERVICE_WRITE_ACHIEVE, SERVICE_READ_TASK,      SERVICE_WRITE_TASK,         SERVICE_CREATE_ACCOUNT,
    SERVICE_GET_ID_BY_FBID, SERVICE_GET_PLAYER_BY_FBID, SERVICE_GET_FRIENDS_BY_FBIDS};
constexpr std::array<int, 4> kResults = {SERVICE_RESULT_OK, SERVICE_RESULT_SKIP, SERVICE_RESULT_ACCOUNT_CREATED, 6};
/// The player the replies are for, and the UID of the request they answer.
constexpr int32_t kPlayer = 1001;
// The same number goes into the reply, the check value, the waiting list and the GetResponse call,
// so that the reply matches a request being waited for.
constexpr int32_t kUid = 1;

/// A well-formed reply text to request `code` carrying `parameter`.
std::string replyText(int code, int result, const std::string& parameter) {
  // The check value comes from the service manager's own function, so the reply carries the value
  // that belongs to its code and UID, and the fuzzed parameter can get past that check. The
  // parameter is written with its length, so a zero byte in it is escaped instead of ending the
  // string.
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  writer.StartObject();
  writer.Key("SID");
  writer.Int(code);
  writer.Key("UID");
  writer.Int(kUid);
  writer.Key("Result");
  writer.Int(result);
  writer.Key("PlayerID");
  writer.Int(kPlayer);
  writer.Key("CheckValue");
  writer.Int(MyServiceMgr::GetCheckValue(kUid, code));
  writer.Key("Parameter");
  writer.String(parameter.data(), static_cast<rapidjson::SizeType>(parameter.size()));
  writer.EndObject();
  return buffer.GetString();
}

std::string gzip(const std::string& text) {
  // Data that does not compress comes out slightly larger than it went in, hence the spare 1024
  // bytes. A result of zero or less gives an empty body.
  std::string body(text.size() + 1024, '\0');
  const int32_t size = GzipCompress(text.data(), static_cast<int32_t>(text.size()), body.data(),
                                    static_cast<int32_t>(body.size()), 1);
  body.resize(size > 0 ? static_cast<size_t>(size) : 0);
  return body;
}
}  // namespace

void FuzzServerReply(FuzzInput input) {
  // Byte 1 is read below as well, so an input needs at least two.
  if (input.size() < 2) return;
  const int code = kCodes[input[0] % kCodes.size()];
  const std::string rest(input.begin() + 2, input.end());
  engine::HttpResponse response;
  response.succeeded = true;
  response.status = 200;
  // Byte 0 is used twice: its remainder by 27 picks the code and its top three bits pick the form.
  // For 40, 40 % 27 = 13 gives SERVICE_READ_BUFF, and 40 >> 5 = 1 sends the rest as gzipped reply
  // text, with byte 1 as its first character.
  switch ((input[0] >> 5) % 3) {
    case 0: response.body = gzip(replyText(code, kResults[input[1] % kResults.size()], rest)); break;
    case 1: response.body = gzip(std::string(input.begin() + 1, input.end())); break;
    default: response.body = std::string(input.begin() + 1, input.end()); break;
  }
  MyServiceMgr* service = MySingleton<MyServiceMgr>::GetInstance();
  service->CleanKeep();
  // The player and the waiting UID are set before the reply is handed over, since it is made out
  // to both. The UID is taken off again whatever became of the reply, so none is left for the next
  // input.
  service->_SetPlayerID(kPlayer);
  service->AddWaitUID(kUid);
  service->GetResponse(response, code, kUid);
  service->RemoveWaitUID(kUid);
  // The work the handler queued for the frame (a scene change, notices) runs, then no notice stays.
  engine::Director::getInstance()->mainLoopStep();
  MySingleton<MyNoticeMgr>::GetInstance()->ClearNotice();
}
