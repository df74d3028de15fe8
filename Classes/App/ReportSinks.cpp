/*
 * Hands functions down to the base layer, so that it can raise notices, restart the game and send
 * to the server without including the managers. The functions look up their singleton when they
 * are called, not when they are installed. CreateAll installs them, and the restart sink itself
 * runs CreateAll, so each restart installs them again.
 */
#include "App/ReportSinks.h"

#include "App/Lifecycle.h"
#include "Base/MyDebug.h"
#include "Base/MySingleton.h"
#include "Base/SafeFormat.h"
#include "Base/WriteToServer.h"
#include "Data/MyNotifyDataMgr.h"
#include "Mgr/MyNoticeMgr.h"
#include "Mgr/MyServiceMgr.h"
#include "Scene/LogoScene.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"

namespace {
constexpr size_t kNoticeTextLimit = 255;
constexpr int kErrorNotifyType = 1;

/// The error notice of notify row 1 for a code; its first button restarts the game when asked.
void PushErrorNotice(int code, bool withRestart) {
  const NotifyData* row = MySingleton<MyNotifyDataMgr>::GetInstance()->GetData(kErrorNotifyType);
  NoticeData notice;
  notice.type = row->type;
  notice.showType = row->showType;
  notice.title = row->title;
  notice.text = SafeFormat::Format(row->description, {code}, kNoticeTextLimit);
  // The button goes through MyDebug, which holds RunRestart as one of its sinks. Without a restart
  // the callback keeps its default.
  if (withRestart) notice.firstCallback = [](void*) { MySingleton<MyDebug>::GetInstance()->ReStart(); };
  MySingleton<MyNoticeMgr>::GetInstance()->PushNotice(notice);
}

// Only destroys and creates. Load, Bind and Start are not run here, so the tables are not loaded
// yet when the logo scene is made.
void RunRestart() {
  DestroyAll();
  CreateAll();
  engine::Director::getInstance()->replaceScene(LogoScene::CreateScene());
}
}  // namespace

void InstallReportSinks() {
  MySingleton<MyDebug>::GetInstance()->SetSinks(
      {PushErrorNotice, [] { MySingleton<MyNoticeMgr>::GetInstance()->ClearNotice(); }, RunRestart});
  // The first sender carries a text and its length, the second only names the service.
  WriteToServer::SetSender(
      {[](ServiceType service, const char* text, int32_t length) {
         MySingleton<MyServiceMgr>::GetInstance()->SetRequest(service, text, length, true);
       },
       [](ServiceType service) { MySingleton<MyServiceMgr>::GetInstance()->SetRequest(service, true); }});
  engine::FileUtils::getInstance()->setSetAsideHandler([](const std::string& name, const std::string& why) {
    MySingleton<MyDebug>::GetInstance()->Warn(RESULT_ASSET_UPDATE, "Downloaded %s does not load, set aside: %s",
                                              name.c_str(), why.c_str());
  });
}
