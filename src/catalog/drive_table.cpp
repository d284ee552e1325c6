/*
 * Keeps the drive table's observer list and tells its observers when a slot's catalog status
 * changes. Also converts between drive letters and slot indexes.
 */
#include "catalog/drive_table.h"

namespace dv {

void DriveTable::AddObserver(DriveTableObserver* observer) {
  observers_.push_back(observer);
}

void DriveTable::RemoveObserver(DriveTableObserver* observer) {
  // std::erase removes every copy of the pointer, so an observer that was added twice goes in one
  // call.
  std::erase(observers_, observer);
}

void DriveTable::SetCatalogStatus(int index, CatalogStatus status) {
  if (!ValidIndex(index)) return;
  DriveSlot& slot = (*this)[index];
  const CatalogStatus previous = slot.catalogStatus_;
  if (previous == status) return;
  slot.catalogStatus_ = status;
  for (DriveTableObserver* o : observers_) o->CatalogStatusChanged(index, slot, previous);
}

int DriveIndex(std::string_view letter) {
  if (letter.empty() || letter[0] == ' ') return -1;
  // Only upper-case letters land in 0..25. For example, "c" gives 'c' - 'A' = 34, and that slot is
  // no drive.
  return static_cast<unsigned char>(letter[0]) - 'A';
}

std::string DriveLetter(int index) {
  if (!DriveTable::ValidIndex(index)) return {};
  return std::string(1, static_cast<char>('A' + index));
}

}  // namespace dv
