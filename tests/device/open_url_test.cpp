/*
 * Checks which addresses Device::OpenURL passes on. An http or https address with a host reaches
 * the platform unchanged and without a log line; anything else returns false, leaves one warning
 * with the reason and never gets to the platform. A recording platform installed by the fixture
 * shows what arrived.
 */
#include <gtest/gtest.h>

#include "platform/device/device.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/null/null_services.h"

namespace Platform {
namespace {

class OpenUrlTest : public ::testing::Test {
 protected:
  Engine engine;
  std::shared_ptr<NullDevicePlatform> platform = std::make_shared<NullDevicePlatform>(engine);
  void SetUp() override { engine.System<DeviceSystem>().SetPlatform(platform); }
};

TEST_F(OpenUrlTest, HttpAndHttpsAddressesReachTheBrowserExactlyAsGiven) {
  const std::string urls[] = {
      "https://play.google.com/store/apps/details?id=com.example.yewfield",
      "HTTP://Example.com",
      "http://localhost:8080/x#top",
      // Shell metacharacters are just characters of the address: nothing ever parses them.
      "https://example.com/?q=a;rm -rf ~&b=`id`$(id)|cat>x'\"",
  };
  for (const std::string& url : urls) {
    LogCapture log;
    EXPECT_TRUE(Device::OpenURL(url)) << url;
    EXPECT_EQ(log.Entries().size(), 0u) << url;
    // Has to stop the test when nothing was recorded, because back() on an empty vector is
    // undefined.
    ASSERT_FALSE(platform->openedUrls.empty());
    EXPECT_EQ(platform->openedUrls.back().url, url);
  }
  EXPECT_EQ(platform->openedUrls.size(), std::size(urls));
}

TEST_F(OpenUrlTest, OtherSchemesAndMalformedAddressesAreRefusedWithOneWarning) {
  struct Row {
    std::string url;
    const char* reason;
  };
  // The scheme must start at the first character, so a leading space or dash fails as a wrong
  // scheme. With a proper scheme the host is required next. The row with an embedded NUL passes
  // its length, 20 characters of address plus the NUL and the x, because a plain literal would be
  // cut at the NUL.
  const Row rows[] = {
      {"file:///etc/passwd", "only http and https"},
      {"javascript:alert(1)", "only http and https"},
      {"mailto:someone@example.com", "only http and https"},
      {"market://details?id=com.example", "only http and https"},
      {"example.com", "only http and https"},
      {"", "only http and https"},
      {" https://example.com", "only http and https"},
      {"-https://example.com", "only http and https"},
      {"http:example.com", "no host"},
      {"https://", "no host"},
      {"https:///etc/passwd", "no host"},
      {"https://example.com/\nx", "control character"},
      {std::string("https://example.com/\0x", 22), "control character"},
      {"https://example.com/" + std::string(9000, 'a'), "too long"},
  };
  for (const Row& r : rows) {
    LogCapture log;
    EXPECT_FALSE(Device::OpenURL(r.url)) << r.url;
    EXPECT_EQ(log.Count(LogLevel::Warning, r.reason), 1) << r.url;
    // Together with the count above, this allows one reason per address and no other output.
    EXPECT_EQ(log.Entries().size(), 1u) << r.url;
  }
  EXPECT_TRUE(platform->openedUrls.empty()) << "a refused address never reaches the platform";
}

TEST_F(OpenUrlTest, RefusalLogEscapesControlCharactersAndWithoutAPlatformNothingOpens) {
  LogCapture log;
  // The newline must come out as the four characters \x0a, so an address cannot split its warning
  // over two log lines.
  Device::OpenURL("javascript:a\nb");
  EXPECT_TRUE(log.Contains("javascript:a\\x0ab"));
  // With the platform removed, even a well-formed address must return false and warn instead of
  // calling through null.
  engine.System<DeviceSystem>().SetPlatform(nullptr);
  EXPECT_FALSE(Device::OpenURL("https://example.com"));
  EXPECT_EQ(log.Count(LogLevel::Warning, "no browser"), 1);
}

}  // namespace
}  // namespace Platform
