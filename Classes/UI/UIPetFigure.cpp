/*
 * Puts a pet's role animation under a node, after checking the resource name that comes from the
 * pet's data. AddLooped builds on Add and starts the animation; callers of Add get the timeline
 * and start it themselves.
 */
#include "UI/UIPetFigure.h"

#include "Base/MyDebug.h"
#include "Base/MySingleton.h"
#include "Data/PetBaseData.h"
#include "UI/UIBase.h"
#include "engine/core/FileUtils.h"
#include "engine/ui/SpriteFrameCache.h"
#include "engine/ui/Timeline.h"

void UIPetFigure::LoadShareSheet() {
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kShareSheet, kShareTexture);
}

std::string UIPetFigure::RankStarFrame(int rank) {
  return "Resources/UI/Share/friend-08-" + std::to_string(rank) + ".png";
}

bool UIPetFigure::Add(engine::Node* parent, const PetBaseData* kind, engine::Node*& root,
                      engine::Timeline*& timeline) {
  // Cleared first, so every early return leaves the caller with nulls and not with stale pointers.
  root = nullptr;
  timeline = nullptr;
  if (parent == nullptr || kind == nullptr) return false;
  const std::string& path = kind->path;
  // The path becomes part of a resource location under the role directory, so a slash is refused
  // as well: it must name an entry directly in there.
  if (path.empty() || !engine::FileUtils::isSafeResourceName(path) || path.find('/') != std::string::npos) {
    MySingleton<MyDebug>::GetInstance()->Warn(RESULT_DATA_TABLE, "UIPetFigure::Add refused role path %s of pet %d",
                                              path.c_str(), kind->id);
    return false;
  }
  UIBase::UIAddRoleAniCsbWithRoot(kRoleDirectory, path, parent, root, timeline);
  // Success means a root only; the timeline can still be null, which is why AddLooped tests both.
  return root != nullptr;
}

void UIPetFigure::AddLooped(engine::Node* parent, const PetBaseData* kind) {
  engine::Node* root = nullptr;
  engine::Timeline* timeline = nullptr;
  if (Add(parent, kind, root, timeline) && timeline != nullptr) timeline->playFrom(0, true);
}
