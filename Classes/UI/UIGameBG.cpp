/*
 * Builds the battle's backdrop once: the sprite frames are registered first, then the layout is
 * added, and its picture is replaced only when the battle manager has a current stage.
 */
#include "UI/UIGameBG.h"

#include "Base/MySingleton.h"
#include "Data/StageData.h"
#include "Mgr/MyBattleMgr.h"
#include "engine/ui/Layout.h"
#include "engine/ui/SpriteFrameCache.h"

UIGameBG* UIGameBG::create() { return CreateScreen<UIGameBG>(); }

void UIGameBG::InitUI() {
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Combine/GameMap.plist", "Combine/GameMap.png");
  engine::Layout* root = UIAddCsb("GameBackGround", this);
  const StageData* stage = MySingleton<MyBattleMgr>::GetInstance()->GetStage();
  if (stage != nullptr) UIImageViewLoadTexture(root, "GameBackGround_1", stage->mapPath);
}
