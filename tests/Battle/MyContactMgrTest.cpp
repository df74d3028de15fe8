// Contacts between battle objects: offered to both sides, kept only when both accept, and heard
// only while the battle runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Battle/BattleFixture.h"
#include "Mgr/MyContactMgr.h"

namespace {
/// A unit that answers contacts as told and records them.
class HitUnit : public PlainUnit {
 public:
  static HitUnit* Create(bool accept) {
    HitUnit* unit = CreateReusable<HitUnit>("HitUnit::Create fail");
    unit->accept = accept;
    return unit;
  }
  bool OnHit(Affectable* other) override {
    hits.push_back(other);
    return accept;
  }
  void OnHitFinish(Affectable* other) override { finishes.push_back(other); }
  bool accept = true;
  std::vector<Affectable*> hits, finishes;

 private:
  friend class ReusableNode;
  HitUnit() = default;
};

class MyContactMgrTest : public BattleTest {
 protected:
  static MyContactMgr* contacts() { return MySingleton<MyContactMgr>::GetInstance(); }
};
}  // namespace

TEST_F(MyContactMgrTest, BothSidesAreAskedAndTheContactIsKeptOnlyWhenBothAccept) {
  struct Case {
    bool a, b, kept;
  };
  for (const Case& c : {Case{true, true, true}, Case{false, true, false}, Case{true, false, false}}) {
    engine::RefPtr<HitUnit> a(HitUnit::Create(c.a)), b(HitUnit::Create(c.b));
    a->release();
    b->release();
    EXPECT_EQ(contacts()->OnContactBegin(a.get(), b.get()), c.kept) << c.a << c.b;
    EXPECT_EQ(a->hits, std::vector<Affectable*>{b.get()});
    EXPECT_EQ(b->hits, std::vector<Affectable*>{a.get()}) << "asked whatever the first answered";
    contacts()->OnContactSeperate(a.get(), b.get());
    EXPECT_EQ(a->finishes, std::vector<Affectable*>{b.get()});
    EXPECT_EQ(b->finishes, std::vector<Affectable*>{a.get()});
  }
}

TEST_F(MyContactMgrTest, TheListenerIsOnOnlyInTheRunningState) {
  EXPECT_FALSE(contacts()->IsListening());
  state(GameState_Prepare);
  EXPECT_FALSE(contacts()->IsListening());
  state(GameState_Start);
  EXPECT_TRUE(contacts()->IsListening());
  for (GameStateType s : {GameState_Pause, GameState_Resume, GameState_Over}) {
    state(s);
    EXPECT_EQ(contacts()->IsListening(), s == GameState_Resume) << s;
  }
}
