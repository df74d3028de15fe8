// The key names of the game data tables, by table, as each row constructor reads them; each constant
// is named after its key.
#pragma once

namespace TableKey {

// Data/Preload.json, row PreloadData
inline constexpr const char* Type = "Type";
// The keys of this table carry no table prefix. The namespace is flat, so the plain names Type,
// Load and Format are taken for every table and cannot be declared a second time with another
// text.
inline constexpr const char* Param1 = "Param1";
// Numbered keys are separate constants and not an array, so a reader has to name each one, and a
// further number would need its own line.
inline constexpr const char* Param2 = "Param2";
// The compiler does not compare these texts with the data files: a misspelt key still builds and
// only shows when a row is read.
inline constexpr const char* Load = "Load";
inline constexpr const char* Unload = "Unload";
inline constexpr const char* Format = "Format";

// Data/Message.json, row MsgData
inline constexpr const char* MsgID = "MsgID";
// Written without an underscore, unlike Monster_Name below. The spelling has to follow the data
// file, so it cannot be evened out here alone.
inline constexpr const char* MsgContent = "MsgContent";

// Data/AD.json, row AdData
inline constexpr const char* ADID = "ADID";
// The key has AD in capitals although the row type is AdData; names in JSON are case sensitive.
inline constexpr const char* ADPath = "ADPath";

// Data/Notify.json, row NotifyData
inline constexpr const char* NotifyType = "NotifyType";
// Differs from NotifyType only by the word in the middle, so a mix-up of the two would compile.
inline constexpr const char* NotifyShowType = "NotifyShowType";
inline constexpr const char* NotifyTitle = "NotifyTitle";
inline constexpr const char* NotifyDescription = "NotifyDescription";

// Data/Audio.json, row AudioData
inline constexpr const char* AUDIO_INDEX = "AUDIO_INDEX";
// This group is in capitals throughout. The namespace does not protect such names from a macro
// spelt the same way, which would replace them before compilation.
inline constexpr const char* AUDIO_BG = "AUDIO_BG";
inline constexpr const char* AUDIO_PATH = "AUDIO_PATH";
inline constexpr const char* AUDIO_GAME = "AUDIO_GAME";

// Data/Monster.json, row MonsterData
inline constexpr const char* MonsterID = "MonsterID";
// From here on the group puts an underscore after the prefix, which MonsterID lacks.
inline constexpr const char* Monster_Name = "Monster_Name";
inline constexpr const char* Monster_RolePath = "Monster_RolePath";
// Monster_RolePath and this key are two separate paths in the same row.
inline constexpr const char* Monster_RoleIconPath = "Monster_RoleIconPath";
inline constexpr const char* Monster_Hp = "Monster_Hp";
inline constexpr const char* Monster_Atk = "Monster_Atk";
inline constexpr const char* Monster_AtkRange = "Monster_AtkRange";
inline constexpr const char* Monster_ResID = "Monster_ResID";
inline constexpr const char* Monster_Speed = "Monster_Speed";
inline constexpr const char* Monster_AtkSpeed = "Monster_AtkSpeed";
// The five resist keys differ only in their last word. They are looked up by name, so their order
// here has no effect, and another one would need a constant here as well as a read in the row
// constructor.
inline constexpr const char* Monster_ResistFire = "Monster_ResistFire";
inline constexpr const char* Monster_ResistWater = "Monster_ResistWater";
inline constexpr const char* Monster_ResistWind = "Monster_ResistWind";
inline constexpr const char* Monster_ResistDark = "Monster_ResistDark";
inline constexpr const char* Monster_ResistNormal = "Monster_ResistNormal";
inline constexpr const char* Monster_HpUp = "Monster_HpUp";
inline constexpr const char* Monster_Money = "Monster_Money";
inline constexpr const char* Monster_Cost = "Monster_Cost";
inline constexpr const char* Monster_Size = "Monster_Size";
inline constexpr const char* Monster_X = "Monster_X";
inline constexpr const char* Monster_Y = "Monster_Y";
// HP is in capitals here, while Monster_Hp and Monster_HpUp write Hp.
inline constexpr const char* Monster_HPY = "Monster_HPY";
inline constexpr const char* Monster_EDrop = "Monster_EDrop";
inline constexpr const char* Monster_ENB = "Monster_ENB";
inline constexpr const char* Monster_Map = "Monster_Map";
// This key and the next repeat Monster_Speed and Monster_AtkSpeed with Exp added. Dropping the
// ending would still name a valid key, but the wrong one.
inline constexpr const char* Monster_SpeedExp = "Monster_SpeedExp";
inline constexpr const char* Monster_AtkSpeedExp = "Monster_AtkSpeedExp";

// Data/Level.json, row StageData
inline constexpr const char* LevelID = "LevelID";
// The row type is StageData, yet its keys start with Level, after the file name.
inline constexpr const char* Level_LargeNB = "Level_LargeNB";
inline constexpr const char* Level_SmallNB = "Level_SmallNB";
inline constexpr const char* Level_MonsterLv = "Level_MonsterLv";
inline constexpr const char* Level_TotalTime = "Level_TotalTime";
inline constexpr const char* Level_RoundTime = "Level_RoundTime";
inline constexpr const char* Level_Cost = "Level_Cost";
inline constexpr const char* Level_CostUp = "Level_CostUp";
inline constexpr const char* Level_Money = "Level_Money";
inline constexpr const char* Level_Bonus = "Level_Bonus";
// Nine keys follow in three sets, told apart by the final digit. Set 2, for example, is
// Level_Monster2, Level_SpecialCost2 and Level_SpecialMonster2, so a new set means three new
// constants.
inline constexpr const char* Level_Monster1 = "Level_Monster1";
inline constexpr const char* Level_SpecialCost1 = "Level_SpecialCost1";
inline constexpr const char* Level_SpecialMonster1 = "Level_SpecialMonster1";
inline constexpr const char* Level_Monster2 = "Level_Monster2";
inline constexpr const char* Level_SpecialCost2 = "Level_SpecialCost2";
inline constexpr const char* Level_SpecialMonster2 = "Level_SpecialMonster2";
inline constexpr const char* Level_Monster3 = "Level_Monster3";
inline constexpr const char* Level_SpecialCost3 = "Level_SpecialCost3";
inline constexpr const char* Level_SpecialMonster3 = "Level_SpecialMonster3";
inline constexpr const char* Level_MapPath = "Level_MapPath";

// Data/EffectAnim.json, row AnimData
inline constexpr const char* EffectAnimID = "EffectAnimID";
// Path keys appear in several tables, and the prefix is what keeps their constants apart in the
// shared namespace.
inline constexpr const char* EffectAnim_Path = "EffectAnim_Path";

// Data/ItemData.json, row PropData
inline constexpr const char* ItemDataID = "ItemDataID";
// Here the prefix is ItemData, the whole file name, while the row type is PropData.
inline constexpr const char* ItemData_Name = "ItemData_Name";
inline constexpr const char* ItemData_BoxPath = "ItemData_BoxPath";
inline constexpr const char* ItemData_Path = "ItemData_Path";
inline constexpr const char* ItemData_SP = "ItemData_SP";
inline constexpr const char* ItemData_MaxNumber = "ItemData_MaxNumber";
inline constexpr const char* ItemData_Use = "ItemData_Use";

// Data/Event.json, row MissionData
inline constexpr const char* EventID = "EventID";
// These keys fill MissionData, whereas the Mission_ keys further down fill TaskData, so the row
// type's name does not lead to the matching prefix.
inline constexpr const char* EventStart = "EventStart";
inline constexpr const char* EventEnd = "EventEnd";
inline constexpr const char* EventExp = "EventExp";
inline constexpr const char* EventAwards = "EventAwards";
inline constexpr const char* EventName = "EventName";

// Data/Achievement.json, row AchieveData
inline constexpr const char* Achievement_Type = "Achievement_Type";
// This group has no ID key, unlike the Event and Mission tables on either side of it.
inline constexpr const char* Achievement_Level = "Achievement_Level";
inline constexpr const char* Achievement_Directions = "Achievement_Directions";
inline constexpr const char* Achievement_Data = "Achievement_Data";
inline constexpr const char* Achievement_AwardType = "Achievement_AwardType";
inline constexpr const char* Achievement_AwardNB = "Achievement_AwardNB";
inline constexpr const char* Achievement_Google = "Achievement_Google";

// Data/Mission.json, row TaskData
inline constexpr const char* MissionID = "MissionID";
// The endings Type, Directions, Data and AwardNB also occur under Achievement_. Only the prefix
// separates the two tables, so take care when copying lines between their row constructors.
inline constexpr const char* Mission_Type = "Mission_Type";
inline constexpr const char* Mission_Directions = "Mission_Directions";
inline constexpr const char* Mission_Data = "Mission_Data";
inline constexpr const char* Mission_ItemID = "Mission_ItemID";
inline constexpr const char* Mission_AwardNB = "Mission_AwardNB";

// Data/Intensify.json, row IntensifyData
inline constexpr const char* IntensifyID = "IntensifyID";
// The endings Mask and PS come back under Talent_ as keys of another table.
inline constexpr const char* Intensify_Mask = "Intensify_Mask";
inline constexpr const char* Intensify_PS = "Intensify_PS";

// Data/SkillLv.json, row SkillLevelData
inline constexpr const char* SkillLv_Kind = "SkillLv_Kind";
inline constexpr const char* SkillLv_Lv = "SkillLv_Lv";
inline constexpr const char* SkillLv_Data = "SkillLv_Data";
// This key and Skill_MCoin are read from SkillLv.json although they start with Skill_, the prefix
// of the Skill.json keys. Go by the group comment and not by the prefix to find a key's table.
inline constexpr const char* Skill_GCoin = "Skill_GCoin";
inline constexpr const char* Skill_MCoin = "Skill_MCoin";
inline constexpr const char* SkillLv_Atk = "SkillLv_Atk";

// Data/Talent.json, row TalentData
inline constexpr const char* TalentID = "TalentID";
inline constexpr const char* Talent_Group = "Talent_Group";
// Adds Lv to the key before it; both are read from the same row.
inline constexpr const char* Talent_GroupLv = "Talent_GroupLv";
inline constexpr const char* Talent_Type = "Talent_Type";
inline constexpr const char* Talent_PS = "Talent_PS";
inline constexpr const char* Talent_Mask = "Talent_Mask";
inline constexpr const char* Talent_Skills = "Talent_Skills";
inline constexpr const char* Talent_Data = "Talent_Data";
inline constexpr const char* Talent_Path = "Talent_Path";

// Data/SkillRes.json, row CreationData
inline constexpr const char* SkillResID = "SkillResID";
// Three tables have names that begin with Skill: SkillRes_ belongs to this one, SkillLv_ to the
// level table and plain Skill_ mainly to Skill.json.
inline constexpr const char* SkillRes_Path = "SkillRes_Path";
inline constexpr const char* SkillRes_Set = "SkillRes_Set";
inline constexpr const char* SkillRes_I = "SkillRes_I";
inline constexpr const char* SkillRes_Atk = "SkillRes_Atk";
inline constexpr const char* SkillRes_X = "SkillRes_X";
inline constexpr const char* SkillRes_Y = "SkillRes_Y";
inline constexpr const char* SkillRes_Collide = "SkillRes_Collide";
inline constexpr const char* SkillRes_Speed = "SkillRes_Speed";
inline constexpr const char* SkillRes_Time = "SkillRes_Time";
inline constexpr const char* SkillRes_Type = "SkillRes_Type";

// Data/Skill.json, row SkillData
inline constexpr const char* Skill_Kind = "Skill_Kind";
// SkillRes_Set ends the same way but belongs to the CreationData row.
inline constexpr const char* Skill_Set = "Skill_Set";
inline constexpr const char* Skill_CD = "Skill_CD";
inline constexpr const char* Skill_Title = "Skill_Title";
inline constexpr const char* Skill_Exp = "Skill_Exp";
inline constexpr const char* Skill_Type = "Skill_Type";
inline constexpr const char* Skill_Element = "Skill_Element";
// The word order varies within the group: Anim comes last in this key and in Skill_EndAnim, but
// first in Skill_AnimTime.
inline constexpr const char* Skill_StartAnim = "Skill_StartAnim";
inline constexpr const char* Skill_AnimTime = "Skill_AnimTime";
inline constexpr const char* Skill_EndAnim = "Skill_EndAnim";

// Data/Demon.json, row PetBaseData
inline constexpr const char* Demon_ID = "Demon_ID";
// The data says Demon where the row types say Pet, and this holds for the three Demon tables that
// follow as well.
inline constexpr const char* Demon_Name = "Demon_Name";
inline constexpr const char* Demon_Path = "Demon_Path";
inline constexpr const char* Demon_Icon = "Demon_Icon";
inline constexpr const char* Demon_Rank = "Demon_Rank";
// Min and Max come as pairs, one for Atk and one for HP, each followed by a numbered Type key.
inline constexpr const char* Demon_AtkMin = "Demon_AtkMin";
inline constexpr const char* Demon_AtkMax = "Demon_AtkMax";
inline constexpr const char* Demon_Type1 = "Demon_Type1";
inline constexpr const char* Demon_HPMin = "Demon_HPMin";
inline constexpr const char* Demon_HPMax = "Demon_HPMax";
inline constexpr const char* Demon_Type2 = "Demon_Type2";
inline constexpr const char* Demon_GreenTalent = "Demon_GreenTalent";
// Differs from Demon_GreenTalent by the word Group alone.
inline constexpr const char* Demon_GreenGroupTalent = "Demon_GreenGroupTalent";
inline constexpr const char* Demon_TalentNB = "Demon_TalentNB";
inline constexpr const char* Demon_Mask = "Demon_Mask";
// Read from Demon.json here, despite the egg prefix. The same text stands in slot 7 of
// DemonEggKeys for DemonEgg.json, so renaming the key in one data file must not change the other
// table's lookup.
inline constexpr const char* DemonEgg_Mask = "DemonEgg_Mask";

// Data/DemonUP.json, row PetLvData
inline constexpr const char* DemonUP_Lv = "DemonUP_Lv";
// The endings S, M and L are shared with the DemonD_ keys below, which belong to PetDestroyData.
inline constexpr const char* DemonUP_S = "DemonUP_S";
inline constexpr const char* DemonUP_M = "DemonUP_M";
inline constexpr const char* DemonUP_L = "DemonUP_L";
inline constexpr const char* DemonUP_Money = "DemonUP_Money";

// Data/DemonD.json, row PetDestroyData
inline constexpr const char* DemonD_Star = "DemonD_Star";
// Mirrors DemonUP_S, but is looked up in another file.
inline constexpr const char* DemonD_S = "DemonD_S";
inline constexpr const char* DemonD_M = "DemonD_M";
inline constexpr const char* DemonD_L = "DemonD_L";

// Data/DemonEgg.json, row PetEggData
inline constexpr const char* DemonEggID = "DemonEggID";
/// Index 0 is never read; 1 to 6 are the rank weights, 7 the egg mask.
inline constexpr const char* DemonEggKeys[8] = {"",          "Demon_Rank1", "Demon_Rank2", "Demon_Rank3",
                                                "Demon_Rank4", "Demon_Rank5", "Demon_Rank6", "DemonEgg_Mask"};

// Data/Shop.json, row ShopData
inline constexpr const char* Shop_Index = "Shop_Index";
// Type and Num form pairs, one for the item and one for the price. Counts end in Num here, where
// the Achievement and Mission tables write NB.
inline constexpr const char* Shop_ItemType = "Shop_ItemType";
inline constexpr const char* Shop_ItemNum = "Shop_ItemNum";
// A count of its own beside Shop_ItemNum, with no type key to itself.
inline constexpr const char* Shop_ItemBonusNum = "Shop_ItemBonusNum";
inline constexpr const char* Shop_PriceType = "Shop_PriceType";
inline constexpr const char* Shop_PriceNum = "Shop_PriceNum";

// Data/TBox.json, row TreasureData
inline constexpr const char* Tbox_Type = "Tbox_Type";
// The prefix is Tbox with a small b, although the file is TBox.json.
inline constexpr const char* Tbox_ItemID = "Tbox_ItemID";
// ItemData is part of a numbered key here and has no link with the ItemData_ prefix of
// ItemData.json.
inline constexpr const char* Tbox_ItemData1 = "Tbox_ItemData1";
inline constexpr const char* Tbox_ItemData2 = "Tbox_ItemData2";
inline constexpr const char* Tbox_ItemData3 = "Tbox_ItemData3";
// Has no number and is a key apart from the three Tbox_ItemData ones.
inline constexpr const char* Tbox_Data = "Tbox_Data";

}  // namespace TableKey
