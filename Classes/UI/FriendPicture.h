// A friend's profile picture, fetched for a row of a friend list. The address comes from the
// Facebook layer, so it is treated as peer input: only https addresses on the hosts of the build
// setting are fetched, the reply is capped in size, and a body that does not decode as a picture
// is dropped.
#pragma once

#include <string>

namespace engine {
class Node;
class Sprite;
}  // namespace engine

class FriendPicture {
 public:
  /// The largest picture reply taken.
  static constexpr size_t kMaxBytes = 256 * 1024;

  /// Whether `url` is an https address whose host is one of `hosts` (names separated by commas or
  /// blanks, compared without case); an address with user information, a port or no host is not.
  static bool IsAllowedAddress(const std::string& url, const std::string& hosts);
  /// The same against the build setting's picture hosts.
  static bool IsAllowedAddress(const std::string& url);
  /// Sends the GET request for `url` tagged `tag`; its reply adds the picture under `icon` while
  /// `icon` is still there (logging "Friend Picture Load Tag = %s" at the friend category). An address
  /// that is not allowed is warning 107 and nothing is sent; a failed reply adds nothing.
  static void Request(const std::string& url, const std::string& tag, engine::Node* icon);
  /// The sprite of a reply body, kept under a name of `tag`'s own; null when it does not decode.
  static engine::Sprite* MakeSprite(const std::string& tag, const std::string& body);
};
