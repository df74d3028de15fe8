// The app's Java side as the host plays it: the static methods of JniItf that the game calls, with
// answers fit for a desktop run. The network answer is the host's setting (--network).
#pragma once

class HostJavaSide {
 public:
  /// The app's version text as the Java side reports it.
  static constexpr const char* kAppVersion = "1.0.0";

  /// Makes the JniItf methods present: "C2JIsNetworkLink" answers `networkUp`, "GetAppVersion"
  /// kAppVersion, and the ad and achievement methods do nothing. The billing class is the store
  /// stand-in, which knows the shop's in-app products and their prices and completes each purchase
  /// at once; with `trustStore` the game verifies purchases against the stand-in's key, so it
  /// grants them, and otherwise it refuses every one.
  static void Install(bool networkUp, bool trustStore);
};
