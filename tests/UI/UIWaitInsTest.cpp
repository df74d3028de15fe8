// The instructions: topic buttons open their pages, and previous and next turn pages 1 to 7.
#include <gtest/gtest.h>

#include <set>

#include "UI/LobbySetFixture.h"
#include "UI/UIWaitIns.h"
#include "UI/UIWaitSet.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace {
// Drives the instructions by their named buttons: a topic opens the panel, Turn moves its page,
// and GetPage and Picture read back the number and the image. Tests call OpenInstructions first,
// because screen is null until then.
class UIWaitInsTest : public LobbySetTest {
 protected:
  void OpenInstructions() {
    OpenHub();
    screen = dynamic_cast<UIWaitIns*>(OpenFromHub("WaitSet_Ins", UIWaitIns::kUIIndex));
    ASSERT_NE(screen, nullptr);
  }
  engine::ImageView* Panel() const { return Find<engine::ImageView>(screen, "WaitSetTeaching_Teaching"); }
  std::string Picture() const { return Find<engine::ImageView>(screen, "WaitSetTeaching_PVP1Image")->getRenderFile(); }
  void Turn(bool next) { TapNamed(screen, next ? "WaitSetTeaching_TeachingButton1" : "WaitSetTeaching_TeachingButton2"); }

  UIWaitIns* screen = nullptr;
};

TEST_F(UIWaitInsTest, EveryTopicOpensThePageOfItsTagAndEveryPageIsAPictureOfItsOwn) {
  OpenInstructions();
  EXPECT_FALSE(Panel()->isVisible());
  EXPECT_EQ(UIWaitIns::PageFrame(1), "Resources/UI/WaitSet/Teaching/teach-01-01.jpg");
  std::set<std::string> pictures;
  for (int k = 1; k <= UIWaitIns::kTopics; ++k) {
    // Button names count from 1. The expected page comes from the button's own tag, so the test
    // holds whichever topic leads to which page.
    auto* topic = Find<engine::Button>(screen, "WaitSetTeaching_ButtonP" + std::to_string(k));
    ASSERT_NE(topic, nullptr) << k;
    ASSERT_GE(topic->getTag(), 1) << k;
    ASSERT_LE(topic->getTag(), UIWaitIns::kLastPage) << k;
    Tap(topic);
    step();
    EXPECT_TRUE(Panel()->isVisible()) << k;
    EXPECT_EQ(screen->GetPage(), topic->getTag()) << k;
    EXPECT_EQ(Picture(), UIWaitIns::PageFrame(static_cast<unsigned char>(topic->getTag()))) << "a shipped frame";
    pictures.insert(Picture());
    // Closes the panel, so the next round proves that its topic opens it again.
    TapNamed(screen, "WaitSetTeaching_TeachingButton");
    EXPECT_FALSE(Panel()->isVisible());
  }
  // A set drops duplicates, so the sizes match only if every page was reached and no two pages
  // share a picture.
  EXPECT_EQ(pictures.size(), UIWaitIns::kLastPage) << "the topics reach every page";
  EXPECT_EQ(Warnings(), 0u);
}

TEST_F(UIWaitInsTest, PreviousAndNextTurnPagesOneToSevenAndStopThere) {
  OpenInstructions();
  screen->ShowInsContent(1);
  // Page 1 is the lower end, so Previous leaves it there and does not wrap to 7.
  Turn(false);
  EXPECT_EQ(screen->GetPage(), 1);
  for (int page = 2; page <= 7; ++page) {
    Turn(true);
    EXPECT_EQ(screen->GetPage(), page);
    EXPECT_EQ(Picture(), UIWaitIns::PageFrame(static_cast<unsigned char>(page)));
    EXPECT_EQ(Find<engine::Text>(screen, "WaitSetTeaching_PageNumber")->getString(),
              "Page " + std::to_string(page) + " of 7")
        << "the screen numbers its pages; the pictures, shared with the battle, do not";
  }
  // Next on page 7 stays on 7, and Previous still works from there.
  Turn(true);
  EXPECT_EQ(screen->GetPage(), 7);
  Turn(false);
  EXPECT_EQ(screen->GetPage(), 6);

  TapNamed(screen, "WaitSetTeaching_TeachingButton");
  TapNamed(screen, "WaitSetTeaching_Close");
  EXPECT_FALSE(screen->isVisible());
  TapNamed(hub, "WaitSet_Ins");
  EXPECT_EQ(screen->GetPage(), 6) << "the panel keeps its page";
}

TEST_F(UIWaitInsTest, ATopicTaggedPastTheLastPageShowsThatPageAndOnlyTurnsBack) {
  OpenInstructions();
  auto* topic = Find<engine::Button>(screen, "WaitSetTeaching_ButtonP8");
  // The page is taken from the tag without being cut to the range of Next. From 9, Next is refused
  // because 7 is already passed, while Previous goes one page down to 8 and does not jump to 7.
  topic->setTag(9);
  Tap(topic);
  step();
  EXPECT_EQ(screen->GetPage(), 9);
  Turn(true);
  EXPECT_EQ(screen->GetPage(), 9);
  Turn(false);
  EXPECT_EQ(screen->GetPage(), 8);
}
}  // namespace
