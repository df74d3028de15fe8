/*
 * Turns table rows into effect templates and hands out deep-cloned chains of them. InitData picks
 * a factory by the row's type, and the sub-chains a template needs while it is built come back
 * through CloneData, which can use just the templates stored so far. File order therefore matters:
 * a sub-chain has to name earlier rows, so no cycle can form. The full size of each template is
 * remembered, which lets a chain be measured and refused before anything is cloned. Refused rows
 * are remembered too, to explain later references to them.
 */
#include "Data/MyEffectDataMgr.h"

#include <algorithm>
#include <memory>
#include <string>

#include "Effect/Effect.h"

#include "Base/Common.h"
#include "Data/DataReader.h"
#include "Data/MyCreationDataMgr.h"
#include "Data/MySkillDataMgr.h"
#include "Effect/EffectAnim.h"
#include "Effect/EffectCondition_Probability.h"
#include "Effect/EffectCondition_Tag.h"
#include "Effect/EffectPosYToBottom.h"
#include "Effect/EffectRepeat.h"
#include "Effect/EffectResult_Cluster.h"
#include "Effect/EffectResult_Creation.h"
#include "Effect/EffectResult_DarkAttack.h"
#include "Effect/EffectResult_FireAttack.h"
#include "Effect/EffectResult_NormalAttack.h"
#include "Effect/EffectResult_Repel.h"
#include "Effect/EffectResult_WaterAttack.h"
#include "Effect/EffectResult_WindAttack.h"
#include "Effect/EffectSound.h"
#include "Effect/EffectState_Blind.h"
#include "Effect/EffectState_Gale.h"
#include "Effect/EffectState_Gravity.h"
#include "Effect/EffectState_Paralyze.h"
#include "Effect/EffectState_Slow.h"
#include "Effect/EffectTarget_All.h"
#include "Effect/EffectTarget_Circle.h"
#include "Effect/EffectTarget_Direction.h"
#include "Effect/EffectTarget_Near.h"
#include "Effect/EffectTrigger_Attack.h"
#include "Effect/EffectTrigger_Click.h"
#include "Effect/EffectTrigger_Hurt.h"
#include "Effect/EffectTrigger_Passive.h"
#include "Effect/EffectTrigger_Slide.h"
#include "Effect/EffectTrigger_Touch.h"
#include "Effect/EffectZeroCD.h"

namespace {
// Gives the effect constructors one common signature, so that a single function pointer type fits
// them.
template <class T>
std::unique_ptr<Effect> Make(DataRow& row) {
  return std::make_unique<T>(row);
}

using Factory = std::unique_ptr<Effect> (*)(DataRow&);

// Null for an unknown type. The map is built once, on the first call; an effect class without an
// entry here has its rows refused.
Factory FindFactory(int32_t type) {
  static const std::map<int32_t, Factory> factories = {
      {EffectResult_NormalAttack::kType, &Make<EffectResult_NormalAttack>},
      {EffectResult_FireAttack::kType, &Make<EffectResult_FireAttack>},
      {EffectResult_WaterAttack::kType, &Make<EffectResult_WaterAttack>},
      {EffectResult_WindAttack::kType, &Make<EffectResult_WindAttack>},
      {EffectResult_DarkAttack::kType, &Make<EffectResult_DarkAttack>},
      {EffectResult_Creation::kType, &Make<EffectResult_Creation>},
      {EffectResult_Repel::kType, &Make<EffectResult_Repel>},
      {EffectResult_Cluster::kType, &Make<EffectResult_Cluster>},
      {EffectState_Slow::kType, &Make<EffectState_Slow>},
      {EffectState_Paralyze::kType, &Make<EffectState_Paralyze>},
      {EffectState_Blind::kType, &Make<EffectState_Blind>},
      {EffectState_Gale::kType, &Make<EffectState_Gale>},
      {EffectState_Gravity::kType, &Make<EffectState_Gravity>},
      {EffectTarget_Circle::kType, &Make<EffectTarget_Circle>},
      {EffectTarget_All::kType, &Make<EffectTarget_All>},
      {EffectTarget_Near::kType, &Make<EffectTarget_Near>},
      {EffectTarget_Direction::kType, &Make<EffectTarget_Direction>},
      {EffectCondition_Probability::kType, &Make<EffectCondition_Probability>},
      {EffectCondition_Tag::kType, &Make<EffectCondition_Tag>},
      {EffectPosYToBottom::kType, &Make<EffectPosYToBottom>},
      {EffectRepeat::kType, &Make<EffectRepeat>},
      {EffectAnim::kType, &Make<EffectAnim>},
      {EffectZeroCD::kType, &Make<EffectZeroCD>},
      {EffectSound::kType, &Make<EffectSound>},
      {EffectTrigger_Touch::kType, &Make<EffectTrigger_Touch>},
      {EffectTrigger_Passive::kType, &Make<EffectTrigger_Passive>},
      {EffectTrigger_Click::kType, &Make<EffectTrigger_Click>},
      {EffectTrigger_Slide::kType, &Make<EffectTrigger_Slide>},
      {EffectTrigger_Attack::kType, &Make<EffectTrigger_Attack>},
      {EffectTrigger_Hurt::kType, &Make<EffectTrigger_Hurt>},
  };
  auto found = factories.find(type);
  return found == factories.end() ? nullptr : found->second;
}
}  // namespace

