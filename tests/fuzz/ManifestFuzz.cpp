// A hot-update manifest text as the update reads the local and the remote one.
#include <string>

#include "engine/update/Manifest.h"
#include "fuzz/FuzzTargets.h"

void FuzzManifest(FuzzInput input) {
  engine::Manifest manifest;
  std::string error;
  manifest.parse(std::string(input.begin(), input.end()), &error);
}
