/*
 * Saves a keep's text so that a failed write leaves the old file whole, and reads it back. Write
 * first runs the writers queued by WriteAfter, then encodes the text and passes it to SaveFile,
 * which goes through a temporary file and a rename. Read sorts the outcome into text, empty,
 * missing, failed or damaged and tells the keep once. The held flag joins the two: Read or
 * SetAside sets it when the file on disk must stay, and Write then refuses.
 */
#include "Base/WriteToLocal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "Base/KeepFile.h"
#include "Base/Keepable.h"
#include "Base/MyDebug.h"
#include "Base/MySingleton.h"
#include "engine/core/FileUtils.h"

namespace {
constexpr float kLocalDelay = 1.0f;

WriteToLocal::Step& failStep() {
  static WriteToLocal::Step step = WriteToLocal::Step::None;
  return step;
}

std::string& failFile() {
  static std::string name;
  return name;
}

/// In a test's kill: whether the failure stops the process, and whether it has.
struct Kill {
  bool armed = false;
  bool done = false;
};

Kill& kill() {
  static Kill state;
  return state;
}

MyDebug* debug() { return MySingleton<MyDebug>::GetInstance(); }

const char* stepName(WriteToLocal::Step step) {
  switch (step) {
    case WriteToLocal::Step::Open: return "open";
    case WriteToLocal::Step::Write: return "write";
    case WriteToLocal::Step::Sync: return "sync";
    case WriteToLocal::Step::Rename: return "rename";
    case WriteToLocal::Step::Read: return "read";
    case WriteToLocal::Step::None: break;
  }
  return "none";
}

/// Syncs the directory holding `path`, so that a rename in it survives a power cut.
void syncDirectory(const std::string& path) {
  const std::string dir = std::filesystem::path(path).parent_path().string();
  // A bare file name has an empty parent path, which stands for the current directory.
  const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

/// A new file at `path` for writing, never one that exists and never through a link: a file left
/// there by an interrupted write (or a link put in its place) is removed first. -1 on failure.
int createNew(const std::string& path) {
  const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  int fd = ::open(path.c_str(), flags, 0666);
  // O_EXCL reports a leftover as EEXIST; unlink removes the name itself, not a link's target, and
  // the second open is still exclusive.
  if (fd < 0 && errno == EEXIST && ::unlink(path.c_str()) == 0) fd = ::open(path.c_str(), flags, 0666);
  return fd;
}

// One write call may take only part of the bytes, so the loop advances by what was taken. An
// interrupted call is repeated; a zero result counts as failure, or the loop might never end.
bool writeAll(int fd, const char* bytes, size_t size) {
  while (size > 0) {
    const ssize_t done = ::write(fd, bytes, size);
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) return false;
    bytes += done;
    size -= static_cast<size_t>(done);
  }
  return true;
}

/// What reading a save file gave.
struct ReadResult {
  enum class Kind { Read, Missing, Failed } kind;
  std::string bytes;
  /// Why it failed.
  std::string reason;
};

/// Reads at most the header, the largest body and one byte more: enough to decide any file. The
/// file is opened without blocking, so a FIFO or a device cannot stall the launch, and anything but
/// a regular file fails.
ReadResult readBounded(const std::string& path, bool injectFailure) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return {ReadResult::Kind::Missing, {}, {}};
    return {ReadResult::Kind::Failed, {}, std::strerror(errno)};
  }
  ReadResult result{ReadResult::Kind::Read, {}, {}};
  struct stat status {};
  if (::fstat(fd, &status) != 0) {
    result = {ReadResult::Kind::Failed, {}, std::strerror(errno)};
  } else if (!S_ISREG(status.st_mode)) {
    result = {ReadResult::Kind::Failed, {}, "not a regular file"};
  } else if (injectFailure) {
    result = {ReadResult::Kind::Failed, {}, std::strerror(EIO)};
  }
  const size_t limit = KeepFile::kHeaderSize + static_cast<size_t>(KeepFile::kMaxBody) + 1;
  char chunk[4096];
  while (result.kind == ReadResult::Kind::Read && result.bytes.size() < limit) {
    // The request shrinks near the end so that the total never passes the limit: with 100 bytes
    // left, it asks for 100 and not 4096.
    const ssize_t got = ::read(fd, chunk, std::min(sizeof chunk, limit - result.bytes.size()));
    if (got < 0 && errno == EINTR) continue;
    // An error part way through also drops the bytes already read, so a partial file is never
    // decoded.
    if (got < 0) result = {ReadResult::Kind::Failed, {}, std::strerror(errno)};
    if (got <= 0) break;
    result.bytes.append(chunk, static_cast<size_t>(got));
  }
  ::close(fd);
  return result;
}
}  // namespace

WriteToLocal::WriteToLocal(const char* name, Keepable* owner) : Writable(kLocalDelay), fileName(name), keep(owner) {}

std::string WriteToLocal::GetPath() const { return engine::FileUtils::getInstance()->getWritablePath() + fileName; }

void WriteToLocal::FailAtStepForTest(Step step, const std::string& onlyFile) {
  failStep() = step;
  failFile() = onlyFile;
  kill() = {};
}

void WriteToLocal::KillAtStepForTest(Step step, const std::string& file) {
  FailAtStepForTest(step, file);
  kill().armed = true;
}

WriteToLocal::Step WriteToLocal::InjectedFailure() const {
  // Once the kill has happened this answers Open for every file, which stops writes but not reads,
  // since Read looks only for Step::Read.
  if (kill().done) return Step::Open;
  return failFile().empty() || failFile() == fileName ? failStep() : Step::None;
}

