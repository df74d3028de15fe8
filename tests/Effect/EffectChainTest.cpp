// The effect nodes' data side: templates built from checked rows, chains cloned from them, the
// parameters resolved from the talent values, and clone, copy and destroy.
#include <gtest/gtest.h>

#include <string>

#include "Base/MySingleton.h"
#include "Data/MyAnimDataMgr.h"
#include "Data/MyAudioDataMgr.h"
#include "Data/MyEffectDataMgr.h"
#include "Effect/EffectAnim.h"
#include "Effect/EffectCondition_Probability.h"
#include "Effect/EffectCondition_Tag.h"
#include "Effect/EffectRepeat.h"
#include "Effect/EffectResult_Cluster.h"
#include "Effect/EffectResult_Creation.h"
#include "Effect/EffectResult_FireAttack.h"
#include "Effect/EffectResult_Repel.h"
#include "Effect/EffectSound.h"
#include "Effect/EffectState_Gale.h"
#include "Effect/EffectState_Gravity.h"
#include "Effect/EffectState_Paralyze.h"
#include "Effect/EffectState_Slow.h"
#include "Effect/EffectTarget_Circle.h"
#include "Effect/EffectTarget_Direction.h"
#include "Effect/EffectTarget_Near.h"
#include "Effect/ReusableEffect.h"
#include "Keep/MyTalentKeep.h"
#include "support/TableFixture.h"

namespace {
MyEffectDataMgr* Effects() { return MySingleton<MyEffectDataMgr>::GetInstance(); }

// Parse errors are not checked here, so the literals passed in must be valid JSON arrays.
rapidjson::Document Ids(const char* json) {
  rapidjson::Document doc;
  doc.Parse(json);
  return doc;
}

/// A chain cloned from `ids`, freed with DeepDestroy at the end of the scope.
struct Chain {
  // The parsed ids are a temporary that lives only until CloneData returns. The head is null when
  // the list is empty or the chain is refused.
  explicit Chain(const char* ids) : head(Effects()->CloneData(Ids(ids))) {}
  ~Chain() {
    if (head) head->DeepDestroy();
  }
  Effect* head;
};

// Steps along the next links and gives null if the chain ends before `index` or the node there is
// of another class. A test that reads through the result therefore also checks the node's class.
template <class T>
T* Node(Effect* chain, int index = 0) {
  for (int i = 0; i < index && chain; ++i) chain = chain->GetNext();
  return dynamic_cast<T*>(chain);
}

class EffectTest : public TableTest {
 protected:
  // Sets the talent values after the base fixture is ready. 62001 stands for a rate, while 62002
  // lies below and 62003 above the range 0 to 10000 that a probability is held to.
  void SetUp() override {
    TableTest::SetUp();
    MySingleton<MyTalentKeep>::GetInstance()->_BaseSet(62001, 15000);
    MySingleton<MyTalentKeep>::GetInstance()->_BaseSet(62002, -5);
    MySingleton<MyTalentKeep>::GetInstance()->_BaseSet(62003, 12000);
  }
  // `rows` is a comma-separated list without its brackets. InitData is called without clearing
  // first, so a test that loads a second set has to call ClearData itself.
  void LoadTemplates(const std::string& rows) {
    WriteTable("SkillSet.json", "[" + rows + "]");
    Effects()->InitData();
  }
};
}  // namespace

// Each id in the list yields its own clone, linked in list order. Naming id 7 twice has to give
// two nodes: linking one shared node to itself would make the chain endless.
TEST_F(EffectTest, CloneDataLinksOneFreshClonePerId) {
  LoadTemplates(R"({"SkillSetID": 7, "SkillSet_Type": 501}, {"SkillSetID": 8, "SkillSet_Type": 502})");
  EXPECT_EQ(Chain("[]").head, nullptr);
  Chain one("[7]");
  ASSERT_TRUE(one.head);
  EXPECT_EQ(one.head->GetType(), 501);
  EXPECT_EQ(one.head->GetNext(), nullptr);
  EXPECT_NE(one.head, Effects()->GetData(7)) << "a clone, not the template";
  Chain twice("[7, 7]");
  ASSERT_TRUE(twice.head->GetNext());
  EXPECT_NE(twice.head, twice.head->GetNext());
  EXPECT_EQ(twice.head->GetNext()->GetNext(), nullptr);
  ResetReports();
  // Id 9 has no template and "x" is not a number. Each is skipped with one warning, hence the
  // count of 2, and the node of id 8 follows directly on that of id 7.
  Chain gap("[7, 9, \"x\", 8]");
  ASSERT_TRUE(gap.head->GetNext());
  EXPECT_EQ(gap.head->GetNext()->GetType(), 502) << "the unknown ids are skipped, the rest chained";
  EXPECT_EQ(Warns(RESULT_DATA_TABLE), 2u);
}

