#include "catalog/drive_table.h"

namespace dv {

int DriveIndex(std::string_view letter) {
  if (letter.empty() || letter[0] == ' ') return -1;
  return static_cast<unsigned char>(letter[0]) - 'A';
}

std::string DriveLetter(int index) {
  if (!DriveTable::ValidIndex(index)) return {};
  return std::string(1, static_cast<char>('A' + index));
}

std::string_view DriveTypeCode(std::string_view driveType) {
  if (driveType == "Fixed") return "FIX";
  if (driveType == "Removable") return "REM";
  if (driveType == "Floppy") return "FLP";
  if (driveType == "CDROM") return "CDR";
  if (driveType == "Network") return "NET";
  if (driveType == "RAM") return "RAM";
  return {};
}

}  // namespace dv