// Constructor and destructor are defined here, where Effect is a complete type, because destroying
// the map's unique_ptr<Effect> needs its full definition.
MyEffectDataMgr::MyEffectDataMgr() = default;
MyEffectDataMgr::~MyEffectDataMgr() = default;

void MyEffectDataMgr::Create() { TraceStep(kName, "Create"); }

void MyEffectDataMgr::Load() {
  TraceStep(kName, "Load");
  InitData();
  // The templates must be in place before these two loads, whose rows clone them.
  MySingleton<MySkillDataMgr>::GetInstance()->Load();
  MySingleton<MyCreationDataMgr>::GetInstance()->Load();
}

void MyEffectDataMgr::Destroy() {
  TraceStep(kName, "Destroy");
  // Chains already handed out are deep clones owned by their callers, so they outlive the
  // templates.
  ClearData();
}

uint32_t MyEffectDataMgr::InitData() {
  auto reader = std::make_unique<DataReader<Effect>>(kPath);
  for (uint32_t i = 0; i < reader->GetSize(); ++i) {
    const rapidjson::Value* value = reader->GetValue(i);
    if (!value) continue;
    DataRow row(kPath, i, *value);
    // Strict turns each problem reported on the row, also one from a sub-chain, into a rejection
    // of the whole row.
    row.SetStrict(true);
    auto id = static_cast<uint16_t>(row.GetKey(TableKey::SkillSetID, 0xFFFF));
    // Without a usable id there is nothing to file the refusal under, so the row is just skipped.
    if (row.IsRejected()) continue;
    int32_t type = row.GetInt(TableKey::SkillSet_Type);
    if (row.IsRejected()) {
      refusedRows[id] = i;
      continue;
    }
    Factory factory = FindFactory(type);
    if (!factory) {
      MySingleton<MyDebug>::GetInstance()->Warn(RESULT_DATA_TABLE, "MyEffectDataMgr::InitData unspport type %d", type);
      refusedRows[id] = i;
      continue;
    }
    // The count starts with the effect itself. While the factory runs, CloneData adds each
    // sub-chain through `building`: a condition over two plain effects ends at 1 + 2 = 3 nodes and
    // depth 1.
    Expansion size{1, 0};
    building = &size;
    std::unique_ptr<Effect> effect = factory(row);
    // Must be reset before `size` goes out of scope; otherwise the chains cloned later for skills
    // would write through a dangling pointer.
    building = nullptr;
    // CloneData limits each sub-chain alone, so the sum is checked again here: one sub-chain of
    // 256 effects passes there, but with its owner makes 257 and is refused.
    if (!row.IsRejected() && (size.nodes > kMaxChainNodes || size.depth > kMaxChainDepth))
      row.Reject(TableKey::SkillSetID, "expands to " + std::to_string(size.nodes) + " effects nested " +
                                           std::to_string(size.depth) + " deep, more than " +
                                           std::to_string(kMaxChainNodes) + " or " + std::to_string(kMaxChainDepth));
    if (row.IsRejected()) {
      refusedRows[id] = i;
      continue;
    }
    // A good row clears an earlier refusal of the same id. In the other direction, a refused row
    // leaves an earlier good template in use.
    refusedRows.erase(id);
    dataMap[id] = std::move(effect);
    expansions[id] = size;
  }
  return reader->GetSize();
}

void MyEffectDataMgr::ClearData() {
  dataMap.clear();
  expansions.clear();
  refusedRows.clear();
}

Effect* MyEffectDataMgr::CloneData(DataRow& row, const char* key) { return CloneData(row.GetArray(key), &row, key); }

