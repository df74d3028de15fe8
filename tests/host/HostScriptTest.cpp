// The host's script reader: repeat blocks written out in order, nested, with the lines of their
// commands kept for reports, and the blocks that do not read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../host/HostScript.h"

namespace {
// A script that does not read marks the test failed but does not stop it, since EXPECT_TRUE
// carries on, so the caller still gets whatever is in `commands`. Callers therefore check the size
// with ASSERT_EQ before they index the result.
std::vector<HostCommand> Parsed(const std::string& text, std::string* error = nullptr) {
  std::vector<HostCommand> commands;
  std::string why;
  EXPECT_TRUE(HostScript::Parse(text, &commands, &why)) << why;
  if (error != nullptr) *error = why;
  return commands;
}

// Parses into a list that already holds one default command, so a reader that clears the list or
// appends to it before it meets the error shows up as a changed size. Only the size is compared,
// not the command itself.
std::string Refusal(const std::string& text) {
  std::vector<HostCommand> commands{HostCommand{}};
  std::string why;
  EXPECT_FALSE(HostScript::Parse(text, &commands, &why)) << text;
  EXPECT_TRUE(commands.size() == 1) << "a refused script leaves the commands as they were";
  return why;
}

TEST(HostScriptTest, RepeatBlocksAreWrittenOutInOrderAndNestKeepingTheirLines) {
  const std::vector<HostCommand> commands = Parsed(
      "wait 1\n"
      "repeat 3   # three waves\n"
      "  touch 100 200\n"
      "  repeat 2\n"
      "    wait 0.5\n"
      "  end\n"
      "end\n"
      "snapshot end.png\n");
  // One wait, three passes of a touch and two inner waits, and the snapshot: 1 + 3 * 3 + 1 = 11.
  // The repeat and end lines yield no command of their own.
  ASSERT_EQ(commands.size(), 1u + 3u * 3u + 1u);
  std::vector<int> lines;
  for (const HostCommand& command : commands) lines.push_back(command.line);
  EXPECT_EQ(lines, (std::vector<int>{1, 3, 5, 5, 3, 5, 5, 3, 5, 5, 8}));
  EXPECT_EQ(commands[1].kind, HostCommand::Kind::Touch);
  // Index 4 is the touch of the second pass: index 0 is the first wait and 1 to 3 are the first
  // pass.
  EXPECT_FLOAT_EQ(commands[4].from.y, 200.0f);
  EXPECT_FLOAT_EQ(commands[5].seconds, 0.5f);
  EXPECT_EQ(commands.back().kind, HostCommand::Kind::Snapshot);
}

TEST(HostScriptTest, BlocksThatDoNotCloseOrCountAreRefusedWithTheirLine) {
  struct Case {
    const char* text;
    const char* why;
  };
  for (const Case& c : {Case{"repeat 2\nwait 1\n", "line 1: repeat without end"},
                        Case{"wait 1\nend\n", "line 2: end without repeat"},
                        Case{"repeat 0\nend\n", "line 1: repeat takes a COUNT of 1 to 10000"},
                        Case{"repeat 10001\nend\n", "line 1: repeat takes a COUNT of 1 to 10000"},
                        Case{"repeat two\nend\n", "line 1: repeat takes a COUNT of 1 to 10000"},
                        Case{"repeat 2\nend now\n", "line 2: end takes nothing"},
                        Case{"repeat 10000\nrepeat 10000\nwait 1\nend\nend\n",
                             "line 1: the script repeats to more than 1000000 commands"}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Refusal(c.text), c.why);
  }
}
TEST(HostScriptTest, BackgroundAndForegroundReadAloneAndRefuseWords) {
  const std::vector<HostCommand> commands = Parsed("background\nwait 5\nforeground   # back\n");
  ASSERT_EQ(commands.size(), 3u);
  EXPECT_EQ(commands[0].kind, HostCommand::Kind::Background);
  EXPECT_EQ(commands[2].kind, HostCommand::Kind::Foreground);
  EXPECT_EQ(commands[2].line, 3);
  EXPECT_EQ(Refusal("background now\n"), "line 1: background takes nothing");
  EXPECT_EQ(Refusal("wait 1\nforeground 2\n"), "line 2: foreground takes nothing");
}
}  // namespace
