// Constants the game's source files share beyond the core set: audio path parts, orb drop and
// letterbox resources, and the built-in texts of the player and pet keeps. The table keys are in
// TableKeys.h, the server endpoints in ServerSettings.
#pragma once

#include <array>
#include <string>

#include "Base/CoreConstants.h"
#include "Base/TableKeys.h"

inline const std::string kSoundFolder = "Sound/";
inline const std::string kEffectSoundExtension = ".ogg";
inline const std::string kMusicExtension = ".mp3";

inline const std::string kOrbDropLayout = "UI/GameElement.csb";
inline const std::string kOrbIconNode = "GameElementIcon";
/// By element 1 to 4.
inline const std::array<std::string, 4> kElementIcons = {
    "Resources/UI/Game/UnderUI-Skill01.png", "Resources/UI/Game/UnderUI-Skill02.png",
    "Resources/UI/Game/UnderUI-Skill03.png", "Resources/UI/Game/UnderUI-Skill04.png"};
/// Two particle effects per element: elements 1 to 4, then their second effects.
inline const std::array<std::string, 8> kElementParticles = {
    "Particle/particle01.plist",  "Particle/particle02.plist",  "Particle/particle03.plist",
    "Particle/particle04.plist",  "Particle/particle01a.plist", "Particle/particle02a.plist",
    "Particle/particle03a.plist", "Particle/particle04a.plist"};
inline const std::string kPadSide = "PAD01.png";
inline const std::string kPadTopBottom = "PAD02.png";

/// The player keep's data for a player who has none saved.
inline constexpr const char* kDefaultPlayerKeep =
    R"({"ID":-1,"Name":"","Money":0,"Diamond":0,"FBID":"","SPet":"[1,30,20,[1277]]","HP":80,"Attack":120})";
/// The pet keep's data for a player who has none saved.
inline constexpr const char* kDefaultPetKeep =
    R"({"NUID":5,"Max":20,"Num":4,"Data":[{"B":[1,1,27,1,17,1,[1277]]},{"B":[2,2,27,1,17,1,[1317]]},)"
    R"({"B":[3,3,27,1,17,1,[1357]]},{"B":[4,4,27,1,17,1,[1397]]}],"Use":0,)"
    R"("Team":[1,2,3,4,1,2,3,4,1,2,3,4,1,2,3,4,1,2,3,4]})";
