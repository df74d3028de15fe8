// A start, changes to every keep, an orderly exit and a second start: all eleven save files hold
// what the keeps held, and the second start gives back exactly the same state.
#include <string>
#include <vector>

#include "Data/MyPetEggDataMgr.h"
#include "Keep/StateFixture.h"

namespace {
// Holds the document text of the keeps together with values read through their methods. A second
// start that restored the files but worked out a pet's role, the team's numbers or the player's HP
// differently would still show as a difference.
struct Snapshot {
  std::vector<std::string> texts;
  std::vector<std::string> pets;
  int blood, attack, hp, playerAttack;
  std::vector<int> tasks;
  size_t achievements;

  // The defaulted comparison takes in new members by itself, but snapshot() must fill them: the
  // plain ints have no initial value.
  bool operator==(const Snapshot&) const = default;
};

// The position in this list ties a save file to its text in Snapshot::texts, so both loops of the
// test rely on the order staying fixed. The list is built on the first call and its pointers are
// used again after the exit and the second start.
const std::vector<std::pair<const char*, KeepBase*>>& keeps() {
  static const std::vector<std::pair<const char*, KeepBase*>> all = {
      {"a.bin", MySingleton<MySetKeep>::GetInstance()},     {"b.bin", MySingleton<MyPlayerKeep>::GetInstance()},
      {"d.bin", MySingleton<MySkillKeep>::GetInstance()},   {"c.bin", MySingleton<MyTalentKeep>::GetInstance()},
      {"e.bin", MySingleton<MyPetKeep>::GetInstance()},     {"f.bin", MySingleton<MyPropKeep>::GetInstance()},
      {"g.bin", MySingleton<MyBuffKeep>::GetInstance()},    {"h.bin", MySingleton<MyMissionKeep>::GetInstance()},
      {"i.bin", MySingleton<MyPresentKeep>::GetInstance()}, {"j.bin", MySingleton<MyAchieveKeep>::GetInstance()},
      {"k.bin", MySingleton<MyTaskKeep>::GetInstance()},
  };
  return all;
}

class StateRoundTripTest : public StateTest {
 protected:
  static Snapshot snapshot();
};

Snapshot StateRoundTripTest::snapshot() {
  Snapshot s;
  for (const auto& [file, keep] : keeps()) s.texts.push_back(Text(keep));
  const MyPetKeep* pets = MySingleton<MyPetKeep>::GetInstance();
  for (const auto& [uid, pet] : pets->GetMap())
    s.pets.push_back(pet->GetSupportText() + "/" + std::to_string(pet->GetRoleType()) + "/" +
                     std::to_string(pet->GetUsingNumber()));
  s.blood = pets->GetBlood();
  s.attack = pets->GetAttack();
  s.hp = MySingleton<MyPlayerKeep>::GetInstance()->GetHP();
  s.playerAttack = MySingleton<MyPlayerKeep>::GetInstance()->GetAttack();
  const MyTaskKeep* tasks = MySingleton<MyTaskKeep>::GetInstance();
  for (uint16_t n = 0; n < tasks->GetSize(); ++n) s.tasks.push_back((*tasks)[n]->GetState());
  s.achievements = MySingleton<MyAchieveKeep>::GetInstance()->GetSize();
  return s;
}

TEST_F(StateRoundTripTest, AStartChangesAnExitAndASecondStartKeepEverything) {
  Start();
  ASSERT_TRUE(setKeep()->SetMusicVolume(0.5));
  ASSERT_TRUE(setKeep()->SetHotSkill(1, 3));
  // The money has to come before the purchases below, since the skill level and the talent re-roll
  // are paid from the wallet.
  Fund(50000, 200);
  ASSERT_TRUE(player()->_SetName("Ann"));
  ASSERT_TRUE(skills()->UpgradeSkill(1));
  // The attack materials are for the pet's level-up further down, and the double-money item is
  // used up in part on the next line, leaving one in the bag.
  ASSERT_TRUE(bag()->AddNumber(std::vector<PropNumberData>{{PROP_ATTACK_MATERIAL_S, 20}, {PROP_MONEY_DOUBLE_5, 2}, {15, 3}}));
  ASSERT_TRUE(bag()->Use(PROP_MONEY_DOUBLE_5));

  // The three pets take different paths: the first joins a team and gains a level, the second has
  // a talent re-rolled, and the third is deleted, so the save must also keep a removal. They are
  // remembered by uid and looked up again for each change.
  std::vector<uint32_t> hatched;
  for (int i = 0; i < 3; ++i) {
    PlayerPet* pet = nullptr;
    ASSERT_TRUE(pets()->Add(MySingleton<MyPetEggDataMgr>::GetInstance()->GetData(1), pet));
    hatched.push_back(pet->GetUID());
  }
  ASSERT_TRUE(pets()->SetTeamMember(2, 0, hatched[0]));
  ASSERT_TRUE(pets()->UseTeam(2));
  ASSERT_TRUE(pets()->GetPet(hatched[0])->UpgradeAttack());
  unsigned short talent = pets()->GetPet(hatched[1])->GetTalentID(0);
  ASSERT_TRUE(pets()->GetPet(hatched[1])->WashTalent(talent, PROP_MONEY));
  ASSERT_TRUE(pets()->Delete(hatched[2]));
  ASSERT_TRUE(pets()->AddMax(20));

  missions()->MissionCheck();
  ASSERT_GE(presents()->GetSize(), 2);
  ASSERT_TRUE(presents()->Receive(static_cast<uint32_t>((*presents())[0]->GetUID())));

  ASSERT_TRUE(achieve()->AddValue(1, 120));
  ASSERT_TRUE(achieve()->GetReward(1));
  ASSERT_TRUE(achieve()->SetStageRecord(8, 3));
  ASSERT_TRUE(achieve()->SetScored());
  // A reward is paid only for a done task, so these values must be large enough to finish
  // whichever task the seeded draw put first in the index.
  ASSERT_TRUE(tasks()->AddValue({{1, 200}, {7, 10}}));
  ASSERT_TRUE(tasks()->GetReward(static_cast<uint16_t>((*tasks())[0]->id->GetUint())));
  ASSERT_TRUE(talents()->LearnTalent(1));

  // Taken as the last thing before the exit: a change made after it would reach the files but not
  // the snapshot.
  const Snapshot before = snapshot();
  Exit();
  for (size_t i = 0; i < keeps().size(); ++i)
    EXPECT_EQ(Saved(keeps()[i].first), before.texts[i]) << keeps()[i].first;
  Start();
  EXPECT_EQ(snapshot(), before);
  // Gives a save set off by the second start time to be written, so that a start which alters a
  // document shows up in the files compared below.
  step(120);
  for (size_t i = 0; i < keeps().size(); ++i)
    EXPECT_EQ(Saved(keeps()[i].first), before.texts[i]) << "the second start changes nothing: " << keeps()[i].first;
  Exit();
}
}  // namespace
