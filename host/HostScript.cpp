/*
 * Turns script text into a flat list of commands. Parse goes line by line: Split cuts a line into
 * words, Parse handles repeat and end itself, and Read turns the words of other lines into a
 * command. A block is written out when its end is reached, so inner blocks are already expanded
 * when the outer one is copied, and the finished list holds no loops. Load adds the file reading
 * and puts the path before the error.
 */
#include "HostScript.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "engine/core/FileUtils.h"

namespace {
/// Splits a line into words; false on an unterminated quote.
bool Split(const std::string& line, std::vector<std::string>* words) {
  std::string word;
  // Kept apart from whether word is empty, so that "" still counts as a word.
  bool inWord = false;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '"') {
      inWord = true;
      // Blanks and # are plain characters in here, and a backslash takes the next character as it
      // stands, so \" gives a quote. Text touching the quotes joins the same word: a"b c"d is the
      // one word ab cd.
      for (++i; i < line.size() && line[i] != '"'; ++i) {
        if (line[i] == '\\' && i + 1 < line.size()) ++i;
        word.push_back(line[i]);
      }
      if (i >= line.size()) return false;
    } else if (c == '#') {
      break;
    } else if (c == ' ' || c == '\t' || c == '\r') {
      // Runs of blanks add no words. The carriage return counts as a blank, so CRLF line ends do
      // no harm.
      if (inWord) words->push_back(word);
      word.clear();
      inWord = false;
    } else {
      word.push_back(c);
      inWord = true;
    }
  }
  if (inWord) words->push_back(word);
  return true;
}

// Reads a whole finite number. strtof would take "nan", "inf" or the start of "1.5s"; the finite
// test and the end pointer refuse them. The empty word needs its own test because end then points
// at its terminator.
bool Number(const std::string& word, float* out) {
  char* end = nullptr;
  const float value = std::strtof(word.c_str(), &end);
  if (word.empty() || *end != '\0' || !std::isfinite(value)) return false;
  *out = value;
  return true;
}

/// Reads a whole decimal int.
bool Integer(const std::string& word, int* out) {
  char* end = nullptr;
  // strtol sets errno on overflow but does not clear it, so a value left by an earlier call would
  // refuse a good number.
  errno = 0;
  const long value = std::strtol(word.c_str(), &end, 10);
  // The int range test matters where long is wider than int; errno covers platforms where the two
  // are equal.
  if (word.empty() || *end != '\0' || errno != 0 || value < INT_MIN || value > INT_MAX) return false;
  *out = static_cast<int>(value);
  return true;
}

/// Reads one command from its words; "" on success, else what is wrong.
std::string Read(const std::vector<std::string>& w, HostCommand* command) {
  // Needs at least one word, which Parse ensures by skipping empty lines.
  const std::string& verb = w[0];
  const size_t n = w.size();
  // Reads the optional time at the given index. "wait scene X" has 3 words, so index 3 is absent
  // and the fallback of 30 applies; "wait scene X 5" gives 5. Negative times are refused.
  auto seconds = [&](size_t at, float fallback) -> bool {
    if (n <= at) return command->seconds = fallback, true;
    return Number(w[at], &command->seconds) && command->seconds >= 0;
  };
  if (verb == "wait") {
    if (n == 2 && Number(w[1], &command->seconds) && command->seconds >= 0) return "";
    if (n >= 3 && n <= 4 && w[1] == "scene") {
      command->kind = HostCommand::Kind::WaitScene;
      command->target = w[2];
      return seconds(3, HostScript::kDefaultWaitLimit) ? "" : "bad time limit";
    }
    if (n >= 4 && n <= 5 && (w[1] == "shown" || w[1] == "hidden")) {
      command->kind = w[1] == "shown" ? HostCommand::Kind::WaitShown : HostCommand::Kind::WaitHidden;
      command->target = w[2];
      command->name = w[3];
      return seconds(4, HostScript::kDefaultWaitLimit) ? "" : "bad time limit";
    }
    return "wait takes SECONDS, scene NAME [SECONDS], shown or hidden SCREEN WIDGET [SECONDS]";
  }
  if (verb == "tap" || verb == "tap?") {
    if (n != 3) return verb + " takes SCREEN WIDGET";
    command->kind = verb == "tap" ? HostCommand::Kind::Tap : HostCommand::Kind::TapIfShown;
    command->target = w[1];
    command->name = w[2];
    return "";
  }
  if (verb == "touch") {
    command->kind = HostCommand::Kind::Touch;
    if (n == 3 && Number(w[1], &command->from.x) && Number(w[2], &command->from.y)) return "";
    return "touch takes X Y";
  }
  if (verb == "swipe") {
    command->kind = HostCommand::Kind::Swipe;
    // The word count is tested first, so the words indexed after it exist. "swipe 10 20 10 200 0.5
    // 1" has 7 words: it takes 0.5 seconds after a hold of 1.
    if ((n >= 5 && n <= 7) && Number(w[1], &command->from.x) && Number(w[2], &command->from.y) &&
        Number(w[3], &command->to.x) && Number(w[4], &command->to.y) && seconds(5, HostScript::kDefaultSwipeTime) &&
        (n < 7 || (Number(w[6], &command->hold) && command->hold >= 0)))
      return "";
    return "swipe takes X1 Y1 X2 Y2 [SECONDS [HOLD]]";
  }
  if (verb == "check") {
    if (n != 4) return "check takes SCREEN WIDGET TEXT";
    command->kind = HostCommand::Kind::Check;
    command->target = w[1];
    command->name = w[2];
    command->text = w[3];
    return "";
  }
  if (verb == "snapshot") {
    if (n != 2) return "snapshot takes FILE";
    command->kind = HostCommand::Kind::Snapshot;
    command->name = w[1];
    return "";
  }
  if (verb == "facebook") {
    command->kind = HostCommand::Kind::Facebook;
    const std::string request = n > 1 ? w[1] : "", outcome = n > 2 ? w[2] : "";
    command->target = request;
    command->name = outcome;
    const bool refusal = outcome == "fail" || outcome == "cancel";
    if (request == "login") {
      if ((n == 3 && refusal) || (outcome == "ok" && (n == 4 || n == 5))) {
        // Without a NAME the user id serves as the name too.
        if (outcome == "ok") command->text = w[3], command->extra = n == 5 ? w[4] : w[3];
        return "";
      }
      return "facebook login takes ok USER [NAME], fail or cancel";
    }
    if (request == "graph") {
      if ((n == 3 && refusal) || (outcome == "ok" && n <= 4)) {
        // An ok without JSON leaves the text empty, the case in which HostStandIns::AnswerGraph
        // makes up a reply itself.
        if (n == 4) command->text = w[3];
        return "";
      }
      return "facebook graph takes ok [JSON], fail or cancel";
    }
    if (request == "invite") return n == 3 && (refusal || outcome == "ok") ? "" : "facebook invite takes ok, fail or cancel";
    if (request == "permission")
      return n == 3 && (refusal || outcome == "ok") ? "" : "facebook permission takes ok, fail or cancel";
    return "facebook takes login, graph, invite or permission";
  }
  if (verb == "ad") {
    command->kind = HostCommand::Kind::Ad;
    if (n == 2 && (w[1] == "complete" || w[1] == "fail")) return command->name = w[1], "";
    return "ad takes complete or fail";
  }
  if (verb == "grant") {
    command->kind = HostCommand::Kind::Grant;
    // The item id must be positive, while the count may be any int, zero and negative included.
    if (n == 3 && Integer(w[1], &command->item) && command->item > 0 && Integer(w[2], &command->count)) return "";
    return "grant takes ITEM COUNT";
  }
  if (verb == "battle") {
    command->kind = HostCommand::Kind::Battle;
    if (n == 2 && Integer(w[1], &command->item) && command->item > 0 && command->item < 65536) return "";
    return "battle takes STAGE";
  }
  if (verb == "background" || verb == "foreground") {
    command->kind = verb == "background" ? HostCommand::Kind::Background : HostCommand::Kind::Foreground;
    return n == 1 ? "" : verb + " takes nothing";
  }
  return "unknown command " + verb;
}
}  // namespace

