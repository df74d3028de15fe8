// What every keep does the same way over Keepable: its two writers, reading its save file or the
// server, checking a text whole before taking it, copying its members from a received document,
// marking its writers and adding itself to an outgoing bundle. A keep says only what it holds: its
// members with their JSON types, its default text, the deeper checks of its data and how it rebuilds
// itself once the document holds new data.
#pragma once

#include <optional>
#include <span>

#include "Base/Keepable.h"
#include "Base/WriteToLocal.h"
#include "Base/WriteToServer.h"

class KeepBase : public Keepable {
 public:
  /// The JSON type a member must have: a 32-bit signed integer, any number, a string, an array.
  enum class Kind { Int, Number, String, Array };
  struct Member {
    const char* name;
    Kind kind;
    /// A member a saved text may lack; the keep adds it itself.
    bool optional = false;
  };

  /// Local (false): the save file is read and handed to ReadFinish. Server (true): the keep's read
  /// request is sent; a keep that stays on the device refuses it with warning 1007 and false.
  bool Read(bool fromServer) override;
  /// Rebuilds the keep from `text`; null or empty means no data and gives the defaults. A text is
  /// taken only whole: one that does not parse or lacks a member or holds one of the wrong type is
  /// refused when it came from the server (warning 107, the keep unchanged), and is a damaged save
  /// when it came from the file (the parse error 1006 or warning 1006, the file set aside as
  /// "<name>.bad", the defaults).
  void ReadFinish(const char* text, bool fromServer) override;
  /// Rebuilds the keep from the members of an already parsed object, other members ignored; an
  /// object that does not hold this keep's members whole is refused with warning 107.
  void ReadFinish(rapidjson::Document& received, bool fromServer) override;
  /// Stale flag; `local` marks the local writer, `server` the server writer (if the keep has one).
  void SetDirty(bool local, bool server) override;
  /// Writes what is pending: the local file, then the server copy. True.
  bool Write() override;
  /// Writes the local file now if a change is pending; whether the file holds the keep's data
  /// afterwards (false: the write failed and its writer retries after its delay).
  bool WriteLocal();
  /// For a purchase that spent in this keep and gained in `gain`: this keep's pending change is
  /// saved only after `gain`'s has reached its file (WriteToLocal::WriteAfter), so no stop between
  /// the two writes leaves the price saved without what it bought. Nothing for the same keep.
  void SaveAfter(KeepBase& gain);
  /// Adds the keep's last good text as a string under its bundle key; nothing for a keep without
  /// one, or while no text ever passed the check.
  void LinkJson(rapidjson::Document& bundle) override;

  /// Whether `data` is an object holding this keep's members with their types, and passes its checks.
  bool IsWellFormed(const rapidjson::Value& data) const;
  /// Whether ReadFinish would take `text` as it stands (null or empty: the defaults).
  bool IsTakeable(const char* text) const;
  const char* GetKeepName() const { return keepName; }
  const char* GetBundleKey() const { return bundleKey; }
  /// The server writer; null for a keep that stays on the device.
  WriteToServer* GetServerWriter() { return server ? &*server : nullptr; }
  /// Tests only: the document, to alter saved values behind the keep's back as a memory editor would.
  rapidjson::Document& GetDocumentForTest() { return document; }
  /// Tests only: whether the server writer (true) or the local writer (false) holds a mark.
  bool IsMarkedForTest(bool serverWriter) const { return serverWriter ? server && server->IsDirty() : local.IsDirty(); }

 protected:
  /// What a completed read tells the keep's rebuild.
  struct TakeInfo {
    /// The data came from the server: the local writer is marked, so the copy is saved.
    bool fromServer;
    /// Run the completion that a server read runs (indexes, work talents): server reads and the
    /// document form; a start-up read leaves it to the Bind step.
    bool complete;
    /// No text was read: the document holds the defaults.
    bool defaulted;
  };

  /// A keep that stays on the device.
  KeepBase(const char* keepName, const char* fileName);
  /// A keep also kept on the game server, carried in a bundle under `bundleKey`.
  KeepBase(const char* keepName, const char* fileName, ServiceType readService, ServiceType writeService,
           const char* bundleKey);

  virtual std::span<const Member> GetMembers() const = 0;
  virtual const char* GetDefaultText() const = 0;
  /// Checks beyond the members' types (ranges, element shapes); true by default.
  virtual bool CheckMembers(const rapidjson::Value& data) const;
  /// Called once the document holds new, well-formed data: rebuild what is kept beside it (cached
  /// member references, indexes) and store the check value.
  virtual void TakeDocument(const TakeInfo& info) = 0;

  /// The document's member `name`, which a well-formed document holds.
  rapidjson::Value* GetMember(const char* name);

 private:
  /// Warning 1007 "<keep>::<operation> unsupport from server" for a keep without a server writer.
  bool RefuseServer(bool fromServer, const char* operation) const;
  /// Parses `text` into `out`; true when it parses and is well formed.
  bool ParseWhole(const char* text, rapidjson::Document& out) const;
  /// Reports a damaged save text and sets the file aside before the defaults can overwrite it.
  void ReportDamaged(const char* text, const rapidjson::Document& parsed);

  const char* keepName;
  const char* bundleKey = nullptr;
  WriteToLocal local;
  std::optional<WriteToServer> server;
};
