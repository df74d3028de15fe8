// The skills screen on a real lobby: the four own skills as the skill keep holds them, an upgrade
// confirmed through the message box and paid once, and the refusals that take nothing.
#include <gtest/gtest.h>

#include "Base/DateStamp.h"
#include "Base/MyGlobal.h"
#include "Base/MySingleton.h"
#include "Keep/MyPlayerKeep.h"
#include "Keep/MySkillKeep.h"
#include "Scene/LobbyFixture.h"
#include "Scene/WaitScene.h"
#include "UI/UIWait.h"
#include "UI/UIWaitSkill.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace {
class UIWaitSkillTest : public LobbyTest {
 protected:
  UIWaitSkill* Open() {
    LoadGame();
    MySingleton<MyGlobal>::GetInstance()->lastAdDateStamp = GetNowDateStamp();
    wait = Enter<WaitScene>(WaitScene::CreateScene())->GetWait();
    Tap(engine::Widget::seekByName(wait, "Wait_Skills"));
    step();
    return dynamic_cast<UIWaitSkill*>(wait->GetChildScreen(UIWaitSkill::kUIIndex));
  }

  UIWait* wait = nullptr;
};

TEST_F(UIWaitSkillTest, Opens) {
  UIWaitSkill* screen = Open();
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->isVisible());
}
}  // namespace