// A row is refused when its type is unsupported, when a needed number is missing or not an
// integer, or when it names an effect that no earlier row defines. Id 5 names effect 6, which
// comes only after it, so the order of rows in the file matters.
TEST_F(EffectTest, TemplatesOfBadRowsAreDropped) {
  LoadTemplates(R"({"SkillSetID": 1, "SkillSet_Type": 503},
    {"SkillSetID": 2, "SkillSet_Type": 302},
    {"SkillSetID": 3, "SkillSet_Type": 1},
    {"SkillSetID": 4, "SkillSet_Type": 101, "SkillSet_Data1": 1.5, "SkillSet_Data2": 1},
    {"SkillSetID": 5, "SkillSet_Type": 301, "SkillSet_Data1": 0, "SkillSet_Data2": [1, 6], "SkillSet_Data3": []},
    {"SkillSetID": 6, "SkillSet_Type": 504},
    {"SkillSetID": 65537, "SkillSet_Type": 504},
    {"SkillSetID": 8, "SkillSet_Type": 402, "SkillSet_Data1": 0, "SkillSet_Data2": 0, "SkillSet_Data3": 0,
     "SkillSet_Data4": [], "SkillSet_Data5": []},
    {"SkillSet_Type": 501})");
  for (uint16_t id : {2, 3, 4, 5}) EXPECT_EQ(Effects()->GetData(id), nullptr) << id;
  // Id 65537 would shorten to 1 in 16 bits and replace this template, so it is refused as out of
  // range instead.
  EXPECT_NE(Effects()->GetData(1), nullptr);
  EXPECT_NE(Effects()->GetData(6), nullptr);
  EXPECT_NE(Effects()->GetData(8), nullptr) << "an empty repeat body is reported, the node stands";
  EXPECT_TRUE(Reported("MyEffectDataMgr::InitData unspport type 302"));
  EXPECT_TRUE(Reported("Data/SkillSet.json row 2 key SkillSet_Data1 is missing or not an integer, row skipped"));
  EXPECT_TRUE(Reported("Data/SkillSet.json row 3 key SkillSet_Data1 is missing or not an integer, row skipped"));
  // Reports give the row's position from 0, not its id: row 4 is the one with id 5.
  EXPECT_TRUE(Reported("Data/SkillSet.json row 4 key SkillSet_Data2 names effect 6, which no earlier row"));
  EXPECT_TRUE(Reported("Data/SkillSet.json row 6 key SkillSetID is out of range (65537), row skipped"));
  EXPECT_TRUE(Reported("EffectRepeat unspport result is empty"));
  EXPECT_TRUE(Reported("Data/SkillSet.json row 8 key SkillSetID is missing or not an integer, row skipped"));
}

