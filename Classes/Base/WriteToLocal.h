// The local writer of a keep: its save file in the writable directory, rewritten 1.0 s after the
// first unsaved change, in the KeepFile format.
#pragma once

#include <string>

#include "Base/Writable.h"

class Keepable;

class WriteToLocal : public Writable {
 public:
  /// The steps of a file write, for the fault-injection seam.
  enum class Step { None, Open, Write, Sync, Rename };

  WriteToLocal(const char* fileName, Keepable* keep);

  /// When marked, writes the keep's current text: to a temporary file in the same directory, flushed
  /// and synced, then renamed over the save file, so the save file is always the old one or the new
  /// one, whole. Returns true when nothing was pending or the file was written. A write that fails at
  /// any step is warning 1006, keeps the mark and retries after another delay (false). A keep without
  /// a text yet writes nothing and stays marked (false).
  bool Write() override;
  /// Reads the file and calls the keep's ReadFinish(text or null, false) exactly once. True when a
  /// whole file was read (an empty file counts, giving an empty text). No file: null, no report.
  /// A damaged file: warning 1006 "User override save data!", null, and the file is copied aside as
  /// "<name>.bad" before anything can overwrite it.
  bool Read() override;

  /// The writable directory followed by the file name, taken when used.
  std::string GetPath() const;

  /// Tests only: the next writes fail at `step` (Step::None: no failure); a failed Write step leaves
  /// half the bytes in the temporary file, as a full disk would. With `onlyFile`, only that save
  /// file's writes fail.
  static void FailAtStepForTest(Step step, const std::string& onlyFile = "");

 private:
  bool SaveFile(const std::string& path, const std::string& bytes, Step* failedAt) const;

  std::string fileName;
  Keepable* keep;
};