void WriteToLocal::WriteAfter(WriteToLocal& gain) {
  // Stores a bare pointer, so the gain must stay alive until the list is cleared. The writer
  // itself and duplicates are ignored.
  if (&gain == this || std::find(gains.begin(), gains.end(), &gain) != gains.end()) return;
  gains.push_back(&gain);
}

// Tries every gain even after one fails, and judges by its mark, not by what Write returned. If A
// and B wait for each other, A's Write calls B's, B sees A already writing and passes over it, B
// is saved, and then A is.
bool WriteToLocal::WriteGainsFirst() {
  writing = true;
  bool saved = true;
  for (WriteToLocal* gain : gains) {
    if (gain->dirty && !gain->writing) gain->Write();
    // A writer already writing further up waits for this one in turn: the loop is broken there.
    saved = saved && (!gain->dirty || gain->writing);
  }
  writing = false;
  if (saved) gains.clear();
  return saved;
}

bool WriteToLocal::Write() {
  if (!dirty) return true;
  if (!gains.empty() && !WriteGainsFirst()) {
    Retry();
    return false;
  }
  const char* text = keep->GetJson();
  // No retry is armed here: another delay would bring neither a text nor a readable file.
  if (!text || held) return false;
  const std::string path = GetPath();
  const auto length = static_cast<size_t>(keep->GetJsonSize());
  if (!KeepFile::Fits(length)) {
    debug()->Error(RESULT_SAVE_DATA, "WriteToLocal::Write %s refused: %zu bytes is over the save file size", path.c_str(),
                   length);
    return false;
  }
  // Cleared before the save; on failure Retry sets it again.
  dirty = false;
  Step failedAt = Step::None;
  if (SaveFile(path, KeepFile::Encode(std::string_view(text, length)), &failedAt)) return true;
  debug()->Warn(RESULT_SAVE_DATA, "WriteToLocal::Write %s fail at %s", path.c_str(), stepName(failedAt));
  Retry();
  return false;
}

bool WriteToLocal::SaveFile(const std::string& path, const std::string& bytes, Step* failedAt) const {
  const std::string temp = path + ".tmp";
  const Step inject = InjectedFailure();
  if (kill().done) {
    *failedAt = Step::Open;
    return false;
  }
  // The step was fetched above, before this flag changes the answer to Open, so this write still
  // stops at the step asked for.
  if (inject != Step::None && kill().armed) kill().done = true;
  const int fd = inject == Step::Open ? -1 : createNew(temp);
  if (fd < 0) {
    *failedAt = Step::Open;
    return false;
  }
  const size_t toWrite = inject == Step::Write ? bytes.size() / 2 : bytes.size();
  bool ok = writeAll(fd, bytes.data(), toWrite) && inject != Step::Write;
  if (!ok) *failedAt = Step::Write;
  // The contents must be on disk before the rename; otherwise a power cut could leave the new name
  // on an incomplete file.
  if (ok && (::fsync(fd) != 0 || inject == Step::Sync)) {
    *failedAt = Step::Sync;
    ok = false;
  }
  // Closing can report a late write error, so it counts as a failed sync. It runs after an earlier
  // failure too, to free the descriptor, but then keeps that step's name.
  if (::close(fd) != 0 && ok) {
    *failedAt = Step::Sync;
    ok = false;
  }
  // An injected failure skips the real rename, so the old save file stays in place.
  if (ok && (inject == Step::Rename || std::rename(temp.c_str(), path.c_str()) != 0)) {
    *failedAt = Step::Rename;
    ok = false;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  // The new file is already in place, so a failure to sync the directory does not change the
  // result.
  syncDirectory(path);
  return true;
}

bool WriteToLocal::Read() {
  const std::string path = GetPath();
  const ReadResult file = readBounded(path, InjectedFailure() == Step::Read);
  // Each read decides this afresh: a missing file also lifts the hold, as there is nothing left to
  // protect.
  held = file.kind == ReadResult::Kind::Failed;
  if (file.kind != ReadResult::Kind::Read) {
    if (held)
      debug()->Error(RESULT_SAVE_DATA, "WriteToLocal::Read %s cannot be read (%s): it is kept and not written over",
                     path.c_str(), file.reason.c_str());
    keep->ReadFinish(nullptr, false);
    return false;
  }
  std::string text;
  switch (KeepFile::Decode(file.bytes, &text)) {
    case KeepFile::Result::Text:
      keep->ReadFinish(text.c_str(), false);
      return true;
    case KeepFile::Result::Empty:
      keep->ReadFinish("", false);
      return true;
    case KeepFile::Result::Damaged:
      break;
  }
  // Comes before ReadFinish, so that the damaged file is already moved or held when the keep hears
  // of it.
  SetAside();
  debug()->Warn(RESULT_SAVE_DATA, "User override save data!");
  keep->ReadFinish(nullptr, false);
  return false;
}

void WriteToLocal::SetAside() {
  const std::string path = GetPath();
  // A rename replaces the old copy and never follows a link, at either name.
  if (std::rename(path.c_str(), (path + ".bad").c_str()) == 0) return;
  // Copied at once, because later calls may change errno before it is reported.
  const int error = errno;
  if (error == ENOENT) return;
  held = true;
  debug()->Warn(RESULT_SAVE_DATA, "WriteToLocal::SetAside %s cannot be set aside (%s): it is kept and not written over",
                path.c_str(), std::strerror(error));
}
