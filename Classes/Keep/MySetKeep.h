// The settings keep ("a.bin"): music and effect volumes, four hot-skill slots and the achievement
// reminder flag. It stays on the device: no server writer, never in a bundle, and no integrity
// value of its own (its check always passes). Every change sends "eSetChange".
#pragma once

#include "Base/Singletonable.h"
#include "Keep/KeepBase.h"

class MySetKeep : public KeepBase, public Singletonable {
 public:
  static constexpr const char* kName = "MySetKeep";
  static constexpr unsigned char kHotSlots = 4;

  void Create() override;
  void Load() override;
  void Bind() override;
  void Start() override;
  void Destroy() override;

  double GetMusicVolume() const { return musicVolume->GetDouble(); }
  double GetEffectVolume() const { return effectVolume->GetDouble(); }
  /// False for the current value or one that is not a finite number; otherwise stores it, saves and
  /// sends "eSetChange".
  bool SetMusicVolume(double v);
  bool SetEffectVolume(double v);
  /// The skill kind of a slot 0 to 3; another slot is warning 1007 and 0.
  unsigned short GetHotSkill(unsigned char slot) const;
  /// Stores the kind even when it is the slot's current one; another slot is warning 1007 and false.
  bool SetHotSkill(unsigned char slot, unsigned short kind);
  unsigned char GetAchievementRemind() const { return static_cast<unsigned char>(achRemind->GetInt()); }
  /// False for the current value.
  bool SetAchievementRemind(unsigned char v);
  /// Sends "eSetChange" without payload.
  void SetFinish();

 protected:
  MySetKeep();

  std::span<const Member> GetMembers() const override;
  const char* GetDefaultText() const override;
  bool CheckMembers(const rapidjson::Value& data) const override;
  void TakeDocument(const TakeInfo& info) override;

 private:
  void InitValueCache();
  bool SetVolume(rapidjson::Value* volume, double v, const char* operation);
  /// Saves the change and sends the event.
  void Changed();

  rapidjson::Value* musicVolume = nullptr;
  rapidjson::Value* effectVolume = nullptr;
  rapidjson::Value* hot = nullptr;
  rapidjson::Value* achRemind = nullptr;
};
