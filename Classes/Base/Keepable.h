// Base of the keeps: one JSON document that is exactly the saved data, an integrity check value over
// it, and a lazily refreshed text form that the writers and the all-keeps upload share.
#pragma once

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdint>

class Keepable {
 public:
  Keepable(const Keepable&) = delete;
  Keepable& operator=(const Keepable&) = delete;
  /// Writes nothing.
  virtual ~Keepable() = default;

  /// The keep's integrity value over its saved values; the base has none and returns 0.
  virtual int64_t GetCheckValue();
  /// Whether the stored check value still equals GetCheckValue(); reports nothing.
  virtual bool Check();
  /// As Check(); a mismatch is error 1006 "Keepable check fail".
  virtual bool CheckWithWarn();
  /// Marks the document stale; keeps also mark their local and server writers as asked.
  virtual void SetDirty(bool local, bool server);
  /// Adds the keep's saved data to the bundle of the all-keeps upload.
  virtual void LinkJson(rapidjson::Document& bundle) = 0;
  /// Keeps read their local file (false) or the server (true); the base reports error 1004.
  virtual bool Read(bool fromServer);
  /// Replaces the document by `text` parsed: an empty object for a null or empty text, and after
  /// error 1006 "Keepable init %s error %d" for a text that does not parse (a text nested deeper
  /// than engine::JsonNesting::kMaxDepth does not).
  virtual void ReadFinish(const char* text, bool fromServer);
  /// Resets the document to an empty object; keeps then copy their members from `received`.
  virtual void ReadFinish(rapidjson::Document& received, bool fromServer);
  /// Keeps write every pending mark at once; the base warns 1004.
  virtual bool Write();

  /// Stores GetCheckValue() as the check value, then SetDirty(local, server).
  void UpdateCheckValue(bool local, bool server);
  /// Serialises the document when it is stale and passes CheckWithWarn(); a failed check keeps the
  /// last text, and is not repeated before the next SetDirty.
  void UpdateJson();
  /// The last text that passed the check, or null while none did.
  const char* GetJson();
  /// Its length in bytes without the terminating zero; 0 while there is none.
  int32_t GetJsonSize();

 protected:
  Keepable();

  rapidjson::Document document;

 private:
  void ResetDocument();

  const char* cachedText = nullptr;
  int32_t cachedLength = 0;
  int64_t checkValue = 0;
  rapidjson::StringBuffer stringBuffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer;
  bool stale = false;
};
