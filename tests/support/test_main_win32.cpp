// The main of the Windows test programs: COM on the main thread for the
// whole run, as the program itself has it (MSXML, shell interfaces).
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/win32/msxml_com.h"

int main(int argc, char** argv) {
  const dv::ComScope com;
  if (!com.Usable()) {
    std::fprintf(stderr, "CoInitializeEx failed: 0x%08lX\n",
                 static_cast<unsigned long>(com.Result()));
    return 1;
  }
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