// A reference to a refused row is reported with that row's number, so the reader can find the
// first cause; a reference to an id that never appeared gets the other wording. Row 2 has a bad
// reference in both branches and both are reported, so reading goes on after the first.
TEST_F(EffectTest, AChainNamingARefusedRowNamesThatRowWhoseOwnWarningSaysWhy) {
  LoadTemplates(R"({"SkillSetID": 3, "SkillSet_Type": 1},
    {"SkillSetID": 2, "SkillSet_Type": 302},
    {"SkillSetID": 5, "SkillSet_Type": 301, "SkillSet_Data1": 0, "SkillSet_Data2": [3], "SkillSet_Data3": [2]},
    {"SkillSetID": 6, "SkillSet_Type": 301, "SkillSet_Data1": 0, "SkillSet_Data2": [7], "SkillSet_Data3": []})");
  EXPECT_TRUE(Reported("Data/SkillSet.json row 0 key SkillSet_Data1 is missing or not an integer, row skipped"));
  EXPECT_TRUE(Reported("Data/SkillSet.json row 2 key SkillSet_Data2 names effect 3, whose row 0 of "
                       "Data/SkillSet.json was refused, row skipped"));
  EXPECT_TRUE(Reported("Data/SkillSet.json row 2 key SkillSet_Data3 names effect 2, whose row 1 of "
                       "Data/SkillSet.json was refused, row skipped"));
  EXPECT_TRUE(Reported("Data/SkillSet.json row 3 key SkillSet_Data2 names effect 7, which no earlier row"))
      << "a row that was never there is still named so";
  // Cloning draws on the same record of refused rows as loading does, so a chain that names effect
  // 3 is also pointed to row 0.
  Chain chain("[3]");
  EXPECT_TRUE(Reported("MyEffectDataMgr::CloneData names effect 3, whose row 0 of Data/SkillSet.json was refused"));
}

