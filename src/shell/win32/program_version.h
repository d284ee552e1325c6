#pragma once
// What the about window reads of a program file: the fixed part of its
// version resource and the month of its last write.

#include <optional>
#include <string>

#include "shell/about_version.h"

namespace dv {

// Nothing when the file has no version resource or cannot be read.
std::optional<ProgramVersion> ReadProgramVersion(const std::wstring& file);
// The local month and year the file was last written; nothing when unreadable.
std::optional<FileMonth> ReadFileMonth(const std::wstring& file);

}  // namespace dv
