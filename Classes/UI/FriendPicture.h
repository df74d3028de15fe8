// A friend's profile picture, fetched for a row of a friend list. The address comes from the
// Facebook layer, so it is treated as peer input: only https addresses on the hosts of the build
// setting are fetched, the reply is capped in size, and a body that does not decode as a picture
// is dropped.
#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/network/HttpResponse.h"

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
  /// Sends the GET request for `url` tagged `tag`; its reply replaces the children of `icon` with the
  /// picture while `icon` is still there and has not been asked for another picture since (the node's
  /// tag numbers its latest request), logging "Friend Picture Load Tag = %s" at the friend category.
  /// An empty address (a friend without a picture) sends nothing and reports nothing, so the
  /// row's default picture shows; another address that is not allowed is warning 107 and nothing is sent; a failed reply or a body that
  /// does not decode (warning 107) adds nothing. Returns the request's number (0 without an icon).
  static int Request(const std::string& url, const std::string& tag, engine::Node* icon);
  /// What a reply to request number `request` does (see Request).
  static void Deliver(const engine::WeakRef<engine::Node>& icon, int request, const engine::HttpResponse& response);
  /// The sprite of a reply body, kept under a name of `tag`'s own; null when it does not decode.
  static engine::Sprite* MakeSprite(const std::string& tag, const std::string& body);
};