Effect* MyEffectDataMgr::CloneData(const rapidjson::Value& ids, DataRow* row, const char* key) {
  std::unique_ptr<Effect> head;
  Effect* tail = nullptr;
  if (!ids.IsArray()) {
    if (row) row->Report(key, "holds a chain that is not an array");
    return nullptr;
  }
  // Measuring walks only the ids and their stored sizes, so an oversized chain costs no clones.
  const Expansion size = Measure(ids);
  if (size.nodes > kMaxChainNodes || size.depth > kMaxChainDepth) {
    const std::string problem = "holds a chain of more than " + std::to_string(kMaxChainNodes) +
                                " effects or nested more than " + std::to_string(kMaxChainDepth) + " deep";
    if (row) {
      row->Reject(key, problem);
    } else {
      MySingleton<MyDebug>::GetInstance()->Warn(RESULT_DATA_TABLE, "MyEffectDataMgr::CloneData %s", problem.c_str());
    }
    return nullptr;
  }
  // Set only while InitData builds a template; chains cloned for other tables are not added up.
  if (building) {
    building->nodes += size.nodes;
    // A sub-chain lies one level below its owner: one of depth 2 makes the owner at least 3 deep.
    // An empty one, or one with no usable id, adds no level.
    building->depth = std::max(building->depth, size.nodes ? size.depth + 1 : 0);
  }
  for (const rapidjson::Value& id : ids.GetArray()) CloneOne(id, row, key, head, tail);
  // The caller takes ownership of the raw pointer; it is null if no element could be cloned.
  return head.release();
}

MyEffectDataMgr::Expansion MyEffectDataMgr::Measure(const rapidjson::Value& ids) const {
  Expansion total;
  for (const rapidjson::Value& id : ids.GetArray()) {
    // Unusable ids are passed over silently, since CloneOne reports them afterwards.
    if (!id.IsInt() || id.GetInt() < 0 || id.GetInt() > 0xFFFF) continue;
    auto found = expansions.find(static_cast<uint16_t>(id.GetInt()));
    if (found == expansions.end()) continue;
    total.nodes += found->second.nodes;
    // Effects in a chain stand side by side, so nodes add up but depth is the largest: sizes 3 and
    // 5 with depths 1 and 2 give 8 nodes, depth 2.
    total.depth = std::max(total.depth, found->second.depth);
    // Stopping early bounds the sum: a stored template has at most 256 nodes, so the total cannot
    // pass 512. The depth may then be incomplete, but the node count alone refuses the chain.
    if (total.nodes > kMaxChainNodes) break;
  }
  return total;
}

void MyEffectDataMgr::CloneOne(const rapidjson::Value& id, DataRow* row, const char* key,
                               std::unique_ptr<Effect>& head, Effect*& tail) {
  std::string problem;
  Effect* effect = nullptr;
  if (!id.IsInt() || id.GetInt() < 0 || id.GetInt() > 0xFFFF) {
    problem = "holds a chain element that is not an effect id";
  } else {
    auto found = dataMap.find(static_cast<uint16_t>(id.GetInt()));
    auto refused = refusedRows.find(static_cast<uint16_t>(id.GetInt()));
    // The stored template is looked at first, so a refusal matters only when no row of this id was
    // accepted.
    if (found == dataMap.end() && refused != refusedRows.end()) {
      problem = "names effect " + std::to_string(id.GetInt()) + ", whose row " + std::to_string(refused->second) +
                " of " + kPath + " was refused";
    } else if (found == dataMap.end()) {
      // A row that names itself or a later row also ends here, because a template is stored only
      // after it is built.
      problem = "names effect " + std::to_string(id.GetInt()) + ", which no earlier row of " + kPath + " defines";
    } else {
      effect = found->second.get();
    }
  }
  if (!effect) {
    if (row) {
      row->Report(key, problem);
    } else {
      MySingleton<MyDebug>::GetInstance()->Warn(RESULT_DATA_TABLE, "MyEffectDataMgr::CloneData %s", problem.c_str());
    }
    // Only this element is left out; the chain goes on with the next id.
    return;
  }
  std::unique_ptr<Effect> copy(effect->DeepClone());
  // The clone may bring followers of its own, so the next element has to be attached behind its
  // last node, not its first.
  Effect* last = copy.get();
  while (last->GetNext()) last = last->GetNext();
  if (tail) {
    tail->SetNext(std::move(copy));
  } else {
    // The first usable element becomes the head, even when earlier ids were skipped.
    head = std::move(copy);
  }
  tail = last;
}

// Returns the template itself, still owned by the table and gone after ClearData; use CloneData
// for an effect to keep.
Effect* MyEffectDataMgr::GetData(uint16_t id) {
  auto found = dataMap.find(id);
  if (found != dataMap.end()) return found->second.get();
  MySingleton<MyDebug>::GetInstance()->Warn(RESULT_NOT_FOUND, "MyEffectDataMgr::GetData can't find %d", id);
  return nullptr;
}
