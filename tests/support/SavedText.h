// Reading and writing save files in the KeepFile format, for the suites that look at what a keep saved.
#pragma once

#include <optional>
#include <string>

/// The text the save file at `path` holds; nothing when it is missing or damaged.
std::optional<std::string> ReadSavedText(const std::string& path);
/// Writes `text` as a whole save file at `path`.
void WriteSavedText(const std::string& path, const std::string& text);
