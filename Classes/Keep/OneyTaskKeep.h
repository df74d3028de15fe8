// One indexed daily task: its row of "Data/Mission.json" and references to its stored row [task
// id, progress, day stamp, state]. The keep points them again after every change to its array.
#pragma once

#include <rapidjson/document.h>

#include <cstdint>

struct TaskData;

/// A daily task's state: open, done with its reward waiting, rewarded.
enum TaskState : int32_t {
  TASK_OPEN = 0,
  TASK_DONE = 1,
  TASK_REWARDED = 2,
};

struct OneyTaskKeep {
  int32_t GetProgress() const { return progress->GetInt(); }
  uint32_t GetDay() const { return day->GetUint(); }
  TaskState GetState() const { return static_cast<TaskState>(state->GetInt()); }

  const TaskData* row = nullptr;
  rapidjson::Value* id = nullptr;
  rapidjson::Value* progress = nullptr;
  rapidjson::Value* day = nullptr;
  rapidjson::Value* state = nullptr;
};
