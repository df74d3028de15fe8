// The player's profile and wallet ("b.bin"): the account id, name and Facebook id, the game money
// and diamonds, the support-pet text offered to friends and the pet team's HP and attack after
// talents. Every earning and spending of money or diamonds goes through it; its members form the
// top level of a KeepBundle.
#pragma once

#include <string>

#include "Base/Singletonable.h"
#include "Keep/KeepBase.h"

class MyPlayerKeep : public KeepBase, public Singletonable {
 public:
  static constexpr const char* kName = "MyPlayerKeep";

  void Create() override;
  void Load() override;
  void Bind() override;
  void Start() override;
  void Destroy() override;

  int GetID() const { return id->GetInt(); }
  /// No choice of account made yet ("ID" -1).
  bool IsNewPlayer() const { return GetID() == -1; }
  /// A local player without a server account ("ID" 0).
  bool IsLocalPlayer() const { return GetID() == 0; }
  int GetMoney() const { return money->GetInt(); }
  int GetDiamond() const { return diamond->GetInt(); }
  int GetHP() const { return hp->GetInt(); }
  int GetAttack() const { return attack->GetInt(); }
  const char* GetFBID() const { return fbid->GetString(); }
  const char* GetName() const { return name->GetString(); }
  const char* GetSupportPet() const { return supportPet->GetString(); }

  /// Whether the money, respectively the diamonds, can take `n`: a gain always can, also on a purse
  /// below 0; a spending only without going below 0.
  bool AddMoneyCheck(int n) const;
  bool AddDiamondCheck(int n) const;
  /// Adds `n` (negative to spend) and sends "eMoneyUpdate"; 0 does nothing and returns true. A
  /// failed integrity test, or a spending beyond what is held (warning 1007 with the old value, `n`
  /// and the result), returns false and changes nothing. A gain is added also to a purse below 0.
  /// A sum above the largest int is saturated.
  bool AddMoney(int n);
  /// The same on the diamonds, with "eDiamondUpdate".
  bool AddDiamond(int n);

  /// Setters for the service layer, the screens and the other keeps; each runs the integrity test
  /// (false and no change when it fails) unless the value is already stored. The id goes on to the
  /// service layer and the server log.
  bool _SetID(int value);
  /// Refused with warning 0 while a Facebook id is stored.
  bool _SetFBID(const char* value);
  bool _SetName(const char* value);
  bool _SetSupportPet(const char* text);
  bool _SetAttack(int value);
  bool _SetHP(int value);

  /// Adds the eight members of the last text that passed the check to the bundle's top level.
  void LinkJson(rapidjson::Document& bundle) override;
  int64_t GetCheckValue() override;

 protected:
  MyPlayerKeep();

  std::span<const Member> GetMembers() const override;
  const char* GetDefaultText() const override;
  void TakeDocument(const TakeInfo& info) override;

 private:
  void InitValueCache();
  bool AddCurrency(rapidjson::Value* value, int n, const char* operation, const std::string& event);
  /// Stores a string member after the test; `server` also marks the server writer.
  bool SetText(rapidjson::Value* value, const char* text, bool server);
  bool SetNumber(rapidjson::Value* value, int v);
  void PassID() const;

  rapidjson::Value* id = nullptr;
  rapidjson::Value* name = nullptr;
  rapidjson::Value* money = nullptr;
  rapidjson::Value* diamond = nullptr;
  rapidjson::Value* fbid = nullptr;
  rapidjson::Value* supportPet = nullptr;
  rapidjson::Value* attack = nullptr;
  rapidjson::Value* hp = nullptr;
};