// A negative number is a literal with its sign removed, and a positive one is an id looked up
// among the talent values, giving 0 if it is absent. Rates and durations are then divided by
// 10000, while distances, speeds and counts are used as they are.
TEST_F(EffectTest, ParametersResolveByTheTalentRule) {
  LoadTemplates(R"({"SkillSetID": 1, "SkillSet_Type": 2, "SkillSet_Data1": -15000},
    {"SkillSetID": 2, "SkillSet_Type": 2, "SkillSet_Data1": 62001},
    {"SkillSetID": 3, "SkillSet_Type": 2, "SkillSet_Data1": 62999},
    {"SkillSetID": 4, "SkillSet_Type": 7, "SkillSet_Data1": -200},
    {"SkillSetID": 5, "SkillSet_Type": 8, "SkillSet_Data1": -100},
    {"SkillSetID": 6, "SkillSet_Type": 102, "SkillSet_Data1": 0},
    {"SkillSetID": 7, "SkillSet_Type": 102, "SkillSet_Data1": -20000},
    {"SkillSetID": 8, "SkillSet_Type": 201, "SkillSet_Data1": 0, "SkillSet_Data2": 16, "SkillSet_Data3": -100},
    {"SkillSetID": 9, "SkillSet_Type": 203, "SkillSet_Data1": -3, "SkillSet_Data2": 4},
    {"SkillSetID": 10, "SkillSet_Type": 204, "SkillSet_Data1": -70000, "SkillSet_Data2": -200},
    {"SkillSetID": 11, "SkillSet_Type": 301, "SkillSet_Data1": 62003, "SkillSet_Data2": [], "SkillSet_Data3": []},
    {"SkillSetID": 12, "SkillSet_Type": 301, "SkillSet_Data1": 62002, "SkillSet_Data2": [], "SkillSet_Data3": []},
    {"SkillSetID": 13, "SkillSet_Type": 104, "SkillSet_Data1": -5000, "SkillSet_Data2": -300},
    {"SkillSetID": 14, "SkillSet_Type": 105, "SkillSet_Data1": 0, "SkillSet_Data2": -200},
    {"SkillSetID": 15, "SkillSet_Type": 101, "SkillSet_Data1": -10000, "SkillSet_Data2": -5000},
    {"SkillSetID": 16, "SkillSet_Type": 402, "SkillSet_Data1": -5000, "SkillSet_Data2": -10000,
     "SkillSet_Data3": 0, "SkillSet_Data4": [1], "SkillSet_Data5": [11]})");
  Chain chain("[1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16]");
  // One call on the head resolves every node after it, and the sub-chains that the nodes hold as
  // well.
  chain.head->UpdateParam();
  // 15000 / 10000 = 1.5. The next node reaches the same rate through talent 62001, whose value is
  // 15000.
  EXPECT_EQ(Node<EffectResult_FireAttack>(chain.head, 0)->GetRate(), 1.5f) << "-15000 is the literal 15000";
  EXPECT_EQ(Node<EffectResult_FireAttack>(chain.head, 1)->GetRate(), 1.5f) << "an intensify id";
  EXPECT_EQ(Node<EffectResult_FireAttack>(chain.head, 2)->GetRate(), 0.0f) << "an id the talents lack";
  EXPECT_EQ(Node<EffectResult_Repel>(chain.head, 3)->GetPush(), engine::Vec2(0.0f, 200.0f));
  // The literal 100 is stored negated for a pull, whereas the repel above keeps its 200 positive.
  EXPECT_EQ(Node<EffectResult_Cluster>(chain.head, 4)->GetPullFactor(), -100.0f);
  EXPECT_EQ(Node<EffectState_Paralyze>(chain.head, 5)->GetDuration(), -1024.0f) << "0 is unlimited";
  // -20000 is the literal 20000, and 20000 / 10000 = 2 seconds.
  EXPECT_EQ(Node<EffectState_Paralyze>(chain.head, 6)->GetDuration(), 2.0f);
  // A count of 0 becomes -1024, the same marker for "unlimited" that the durations use.
  EXPECT_EQ(Node<EffectTarget_Circle>(chain.head, 7)->GetCount(), -1024);
  EXPECT_EQ(Node<EffectTarget_Circle>(chain.head, 7)->GetCampMask(), 16);
  // The radius is kept squared, 100 * 100 = 10000, so it has to be compared with a squared
  // distance.
  EXPECT_EQ(Node<EffectTarget_Circle>(chain.head, 7)->GetRadiusSquared(), 10000.0f);
  EXPECT_EQ(Node<EffectTarget_Near>(chain.head, 8)->GetCount(), 3);
  // 70000 does not fit in 16 bits and keeps 70000 - 65536 = 4464; the value is neither refused nor
  // held at a limit.
  EXPECT_EQ(Node<EffectTarget_Direction>(chain.head, 9)->GetCount(), 4464) << "kept to 16 bits";
  EXPECT_EQ(Node<EffectTarget_Direction>(chain.head, 9)->GetStep(), 200);
  EXPECT_EQ(Node<EffectCondition_Probability>(chain.head, 10)->GetChance(), 10000) << "12000 held as 10000";
  EXPECT_EQ(Node<EffectCondition_Probability>(chain.head, 11)->GetChance(), 0) << "-5 held as 0";
  EXPECT_EQ(Node<EffectState_Gale>(chain.head, 12)->GetVelocity(), engine::Vec2(0.0f, 300.0f));
  // As with the pull factor, the sign is turned: the literal 200 is stored as -200.
  EXPECT_EQ(Node<EffectState_Gravity>(chain.head, 13)->GetSpeedFactor(), -200.0f);
  EXPECT_EQ(Node<EffectState_Gravity>(chain.head, 13)->GetDuration(), -1024.0f);
  EXPECT_EQ(Node<EffectState_Slow>(chain.head, 14)->GetRate(), 0.5f);
  auto* repeat = Node<EffectRepeat>(chain.head, 15);
  // The members are first delay, interval and count: 5000 / 10000 = 0.5, 10000 / 10000 = 1, and 0
  // again means unlimited.
  EXPECT_EQ(repeat->GetFirstDelay(), 0.5f);
  EXPECT_EQ(repeat->GetInterval(), 1.0f);
  EXPECT_EQ(repeat->GetCount(), -1024);
  EXPECT_EQ(static_cast<EffectResult_FireAttack*>(repeat->GetBody())->GetRate(), 1.5f) << "the body is resolved";
  // The condition is a clone of row 11, so it resolves talent 62003 and is held to 10000 like the
  // node in the main chain.
  EXPECT_EQ(static_cast<EffectCondition_Probability*>(repeat->GetCondition())->GetChance(), 10000);
}

