// A pet's role in the active team; pets outside the active team have none.
#pragma once

#include <cstdint>

enum PetRoleType : uint8_t {
  PET_ROLE_NONE = 0,
  /// Slots 1 to 3 of the active team.
  PET_ROLE_MEMBER = 1,
  /// Slot 0 of the active team.
  PET_ROLE_LEADER = 2,
};
