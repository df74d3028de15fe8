/*
 * Carries the game from the title screen to a playable state. Control passes from onEnter through
 * the update manager's events to onAssetsUpdateFinish, which the early exits of onEnter also call
 * when no update can run. After that the preloader's percentages arrive in OnEventLoadUpdate until
 * the title screen can offer its panels. The stages share the home pointer, which is checked
 * before use, and the finished flag, which keeps the singletons from being loaded twice.
 */
#include "Scene/LoadingScene.h"

#include <cstdio>
#include <string>

#include "Base/CoreConstants.h"
#include "App/Lifecycle.h"
#include "Base/MyDebug.h"
#include "Base/MyGlobal.h"
#include "Base/MySingleton.h"
#include "Base/UpdateSettings.h"
#include "Keep/MyPlayerKeep.h"
#include "Mgr/MyAudioMgr.h"
#include "Mgr/MyNoticeMgr.h"
#include "Mgr/MyPlatformMgr.h"
#include "Mgr/MyResourceMgr.h"
#include "Mgr/MyUIMgr.h"
#include "UI/UIHome.h"
#include "engine/core/FileUtils.h"
#include "engine/update/AssetsManager.h"

namespace {
constexpr unsigned short kLobbyMusic = 1;

MyDebug* debug() { return MySingleton<MyDebug>::GetInstance(); }

/// A progress text: `label` and the percent with two decimals, then a percent sign.
std::string ProgressText(const char* label, float percent) {
  // snprintf cuts the text to fit the buffer, so a long label loses its end instead of
  // overrunning. With "Version file: " and 42.5 the result is "Version file: 42.50%".
  char text[64];
  std::snprintf(text, sizeof text, "%s%.2f%%", label, static_cast<double>(percent));
  return text;
}
}  // namespace

engine::Scene* LoadingScene::CreateScene() { return CreateNamed<LoadingScene>("LoadingScene"); }

bool LoadingScene::init() {
  if (!AnnouncedLayer::init()) return false;
  InitUI();
  return true;
}

void LoadingScene::InitUI() {
  home = UIHome::create();
  AddScreen(home, kHomeZOrder, UIHome::kUIIndex);
}

void LoadingScene::onEnter() {
  AnnouncedLayer::onEnter();
  // Done before either early exit below, because those run the finish, and with it the preloader,
  // inside this very call.
  RegistEventLoadUpdate();
  MySingleton<MyNoticeMgr>::GetInstance()->ShowNotice(true);

  if (!MySingleton<MyPlatformMgr>::GetInstance()->IsNetworkLink()) {
    debug()->Log(LOG_LOADING, "LoadingScene::onEnter network fail");
    onAssetsUpdateFinish();
    return;
  }
  const std::string storage = engine::FileUtils::getInstance()->getWritablePath() + kHotUpdateStorage;
  debug()->Log(LOG_LOADING, "Asset update folder %s", storage.c_str());
  assetsManager = engine::AssetsManager::create(kHotUpdateManifest, storage, UpdateSettings::GetUpdateUrl());
  // A local manifest is required here because its version is shown on the title screen and logged
  // before the update starts.
  if (!assetsManager || !assetsManager->getLocalManifest().isLoaded()) {
    debug()->Warn(RESULT_ASSET_UPDATE, "Fail to update assets, step skipped.");
    onAssetsUpdateFinish();
    return;
  }
  const int version = assetsManager->getLocalManifest().getVersion();
  if (home) home->SetDataVersion(version);
  debug()->Log(LOG_LOADING, "Resource My version %d", version);
  failCount = 0;
  // The listener holds a plain pointer to this scene, so EndUpdate and onExit clear it. It is set
  // before update() so that events sent during that call are heard too.
  assetsManager->setEventListener([this](const engine::AssetsManagerEvent& event) { onAssetsEvent(event); });
  assetsManager->update();
}

void LoadingScene::onExit() {
  engine::Layer::onExit();
  // Cleared before the reference is dropped: if something else still holds the manager, letting go
  // of it here would not silence it. The pointer is null when onEnter finished without an update.
  if (assetsManager) assetsManager->setEventListener({});
  assetsManager.reset();
  MySingleton<MyUIMgr>::GetInstance()->UnregisterUI(UIHome::kUIIndex);
}

