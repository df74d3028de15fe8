/*
 * Checks that JSON nested deeper than kMaxDepth ends in a parse error, so that a hostile or broken
 * text cannot exhaust the stack. Each case goes through both forms of Parse, with and without a
 * length.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/JsonNesting.h"

namespace {
struct NestingCase {
  const char* what;
  std::string text;
  bool parses;
};

TEST(JsonNestingTest, DeepTextsEndInAParseErrorInsteadOfRecursing) {
  const int limit = engine::JsonNesting::kMaxDepth;
  // The limit itself is still allowed and one more is not. Brackets inside a string add no depth,
  // so escaped quotes and backslashes must be read correctly to know where a string ends.
  const NestingCase cases[] = {
      {"a keep text", R"({"Data":[[1,2],[3,4]],"Num":2})", true},
      {"nesting at the limit", std::string(limit, '[') + std::string(limit, ']'), true},
      {"one level too deep", std::string(limit + 1, '[') + std::string(limit + 1, ']'), false},
      {"a megabyte of brackets", std::string(1 << 20, '['), false},
      {"brackets inside strings do not count", "[\"" + std::string(1000, '[') + "\\\"[\"]", true},
      {"a quote after an escaped backslash closes its string",
       "[\"\\\\\", \"" + std::string(limit + 1, '[') + "\"]", true},
  };
  for (const auto& c : cases) {
    rapidjson::Document doc;
    EXPECT_EQ(engine::JsonNesting::Parse(doc, c.text.c_str()), c.parses) << c.what << ": within the bound";
    EXPECT_EQ(!doc.HasParseError(), c.parses) << c.what;
    rapidjson::Document sized;
    engine::JsonNesting::Parse(sized, c.text.data(), c.text.size());
    EXPECT_EQ(!sized.HasParseError(), c.parses) << c.what << " (sized)";
  }
}
}  // namespace
