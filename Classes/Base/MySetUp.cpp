/*
 * Gives the player keep the id 0 for a new player.
 */
#include "Base/MySetUp.h"

#include "Base/MySingleton.h"
#include "Keep/MyPlayerKeep.h"

void MySetUp::InitNewPlayerData() { MySingleton<MyPlayerKeep>::GetInstance()->_SetID(0); }
