// Values that cross between the game and the app's Java side.
#pragma once

#include <string>
#include <variant>

namespace engine {

/// An argument or result of a Java call or a native entry point: nothing (a void result, or a null
/// Java string), a boolean ("Z"), an int ("I") or a text ("Ljava/lang/String;").
using JavaValue = std::variant<std::monostate, bool, int, std::string>;

/// Readable form for logs and test output: null, true, 42, "text".
std::string describeJavaValue(const JavaValue& value);

}  // namespace engine
