// Constants every game source file shares: event names, node and resource names, save file names,
// the effect and gift table keys, the Java bridge class and the listener priority.
#pragma once

#include <string>

#include "BuildSettings.h"
#include "engine/base/Types.h"

inline const std::string kEmptyText;
inline constexpr engine::Vec2 kZeroVector(0.0f, 0.0f);
inline constexpr engine::Size kZeroSize(0.0f, 0.0f);

inline const std::string kHotUpdateManifest = "projectAndroid.manifest";
inline const std::string kStorePageUrl = BuildSettings::kStoreUrl;
inline const std::string kHotUpdateStorage = "Res";

inline const std::string kEventSceneChange = "eSceneChange";
inline const std::string kEventGameStateChange = "eGameStateChange";
inline const std::string kEventControlUpdate = "eControlUpdate";
inline const std::string kEventLoadUpdate = "eLoadUpdate";
inline const std::string kEventSetChange = "eSetChange";
inline const std::string kEventBattleInfoChange = "eBattleInfoChange";
inline const std::string kEventSkillUp = "eSkillUp";
inline const std::string kEventMoneyUpdate = "eMoneyUpdate";
inline const std::string kEventDiamondUpdate = "eDiamondUpdate";

inline const std::string kMonsterHPBarLayout = "UI/GameMonsterHPLv.csb";
inline const std::string kMonsterHPBarNode = "GameMonsterHPLv_HP";
inline const std::string kMonsterLvNode = "GameMonsterHPLv_Lv";

/// Density, restitution and friction of the static bodies (player, attack ranges, dead line, edges).
struct BodyMaterial {
  float density;
  float restitution;
  float friction;
};
inline constexpr BodyMaterial kStaticBodyMaterial{10000.0f, 0.0f, 0.0f};

inline const std::string kAnimStart = "Start";
inline const std::string kAnimWalk = "Walk";
inline const std::string kAnimStand = "Stand";
inline const std::string kAnimBossStand = "B_Stand";
inline const std::string kAnimAttack = "Atk";
inline const std::string kAnimBossAttack = "B_Atk";
inline const std::string kAnimHit = "Hit";
inline const std::string kAnimDie = "Die";
inline const std::string kAnimBossDie = "B_Die";
inline const std::string kAnimCheer = "Cheer";
inline const std::string kAnimLeftDown = "LeftDown";
inline const std::string kAnimRightDown = "RightDown";
inline const std::string kAnimFlee = "Flee";

/// The fixed priority of the game's event listeners.
inline constexpr int kListenerPriority = 10;

inline constexpr const char* kSeparatorListBegin = "[";
inline constexpr const char* kSeparatorListEnd = "]";
inline constexpr const char* kSeparatorComma = ",";

/// The JNI class path of the app's Java bridge class.
inline const std::string kJavaBridgeClass = std::string(BuildSettings::kJavaPackage) + "/JniItf";

inline constexpr const char* kSaveSet = "a.bin";
inline constexpr const char* kSavePlayer = "b.bin";
inline constexpr const char* kSaveTalent = "c.bin";
inline constexpr const char* kSaveSkill = "d.bin";
inline constexpr const char* kSavePet = "e.bin";
inline constexpr const char* kSaveProp = "f.bin";
inline constexpr const char* kSaveBuff = "g.bin";
inline constexpr const char* kSaveMission = "h.bin";
inline constexpr const char* kSavePresent = "i.bin";
inline constexpr const char* kSaveAchieve = "j.bin";
inline constexpr const char* kSaveTask = "k.bin";

inline constexpr const char* kSupportMail = BuildSettings::kSupportMail;
/// Handed by the shop to the billing bridge's initialisation.
inline constexpr const char* kBillingInitText = "??";

namespace TableKey {
inline constexpr const char* GiftID = "GiftID";
inline constexpr const char* Gift_Type = "Gift_Type";
inline constexpr const char* Gift_Data1 = "Gift_Data1";
inline constexpr const char* Gift_Data2 = "Gift_Data2";

inline constexpr const char* SkillSetID = "SkillSetID";
inline constexpr const char* SkillSet_Type = "SkillSet_Type";
inline constexpr const char* SkillSet_Data1 = "SkillSet_Data1";
inline constexpr const char* SkillSet_Data2 = "SkillSet_Data2";
inline constexpr const char* SkillSet_Data3 = "SkillSet_Data3";
inline constexpr const char* SkillSet_Data4 = "SkillSet_Data4";
inline constexpr const char* SkillSet_Data5 = "SkillSet_Data5";
}  // namespace TableKey

/// Keys of the billing bridge's item information.
inline constexpr const char* kStoreProductId = "productId";
inline constexpr const char* kStorePrice = "Price";
