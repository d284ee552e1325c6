#pragma once
// The platform's real file system and a scratch folder for it, so that one
// set of tests checks every implementation.

#include <memory>
#include <string>

#include "platform/file_system.h"

namespace dv::test {

std::unique_ptr<FileSystem> MakeRealFileSystem();
// A new empty folder, in the program's path form; removed by RemoveScratch.
std::string MakeScratchFolder(const std::string& tag);
void RemoveScratchFolder(const std::string& folder);

}  // namespace dv::test
