// Screen geometry: fits the 640 x 1136 design area into the visible area, builds each scene's
// clipped work root and letterbox pads at the scene's initialisation, hands out the design-space
// anchors and turns touch positions into design coordinates.
#pragma once

#include "Base/RecvSceneChange.h"
#include "Base/Singletonable.h"
#include "Mgr/ControlData.h"
#include "Mgr/ScreenGeometry.h"
#include "engine/base/Ref.h"

namespace engine {
class Layout;
class Node;
}  // namespace engine

class MyScreenMgr : public Singletonable, public RecvSceneChange {
 public:
  static constexpr const char* kName = "MyScreenMgr";
  static constexpr int kWorkRootZOrder = 20000;
  static constexpr int kWorkRootTag = 10001;
  static constexpr int kPadZOrder = 10000;
  static constexpr int kPadTag = 10002;

  void Create() override;
  void Load() override;
  void Bind() override;
  void Start() override;
  void Destroy() override;
  /// Listens at priority 1, ahead of every other listener, so a scene's initialisation finds its
  /// work root ready right after announcing itself.
  void RegistEventSceneChange() override;
  /// Phase 0 builds the new scene's work root under its layer, and its pads unless it is the logo.
  void OnEventSceneChange(engine::EventCustom* event) override;

  /// The work root of the current scene. Unset, it warns (code 0) and builds one on the running
  /// scene; with no running scene it reports error 0 and returns null.
  engine::Node* GetWorkRoot();
  /// The current scene's main layer, with the same fallback as GetWorkRoot.
  engine::Node* GetVisibleRoot();

  float GetWorkWidth() const { return ScreenGeometry::kWorkWidth; }
  float GetWorkHeight() const { return ScreenGeometry::kWorkHeight; }
  engine::Size GetWorkSize() const { return {ScreenGeometry::kWorkWidth, ScreenGeometry::kWorkHeight}; }
  float GetWorkRootScale() const { return geometry.workScale; }
  const ScreenGeometry& GetGeometry() const { return geometry; }

  engine::Vec2 GetWorkAnchor_L() const { return {0.0f, 568.0f}; }
  engine::Vec2 GetWorkAnchor_R() const { return {640.0f, 568.0f}; }
  engine::Vec2 GetWorkAnchor_T() const { return {320.0f, 1136.0f}; }
  engine::Vec2 GetWorkAnchor_B() const { return {320.0f, 0.0f}; }
  engine::Vec2 GetWorkAnchor_C() const { return {320.0f, 568.0f}; }
  engine::Vec2 GetWorkAnchor_RT() const { return {640.0f, 1136.0f}; }
  engine::Vec2 GetWorkAnchor_LB() const { return {0.0f, 0.0f}; }

  /// Writes the design-space position of a touch at `viewPoint` (view points, y down) into posX and
  /// posY of `data`.
  void TransTouchPoint(const engine::Vec2& viewPoint, ControlData& data) const;

  /// Makes `node` the visible root and adds a new work root to it; refused with warning 0 while a
  /// visible root is set.
  void InitRoot(engine::Node* node);
  /// Adds the two pads under the visible root; nothing when the geometry has no pads.
  void InitBG();

  /// Recomputes the geometry for a visible area. Construction does it with the engine's visible
  /// size, which stays the same for the life of the process; tests call it for other screens.
  void InitGeometry(const engine::Size& visible);

 protected:
  MyScreenMgr();

 private:
  /// The getters' fallback: warning 0, then the roots are built on the running scene, or error 0 when
  /// none runs; `getter` names the caller in the reports.
  void EnsureRoots(const char* getter);

  ScreenGeometry geometry;
  engine::WeakRef<engine::Node> visibleRoot;
  engine::WeakRef<engine::Layout> workRoot;
};
