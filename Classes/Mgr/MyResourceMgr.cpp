/*
 * Spreads the loading of a list over scheduler ticks, so that progress can be shown between items.
 * InitData has to fill the list before Check starts a run; each tick then loads the item at `done`
 * and broadcasts the percent. A finished run frees the list, so a further Check without InitData
 * reports 100 at once.
 */
#include "Mgr/MyResourceMgr.h"

#include <algorithm>

#include "Base/CoreConstants.h"
#include "Base/MyDebug.h"
#include "Base/MySingleton.h"
#include "Data/DataReader.h"
#include "engine/core/Director.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/SpriteFrameCache.h"

namespace {
constexpr float kTickInterval = 1.0f / 60.0f;
const char* const kTickKey = "MyResourceMgr::Preload";

engine::Scheduler* scheduler() { return engine::Director::getInstance()->getScheduler(); }
}  // namespace

void MyResourceMgr::Create() { TraceStep(kName, "Create"); }

void MyResourceMgr::Load() { TraceStep(kName, "Load"); }

void MyResourceMgr::Bind() { TraceStep(kName, "Bind"); }

void MyResourceMgr::Start() {
  TraceStep(kName, "Start");
  Check();
}

void MyResourceMgr::Destroy() {
  TraceStep(kName, "Destroy");
  // The ticks index into the list, so they stop before it is emptied.
  scheduler()->unscheduleAllForTarget(this);
  ClearData();
}

void MyResourceMgr::InitData() {
  DataReader<PreloadData> reader(kPath);
  // The list takes ownership of each row; a null row is passed over.
  for (uint32_t i = 0; i < reader.GetSize(); ++i)
    if (PreloadData* row = reader.GetData(i)) list.emplace_back(row);
}

void MyResourceMgr::ClearData() { list.clear(); }

void MyResourceMgr::Check() {
  done = 0;
  if (list.empty()) {
    NotifyWorld(100);
    return;
  }
  NotifyWorld(0);
  scheduler()->schedule([this](float dt) { Preload(dt); }, this, kTickKey, kTickInterval,
                        engine::Scheduler::kRepeatForever, 0.0f);
}

void MyResourceMgr::Preload(float) {
  if (done >= list.size()) {
    scheduler()->unscheduleAllForTarget(this);
    return;
  }
  LoadItem(*list[done]);
  ++done;
  // Integer division rounds down, so 100 is reached only with the last item: three items give 33,
  // 66 and 100.
  const auto percent = static_cast<int32_t>(std::min<uint32_t>(done * 100u / list.size(), 100u));
  if (percent == 100) {
    scheduler()->unscheduleAllForTarget(this);
    // The run is fully ended before 100 is broadcast, so cleanup cannot undo what a listener
    // starts in response.
    ClearData();
  }
  NotifyWorld(percent);
}

void MyResourceMgr::LoadItem(const PreloadData& item) {
  switch (item.type) {
    case PreloadData::Type_Atlas:
      engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(item.param1, item.param2);
      break;
    case PreloadData::Type_Timeline:
      engine::LayoutLoader::loadTimeline(item.param1);
      break;
    // Skipped and unsupported items load nothing but still count towards the percent.
    case PreloadData::Type_Skip:
      break;
    default:
      MySingleton<MyDebug>::GetInstance()->Warn(RESULT_UNSUPPORTED, "MyResourceMgr::Preload unsupport %d", item.type);
      break;
  }
}

void MyResourceMgr::NotifyWorld(int32_t percent) {
  // The pointer leads to this call's parameter, so a listener must copy the value and not keep the
  // pointer.
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kEventLoadUpdate, &percent);
}