// Both conditions hold the same two branches and differ only in their tag: 62100 is set and 62101
// is not. The branch that is not selected keeps rate 0, which shows it was never resolved, since
// its own value would have given 1 or 2.
TEST_F(EffectTest, TagConditionResolvesOnlyTheBranchItsTagSelects) {
  MySingleton<MyTalentKeep>::GetInstance()->_SetFlag(62100);
  LoadTemplates(R"({"SkillSetID": 1, "SkillSet_Type": 1, "SkillSet_Data1": -10000},
    {"SkillSetID": 2, "SkillSet_Type": 1, "SkillSet_Data1": -20000},
    {"SkillSetID": 3, "SkillSet_Type": 303, "SkillSet_Data1": 62100, "SkillSet_Data2": [1], "SkillSet_Data3": [2]},
    {"SkillSetID": 4, "SkillSet_Type": 303, "SkillSet_Data1": 62101, "SkillSet_Data2": [1], "SkillSet_Data3": [2]})");
  Chain chain("[3, 4]");
  chain.head->UpdateParam();
  auto* set = Node<EffectCondition_Tag>(chain.head, 0);
  auto* unset = Node<EffectCondition_Tag>(chain.head, 1);
  EXPECT_TRUE(set->IsTagPresent());
  EXPECT_EQ(static_cast<EffectResult_ElementAttack*>(set->GetThenChain())->GetRate(), 1.0f);
  EXPECT_EQ(static_cast<EffectResult_ElementAttack*>(set->GetElseChain())->GetRate(), 0.0f);
  EXPECT_FALSE(unset->IsTagPresent());
  EXPECT_EQ(static_cast<EffectResult_ElementAttack*>(unset->GetThenChain())->GetRate(), 0.0f);
  EXPECT_EQ(static_cast<EffectResult_ElementAttack*>(unset->GetElseChain())->GetRate(), 2.0f);
}

// These nodes hold only the number of an animation, sound or creation until UpdateParam looks it
// up. The other tables therefore have to be loaded before UpdateParam, and an unknown number shows
// up there, not while the templates are loading. The node then holds a null pointer.
TEST_F(EffectTest, TableRowsNamedByNodesAreLookedUpAtRefresh) {
  WriteTable("EffectAnim.json", R"([{"EffectAnimID": 2, "EffectAnim_Path": "Anim/Fire"}])");
  WriteTable("Audio.json", R"([{"AUDIO_INDEX": 3, "AUDIO_BG": 0, "AUDIO_GAME": 1, "AUDIO_PATH": "hit"}])");
  MySingleton<MyAnimDataMgr>::GetInstance()->InitData();
  MySingleton<MyAudioDataMgr>::GetInstance()->InitData();
  LoadTemplates(R"({"SkillSetID": 1, "SkillSet_Type": 403, "SkillSet_Data1": 2, "SkillSet_Data2": 0.5,
                    "SkillSet_Data3": 1.2, "SkillSet_Data4": 1},
    {"SkillSetID": 2, "SkillSet_Type": 403, "SkillSet_Data1": 9, "SkillSet_Data2": 0, "SkillSet_Data3": 1, "SkillSet_Data4": 0},
    {"SkillSetID": 3, "SkillSet_Type": 405, "SkillSet_Data1": 3, "SkillSet_Data2": 0.25},
    {"SkillSetID": 4, "SkillSet_Type": 405, "SkillSet_Data1": 8, "SkillSet_Data2": 0},
    {"SkillSetID": 5, "SkillSet_Type": 6, "SkillSet_Data1": 70})");
  Chain chain("[1, 2, 3, 4, 5]");
  // Drops the reports made by loading and cloning, so that the counts below cover UpdateParam
  // alone.
  ResetReports();
  chain.head->UpdateParam();
  auto* anim = Node<EffectAnim>(chain.head, 0);
  ASSERT_TRUE(anim->GetAnim());
  EXPECT_EQ(anim->GetAnim()->path, "Anim/Fire");
  // The delay and scale of these nodes are plain decimals in the table and are not divided by
  // 10000.
  EXPECT_EQ(anim->GetDelay(), 0.5f);
  EXPECT_EQ(anim->GetScale(), 1.2f);
  EXPECT_EQ(Node<EffectAnim>(chain.head, 1)->GetAnim(), nullptr);
  ASSERT_TRUE(Node<EffectSound>(chain.head, 2)->GetSound());
  EXPECT_EQ(Node<EffectSound>(chain.head, 2)->GetDelay(), 0.25f);
  EXPECT_EQ(Node<EffectSound>(chain.head, 3)->GetSound(), nullptr);
  EXPECT_EQ(Node<EffectResult_Creation>(chain.head, 4)->GetCreation(), nullptr);
  EXPECT_EQ(countLines("EffectAnim::UpdateParam can't find Anim 9\n"), 1u);
  EXPECT_EQ(countLines("EffectSound::UpdateParam can't find Sound 8\n"), 1u);
  EXPECT_EQ(countLines("EffectResult_Creation::UpdateParam can't find summon 70\n"), 1u);
  EXPECT_EQ(countLines("MyCreationDataMgr::GetData can't find 70\n"), 1u);
  // One warning comes from each of the three nodes with an unknown number, and a fourth from the
  // creation table's own lookup.
  EXPECT_EQ(Warns(RESULT_DATA_TABLE), 4u);

  // Turns on every log level, because the lines counted below come from preloading and are not
  // warnings.
  MySingleton<MyDebug>::GetInstance()->SetLogMaskForTest(-1);
  clearLines();
  chain.head->PreloadItem();
  EXPECT_EQ(countLines("PreloadAnim 2\n"), 1u) << "only the resolved animation is prepared";
  // Creation 70 was not found, so its node has nothing to prepare and has to pass over the
  // preload.
  EXPECT_EQ(countLines("PreloadCreation 70\n"), 0u);
}

