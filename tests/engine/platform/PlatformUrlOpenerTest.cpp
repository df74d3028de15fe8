/*
 * Checks that openURL succeeds and keeps every address in call order in one shared opener, which
 * is reset first so earlier entries cannot interfere.
 */
#include <gtest/gtest.h>

#include "engine/platform/UrlOpener.h"

TEST(PlatformUrlOpenerTest, RecordsEveryUrlInOrder) {
  auto* opener = engine::UrlOpener::getInstance();
  opener->reset();
  EXPECT_TRUE(opener->openURL("https://store.tibolo.invalid/app/tibolo"));
  EXPECT_TRUE(opener->openURL("https://fb.tibolo.invalid/page"));
  EXPECT_EQ(opener->getOpenedUrls(),
            (std::vector<std::string>{"https://store.tibolo.invalid/app/tibolo", "https://fb.tibolo.invalid/page"}));
  opener->reset();
  EXPECT_TRUE(opener->getOpenedUrls().empty());
}
