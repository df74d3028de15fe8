// The bytes of a friend's picture as its download delivers them, decoded into a sprite.
#include <string>

#include "UI/FriendPicture.h"
#include "engine/core/Director.h"
#include "engine/render/PictureCache.h"
#include "engine/scene/Sprite.h"
#include "fuzz/FuzzTargets.h"

void FuzzFriendPicture(FuzzInput input) {
  const std::string body(input.begin(), input.end());
  engine::Sprite* sprite = FriendPicture::MakeSprite("fuzz", body);
  if (sprite) sprite->getContentSize();
  engine::PictureCache::getInstance()->removeDecoded("FriendPicture:fuzz");
  engine::Director::getInstance()->mainLoopStep();
}