// Row 3 repeats a condition that itself holds the chain [1, 1], so there are two levels of
// sub-chain below the head. DeepClone has to copy both levels and the next nodes; Clone copies
// only the one node and keeps pointing to the original's body and successor.
TEST_F(EffectTest, DeepCloneCopiesSubChainsAndCloneSharesThem) {
  LoadTemplates(R"({"SkillSetID": 1, "SkillSet_Type": 1, "SkillSet_Data1": -10000},
    {"SkillSetID": 2, "SkillSet_Type": 301, "SkillSet_Data1": -5000, "SkillSet_Data2": [1, 1], "SkillSet_Data3": [1]},
    {"SkillSetID": 3, "SkillSet_Type": 402, "SkillSet_Data1": 0, "SkillSet_Data2": 0, "SkillSet_Data3": -2,
     "SkillSet_Data4": [2], "SkillSet_Data5": [2]})");
  Chain chain("[3, 1]");
  auto* repeat = Node<EffectRepeat>(chain.head);
  auto* condition = static_cast<EffectCondition_Probability*>(repeat->GetBody());
  Effect* deep = chain.head->DeepClone();
  auto* deepRepeat = Node<EffectRepeat>(deep);
  EXPECT_NE(deepRepeat->GetBody(), repeat->GetBody());
  // Compares one level further down: copying the body but sharing its branch would pass the check
  // above and still have two owners for the branch.
  EXPECT_NE(static_cast<EffectCondition*>(deepRepeat->GetBody())->GetThenChain(), condition->GetThenChain());
  EXPECT_NE(deep->GetNext(), chain.head->GetNext());
  EXPECT_EQ(deep->GetNext()->GetType(), 1);
  Effect* shallow = repeat->Clone();
  EXPECT_EQ(static_cast<EffectRepeat*>(shallow)->GetBody(), repeat->GetBody());
  EXPECT_EQ(shallow->GetNext(), repeat->GetNext());
  // Only the node itself may go. DeepDestroy would also free the body and the next node, which
  // still belong to the original chain.
  delete shallow;
  deep->DeepDestroy();
  // Read after both copies are gone, so it would fail if freeing them had reached into the
  // original.
  EXPECT_EQ(condition->GetThenChain()->GetNext()->GetType(), 1) << "the original chain is untouched";
}