bool HostScript::Parse(const std::string& text, std::vector<HostCommand>* commands, std::string* error) {
  // Open repeat blocks: where each one's commands start in `read`, its count and its line.
  struct Block {
    size_t start;
    int count;
    int line;
  };
  std::vector<Block> blocks;
  // Collected here and moved out at the end, so a failed parse leaves the caller's list as it was.
  std::vector<HostCommand> read;
  std::istringstream lines(text);
  std::string line;
  auto fail = [error](int number, const std::string& why) {
    *error = "line " + std::to_string(number) + ": " + why;
    return false;
  };
  int number = 1;
  for (; std::getline(lines, line); ++number) {
    std::vector<std::string> words;
    if (!Split(line, &words)) return fail(number, "unterminated quote");
    if (words.empty()) continue;
    if (words[0] == "repeat") {
      int count = 0;
      if (words.size() != 2 || !Integer(words[1], &count) || count < 1 || count > kMostRepeats)
        return fail(number, "repeat takes a COUNT of 1 to " + std::to_string(kMostRepeats));
      blocks.push_back({read.size(), count, number});
      continue;
    }
    if (words[0] == "end") {
      if (words.size() != 1) return fail(number, "end takes nothing");
      if (blocks.empty()) return fail(number, "end without repeat");
      // A copy, because pop_back destroys the element.
      const Block block = blocks.back();
      blocks.pop_back();
      const size_t size = read.size() - block.start;
      // Tested before the copying, so an oversized block is refused before memory goes into it. A
      // block of 3 commands that starts at index 2 and repeats 4 times comes to 3 * 4 + 2 = 14.
      if (size * static_cast<size_t>(block.count) + block.start > kMostCommands)
        return fail(block.line, "the script repeats to more than " + std::to_string(kMostCommands) + " commands");
      read.reserve(block.start + size * static_cast<size_t>(block.count));
      // Starts at 1 because the first round is already in the list. The copies keep the line
      // numbers of their source lines.
      for (int again = 1; again < block.count; ++again)
        for (size_t i = 0; i < size; ++i) read.push_back(read[block.start + i]);
      continue;
    }
    HostCommand command;
    command.line = number;
    const std::string why = Read(words, &command);
    if (!why.empty()) return fail(number, why);
    read.push_back(std::move(command));
    if (read.size() > kMostCommands)
      return fail(number, "the script has more than " + std::to_string(kMostCommands) + " commands");
  }
  // Names the innermost block still open.
  if (!blocks.empty()) return fail(blocks.back().line, "repeat without end");
  *commands = std::move(read);
  return true;
}

bool HostScript::Load(const std::string& path, std::vector<HostCommand>* commands, std::string* error) {
  if (!engine::FileUtils::fileExistsAtPath(path)) {
    *error = "cannot read the script " + path;
    return false;
  }
  if (Parse(engine::FileUtils::readWholeFile(path), commands, error)) return true;
  *error = path + ": " + *error;
  return false;
}
