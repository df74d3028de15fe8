// A Graph reply to each of the Facebook layer's requests, from the plug-in's answer to the callback.
#include <string>

#include "Base/MySingleton.h"
#include "Mgr/MyFBMgr.h"
#include "engine/core/Director.h"
#include "engine/platform/FacebookPlugin.h"
#include "fuzz/FuzzTargets.h"

void FuzzFacebookReply(FuzzInput input) {
  if (input.empty()) return;
  engine::FacebookPlugin* plugin = engine::FacebookPlugin::getInstance();
  MyFBMgr* fb = MySingleton<MyFBMgr>::GetInstance();
  plugin->reset();
  plugin->setUser("fb-1", "token-1");
  plugin->setLoggedIn(true);
  plugin->grantPermission("user_friends");
  const std::string reply(input.begin() + 1, input.end());
  size_t heard = 0;
  if (input[0] % 2 == 0) {
    plugin->setApiAnswer("me", reply);
    fb->FBLink([&heard](const std::string& id, const std::string& name) { heard += id.size() + name.size(); });
  } else {
    plugin->setApiAnswer("/me/friends", reply);
    fb->FBGetFriends([&heard](const FBFriendMap& friends) {
      for (const auto& [id, data] : friends) heard += id.size() + data.name.size() + data.pictureUrl.size();
    });
  }
  // The answer arrives through the main-thread queue at the end of the frame.
  engine::Director::getInstance()->mainLoopStep();
  // A flow the reply did not end is ended here, so no callback outlives this input.
  fb->FBLink({});
  fb->FBGetFriends({});
  fb->onLogin(false, "");
  plugin->reset();
}
