// The one command numbering shared by every screen, sent through MyUIMgr::RunUI with two untyped
// argument pointers that are valid only during the call. 1 and 26 are neither handled nor sent.
#pragma once

#include <cstdint>

enum UIRunType : int32_t {
  /// Every screen that keeps the base handling, and 10, 20 and the message box: a = bool* shown.
  UIRun_Show = 0,
  /// UIGameMid (3): a = float* player HP percent.
  UIRun_SetWallState = 2,
  /// UIGameMid (3): the wall plays its hit.
  UIRun_WallHit = 3,
  /// UIGameMid (3): a = uint16_t* skill kind; the leader's skill animation.
  UIRun_UseSkill = 4,
  /// UIGameMid (3): the leader cheers.
  UIRun_LeaderCheer = 5,
  /// UIGame (4): a = the player line, the source of the player's skills.
  UIRun_SetPlayer = 6,
  /// UIGame (4): a = float* boss HP percent.
  UIRun_SetBossHP = 7,
  /// UIGame (4): a = float* player HP percent.
  UIRun_SetPlayerHP = 8,
  /// UIGame (4): a = int32_t* element, b = the ElementStockData to fill.
  UIRun_ReserveElementStock = 9,
  /// UIGame (4): a = uint16_t* slot index.
  UIRun_SetElementUI = 10,
  /// UIGame (4): the base skills' cool-downs become 0.
  UIRun_ResetSkillCD = 11,
  /// UIGameResult (6): a = float* player HP percent.
  UIRun_SetResultPercent = 12,
  /// UIGameResult (6): a = the opened treasure's PropNumberData.
  UIRun_OpenTreasure = 13,
  /// UIWait (7): a = bool* open.
  UIRun_ShowWaitShop = 14,
  /// UIWait (7): a = the MoveToolButtonData.
  UIRun_MoveToolButton = 15,
  /// UIWait (7): refreshes the lobby's team figures.
  UIRun_RefreshTeamMember = 16,
  /// UIWait (7): a = bool* shown.
  UIRun_ShowRole = 17,
  /// UIWait (7): a = bool* open.
  UIRun_ShowWaitAd = 18,
  /// UIWait (7): switches the achievement reminder on.
  UIRun_SetAchievementRemind = 19,
  /// UIWait (7): rebuilds the lobby's buff list.
  UIRun_RefreshBuffList = 20,
  /// UIWaitFriend (20): a = the PlayerCheckData of a server save.
  UIRun_ShowCloudData = 21,
  /// UIWaitBattleFriend (10) and UIWaitFriend (20): rebuilds the friend list.
  UIRun_RefreshFriendsList = 22,
  /// UIWaitFriend (20): stops the loading animation.
  UIRun_StopLoading = 23,
  /// UIWaitFriend (20): requests the friend list again.
  UIRun_RequestFriendList = 24,
  /// UIWaitBattleFriend (10): a = bool* the coming battle is the next stage.
  UIRun_SetNextStage = 25,
  /// UIWaitFriendPet (22): a = the SupportPet.
  UIRun_ShowSupportPet = 27,
  /// UIWaitFriendPet (22): a = the PlayerPet.
  UIRun_ShowPlayerPet = 28,
  /// UIWaitTeam (11): a = std::map<uint16_t, int32_t>* items gained from released pets.
  UIRun_ShowDeleteInfo = 29,
};
