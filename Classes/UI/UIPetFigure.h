// What the pet screens show of a pet: the role animation of its kind ("Demon/" + the kind's
// "Demon_Path") and its rank stars, a frame of the shared sheet.
#pragma once

#include <string>

namespace engine {
class Node;
class Timeline;
}  // namespace engine

struct PetBaseData;

class UIPetFigure {
 public:
  /// The shared sheet of the lobby's pet screens: rank stars and team tabs.
  static constexpr const char* kShareSheet = "Combine/Share_UI.plist";
  static constexpr const char* kShareTexture = "Combine/Share_UI.png";
  static constexpr const char* kRoleDirectory = "Demon";

  /// Adds the shared sheet to the sprite-frame cache (again, harmlessly, when it is there).
  static void LoadShareSheet();
  /// "Resources/UI/Share/friend-08-%d.png" with the rank.
  static std::string RankStarFrame(int rank);
  /// Loads the kind's role animation under `parent` and gives its root and timeline (not started);
  /// false with nulls when there is no parent or kind, or the kind's path is not a plain resource
  /// name (warning 1011, nothing loaded).
  static bool Add(engine::Node* parent, const PetBaseData* kind, engine::Node*& root, engine::Timeline*& timeline);
  /// As Add, with the role animation looped from frame 0.
  static void AddLooped(engine::Node* parent, const PetBaseData* kind);
};