// A pooled node is taken with SetUse, refreshed with Copy, given back with Done and at last
// removed with Delete. Copy takes over the resolved parameters and the next link, so the pooled
// node points into a chain it does not own.
TEST_F(EffectTest, CopyRefreshesAPooledCloneFromANodeOfItsClass) {
  LoadTemplates(R"({"SkillSetID": 1, "SkillSet_Type": 101, "SkillSet_Data1": -10000, "SkillSet_Data2": -5000},
    {"SkillSetID": 2, "SkillSet_Type": 101, "SkillSet_Data1": 0, "SkillSet_Data2": -2500},
    {"SkillSetID": 3, "SkillSet_Type": 102, "SkillSet_Data1": 0})");
  Chain chain("[1, 2, 3]");
  chain.head->UpdateParam();
  auto* second = Node<EffectState_Slow>(chain.head, 1);
  // Cloned from the first node after UpdateParam, so it starts with rate 0.5. The 0.25 read later
  // can only have come from Copy.
  auto* pooled = static_cast<EffectState_Slow*>(chain.head->Clone());
  EXPECT_TRUE(pooled->IsNeedClone());
  EXPECT_TRUE(pooled->SetUse(true));
  pooled->Copy(second);
  EXPECT_EQ(pooled->GetRate(), 0.25f);
  EXPECT_EQ(pooled->GetDuration(), -1024.0f);
  EXPECT_EQ(pooled->GetNext(), second->GetNext());
  EXPECT_TRUE(pooled->IsUsing()) << "Copy leaves the in-use flag alone";
  ResetReports();
  // The next node is of type 102, a paralysis and not a slowing. Copy checks the class before it
  // writes anything, so the rate keeps its earlier value.
  pooled->Copy(second->GetNext());
  EXPECT_EQ(Warns(RESULT_NOT_ENOUGH), 1u) << "a node of another class is refused";
  EXPECT_EQ(pooled->GetRate(), 0.25f);
  // The node is still in use from the first SetUse, so taking it again fails and is reported as a
  // pool error. Done makes it free again.
  EXPECT_FALSE(pooled->SetUse(true));
  EXPECT_EQ(Errors(RESULT_POOL_FAIL), 1u);
  pooled->Done();
  EXPECT_TRUE(pooled->IsFree());
  pooled->Delete();
}

// The first node is not a condition, so Check answers false and logs that it is unsupported. The
// second has a literal rate of 0, which loads without complaint and is reported only once
// UpdateParam resolves it.
TEST_F(EffectTest, CheckOfANonConditionAndASlowOfRateZeroAreRefused) {
  LoadTemplates(R"({"SkillSetID": 1, "SkillSet_Type": 503},
    {"SkillSetID": 2, "SkillSet_Type": 101, "SkillSet_Data1": -10000, "SkillSet_Data2": 0})");
  Chain chain("[1, 2]");
  EffectPassInfo info;
  EXPECT_FALSE(chain.head->Check(info));
  EXPECT_EQ(countLines("Effect::Check unsupport\n"), 1u);
  ResetReports();
  chain.head->UpdateParam();
  EXPECT_TRUE(Reported("EffectState_Slow::UpdateParam rate 0 is 0, no slowing"));
  EXPECT_EQ(Warns(RESULT_DATA_TABLE), 1u);
  // The chain also holds a node of type 503, and refreshing it must not count as a missing
  // override.
  EXPECT_EQ(Warns(RESULT_NOT_OVERRIDDEN), 0u);
}

