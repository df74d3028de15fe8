// Shared fixture of the UI, touch and action suites: a running scene in a 640 x 1136 view (the
// director's own view is put back afterwards), touches injected in design coordinates, and the
// engine log captured.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/EngineFixture.h"
#include "engine/scene/Scene.h"

class UiTest : public EngineTest {
 protected:
  struct LogEntry {
    engine::LogPriority priority;
    std::string tag;
    std::string text;
  };

  void SetUp() override {
    EngineTest::SetUp();
    previousView_ = director()->getOpenGLView();
    director()->setOpenGLView(engine::GLView::create("test", engine::Size(640, 1136)));
    engine::DeviceLog::setCapture([this](engine::LogPriority p, const std::string& tag, const std::string& text) {
      log_.push_back({p, tag, text});
    });
    scene_ = engine::Scene::create();
    director()->runWithScene(scene_);
    step();
  }
  void TearDown() override {
    engine::DeviceLog::setCapture({});
    EngineTest::TearDown();
    director()->setOpenGLView(previousView_.get());
  }

  engine::Scene* scene() const { return scene_; }
  /// Warnings and errors logged under the tag.
  size_t problems(const std::string& tag) const {
    size_t n = 0;
    for (const auto& e : log_)
      if (e.tag == tag && e.priority >= engine::LogPriority::Warn) ++n;
    return n;
  }

  // Touches in design coordinates (origin bottom left), delivered at the next frame.
  static engine::Vec2 view(const engine::Vec2& design) { return {design.x, 1136.0f - design.y}; }
  static void down(const engine::Vec2& p) { director()->getTouchDispatcher()->injectBegan(view(p)); }
  static void move(const engine::Vec2& p) { director()->getTouchDispatcher()->injectMoved(view(p)); }
  static void up(const engine::Vec2& p) { director()->getTouchDispatcher()->injectEnded(view(p)); }
  /// A whole touch from `from` to `to`, delivered in one frame.
  static void swipe(const engine::Vec2& from, const engine::Vec2& to) {
    down(from);
    move(from + (to - from) * 0.5f);
    move(to);
    up(to);
    step();
  }

  std::vector<LogEntry> log_;

 private:
  engine::Scene* scene_ = nullptr;
  engine::RefPtr<engine::GLView> previousView_;
};
