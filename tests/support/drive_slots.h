#pragma once
// A drive slot as the inventory fills it for a reachable drive.

#include <cstdint>

#include "catalog/drive_table.h"

namespace dv::test {

inline void SetReachableDrive(DriveTable& drives, int index, const char* letter, DriveKind kind,
                              const char* label, uint32_t serial) {
  DriveSlot& slot = drives[index];
  slot.letter = letter;
  slot.kind = kind;
  slot.label = label;
  slot.serial = serial;
  slot.reachability = Reachability::kReachable;
}

}  // namespace dv::test
