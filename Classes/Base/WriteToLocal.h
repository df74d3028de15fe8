// The local writer of a keep: its save file in the writable directory, rewritten 1.0 s after the
// first unsaved change, in the KeepFile format.
#pragma once

#include <string>
#include <vector>

#include "Base/Writable.h"

class Keepable;

class WriteToLocal : public Writable {
 public:
  /// The steps of a file read or write, for the fault-injection seam.
  enum class Step { None, Open, Write, Sync, Rename, Read };

  WriteToLocal(const char* fileName, Keepable* keep);

  /// When marked, writes the keep's current text: to a temporary file in the same directory (made
  /// new, never through a link), flushed and synced, then renamed over the save file, so the save
  /// file is always the old one or the new one, whole. Returns true when nothing was pending or the
  /// file was written. A write that fails at any step is warning 1006, keeps the mark and retries
  /// after another delay (false). A keep without a text yet writes nothing and stays marked (false).
  /// Refused with the mark kept, until the next change arms it again (false): a text too long for
  /// a save file (error 1006, the last good file kept), and a file held since its read failed.
  bool Write() override;
  /// Reads the file and calls the keep's ReadFinish(text or null, false) exactly once. True when a
  /// whole file was read (an empty file counts, giving an empty text). No file: null, no report.
  /// A file that exists but cannot be opened or read, or is not a regular file: error 1006 naming
  /// it, null, and the file is held: this writer does not write over it until a later read of it
  /// succeeds. A damaged file: warning 1006 "User override save data!", null, and the file is set
  /// aside as "<name>.bad" before anything can overwrite it.
  bool Read() override;
  /// Moves the save file aside as "<name>.bad", replacing an older one: a rename, whatever the size
  /// of the file. When that fails (warning 1006) the file is held instead, so no write destroys it.
  /// A missing file needs nothing.
  void SetAside();
  /// Whether writes are refused to keep a file that could not be read or set aside.
  bool IsHeld() const { return held; }
  /// Orders the saves of one purchase: this writer's pending change (the price) is written only once
  /// `gain`'s pending change (what it bought) has reached its file. When this writer is due it writes
  /// `gain` first; when that write fails this one keeps its mark and retries after its delay. The
  /// order holds until both are written.
  void WriteAfter(WriteToLocal& gain);

  /// The writable directory followed by the file name, taken when used.
  std::string GetPath() const;

  /// Tests only: the next reads or writes fail at `step` (Step::None: no failure); a failed Write
  /// step leaves half the bytes in the temporary file, as a full disk would; a failed Read step is an
  /// I/O error on an opened file. With `onlyFile`, only that save file fails.
  static void FailAtStepForTest(Step step, const std::string& onlyFile = "");
  /// Tests only: the process is taken as killed at `step` of the next write of `file`: that write
  /// stops there, and no later write touches any file, until FailAtStepForTest(Step::None).
  static void KillAtStepForTest(Step step, const std::string& file);

 private:
  /// The step failing for this file in a test, or Step::None.
  Step InjectedFailure() const;
  bool SaveFile(const std::string& path, const std::string& bytes, Step* failedAt) const;
  /// Writes the gains this writer waits for; whether none of them is pending any more.
  bool WriteGainsFirst();

  std::string fileName;
  Keepable* keep;
  bool held = false;
  /// Writers whose pending change must reach the disk before this one's.
  std::vector<WriteToLocal*> gains;
  /// Set while this writer writes, so that orders that run both ways end.
  bool writing = false;
};
