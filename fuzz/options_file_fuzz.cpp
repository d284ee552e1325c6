// The options file: any file loads (or is moved aside and replaced by the
// defaults) without a crash, and the values loaded are written and read
// back unchanged, without a repair.

#include "fuzz_support.h"
#include "platform/native/libxml2_xml.h"
#include "settings/options_file.h"
#include "support/fake_file_system.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace dv;
  using namespace dv::fuzz;
  const std::string path = "C:\\Users\\al\\AppData\\Roaming\\Dirvane\\DV_Options.XML";
  test::FakeFileSystem fs;
  LibXml2Factory xml;
  QuietDialogs dialogs;
  Options options;
  OptionsFile file({fs, xml, dialogs, "C:\\WINDOWS", "C:\\WINDOWS\\system32"}, options);
  file.SetDefaults();
  fs.Put(path, std::string(reinterpret_cast<const char*>(data), size));
  if (!file.Load(path)) return 0;
  DV_FUZZ_CHECK(fs.FileExists(path));
  if (file.Repaired()) DV_FUZZ_CHECK(dialogs.told == 0);  // the rewrite succeeded quietly

  const Options loaded = options;
  DV_FUZZ_CHECK(file.Save(path));
  DV_FUZZ_CHECK(dialogs.told == 0);
  Options again;
  OptionsFile second({fs, xml, dialogs, "C:\\WINDOWS", "C:\\WINDOWS\\system32"}, again);
  second.SetDefaults();
  DV_FUZZ_CHECK(second.Load(path));
  DV_FUZZ_CHECK(!second.Repaired());
  DV_FUZZ_CHECK(again == loaded);
  DV_FUZZ_CHECK(dialogs.told == 0);
  return 0;
}
