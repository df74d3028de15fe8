// The tables of texts, sounds, pictures and rewards: the audio suffix rule, the promotion order,
// the task and achievement rows, and the login-reward awards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Base/MySingleton.h"
#include "Data/MyAchieveDataMgr.h"
#include "Data/MyAdDataMgr.h"
#include "Data/MyAudioDataMgr.h"
#include "Data/MyMissionDataMgr.h"
#include "Data/MyTaskDataMgr.h"
#include "support/TableFixture.h"

// Rows 1 and 2 share a path and differ in their flags: AUDIO_BG 1 gives .mp3 and 0 gives .ogg. Row
// 3 shows that -1 does not count as music, and that AUDIO_GAME 0 does not change the suffix.
TEST_F(TableTest, TextAudioSuffixFollowsTheMusicFlag) {
  WriteTable("Audio.json", R"([
    {"AUDIO_INDEX": 1, "AUDIO_BG": 1, "AUDIO_GAME": 0, "AUDIO_PATH": "Theme"},
    {"AUDIO_INDEX": 2, "AUDIO_BG": 0, "AUDIO_GAME": 1, "AUDIO_PATH": "Theme"},
    {"AUDIO_INDEX": 3, "AUDIO_BG": -1, "AUDIO_GAME": 0, "AUDIO_PATH": "Hit"},
    {"AUDIO_INDEX": 4, "AUDIO_BG": 7, "AUDIO_GAME": 0, "AUDIO_PATH": "../../etc/passwd"}])");
  MyAudioDataMgr* audio = MySingleton<MyAudioDataMgr>::GetInstance();
  audio->InitData();
  EXPECT_EQ(audio->GetData(1)->path, "Sound/Theme.mp3");
  EXPECT_EQ(audio->GetData(2)->path, "Sound/Theme.ogg");
  EXPECT_TRUE(audio->GetData(2)->game);
  EXPECT_EQ(audio->GetData(3)->path, "Sound/Hit.ogg");
  EXPECT_EQ(audio->GetData(4)->path, "") << "a path that leaves the resource roots is refused";
  // Rows are counted from 0 in the reports, so the entry with index 4 is row 3.
  EXPECT_TRUE(Reported("Data/Audio.json row 3 key AUDIO_PATH is not a relative resource name"));
}

// The file lists the ids as 2, 3, 1. The map is ordered by id, so walking it backwards gives 3, 2,
// 1 and the paths "cba", whatever the order in the file.
TEST_F(TableTest, TextPromotionsShowFromTheLargestIdDown) {
  WriteTable("AD.json", R"([{"ADID": 2, "ADPath": "b"}, {"ADID": 3, "ADPath": "c"}, {"ADID": 1, "ADPath": "a"}])");
  MyAdDataMgr* ads = MySingleton<MyAdDataMgr>::GetInstance();
  ads->InitData();
  std::string order;
  for (auto it = ads->GetMap().rbegin(); it != ads->GetMap().rend(); ++it) order += it->second->path;
  EXPECT_EQ(order, "cba");
  EXPECT_EQ(ads->GetPath(2), "b");
}

TEST_F(TableTest, TextTasksByRewardAndAchievementKeys) {
  WriteTable("Mission.json", R"([
    {"MissionID": 5, "Mission_Type": 1, "Mission_Data": 10, "Mission_ItemID": 1, "Mission_AwardNB": 100, "Mission_Directions": "a"},
    {"MissionID": 2, "Mission_Type": 7, "Mission_Data": 1, "Mission_ItemID": 2, "Mission_AwardNB": 5, "Mission_Directions": "b"},
    {"MissionID": 3, "Mission_Type": 2, "Mission_Data": 3, "Mission_ItemID": 1, "Mission_AwardNB": 50, "Mission_Directions": "c"}])");
  // An achievement's key is type * 100 + level, so type 20 level 2 becomes 2002. Level 100 would
  // give 2100, which is also type 21 level 0, so that row is refused.
  WriteTable("Achievement.json", R"([
    {"Achievement_Type": 20, "Achievement_Level": 2, "Achievement_Data": 50, "Achievement_AwardType": 2,
     "Achievement_AwardNB": 5, "Achievement_Directions": "d", "Achievement_Google": ""},
    {"Achievement_Type": 20, "Achievement_Level": 100, "Achievement_Data": 1, "Achievement_AwardType": 2,
     "Achievement_AwardNB": 5, "Achievement_Directions": "alias of 21-0", "Achievement_Google": ""}])");
  MyTaskDataMgr* tasks = MySingleton<MyTaskDataMgr>::GetInstance();
  tasks->InitData();
  // The list starts with a task in it to show that GetListByRewardType appends and does not clear.
  // The matches follow in order of id, 3 before 5, although the file lists 5 first.
  std::vector<const TaskData*> out = {tasks->GetData(2)};
  tasks->GetListByRewardType(out, 1);
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[1]->id, 3);
  EXPECT_EQ(out[2]->id, 5);
  // No task gives reward 18, so the list is left as it was.
  tasks->GetListByRewardType(out, 18);
  EXPECT_EQ(out.size(), 3u);
  MyAchieveDataMgr* achievements = MySingleton<MyAchieveDataMgr>::GetInstance();
  achievements->InitData();
  EXPECT_EQ(achievements->GetMap().size(), 1u);
  EXPECT_EQ(achievements->GetData(2002)->target, 50);
  EXPECT_TRUE(Reported("Data/Achievement.json row 1 key Achievement_Level is out of range (100), row skipped"));
}

// Each award is read by position as day, item and count. The second one has a fourth number, which
// is ignored, and the third lacks its count, so it is reported and left out while the event and
// its other awards stay.
TEST_F(TableTest, TextEventAwardsReadDayItemCount) {
  WriteTable("Event.json", R"([{"EventID": "spring", "EventStart": 2024030100, "EventEnd": 2024033123,
    "EventExp": "Day %d", "EventName": "Spring", "EventAwards": [[1, 18, 2], [3, 1, 500, 9], [4, 1]]}])");
  MyMissionDataMgr* events = MySingleton<MyMissionDataMgr>::GetInstance();
  events->InitData();
  const MissionData* spring = events->GetData("spring");
  EXPECT_EQ(spring->end, 2024033123u);
  ASSERT_EQ(spring->awards.size(), 2u);
  EXPECT_EQ(spring->awards[0].day, 1);
  EXPECT_EQ(spring->awards[0].item, 18);
  EXPECT_EQ(spring->awards[1].count, 500);
  EXPECT_TRUE(Reported("Data/Event.json row 0 key EventAwards award 2 is not [day, item, count]"));
}
