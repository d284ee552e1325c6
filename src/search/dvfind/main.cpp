// dvfind's entry: the platform's file system and XML, then the portable run.

#include <iostream>
#include <string>
#include <vector>

#include "search/dvfind/dvfind.h"

#if defined(_WIN32)
#include "platform/win32/msxml_com.h"
#include "platform/win32/msxml_xml.h"
#include "platform/win32/win32_file_system.h"
#else
#include "platform/native/libxml2_xml.h"
#include "platform/native/posix_file_system.h"
#endif

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  // The program name is dropped, so args holds only the user's arguments.
  const std::vector<std::string> args(argv + 1, argv + argc);
#if defined(_WIN32)
  // Declared before the file system and XML factory, so it is destroyed after them; when COM
  // cannot start, dvfind exits with 2.
  const dv::ComScope com;
  if (!com.Usable()) {
    std::cerr << "dvfind: COM could not start\n";
    return 2;
  }
  dv::Win32FileSystem fs;
  dv::MsxmlFactory xml;
#else
  dv::PosixFileSystem fs;
  dv::LibXml2Factory xml;
#endif
  // The portable run gets the platform's file system, XML factory and the folder-listing and
  // date-text functions.
  dv::DvfindPlatform platform{fs, xml, dv::ListFolderFiles, dv::FileDateText};
  return dv::RunDvfind(args, std::cin, std::cout, std::cerr, platform);
}
