// The message that carries the ten server keeps to and from the game server at once: the player
// keep's members at top level, then the whole text of the pet, skill, talent, prop, buff, mission,
// present, achieve and task keeps, each as a string under its key, in this order.
#pragma once

#include <rapidjson/document.h>

#include <string>

class KeepBundle {
 public:
  /// Fills `bundle` (made an empty object first) from the keeps, in the bundle's order.
  static void Link(rapidjson::Document& bundle);
  /// The outgoing bundle as compact JSON text.
  static std::string GetText();
  /// Rebuilds every keep from a received bundle, the player keep first, each keep marking its local
  /// writer. The bundle is checked whole first: when the player members or any keep's text is
  /// missing, mistyped or would not be taken as it stands, warning 107 and false, and no keep changes.
  static bool Apply(rapidjson::Document& bundle);
};
