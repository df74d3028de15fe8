/*
 * Passes whole files through KeepFile, in binary mode so that the encoded bytes stay exact.
 */
#include "support/SavedText.h"

#include <fstream>
#include <iterator>

#include "Base/KeepFile.h"

std::optional<std::string> ReadSavedText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::string text;
  // Any result other than Text gives nullopt, the same as a file that cannot be opened.
  if (KeepFile::Decode(bytes, &text) != KeepFile::Result::Text) return std::nullopt;
  return text;
}

void WriteSavedText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << KeepFile::Encode(text);
}
