// A friend's support pet parsed from peer input: the well-formed texts, the hostile and malformed
// ones (each a coded warning and no support pet), dropped talents and copies that own their talents.
#include <string>
#include <vector>

#include "Data/MyPetBaseDataMgr.h"
#include "Data/MyTalentDataMgr.h"
#include "Keep/StateFixture.h"

namespace {
using SupportPetTest = StateTest;

// A well-formed text of kind 1 with n equal talents, used on both sides of the limit: 255 are
// accepted, 256 refuse the whole text.
std::string manyTalents(int n) {
  std::string list;
  for (int i = 0; i < n; ++i) list += (i ? "," : "") + std::string("1277");
  return "[1,30,20,[" + list + "]]";
}

TEST_F(SupportPetTest, ParsesWellFormedTextsAndRefusesTheRest) {
  Start();
  // The numbers after the text are what the pet must report, not what was sent: an attack of 77
  // comes in and 76 is expected.
  struct Case {
    std::string text;
    bool valid;
    uint16_t kind;
    uint16_t attack;
    uint16_t hp;
    std::vector<uint16_t> talents;
    ResultType code;  // the warning raised, RESULT_PLAIN for none
  };
  // Faults fall into two groups. Numbers above the pet's limit are cut to it and unknown talents
  // are dropped, with a warning, and the pet stays valid. A wrong shape, type or sign, or a kind
  // of 70001, refuses the whole text. The unknown kind 999 lies between: valid, but with an empty
  // base and no attack or HP. The last text opens over a million arrays, which would exhaust the
  // stack of a parser that calls itself per level.
  const std::vector<Case> cases = {
      {"[1,30,20,[1277]]", true, 1, 30, 20, {1277}, RESULT_PLAIN},
      {"[2,30,20,[]]", true, 2, 30, 20, {}, RESULT_PLAIN},
      // Kind 1 reaches attack 76 (base 30 at level 20) and HP 69 (base 20): a friend's pet brings no more.
      {"[1,76,69,[1277]]", true, 1, 76, 69, {1277}, RESULT_PLAIN},
      {"[1,77,20,[1277]]", true, 1, 76, 20, {1277}, RESULT_BAD_RECORD},
      {"[1,30,70,[1277]]", true, 1, 30, 69, {1277}, RESULT_BAD_RECORD},
      {"[1,70000,20,[1277,1317]]", true, 1, 76, 20, {1277, 1317}, RESULT_BAD_RECORD},
      {"[1,4294967295,4294967295,[]]", true, 1, 76, 69, {}, RESULT_BAD_RECORD},
      {"[999,5,6,[1317]]", true, 0, 0, 0, {1317}, RESULT_NOT_FOUND},
      {"[1,30,20,[1,1277,5000,70000,1317]]", true, 1, 30, 20, {1277, 1317}, RESULT_BAD_RECORD},
      {manyTalents(255), true, 1, 30, 20, std::vector<uint16_t>(255, 1277), RESULT_PLAIN},
      {manyTalents(256), false, 0, 0, 0, {}, RESULT_BAD_RECORD},
      {"[1,30,20]", false, 0, 0, 0, {}, RESULT_BAD_RECORD},
      {"[1,30,20,[1277],5]", false, 0, 0, 0, {}, RESULT_BAD_RECORD},
      {"{\"kind\":1}", false, 0, 0, 0, {}, RESULT_BAD_RECORD},
      {"[1,30,20,[1277]", false, 0, 0, 0, {}, RESULT_BAD_RECORD},
      {"", false, 0, 0, 0, {}, RESULT_BAD_RECORD},
      {"[\"1\",30,20,[1277]]", false, 0, 0, 0, {}, RESULT_BAD_RECORD},
      {"[1,-30,20,[1277]]", false, 0, 0, 0, {}, RESULT_BAD_RECORD},
      {"[1,30,2.5,[1277]]", false, 0, 0, 0, {}, RESULT_BAD_RECORD},
      {"[1,30,20,1277]", false, 0, 0, 0, {}, RESULT_BAD_RECORD},
      {"[1,30,20,[\"1277\"]]", false, 0, 0, 0, {}, RESULT_BAD_RECORD},
      {"[70001,30,20,[1277]]", false, 0, 0, 0, {}, RESULT_BAD_RECORD},
      {"[1,30,20,[1277," + std::string(1 << 20, '['), false, 0, 0, 0, {}, RESULT_BAD_RECORD},
  };
  for (const Case& c : cases) {
    // Without the reset, a warning from an earlier case would satisfy or spoil the checks of this
    // one.
    MySingleton<MyDebug>::GetInstance()->ResetReportCounts();
    const SupportPet pet(c.text.c_str());
    EXPECT_EQ(pet.IsValid(), c.valid) << c.text;
    // A refused pet still has a base to read, with id 0, so this needs no null check.
    EXPECT_EQ(pet.GetBase()->id, c.kind) << c.text;
    EXPECT_EQ(pet.GetAttack(), c.attack) << c.text;
    EXPECT_EQ(pet.GetHp(), c.hp) << c.text;
    std::vector<uint16_t> talentIds;
    for (uint8_t i = 0; i < pet.GetTalentNumber(); ++i) talentIds.push_back(pet.GetTalentID(i));
    EXPECT_EQ(talentIds, c.talents) << c.text;
    // The index one past the last talent must be answered too, with id 0 and the empty talent. For
    // the text with 255 talents that index is 255, the highest a uint8_t holds.
    EXPECT_EQ(pet.GetTalentID(pet.GetTalentNumber()), 0) << c.text;
    EXPECT_EQ(pet.GetTalent(pet.GetTalentNumber()), MySingleton<MyTalentDataMgr>::GetInstance()->Empty()) << c.text;
    EXPECT_TRUE(c.code == RESULT_PLAIN || Warnings(c.code) > 0) << c.text;
    // The line above looks for the expected code; this one also fails when a well-formed text
    // raises either warning.
    EXPECT_EQ(Warnings(RESULT_BAD_RECORD) + Warnings(RESULT_NOT_FOUND) > 0, c.code != RESULT_PLAIN) << c.text;
  }
  Exit();
}

TEST_F(SupportPetTest, CopiesOwnTheirTalents) {
  Start();
  SupportPet kept;
  EXPECT_EQ(kept.GetBase(), MySingleton<MyPetBaseDataMgr>::GetInstance()->Empty());
  {
    // The talents pass from first to second to kept. Then second is overwritten with a pet that
    // has none, and both sources leave scope. If copies shared one list, kept would lose its three
    // talents or read freed memory below.
    const SupportPet first("[3,30,20,[1357,1025,1001]]");
    SupportPet second(first);
    kept = second;
    second = SupportPet("[4,1,1,[]]");
    EXPECT_EQ(first.GetTalentNumber(), 3);
    EXPECT_EQ(second.GetTalentNumber(), 0);
  }
  ASSERT_EQ(kept.GetTalentNumber(), 3);
  EXPECT_EQ(kept.GetTalentID(2), 1001);
  EXPECT_EQ(kept.GetTalent(1)->TalentID, 1025);
  Exit();
}
}  // namespace
