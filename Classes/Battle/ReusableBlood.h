// The small HP bar with a level number that floats above a hurt monster or the bonus runner. A
// pooled node: the owner positions it, sends its HP percent and frees it when it dies.
#pragma once

#include <cstdint>

#include "Battle/Bloodable.h"
#include "Battle/ReusableNode.h"

namespace engine {
class LoadingBar;
class Text;
}  // namespace engine

class ReusableBlood : public ReusableNode, public Bloodable {
 public:
  static constexpr int kTag = 10011;
  static constexpr int kZOrder = 28003;

  /// A new bar holding one reference for its pool; error 1002 "ReusableBlood::Create fail" and null
  /// when it cannot be built.
  static ReusableBlood* Create();
  /// The node's initialisation (error 1002 "ReusableBlood::Init fial, Node init fail" and false),
  /// then the layout.
  bool Init();
  /// Loads "UI/GameMonsterHPLv.csb" as a child and finds its bar and level text.
  void LoadResource();

  /// The bar's fill; the bar clamps to 0..100.
  void SetPercent(float percent) override;
  void SetPosition(const engine::Vec2& position) override;
  /// Leaves the field; free again in the pool.
  void SetDead() override;
  /// The level in decimal.
  void SetLV(uint16_t level);

  engine::LoadingBar* GetBar() const { return hpBar; }
  engine::Text* GetLevelText() const { return lvText; }

 protected:
  ReusableBlood();

 private:
  friend class ReusableNode;
  engine::LoadingBar* hpBar = nullptr;
  engine::Text* lvText = nullptr;
};
