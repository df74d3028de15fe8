// The calls into the app's Java billing class: thin wrappers over its static methods. A method the
// bridge cannot find is skipped without a report (a device without billing has none); each wrapper
// returns whether the method was there.
#pragma once

#include <string>
#include <vector>

namespace PaymentInterface {

/// The billing class's simple name, which also prefixes its native entry points.
inline constexpr const char* kClassName = "GooglePlayIABPlugin";

/// The billing class's JNI path, in the app's Java package.
const std::string& GetClassPath();

/// "InitIab" with the configuration text.
bool InitIab(const char* config);
/// "ReqItemInfo" with the product keys, each followed by one blank.
bool ReqItemInfo(const std::vector<std::string>& keys);
/// "PayStart" with the product key and the purchase's payload.
bool PayStart(const std::string& key, const std::string& payload);
/// "PayEnd" with the product key: the store consumes the purchase.
bool PayEnd(const std::string& key);

}  // namespace PaymentInterface
