// The signed-in Facebook user's profile, as the plug-in reports it.
#pragma once

#include <string>

namespace engine {

struct FacebookUserInfo {
  std::string id;
  std::string name;
  std::string firstName;
  std::string lastName;
  std::string email;
  /// Whether the user has the app installed.
  bool installed = false;
};

}  // namespace engine
