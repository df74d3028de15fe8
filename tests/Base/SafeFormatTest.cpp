// Data texts used as formats: only the expected conversions are filled, anything else shows as is.
#include <gtest/gtest.h>

#include "Base/SafeFormat.h"

namespace {
TEST(SafeFormatTest, FillsExpectedConversionsAndShowsAnythingElseLiterally) {
  struct Case {
    std::string format;
    std::string expected;
  };
  // Each row gets the single integer 1002. A format whose conversions do not match it comes out
  // whole and unchanged, never partly filled.
  const Case withCode[] = {
      {"Error code %d", "Error code 1002"},
      {"%5d|%-5d|%05d", "%5d|%-5d|%05d"},  // three conversions, one argument
      {"[%5d]", "[ 1002]"},
      {"%ld and %hd", "%ld and %hd"},
      {"%ld", "1002"},
      {"%x %%", "3ea %"},
      {"100%%", "100%"},
      {"%s", "%s"},
      {"%n", "%n"},
      {"%*d", "%*d"},
      {"%1$d", "%1$d"},
      {"%9999d", "%9999d"},
      {"%", "%"},
      {"no conversion", "no conversion"},
  };
  for (const Case& c : withCode) EXPECT_EQ(SafeFormat::Format(c.format, {1002}), c.expected) << c.format;

  EXPECT_EQ(SafeFormat::Format("Lv%d %s", {3, "Fire"}), "Lv3 Fire");
  // The types are right but in the wrong order, so neither conversion is filled.
  EXPECT_EQ(SafeFormat::Format("Lv%d %s", {"Fire", 3}), "Lv%d %s");
  // 12.25 is exact in binary, so the tie rounds to the even digit and gives 12.2.
  EXPECT_EQ(SafeFormat::Format("%.1f%%", {12.25}), "12.2%");
  EXPECT_EQ(SafeFormat::Format("%d", {12.25}), "%d");
  EXPECT_EQ(SafeFormat::Format("%u", {-1}), "4294967295");
  EXPECT_EQ(SafeFormat::Format("%d", {uint16_t{65535}}), "65535");
  EXPECT_EQ(SafeFormat::Format("%d", {4294967295u}), "-1");
  // The sign is extended to 32 bits before the value is read as unsigned, hence 4294967295 and not
  // 65535.
  EXPECT_EQ(SafeFormat::Format("%u", {int16_t{-1}}), "4294967295");
  // A 64-bit argument keeps its full width although %d names no length.
  EXPECT_EQ(SafeFormat::Format("%d", {-5000000000LL}), "-5000000000");
  EXPECT_EQ(SafeFormat::Format("%c", {65}), "A");
  EXPECT_EQ(SafeFormat::Format("%.3s", {std::string("abcdef")}), "abc");
}

TEST(SafeFormatTest, CutsTheResult) {
  EXPECT_EQ(SafeFormat::Format(std::string(300, 'a'), {}).size(), 255u);
  EXPECT_EQ(SafeFormat::Format("%s", {std::string(1000, 'b')}, 10), std::string(10, 'b'));
  // The cut falls inside the first argument, so the space and the "c" are lost.
  EXPECT_EQ(SafeFormat::Format("%s %s", {std::string(300, 'b'), "c"}, 255), std::string(255, 'b'));
}
}  // namespace
