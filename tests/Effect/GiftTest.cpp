// The talent gifts: the classes the gift table builds by type, and what each plays into the talent
// values at a level.
#include <gtest/gtest.h>

#include <limits>

#include "Base/MySingleton.h"
#include "Data/MyGiftDataMgr.h"
#include "Data/MyIntensifyDataMgr.h"
#include "Effect/Gift.h"
#include "Keep/MyTalentKeep.h"
#include "support/TableFixture.h"

namespace {
MyTalentKeep* Talents() { return MySingleton<MyTalentKeep>::GetInstance(); }
MyGiftDataMgr* Gifts() { return MySingleton<MyGiftDataMgr>::GetInstance(); }

// Runs the gifts on small tables of its own, so the ids, masks and amounts expected below can be
// read right here.
class GiftTest : public TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    // The masks decide which rows a mask gift reaches: 6 is 2 + 4, so it meets the rows with 2, 4
    // and 12 (8 + 4), but not the one with 1.
    WriteTable("Intensify.json", R"([{"IntensifyID": 63001, "Intensify_Mask": 2, "Intensify_PS": ""},
                                     {"IntensifyID": 63002, "Intensify_Mask": 4, "Intensify_PS": ""},
                                     {"IntensifyID": 63003, "Intensify_Mask": 1, "Intensify_PS": ""},
                                     {"IntensifyID": 63004, "Intensify_Mask": 12, "Intensify_PS": ""}])");
    // In the first six rows the id equals the type, which lets the type test use one loop variable
    // for both. Row 7 has an unsupported type and row 8 an amount near the 32-bit limit.
    WriteTable("Gift.json", R"([
      {"GiftID": 1, "Gift_Type": 1, "Gift_Data1": 63010, "Gift_Data2": 500},
      {"GiftID": 2, "Gift_Type": 2, "Gift_Data1": 6, "Gift_Data2": 10},
      {"GiftID": 3, "Gift_Type": 3, "Gift_Data1": 63011, "Gift_Data2": 200},
      {"GiftID": 4, "Gift_Type": 4, "Gift_Data1": 6, "Gift_Data2": 100},
      {"GiftID": 5, "Gift_Type": 5, "Gift_Data1": 63012},
      {"GiftID": 6, "Gift_Type": 6, "Gift_Data1": 630, "Gift_Data2": 100},
      {"GiftID": 7, "Gift_Type": 7, "Gift_Data1": 1, "Gift_Data2": 1},
      {"GiftID": 8, "Gift_Type": 1, "Gift_Data1": 63013, "Gift_Data2": 2147483647}])");
    // The tables have to be written before these calls read them.
    MySingleton<MyIntensifyDataMgr>::GetInstance()->InitData();
    Gifts()->InitData();
  }
};
}  // namespace

TEST_F(GiftTest, GiftTableBuildsOneClassPerType) {
  for (uint16_t id = 1; id <= 6; ++id) {
    ASSERT_TRUE(Gifts()->TryGetData(id)) << id;
    EXPECT_EQ(Gifts()->TryGetData(id)->GetType(), id);
    EXPECT_EQ(Gifts()->TryGetData(id)->GetID(), id);
  }
  // A row of an unsupported type is left out and reported, and does not stop row 8 from loading.
  EXPECT_EQ(Gifts()->TryGetData(7), nullptr);
  EXPECT_EQ(countLines("MyGiftDataMgr::InitData unspport type 7\n"), 1u);
}

TEST_F(GiftTest, GiftsPlayIntoTheTalentValues) {
  Talents()->_BaseSet(63011, 1000);
  Gifts()->GetData(1)->Play(3);
  // A gift adds its amount times the level, here 500 x 3.
  EXPECT_EQ(Talents()->GetIntensifyST(63010)->add, 1500);
  Gifts()->GetData(3)->Play(2);
  EXPECT_EQ(Talents()->GetIntensifyST(63011)->rate, 400);
  // The rate of 400 ten-thousandths adds 4 percent: 1000 x 1.04 = 1040.
  EXPECT_EQ(Talents()->GetIntensifyValue(63011), 1040);

  const int before3 = Talents()->GetIntensifyST(63003)->add;
  Gifts()->GetData(2)->Play(1);
  Gifts()->GetData(4)->Play(2);
  EXPECT_EQ(Talents()->GetIntensifyST(63001)->add, 10) << "mask 6 shares bit 2";
  EXPECT_EQ(Talents()->GetIntensifyST(63002)->add, 10) << "mask 6 shares bit 4";
  // Mask 12 shares bit 4 with the gift's 6, and the rate is 100 x 2.
  EXPECT_EQ(Talents()->GetIntensifyST(63004)->rate, 200);
  EXPECT_EQ(Talents()->GetIntensifyST(63003)->add, before3) << "mask 1 shares no bit";

  const uint8_t enhance = Talents()->GetSkillEnhance(630);
  Gifts()->GetData(6)->Play(3);
  // 300 - 256 = 44. Casting the difference back to 8 bits keeps the check right whatever value the
  // counter started from.
  EXPECT_EQ(static_cast<uint8_t>(Talents()->GetSkillEnhance(630) - enhance), 44) << "300 kept to 8 bits";

  Gifts()->GetData(8)->Play(255);
  EXPECT_EQ(Talents()->GetIntensifyST(63013)->add, std::numeric_limits<int32_t>::max()) << "saturated, not wrapped";
}

TEST_F(GiftTest, GiftSetFlagSetsItsTagWhateverTheLevel) {
  EXPECT_FALSE(Talents()->GetTag(63012));
  // Level 0 would make a multiplied amount vanish, but the tag is set all the same.
  Gifts()->GetData(5)->Play(0);
  EXPECT_TRUE(Talents()->GetTag(63012));
  // Clears the earlier reports, so the one warning counted comes from setting the tag a second
  // time.
  ResetReports();
  Gifts()->GetData(5)->Play(9);
  EXPECT_EQ(Warns(RESULT_ALREADY), 1u);
  EXPECT_TRUE(Talents()->GetTag(63012));
}
