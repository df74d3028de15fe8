#include "Base/WriteToLocal.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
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

const char* stepName(WriteToLocal::Step step) {
  switch (step) {
    case WriteToLocal::Step::Open: return "open";
    case WriteToLocal::Step::Write: return "write";
    case WriteToLocal::Step::Sync: return "sync";
    case WriteToLocal::Step::Rename: return "rename";
    case WriteToLocal::Step::None: break;
  }
  return "none";
}

/// Syncs the directory holding `path`, so that a rename in it survives a power cut.
void syncDirectory(const std::string& path) {
  const std::string dir = std::filesystem::path(path).parent_path().string();
  const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

/// At most the header, the largest body and one byte more: enough to decide any file.
std::string readBounded(std::FILE* file) {
  const size_t limit = KeepFile::kHeaderSize + static_cast<size_t>(KeepFile::kMaxBody) + 1;
  std::string bytes;
  char chunk[4096];
  while (bytes.size() < limit) {
    const size_t want = std::min(sizeof chunk, limit - bytes.size());
    const size_t got = std::fread(chunk, 1, want, file);
    bytes.append(chunk, got);
    if (got < want) break;
  }
  return bytes;
}
}  // namespace

WriteToLocal::WriteToLocal(const char* name, Keepable* owner) : Writable(kLocalDelay), fileName(name), keep(owner) {}

std::string WriteToLocal::GetPath() const { return engine::FileUtils::getInstance()->getWritablePath() + fileName; }

void WriteToLocal::FailAtStepForTest(Step step, const std::string& onlyFile) {
  failStep() = step;
  failFile() = onlyFile;
}

bool WriteToLocal::Write() {
  if (!dirty) return true;
  const char* text = keep->GetJson();
  if (!text) return false;
  dirty = false;
  const std::string path = GetPath();
  Step failedAt = Step::None;
  if (SaveFile(path, KeepFile::Encode(std::string_view(text, static_cast<size_t>(keep->GetJsonSize()))), &failedAt))
    return true;
  MySingleton<MyDebug>::GetInstance()->Warn(RESULT_SAVE_DATA, "WriteToLocal::Write %s fail at %s", path.c_str(),
                                            stepName(failedAt));
  Retry();
  return false;
}

bool WriteToLocal::SaveFile(const std::string& path, const std::string& bytes, Step* failedAt) const {
  const std::string temp = path + ".tmp";
  const Step inject = failFile().empty() || failFile() == fileName ? failStep() : Step::None;
  std::FILE* file = inject == Step::Open ? nullptr : std::fopen(temp.c_str(), "wb");
  if (!file) {
    *failedAt = Step::Open;
    return false;
  }
  const size_t toWrite = inject == Step::Write ? bytes.size() / 2 : bytes.size();
  bool ok = std::fwrite(bytes.data(), 1, toWrite, file) == toWrite && inject != Step::Write;
  if (!ok) *failedAt = Step::Write;
  if (ok && (std::fflush(file) != 0 || ::fsync(fileno(file)) != 0 || inject == Step::Sync)) {
    *failedAt = Step::Sync;
    ok = false;
  }
  if (std::fclose(file) != 0 && ok) {
    *failedAt = Step::Sync;
    ok = false;
  }
  if (ok && (inject == Step::Rename || std::rename(temp.c_str(), path.c_str()) != 0)) {
    *failedAt = Step::Rename;
    ok = false;
  }
  if (!ok) {
    std::remove(temp.c_str());
    return false;
  }
  syncDirectory(path);
  return true;
}

bool WriteToLocal::Read() {
  const std::string path = GetPath();
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    keep->ReadFinish(nullptr, false);
    return false;
  }
  const std::string bytes = readBounded(file);
  std::fclose(file);
  std::string text;
  switch (KeepFile::Decode(bytes, &text)) {
    case KeepFile::Result::Text:
      keep->ReadFinish(text.c_str(), false);
      return true;
    case KeepFile::Result::Empty:
      keep->ReadFinish("", false);
      return true;
    case KeepFile::Result::Damaged:
      break;
  }
  std::error_code ignored;
  std::filesystem::copy_file(path, path + ".bad", std::filesystem::copy_options::overwrite_existing, ignored);
  MySingleton<MyDebug>::GetInstance()->Warn(RESULT_SAVE_DATA, "User override save data!");
  keep->ReadFinish(nullptr, false);
  return false;
}