void LoadingScene::onAssetsEvent(const engine::AssetsManagerEvent& event) {
  using Event = engine::AssetsManagerEvent;
  const char* message = event.message.c_str();
  switch (event.code) {
    case Event::ERROR_NO_LOCAL_MANIFEST:
      debug()->Warn(RESULT_ASSET_UPDATE, "No local manifest file found, skip assets update. %s", message);
      return EndUpdate();
    case Event::ERROR_DOWNLOAD_MANIFEST:
      debug()->Warn(RESULT_ASSET_UPDATE, "Fail to download manifest file, update skipped. %s", message);
      return EndUpdate();
    case Event::ERROR_PARSE_MANIFEST:
      debug()->Warn(RESULT_ASSET_UPDATE, "Fail to parse manifest file, update skipped. %s", message);
      return EndUpdate();
    case Event::NEW_VERSION_FOUND:
      debug()->Log(LOG_LOADING, "Resource New version %d", assetsManager->getRemoteManifest().getVersion());
      return;
    case Event::ALREADY_UP_TO_DATE:
    case Event::UPDATE_FINISHED:
      debug()->Log(LOG_LOADING, "Update finished. %d %s", static_cast<int>(event.code), message);
      return EndUpdate();
    case Event::UPDATE_PROGRESSION: {
      // Two reserved asset ids mark the version and manifest downloads; progress for other ids
      // shows the general loading label.
      const char* label = event.assetId == engine::AssetsManager::kVersionAssetId    ? "Version file: "
                          : event.assetId == engine::AssetsManager::kManifestAssetId ? "Manifest file: "
                                                                                     : "Loading...";
      if (home) home->SetPercent(ProgressText(label, event.percent));
      return;
    }
    case Event::ASSET_UPDATED:
      debug()->Log(LOG_LOADING, "Update Asset: %s", event.assetId.c_str());
      return;
    case Event::ERROR_UPDATING:
      // One asset's failure is only reported here; retries are counted per failed round, under
      // UPDATE_FAILED.
      debug()->Warn(RESULT_ASSET_UPDATE, "Fail to update Asset %s : %s", event.assetId.c_str(), message);
      return;
    case Event::UPDATE_FAILED:
      debug()->Log(LOG_LOADING, "Update failed. %s", message);
      // The count rises before the comparison. With kMaxFailCount at 4, failed rounds one to four
      // each request the failed assets again, while the fifth makes the count 5 and ends the
      // update.
      if (++failCount <= kMaxFailCount) {
        assetsManager->downloadFailedAssets();
        return;
      }
      debug()->Warn(RESULT_ASSET_UPDATE, "Reach maximum fail count, exit update process");
      return EndUpdate();
    case Event::ERROR_DECOMPRESS:
      debug()->Warn(RESULT_ASSET_UPDATE, "Fail to unzip file: %s", message);
      return;
    case Event::NEW_PACKAGE_REQUIRED:
      debug()->Log(LOG_LOADING, "New APK need to download!!");
      // Returns without EndUpdate, so this event does not lead on to loading; the title screen
      // shows its update panel instead.
      if (home) home->ShowUpdateUI();
      return;
    case Event::TEST_MODE:
      debug()->Log(LOG_LOADING, "Test mode!!");
      MySingleton<MyGlobal>::GetInstance()->testMode = true;
      return EndUpdate();
  }
  // Each case above returns, so only a code without a case gets here.
  debug()->Error(RESULT_UNSUPPORTED, "LoadingScene::onAssetsEvent unsupport %d", static_cast<int>(event.code));
}

void LoadingScene::EndUpdate() {
  assetsManager->setEventListener({});
  onAssetsUpdateFinish();
}

void LoadingScene::onAssetsUpdateFinish() {
  // Set before any work starts, so a second call does nothing. It also stays set when an
  // unreadable table stops the sequence, so this scene does not try again.
  if (finished) return;
  finished = true;
  debug()->Log(LOG_LOADING, "onAssetsUpdateFinish");
  LoadAll();
  // The check stands between loading and binding so that neither BindAll nor StartAll runs on
  // tables that failed to read.
  if (!AreTablesRead()) {
    debug()->Log(LOG_LOADING, "LoadingScene::onAssetsUpdateFinish stopped, a table is unreadable");
    return;
  }
  BindAll();
  StartAll();
  MySingleton<MyAudioMgr>::GetInstance()->PlayBG(kLobbyMusic);
  // Started last, once the singletons are running, because its progress leads to the panels that
  // let the player go on.
  MySingleton<MyResourceMgr>::GetInstance()->Start();
}

void LoadingScene::OnEventLoadUpdate(engine::EventCustom* event) {
  // The event's user data must point to an int32_t; it is read without a null check.
  const int32_t percent = *static_cast<const int32_t*>(event->getUserData());
  char text[32];
  std::snprintf(text, sizeof text, "Loading...%d%%", percent);
  if (home == nullptr) return;
  home->SetPercent(text);
  // The text is set first, so at 100 the screen reads "Loading...100%" when the panel is asked
  // for.
  if (percent < 100) return;
  if (MySingleton<MyPlayerKeep>::GetInstance()->IsNewPlayer())
    home->ShowLoginUI();
  else
    home->ShowPlayUI();
}
