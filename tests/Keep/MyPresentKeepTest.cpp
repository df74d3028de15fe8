// The gift box: unique ids that never repeat, taking presents in any order, money and diamonds,
// and presents the wallet or the bag refuses staying in the box.
#include <vector>

#include "Keep/StateFixture.h"

namespace {
using MyPresentKeepTest = StateTest;

// Lists the ids by position in the box, so a comparison with it checks order and number together.
// The index stays below GetSize, since a position past the end gives null.
std::vector<int32_t> uids() {
  std::vector<int32_t> out;
  const MyPresentKeep* box = MySingleton<MyPresentKeep>::GetInstance();
  for (uint16_t n = 0; n < box->GetSize(); ++n) out.push_back((*box)[n]->GetUID());
  return out;
}

TEST_F(MyPresentKeepTest, UniqueIdsRiseAndPresentsAreTakenInAnyOrder) {
  Start();
  EXPECT_EQ(Text(presents()), R"({"NUID":1,"Present":[]})");
  // Receiving from an empty box must not use up an id: the first present added next still gets 1.
  presents()->ReceiveAll();
  for (int item : {3, 4, 5, 6}) ASSERT_TRUE(presents()->Add("E01", item, 10, item));
  EXPECT_EQ(uids(), (std::vector<int32_t>{1, 2, 3, 4}));
  EXPECT_EQ(presents()->GetNextUID(), 5u);
  // Receive takes an id, not a position. Id 3 is the present with item 5, and once it is gone id 4
  // moves up from position 3 to 2.
  ASSERT_TRUE(presents()->Receive(3));
  EXPECT_EQ(presents()->GetSize(), 3);
  EXPECT_EQ((*presents())[2]->GetUID(), 4);
  EXPECT_EQ((*presents())[2]->GetItem(), 6);
  EXPECT_EQ((*presents())[3], nullptr);
  EXPECT_EQ(bag()->GetNumber(PropType(5)), 10);
  EXPECT_FALSE(presents()->Receive(3));
  // This value differs from the held id 1 in its top bit alone, so it would find that present if
  // the bit were dropped in the comparison.
  EXPECT_FALSE(presents()->Receive(0x80000001u));
  presents()->ReceiveAll();
  EXPECT_EQ(presents()->GetSize(), 0);
  EXPECT_EQ(bag()->GetNumber(PropType(3)) + bag()->GetNumber(PropType(4)) + bag()->GetNumber(PropType(6)), 30);
  ASSERT_TRUE(presents()->Add("E02", 1, 500, 1));
  ASSERT_TRUE(presents()->Add("E02", 2, 7, 2));
  // Numbering goes on at 5 although the box was emptied, so an old id cannot name a new present.
  // The saved NUID of 7 carries this on.
  EXPECT_EQ(uids(), (std::vector<int32_t>{5, 6}));
  step(60);
  EXPECT_EQ(Saved("i.bin"), R"({"NUID":7,"Present":[{"ID":"E02","U":5,"T":1,"V":500,"P":1},)"
                            R"({"ID":"E02","U":6,"T":2,"V":7,"P":2}]})");
  presents()->ReceiveAll();
  EXPECT_EQ(player()->GetMoney(), 500);
  EXPECT_EQ(player()->GetDiamond(), 7);
  Exit();
}

TEST_F(MyPresentKeepTest, RefusedPresentsStayInTheBox) {
  Start();
  ASSERT_TRUE(presents()->Add("E01", 1, 500, 1));
  ASSERT_TRUE(presents()->Add("E01", 3, 5, 2));
  ASSERT_TRUE(bag()->AddNumber(PropType(4), 1));
  // Changing the documents directly makes wallet and bag refuse, so neither the money nor the item
  // can be delivered and both presents must remain.
  player()->GetDocumentForTest()["Money"].SetInt(9);
  bag()->GetDocumentForTest()["Data"][0][1].SetInt(9);
  presents()->ReceiveAll();
  EXPECT_EQ(uids(), (std::vector<int32_t>{1, 2}));
  // With the former values back in place the keeps accept changes again, and the presents that
  // stayed are delivered by the same call.
  player()->GetDocumentForTest()["Money"].SetInt(0);
  bag()->GetDocumentForTest()["Data"][0][1].SetInt(1);
  presents()->ReceiveAll();
  EXPECT_EQ(presents()->GetSize(), 0);
  EXPECT_EQ(player()->GetMoney(), 500);

  ASSERT_TRUE(presents()->Add("E01", 3, 5, 3));
  // Here the box's own document is altered. It then refuses to add and to hand out, and the bag
  // keeps the 5 pieces from the earlier present.
  presents()->GetDocumentForTest()["Present"][0]["V"].SetInt(5000);
  EXPECT_FALSE(presents()->Add("E01", 3, 5, 4));
  EXPECT_FALSE(presents()->Receive(3));
  EXPECT_EQ(bag()->GetNumber(PropType(3)), 5);
  Exit();
}
}  // namespace
