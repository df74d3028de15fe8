// What the battle benchmarks share: the game launched headless over the shipped tables, a skill
// fired as the HUD fires a touch, and the frames of a run summed up against the 16.7 ms frame.
#pragma once

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "App/Lifecycle.h"
#include "Base/MyGlobal.h"
#include "Base/MySingleton.h"
#include "Base/Random.h"
#include "Base/ServerSettings.h"
#include "Battle/Player.h"
#include "Data/MySkillDataMgr.h"
#include "Data/SkillData.h"
#include "Effect/EffectPassInfo.h"
#include "Keep/MyPetKeep.h"
#include "Keep/MySkillKeep.h"
#include "Mgr/MyBattleMgr.h"
#include "Mgr/MyItemMgr.h"
#include "Scene/BattleScene.h"
#include "UI/UIGame.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/GLView.h"

namespace battle_bench {

constexpr double kFrameMs = 1000.0 / 60.0;
constexpr int kFireEvery = 30;  // frames: a touch every half second
constexpr float kWidth = 640.0f, kHeight = 1136.0f;

/// The game's singletons over the shipped tables, the scratch writable directory `scratch` under
/// the temporary directory and a view of the design size, with a player who knows every skill
/// behind a defence line that holds to the end; once per process.
inline void LaunchGame(const char* scratch) {
  static bool launched = false;
  if (launched) return;
  launched = true;
  engine::DeviceLog::setEcho(false);
  const std::filesystem::path writable = std::filesystem::temp_directory_path() / scratch;
  std::filesystem::remove_all(writable);
  std::filesystem::create_directories(writable);
  engine::FileUtils* files = engine::FileUtils::getInstance();
  files->setResourceRoot(std::string(TIBOLO_SOURCE_DIR) + "/Resources/");
  files->setWritablePath(writable.string() + "/");
  ServerSettings::SetServerHost("http://127.0.0.1:9");  // a closed port: nothing leaves the machine
  engine::Director* director = engine::Director::getInstance();
  engine::GLView* view = engine::GLView::create("bench", engine::Size(kWidth, kHeight));
  view->setDesignResolutionSize(kWidth, kHeight, engine::ResolutionPolicy::ShowAll);
  director->setOpenGLView(view);
  MyGlobal* global = MySingleton<MyGlobal>::GetInstance();
  global->showLobbyTutorial = global->showBattleTutorial = false;
  CreateAll();
  UIGame::InstallBattleScreens();  // the HUD, the field's layers, pause and result are drawn too
  LoadAll();
  BindAll();
  StartAll();
  MySingleton<MyPetKeep>::GetInstance()->_AddBlood(100000000);
  MySkillKeep* skills = MySingleton<MySkillKeep>::GetInstance();
  for (const auto& [kind, row] : MySingleton<MySkillDataMgr>::GetInstance()->GetMap())
    if ((*skills)[kind] == 0) skills->LearnSkill(kind);
}

/// Fires the chain of a skill picked by the generator at a point of the upper field, as the HUD
/// does for a touch.
inline void FireSeededSkill() {
  BattleScene* scene = MySingleton<MyBattleMgr>::GetInstance()->GetBattleScene();
  if (scene == nullptr || scene->GetPlayer() == nullptr) return;
  const auto& table = MySingleton<MySkillDataMgr>::GetInstance()->GetMap();
  if (table.empty()) return;
  auto row = table.begin();
  std::advance(row, NextRandom() % static_cast<int32_t>(table.size()));
  const SkillData* skill = MySingleton<MySkillDataMgr>::GetInstance()->GetData(row->first);
  if (skill == nullptr || !skill->effect) return;
  EffectPassInfo info;
  info.skill = skill;
  info.source = scene->GetPlayer();
  info.position = engine::Vec2(40.0f + static_cast<float>(NextRandom() % 560),
                               400.0f + static_cast<float>(NextRandom() % 600));
  MySingleton<MyBattleMgr>::GetInstance()->AddSkillUseRecord(skill);
  MySingleton<MyItemMgr>::GetInstance()->LinkEffect(skill->effect.get(), info);
}

/// The median and the worst of frame times in milliseconds; sorts `frames`, which is not empty.
struct FrameSummary {
  explicit FrameSummary(std::vector<double>& frames) {
    std::sort(frames.begin(), frames.end());
    median = frames[frames.size() / 2];
    worst = frames.back();
  }
  double MedianSharePct() const { return 100.0 * median / kFrameMs; }
  double WorstSharePct() const { return 100.0 * worst / kFrameMs; }

  double median = 0.0;
  double worst = 0.0;
};

/// Runs the benchmarks the command line asks for, then lets the game go as the phone's exit does
/// (the director's scene first, then every singleton), so the closing lines can be printed.
inline void RunThenClose(int* argc, char** argv) {
  benchmark::Initialize(argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  engine::Director::getInstance()->reset();
  DestroyAll();
}

inline double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

}  // namespace battle_bench
