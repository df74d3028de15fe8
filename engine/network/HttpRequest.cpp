#include "engine/network/HttpRequest.h"

#include <algorithm>
#include <cctype>

namespace engine {
namespace {
constexpr const char* kLoopbackHost = "127.0.0.1";

std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
  return text;
}

bool allDigits(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}
}  // namespace

bool isPrivateTransport(const std::string& url) {
  const size_t schemeEnd = url.find("://");
  if (schemeEnd == std::string::npos) return false;
  const std::string scheme = lower(url.substr(0, schemeEnd));
  if (scheme == "https") return true;
  if (scheme != "http") return false;
  // The authority ends at the path, query or fragment; everything up to the first '/' must be a plain
  // host and port, so that no parser can find user information ("127.0.0.1:1@elsewhere") in it.
  const size_t start = schemeEnd + 3;
  const size_t end = url.find_first_of("/?#", start);
  const std::string authority = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
  const size_t slash = url.find('/', start);
  const std::string upToPath = url.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
  if (upToPath.find_first_of("@\\") != std::string::npos) return false;
  const size_t colon = authority.find(':');
  if (authority.substr(0, colon) != kLoopbackHost) return false;
  if (colon == std::string::npos) return true;
  const std::string port = authority.substr(colon + 1);
  return !port.empty() && port.size() <= 5 && allDigits(port);
}

}  // namespace engine
