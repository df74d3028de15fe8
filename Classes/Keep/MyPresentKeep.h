// The gift box ("i.bin"): presents waiting to be taken, each an item and a count from a source (a
// login event), with a unique id that is never handed out twice. Taking a present pays it into the
// item bag and removes it.
#pragma once

#include <cstdint>
#include <map>

#include "Base/Singletonable.h"
#include "Keep/KeepBase.h"
#include "Keep/OnePresentKeep.h"

class MyPresentKeep : public KeepBase, public Singletonable {
 public:
  static constexpr const char* kName = "MyPresentKeep";

  void Create() override;
  void Load() override;
  void Bind() override;
  void Start() override;
  void Destroy() override;

  /// Adds a present of `count` of `item` from `source` with the source's `number`; item and count
  /// are stored as given. False, with nothing stored, when the integrity test fails or no unique id
  /// is left (warning 1007).
  bool Add(const char* source, int32_t item, int32_t count, int32_t number);
  /// Pays the present of `uid` into the bag and removes it. False when the integrity test fails,
  /// when `uid` is not in the box, or when the bag refuses the payment; the present then stays.
  bool Receive(uint32_t uid);
  /// Receive for every present, in ascending unique id.
  void ReceiveAll();
  /// The n-th present in ascending unique id (arrival order); null past the last.
  const OnePresentKeep* operator[](uint16_t n) const;
  uint16_t GetSize() const { return static_cast<uint16_t>(index.size()); }
  uint32_t GetNextUID() const { return nuid->GetUint(); }

  /// Rebuilds the index from the stored presents.
  void InitMap();
  void CleanMap() { index.clear(); }

  int64_t GetCheckValue() override;

 protected:
  MyPresentKeep();

  std::span<const Member> GetMembers() const override;
  const char* GetDefaultText() const override;
  /// "NUID" from 1 to 2^31 - 1; presents of the stored form with distinct unique ids below it.
  bool CheckMembers(const rapidjson::Value& data) const override;
  void TakeDocument(const TakeInfo& info) override;

 private:
  rapidjson::Value* nuid = nullptr;
  rapidjson::Value* presents = nullptr;
  std::map<int32_t, OnePresentKeep> index;
};