TEST_F(EffectTest, RowsExpandingPastTheBoundAreRefusedBeforeTheyAreCloned) {
  // Each condition names the row before it twice: row k would expand to 2^k - 1 effects.
  std::string doubling = R"({"SkillSetID": 1, "SkillSet_Type": 502})";
  // At id 40 the count would be 2^40 - 1, about a million million effects, so the size has to be
  // worked out from the rows' stored counts before anything is cloned.
  for (int id = 2; id <= 40; ++id) {
    const std::string before = std::to_string(id - 1);
    doubling += R"(, {"SkillSetID": )" + std::to_string(id) + R"(, "SkillSet_Type": 301, "SkillSet_Data1": 0,
        "SkillSet_Data2": [)" + before + ", " + before + R"(], "SkillSet_Data3": []})";
  }
  LoadTemplates(doubling);
  // Row k holds twice the effects of row k - 1 plus itself: 1, 3, 7 and so on up to 255 at id 8,
  // still within 256.
  EXPECT_NE(Effects()->GetData(8), nullptr) << "255 effects stand";
  EXPECT_EQ(Effects()->GetData(9), nullptr);
  // Id 9 is row 8. Its list names the 255 effects of id 8 twice, 510 in all, so the list is
  // already too long before the node itself is counted.
  EXPECT_TRUE(Reported("Data/SkillSet.json row 8 key SkillSet_Data2 holds a chain of more than 256 effects or nested "
                       "more than 8 deep, row skipped"));
  EXPECT_EQ(Effects()->GetData(40), nullptr) << "every later row names a refused one";

  // Each condition names the row before it once: the nesting is bounded as well.
  std::string nested = R"({"SkillSetID": 1, "SkillSet_Type": 502})";
  // Here id k expands to k effects nested k - 1 deep. The count stays small for a long while, so
  // it is the depth limit of 8 that stops the rows: id 9 is the last to pass.
  for (int id = 2; id <= 10000; ++id)
    nested += R"(, {"SkillSetID": )" + std::to_string(id) + R"(, "SkillSet_Type": 301, "SkillSet_Data1": 0,
        "SkillSet_Data2": [)" + std::to_string(id - 1) + R"(], "SkillSet_Data3": []})";
  ResetReports();
  // Without this the templates of the first set would remain, and the checks on ids 9 and 10 could
  // read old rows.
  Effects()->ClearData();
  LoadTemplates(nested);
  EXPECT_NE(Effects()->GetData(9), nullptr) << "nested 8 deep";
  EXPECT_EQ(Effects()->GetData(10), nullptr);
  // The list of id 10 is itself nested 8 deep and passes; the node around it makes 9. The report
  // therefore names the row's id and not the list.
  EXPECT_TRUE(Reported("Data/SkillSet.json row 9 key SkillSetID expands to 10 effects nested 9 deep, more than 256 or 8, "
                       "row skipped"));

  // Two branches within the bound whose sum is not.
  std::string wide = R"({"SkillSetID": 1, "SkillSet_Type": 502})";
  std::string many = "1";
  // The list already starts with one id, so 199 more make 200.
  for (int i = 1; i < 200; ++i) many += ", 1";
  wide += R"(, {"SkillSetID": 2, "SkillSet_Type": 301, "SkillSet_Data1": 0, "SkillSet_Data2": [)" + many +
          R"(], "SkillSet_Data3": [)" + many + "]}";
  Effects()->ClearData();
  LoadTemplates(wide);
  EXPECT_EQ(Effects()->GetData(2), nullptr);
  // Each branch of 200 passes on its own, but both and the node itself make 200 + 200 + 1 = 401.
  // The limit applies to the whole row, not to each list.
  EXPECT_TRUE(Reported("Data/SkillSet.json row 1 key SkillSetID expands to 401 effects nested 1 deep"));
}

// The bound that rows obey also holds for a chain cloned directly from a list of ids. The limit
// itself is still allowed; one more is refused as a whole and gives null, not a shortened chain.
TEST_F(EffectTest, AChainLongerThanTheBoundIsRefused) {
  LoadTemplates(R"({"SkillSetID": 7, "SkillSet_Type": 502})");
  // Builds a list that names id 7 `n` times. The first is always written, so `n` has to be at
  // least 1.
  auto ids = [](size_t n) {
    std::string list = "[7";
    for (size_t i = 1; i < n; ++i) list += ", 7";
    return list + "]";
  };
  Chain longest(ids(MyEffectDataMgr::kMaxChainNodes).c_str());
  EXPECT_NE(longest.head, nullptr);
  ResetReports();
  EXPECT_EQ(Chain(ids(MyEffectDataMgr::kMaxChainNodes + 1).c_str()).head, nullptr);
  EXPECT_EQ(Chain(ids(100000).c_str()).head, nullptr);
  // One warning for each refused list, even the one with 100000 ids, so a long list does not flood
  // the log.
  EXPECT_EQ(Warns(RESULT_DATA_TABLE), 2u);
  EXPECT_TRUE(Reported("MyEffectDataMgr::CloneData holds a chain of more than 256 effects"));
}
