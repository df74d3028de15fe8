// The in-use flag of a pooled object.
#pragma once

class ReusableItem {
 public:
  ReusableItem() = default;
  /// A pooled copy starts free; assigning parameters never moves the flag.
  ReusableItem(const ReusableItem&) {}
  ReusableItem& operator=(const ReusableItem&) { return *this; }
  virtual ~ReusableItem() = default;

  /// Frees the object through its virtual destructor (a pool being torn down).
  virtual void Delete() { delete this; }
  virtual bool IsUsing() const { return inUse; }
  virtual bool IsFree() const { return !inUse; }
  /// Sets the flag; setting it to the value it has is error 1003 "ReusableItem::SetUse fail" and false.
  virtual bool SetUse(bool use);

 private:
  bool inUse = false;
};
