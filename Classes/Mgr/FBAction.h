// The Facebook flow waiting to run once the player is signed in and has granted what it needs.
#pragma once

#include <cstdint>

enum FBAction : int32_t {
  eFBAction_None = 0,
  eFBAction_Link = 1,
  eFBAction_Share = 2,
  eFBAction_InviteFriendsWithID = 3,
  eFBAction_InviteFriendsWithDialog = 4,
  eFBAction_GetFriends = 5,
  eFBAction_GetInvitableFriends = 6,
};
