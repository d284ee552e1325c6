// DVContxt.dll as Explorer meets it: registered, created through COM, given
// a folder, asked for its menu, its pictures and its strings, and invoked
// against a stand-in for the running program.
#include <gtest/gtest.h>
#include <windows.h>
// after windows.h
#include <shellapi.h>
#include <shlobj.h>

#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "extension/drop_data_object.h"
#include "extension/menu_host.h"
#include "extension/menu_rules.h"
#include "extension/win32/class_factory.h"
#include "extension/win32/hand_over_sender.h"
#include "extension/win32/registration.h"
#include "platform/win32/gdi_objects.h"
#include "platform/win32/window_base.h"

namespace dv::test {
namespace {

using extension::kClassIdText;
using extension::kMenuClassId;

// The hand-over looks for a window with both this class and this caption; the same caption under
// another class does not count.
constexpr wchar_t kProgramCaption[] = L"Dirvane 1.3";
constexpr wchar_t kProgramClass[] = L"TfrmMain.Dirvane";

// The buffer is sized generously and then cut to the length GetModuleFileNameW returns. Everything
// after the last backslash is replaced by the given name.
std::wstring BesideThisProgram(const wchar_t* name) {
  std::wstring path(MAX_PATH * 4, L'\0');
  path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
  return path.substr(0, path.find_last_of(L'\\') + 1) + name;
}

using ExportedCall = HRESULT(STDAPICALLTYPE*)();
using GetClassObjectCall = HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**);

// Casts through void* to turn the FARPROC into the wanted function type. A missing export gives
// nullptr.
template <class Call>
Call Exported(HMODULE library, const char* name) {
  return reinterpret_cast<Call>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}

// Opens for reading only to test presence, then closes the key at once.
bool KeyExists(const std::wstring& key) {
  HKEY opened = nullptr;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS) {
    return false;
  }
  RegCloseKey(opened);
  return true;
}

// The text of a value, or "<none>".
std::wstring ValueText(const std::wstring& key, const wchar_t* name) {
  wchar_t data[1024] = {};
  DWORD size = sizeof(data);
  if (RegGetValueW(HKEY_CLASSES_ROOT, key.c_str(), name, RRF_RT_REG_SZ, nullptr, data, &size) !=
      ERROR_SUCCESS) {
    return L"<none>";
  }
  return data;
}

// Every class key checked below sits under the class id the library registers.
const std::wstring kClassKey = std::wstring(L"CLSID\\") + kClassIdText;

class Extension : public testing::Test {
 protected:
  // The library is loaded and registered once for the whole suite, so tests that unregister must
  // register again before they end.
  static void SetUpTestSuite() {
    library_ = LoadLibraryW(BesideThisProgram(L"DVContxt.dll").c_str());
    ASSERT_NE(library_, nullptr) << "DVContxt.dll beside the test";
    ASSERT_EQ(Call("DllRegisterServer"), S_OK);
  }
  static void TearDownTestSuite() {
    // Skips cleanup when loading failed.
    if (!library_) return;
    Call("DllUnregisterServer");
    FreeLibrary(library_);
    library_ = nullptr;
  }
  void SetUp() override { ASSERT_NE(library_, nullptr); }

  // Calls an export that takes no arguments. A missing export reads as E_NOTIMPL instead of a call
  // through a null pointer.
  static HRESULT Call(const char* name) {
    const auto call = Exported<ExportedCall>(library_, name);
    return call ? call() : E_NOTIMPL;
  }

  // A handler initialised with one folder.
  static ComPtr<IContextMenu3> MenuFor(const std::wstring& folder) {
    // Failures are recorded as expectations, not assertions, so the caller may get an empty
    // handler back and checks it with ASSERT_TRUE.
    ComPtr<IContextMenu3> menu;
    EXPECT_EQ(CreateMenuHandler(menu), S_OK);
    if (menu) {
      EXPECT_EQ(InitializeWith(menu.get(), {folder}), S_OK);
    }
    return menu;
  }

  static HMODULE library_;
};
HMODULE Extension::library_ = nullptr;

// Each row gives a key, a value name (nullptr for the default value) and the expected text. The
// class key and the program id key hold empty default values.
TEST_F(Extension, RegistrationWritesTheClassAndItsProgramId) {
  struct Expected {
    std::wstring key;
    const wchar_t* name;
    std::wstring data;
  } const expected[] = {
      {kClassKey, nullptr, L""},
      {kClassKey + L"\\InprocServer32", L"ThreadingModel", L"Apartment"},
      {kClassKey + L"\\ProgID", nullptr, L"DVContxt.OwnerDrawPlugin"},
      {L"DVContxt.OwnerDrawPlugin", nullptr, L""},
      {L"DVContxt.OwnerDrawPlugin\\Clsid", nullptr, kClassIdText},
  };
  for (const Expected& e : expected) {
    EXPECT_EQ(ValueText(e.key, e.name), e.data) << e.key;
  }
  wchar_t loaded[MAX_PATH * 4] = {};
  GetModuleFileNameW(library_, loaded, MAX_PATH * 4);
  // The default value of InprocServer32 must equal the loaded library's path, compared ordinally
  // with case ignored, since TRUE is the ignore-case argument.
  const std::wstring server = ValueText(kClassKey + L"\\InprocServer32", nullptr);
  EXPECT_EQ(CompareStringOrdinal(server.c_str(), -1, loaded, -1, TRUE), CSTR_EQUAL)
      << "the server path names the library itself";
}

TEST_F(Extension, UnregistrationRemovesExactlyItsKeys) {
  // A key of someone else's beside ours stays.
  HKEY other = nullptr;
  // A key whose name begins like the program id must survive unregistration.
  ASSERT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT, L"DVContxt.Unrelated", 0, nullptr, 0, KEY_WRITE,
                            nullptr, &other, nullptr),
            ERROR_SUCCESS);
  RegCloseKey(other);

  EXPECT_EQ(Call("DllUnregisterServer"), S_OK);
  for (const std::wstring& key :
       {kClassKey, kClassKey + L"\\InprocServer32", kClassKey + L"\\ProgID",
        std::wstring(L"DVContxt.OwnerDrawPlugin"),
        std::wstring(L"DVContxt.OwnerDrawPlugin\\Clsid")}) {
    EXPECT_FALSE(KeyExists(key)) << key;
  }
  EXPECT_TRUE(KeyExists(L"DVContxt.Unrelated"));
  // The shared CLSID parent must survive as well.
  EXPECT_TRUE(KeyExists(L"CLSID"));
  // A second unregister with nothing left still returns S_OK.
  EXPECT_EQ(Call("DllUnregisterServer"), S_OK) << "nothing left to remove is no error";

  // Removes the extra key and registers again, so later tests in the suite find the class.
  EXPECT_EQ(RegDeleteKeyW(HKEY_CLASSES_ROOT, L"DVContxt.Unrelated"), ERROR_SUCCESS);
  ASSERT_EQ(Call("DllRegisterServer"), S_OK);
}

TEST_F(Extension, UnregistrationReportsAKeyItCannotRemove) {
  // A key that another party hung below the class keeps the class key.
  HKEY below = nullptr;
  // This subkey under the class key was not created by registration.
  const std::wstring foreign = kClassKey + L"\\Implemented Categories";
  ASSERT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT, foreign.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr,
                            &below, nullptr),
            ERROR_SUCCESS);
  RegCloseKey(below);
  // The class key cannot be removed while it has that subkey, so the call returns E_FAIL, though
  // the remaining keys are removed.
  EXPECT_EQ(Call("DllUnregisterServer"), E_FAIL);
  EXPECT_TRUE(KeyExists(foreign));
  EXPECT_FALSE(KeyExists(L"DVContxt.OwnerDrawPlugin")) << "the other keys still go";

  // The foreign key goes first; registering again then restores the state SetUpTestSuite left.
  EXPECT_EQ(RegDeleteKeyW(HKEY_CLASSES_ROOT, foreign.c_str()), ERROR_SUCCESS);
  ASSERT_EQ(Call("DllRegisterServer"), S_OK);
}

TEST_F(Extension, ExportsHaveTheirOrdinals) {
  const char* const names[] = {"DllUnregisterServer", "DllRegisterServer", "DllCanUnloadNow",
                               "DllGetClassObject"};
  // Ordinals 1 to 4 follow the array order, so DllUnregisterServer is 1 and DllGetClassObject is
  // 4. MAKEINTRESOURCEA passes the ordinal in place of a name.
  for (WORD ordinal = 1; ordinal <= 4; ++ordinal) {
    const FARPROC byName = GetProcAddress(library_, names[ordinal - 1]);
    ASSERT_NE(byName, nullptr) << names[ordinal - 1];
    EXPECT_EQ(GetProcAddress(library_, MAKEINTRESOURCEA(ordinal)), byName) << ordinal;
  }
}

TEST_F(Extension, ClassObjectOnlyForItsOwnClass) {
  const auto get = Exported<GetClassObjectCall>(library_, "DllGetClassObject");
  ASSERT_NE(get, nullptr);
  // Starts non-null so the check below proves that the failing call cleared the out pointer.
  void* object = reinterpret_cast<void*>(1);
  // A class other than the menu class, here the shell link class, is refused.
  EXPECT_EQ(get(CLSID_ShellLink, IID_IClassFactory, &object), CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_EQ(object, nullptr);
  object = reinterpret_cast<void*>(1);
  // The right class with an interface other than IClassFactory gives E_NOINTERFACE.
  EXPECT_EQ(get(kMenuClassId, IID_IDataObject, &object), E_NOINTERFACE);
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(get(kMenuClassId, IID_IClassFactory, nullptr), E_POINTER);

  ComPtr<IClassFactory> factory;
  ASSERT_EQ(get(kMenuClassId, IID_IClassFactory, factory.PutVoid()), S_OK);
  ComPtr<IUnknown> outer;
  // A plain instance is created, while a non-null outer unknown is refused with
  // CLASS_E_NOAGGREGATION.
  ASSERT_EQ(factory->CreateInstance(nullptr, IID_IUnknown, outer.PutVoid()), S_OK);
  ComPtr<IUnknown> aggregated;
  EXPECT_EQ(factory->CreateInstance(outer.get(), IID_IUnknown, aggregated.PutVoid()),
            CLASS_E_NOAGGREGATION);
  ComPtr<IUnknown> wrong;
  EXPECT_EQ(factory->CreateInstance(nullptr, IID_IDataObject, wrong.PutVoid()), E_NOINTERFACE);
}

TEST_F(Extension, UnloadsOnlyWhenNothingIsAliveOrLocked) {
  CoFreeUnusedLibraries();  // COM's own cached factory goes
  ASSERT_EQ(Call("DllCanUnloadNow"), S_OK);
  {
    ComPtr<IContextMenu3> menu;
    ASSERT_EQ(CreateMenuHandler(menu), S_OK);
    // The scope ends the menu's life before the factory checks start.
    EXPECT_EQ(Call("DllCanUnloadNow"), S_FALSE) << "a menu object is alive";
  }
  const auto get = Exported<GetClassObjectCall>(library_, "DllGetClassObject");
  ComPtr<IClassFactory> factory;
  ASSERT_EQ(get(kMenuClassId, IID_IClassFactory, factory.PutVoid()), S_OK);
  // Holding the factory alone keeps the library from unloading.
  EXPECT_EQ(Call("DllCanUnloadNow"), S_FALSE) << "the factory is held";
  factory->LockServer(TRUE);
  IClassFactory* const held = factory.get();
  held->AddRef();
  factory.Reset();
  held->Release();
  EXPECT_EQ(Call("DllCanUnloadNow"), S_FALSE) << "the server is locked";
  held->LockServer(FALSE);
  // With the lock released and no references left, unloading is allowed again.
  EXPECT_EQ(Call("DllCanUnloadNow"), S_OK);
}

TEST_F(Extension, InitializeTakesExactlyOneFolderThatFitsWhole) {
  // 259 characters plus the NUL fill a MAX_PATH buffer of 260 exactly, so the next case no longer
  // fits.
  const std::wstring longest = L"C:\\" + std::wstring(256, L'a');  // 259 characters
  struct Case {
    const char* what;
    std::vector<std::wstring> names;
    HRESULT expected;
  } const cases[] = {
      {"one folder", {L"C:\\Data"}, S_OK},
      {"the longest path the program reads", {longest}, S_OK},
      {"one character longer", {longest + L"b"}, E_FAIL},
      {"Windows-1252 letters", {L"C:\\Caf\u00E9 \u20AC"}, S_OK},
      {"a letter outside Windows-1252", {L"C:\\\u041F\u0440\u043E\u0435\u043A\u0442"}, E_FAIL},
      {"two folders", {L"C:\\One", L"C:\\Two"}, E_FAIL},
      {"an empty list", {}, E_FAIL},
  };
  // Each case uses a fresh handler, so an earlier successful Initialize cannot carry over. A
  // folder must convert to Windows-1252 entirely: é and € do, and a letter outside that code page
  // fails.
  for (const Case& c : cases) {
    ComPtr<IContextMenu3> menu;
    ASSERT_EQ(CreateMenuHandler(menu), S_OK);
    EXPECT_EQ(InitializeWith(menu.get(), c.names), c.expected) << c.what;
  }
}

TEST_F(Extension, InitializeReportsAMissingOrUnfitDataObject) {
  ComPtr<IContextMenu3> menu;
  ASSERT_EQ(CreateMenuHandler(menu), S_OK);
  ComPtr<IShellExtInit> init;
  // The handler created as IContextMenu3 also answers IShellExtInit, whose Initialize takes the
  // data object.
  ASSERT_EQ(menu.As(IID_IShellExtInit, init), S_OK);
  // A null data object gives E_INVALIDARG.
  EXPECT_EQ(init->Initialize(nullptr, nullptr, nullptr), E_INVALIDARG);
  DropDataObject noDropList({L"C:\\Data"}, false);
  // A data object without a drop list has its DV_E_FORMATETC passed through unchanged.
  EXPECT_EQ(init->Initialize(nullptr, &noDropList, nullptr), DV_E_FORMATETC);
}

TEST_F(Extension, MenuGetsTheEntryBetweenSeparatorsOnlyForNormalAndExploreMenus) {
  // The first command id the menu may use; the entry must receive exactly this id.
  constexpr UINT kFirstId = 0x7000;
  struct Case {
    UINT flags;
    bool entry;
  } const cases[] = {
      {CMF_NORMAL, true},       {CMF_EXPLORE, true},    {CMF_NORMAL | CMF_EXTENDEDVERBS, true},
      {CMF_DEFAULTONLY, false}, {CMF_VERBSONLY, false}, {CMF_NOVERBS, false},
  };
  // One initialised handler serves every flag set, while each pass gets a new popup menu.
  const ComPtr<IContextMenu3> menu = MenuFor(L"C:\\Data");
  ASSERT_TRUE(menu);
  for (const Case& c : cases) {
    const UniqueMenu popup(CreatePopupMenu());
    AppendMenuW(popup.get(), MF_STRING, 1, L"Open");
    AppendMenuW(popup.get(), MF_STRING, 2, L"Properties");
    // Inserts at position 1, between "Open" and "Properties", with ids kFirstId to kFirstId + 10
    // available.
    const HRESULT result = menu->QueryContextMenu(popup.get(), 1, kFirstId, kFirstId + 10, c.flags);
    const std::vector<MenuEntry> entries = MenuEntries(popup.get());
    // Refused flag sets return E_FAIL and leave the two original items alone.
    if (!c.entry) {
      EXPECT_EQ(result, E_FAIL) << "flags " << c.flags;
      EXPECT_EQ(entries.size(), 2u) << "flags " << c.flags;
      continue;
    }
    EXPECT_TRUE(SUCCEEDED(result)) << "flags " << c.flags;
    // The code of a successful result counts the command ids used, here one.
    EXPECT_EQ(HRESULT_CODE(result), 1) << "one command id used";
    // A separator, the owner-drawn entry and another separator go in at position 1, so the items
    // read Open, separator, entry, separator, Properties.
    ASSERT_EQ(entries.size(), 5u) << "flags " << c.flags;
    EXPECT_EQ(entries[0].id, 1u);
    EXPECT_TRUE(entries[1].type & MFT_SEPARATOR);
    EXPECT_TRUE(entries[2].type & MFT_OWNERDRAW);
    EXPECT_EQ(entries[2].id, kFirstId);
    EXPECT_TRUE(entries[3].type & MFT_SEPARATOR);
    EXPECT_EQ(entries[4].id, 2u);
  }
}

TEST_F(Extension, MenuStaysAsItIsWithoutAFolderOrAFreeId) {
  ComPtr<IContextMenu3> uninitialised;
  ASSERT_EQ(CreateMenuHandler(uninitialised), S_OK);
  const UniqueMenu popup(CreatePopupMenu());
  // Without a folder nothing is added, and the result reports zero ids used.
  EXPECT_EQ(uninitialised->QueryContextMenu(popup.get(), 0, 100, 200, CMF_NORMAL),
            MAKE_HRESULT(SEVERITY_SUCCESS, 0, 0));
  const ComPtr<IContextMenu3> menu = MenuFor(L"C:\\Data");
  // A first id above the last id leaves no free id, so the menu stays empty.
  EXPECT_EQ(menu->QueryContextMenu(popup.get(), 0, 201, 200, CMF_NORMAL),
            MAKE_HRESULT(SEVERITY_SUCCESS, 0, 0));
  EXPECT_EQ(GetMenuItemCount(popup.get()), 0);
  // A null menu handle is refused with E_INVALIDARG.
  EXPECT_EQ(menu->QueryContextMenu(nullptr, 0, 100, 200, CMF_NORMAL), E_INVALIDARG);
}

TEST_F(Extension, CommandStringsFillOnlyTheBufferGiven) {
  const ComPtr<IContextMenu3> menu = MenuFor(L"C:\\Data");
  ASSERT_TRUE(menu);
  struct Case {
    UINT kind;
    UINT size;
    std::string expected;  // "" with size 0: untouched
  } const cases[] = {
      {GCS_VERBA, 10, "Add folde"},
      {GCS_VERBA, 100, "Add folder to Dirvane favorites."},
      {GCS_HELPTEXTA, 1, ""},
      {GCS_HELPTEXTA, 100, "Add selected folder to Dirvane favorites."},
      {GCS_VERBW, 10, "Add folde"},
      {GCS_HELPTEXTW, 10, "Add selec"},
      {GCS_HELPTEXTW, 100, "Add selected folder to Dirvane favorites."},
  };
  // The wide kinds write wchar_t through a buffer typed CHAR*, so the test casts. In both
  // branches, size counts characters.
  for (const Case& c : cases) {
    const bool wide = c.kind == GCS_VERBW || c.kind == GCS_HELPTEXTW;
    // One guard character past the buffer offered.
    std::string got;
    if (wide) {
      // c.size + 1 entries preset to '#', so a write past the offered size would show in the last
      // entry.
      std::vector<wchar_t> buffer(c.size + 1, L'#');
      ASSERT_EQ(menu->GetCommandString(0, c.kind, nullptr, reinterpret_cast<CHAR*>(buffer.data()),
                                       c.size),
                S_OK);
      // The wide text here is plain ASCII, so each character narrows by a cast. Reading stops at
      // the NUL or at the offered size.
      for (size_t i = 0; i < c.size && buffer[i] != L'\0'; ++i) {
        got += static_cast<char>(buffer[i]);
      }
      // Size 10 holds nine letters and a NUL, so "Add folde" is the text cut to fit, never written
      // past the buffer.
      EXPECT_EQ(buffer[c.size], L'#') << "guard, kind " << c.kind;
    } else {
      std::vector<char> buffer(c.size + 1, '#');
      ASSERT_EQ(menu->GetCommandString(0, c.kind, nullptr, buffer.data(), c.size), S_OK);
      // strnlen stops at c.size, so a buffer without a NUL still gives at most c.size characters.
      // With size 1 only the NUL fits and the text is empty.
      got = std::string(buffer.data(), strnlen(buffer.data(), c.size));
      EXPECT_EQ(buffer[c.size], '#') << "guard, kind " << c.kind << " size " << c.size;
    }
    EXPECT_EQ(got, c.expected) << "kind " << c.kind << " size " << c.size;
  }
  // Kinds without text and empty buffers are left alone.
  char untouched[8] = "#######";
  // GCS_VALIDATEA succeeds without touching the buffer, and size 0 with a text kind also writes
  // nothing.
  EXPECT_EQ(menu->GetCommandString(0, GCS_VALIDATEA, nullptr, untouched, 8), S_OK);
  EXPECT_EQ(menu->GetCommandString(0, GCS_VERBA, nullptr, untouched, 0), S_OK);
  EXPECT_STREQ(untouched, "#######");
  // A null buffer with a nonzero size is refused.
  EXPECT_EQ(menu->GetCommandString(0, GCS_VERBA, nullptr, nullptr, 8), E_INVALIDARG);
}

TEST_F(Extension, MeasuresTheEntryThroughBothMenuMessages) {
  const ComPtr<IContextMenu3> menu = MenuFor(L"C:\\Data");
  ASSERT_TRUE(menu);
  // Only CtlType is set; the handler fills in the height and width.
  MEASUREITEMSTRUCT measure{};
  measure.CtlType = ODT_MENU;
  LRESULT result = 0;
  ASSERT_EQ(menu->HandleMenuMsg2(WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure), &result),
            S_OK);
  // The fixed 20-pixel height matches the canvas height used for drawing below.
  EXPECT_EQ(measure.itemHeight, 20u);
  // The caption in any readable font is far wider than the picture's room.
  EXPECT_GT(measure.itemWidth, 100u);
  // The width depends on the menu font, so only a range is checked.
  EXPECT_LT(measure.itemWidth, 600u);
  // HandleMenuMsg2 reports the message as handled through result.
  EXPECT_EQ(result, TRUE);

  MEASUREITEMSTRUCT again{};
  // HandleMenuMsg measures the same way but has no result to fill.
  ASSERT_EQ(menu->HandleMenuMsg(WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&again)), S_OK);
  EXPECT_EQ(again.itemWidth, measure.itemWidth);
  // A null measure struct fails, while WM_INITMENUPOPUP is accepted.
  EXPECT_EQ(menu->HandleMenuMsg2(WM_MEASUREITEM, 0, 0, nullptr), E_FAIL);
  EXPECT_EQ(menu->HandleMenuMsg2(WM_INITMENUPOPUP, 0, 0, nullptr), S_OK);
}

// A 24-bit picture to draw the entry into, filled with a colour no menu has.
class Canvas {
 public:
  // The item drawn spans kWidth - 20 = 300 pixels, leaving a 20-pixel strip on the right that must
  // stay unpainted.
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 20;
  static constexpr COLORREF kUnpainted = RGB(255, 0, 255);

  Canvas() : dc_(CreateCompatibleDC(nullptr)) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = kWidth;
    // A negative height makes the bitmap top-down, so row y starts at y * kWidth in bits_.
    info.bmiHeader.biHeight = -kHeight;
    info.bmiHeader.biPlanes = 1;
    // 32 bits give one DWORD per pixel, as At reads it.
    info.bmiHeader.biBitCount = 32;
    bitmap_.reset(CreateDIBSection(dc_.get(), &info, DIB_RGB_COLORS, &bits_, nullptr, 0));
    // Keeps the DC's previous bitmap so the destructor can select it back before bitmap_ is freed.
    old_ = SelectObject(dc_.get(), bitmap_.get());
    const UniqueBrush fill(CreateSolidBrush(kUnpainted));
    const RECT all{0, 0, kWidth, kHeight};
    FillRect(dc_.get(), &all, fill.get());
  }
  ~Canvas() { SelectObject(dc_.get(), old_); }

  HDC dc() const { return dc_.get(); }
  COLORREF At(int x, int y) const {
    // Flushes pending GDI drawing before the bits are read directly.
    GdiFlush();
    const DWORD pixel = static_cast<const DWORD*>(bits_)[y * kWidth + x];
    // The DIB keeps blue in the low byte, so the bytes are reordered into a COLORREF.
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
  }
  // Counts the pixels of one colour in columns left to right - 1, over every row.
  int Count(COLORREF colour, int left, int right) const {
    int count = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = left; x < right; ++x) count += At(x, y) == colour;
    }
    return count;
  }

 private:
  UniqueMemoryDc dc_;
  UniqueBitmap bitmap_;
  void* bits_ = nullptr;
  HGDIOBJ old_ = nullptr;
};

TEST_F(Extension, DrawsPictureAndCaptionInTheMenuColours) {
  const ComPtr<IContextMenu3> menu = MenuFor(L"C:\\Data");
  ASSERT_TRUE(menu);
  constexpr COLORREF kRoof = RGB(150, 40, 30);  // a colour of the picture
  struct Case {
    UINT state;
    int background;
    int text;
  } const cases[] = {
      {0, COLOR_MENU, COLOR_MENUTEXT},
      {ODS_SELECTED, COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT},
  };
  for (const Case& c : cases) {
    Canvas canvas;
    DRAWITEMSTRUCT draw{};
    draw.CtlType = ODT_MENU;
    draw.itemAction = ODA_DRAWENTIRE;
    draw.itemState = c.state;
    draw.hDC = canvas.dc();
    // The item rectangle leaves the canvas's right 20 columns outside it.
    draw.rcItem = RECT{0, 0, Canvas::kWidth - 20, Canvas::kHeight};
    LRESULT result = 0;
    ASSERT_EQ(menu->HandleMenuMsg2(WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&draw), &result), S_OK);
    const COLORREF background = GetSysColor(c.background);
    // The top-left corner shows the menu background, not the picture's white.
    EXPECT_EQ(canvas.At(0, 0), background) << "the picture's white lets the menu through";
    // The picture occupies the first 20 columns.
    EXPECT_GT(canvas.Count(kRoof, 0, 20), 10) << "the picture is drawn";
    // Caption pixels in the text colour lie to the right of the picture; 30 is a low bound that
    // any visible caption exceeds.
    EXPECT_GT(canvas.Count(GetSysColor(c.text), 20, Canvas::kWidth - 20), 30)
        << "the caption is drawn in the text colour, state " << c.state;
    EXPECT_EQ(canvas.Count(Canvas::kUnpainted, 0, Canvas::kWidth - 20), 0) << "the whole item";
    // The 20 columns right of the item stay unpainted: 20 × 20 = 400 pixels.
    EXPECT_EQ(canvas.Count(Canvas::kUnpainted, Canvas::kWidth - 20, Canvas::kWidth),
              20 * Canvas::kHeight)
        << "nothing outside the item";
  }
}

// A stand-in for the running program's main window: it keeps the records
// it receives.
class ProgramWindow : public Window {
 public:
  ProgramWindow(const wchar_t* className, const wchar_t* caption) {
    // A popup window found by its class and caption.
    Create(WindowClass{.name = className}, WindowPlacement{.caption = caption, .style = WS_POPUP});
  }
  ~ProgramWindow() override { DestroyOwnWindow(); }

  struct Record {
    ULONG_PTR type;
    std::string bytes;
  };
  std::vector<Record> records;

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    // The payload is only valid during this call, so cbData bytes, including any NUL, are copied
    // into a string before returning.
    if (message == WM_COPYDATA) {
      const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
      records.push_back(
          {data->dwData, std::string(static_cast<const char*>(data->lpData), data->cbData)});
      // TRUE tells the sender the record was taken.
      return TRUE;
    }
    return DefaultHandling(message, wParam, lParam);
  }
};

class ExtensionHandOver : public Extension {
 protected:
  void SetUp() override {
    Extension::SetUp();
    // A running program with this class and caption would receive the hand-over instead of the
    // test's window, so the test stops first.
    ASSERT_EQ(FindWindowW(kProgramClass, kProgramCaption), nullptr)
        << "a real Dirvane runs in this Wine prefix";
  }
};

TEST_F(ExtensionHandOver, InvokedEntryHandsTheFolderToTheProgram) {
  ProgramWindow program(kProgramClass, kProgramCaption);
  ASSERT_NE(program.Handle(), nullptr);
  const ComPtr<IContextMenu3> menu = MenuFor(L"C:\\Caf\u00E9");
  ASSERT_TRUE(menu);
  // Invokes the first command, offset 0, as choosing the entry does.
  const InvokeOutcome outcome = InvokeOffset(menu.get(), 0);
  EXPECT_EQ(outcome.result, S_OK);
  EXPECT_FALSE(outcome.messageShown) << outcome.message;
  ASSERT_EQ(program.records.size(), 1u);
  // The record type is 0, and the payload is the folder converted to Windows-1252, with é as byte
  // E9 and the terminating NUL counted in cbData.
  EXPECT_EQ(program.records[0].type, 0u);
  EXPECT_EQ(program.records[0].bytes, std::string("C:\\Caf\xE9") + '\0')
      << "the path in Windows-1252 with its NUL";
}

TEST_F(ExtensionHandOver, TextVerbSendsNothing) {
  ProgramWindow program(kProgramClass, kProgramCaption);
  const ComPtr<IContextMenu3> menu = MenuFor(L"C:\\Data");
  ASSERT_TRUE(menu);
  // A text verb, even the entry's own verb string, is refused with E_FAIL, and nothing reaches the
  // program.
  EXPECT_EQ(InvokeVerb(menu.get(), "open"), E_FAIL);
  EXPECT_EQ(InvokeVerb(menu.get(), "Add folder to Dirvane favorites."), E_FAIL);
  EXPECT_TRUE(program.records.empty());
  // A null invoke info is refused with E_INVALIDARG.
  EXPECT_EQ(menu->InvokeCommand(nullptr), E_INVALIDARG);
}

TEST_F(ExtensionHandOver, TextVerbAboveFourGigabytesIsStillText) {
  // Bits 16 to 31 of this address are zero, as in a command offset.
  void* page = nullptr;
  // Steps of 0x10000000000 keep the low 32 bits zero; the loop stops at the first address where a
  // page can be reserved and committed.
  for (ULONG_PTR at = 0x10000000000; page == nullptr && at < 0x7F0000000000; at += 0x10000000000) {
    page =
        VirtualAlloc(reinterpret_cast<void*>(at), 4096, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
  }
  ASSERT_NE(page, nullptr) << "no free page at a round address";
  // The address serves the test only if these bits really are zero.
  ASSERT_EQ(reinterpret_cast<ULONG_PTR>(page) & 0xFFFF0000u, 0u);
  std::memcpy(page, "open", 5);
  ProgramWindow program(kProgramClass, kProgramCaption);
  const ComPtr<IContextMenu3> menu = MenuFor(L"C:\\Data");
  ASSERT_TRUE(menu);
  // The pointer must still be read as a verb string and refused, not taken as a command offset.
  EXPECT_EQ(InvokeVerb(menu.get(), static_cast<const char*>(page)), E_FAIL);
  EXPECT_TRUE(program.records.empty());
  VirtualFree(page, 0, MEM_RELEASE);
}

TEST_F(ExtensionHandOver, WithoutTheProgramTheUserIsTold) {
  // A window of another program with the same caption is not Dirvane.
  ProgramWindow impostor(L"SomeOtherProgram", kProgramCaption);
  const ComPtr<IContextMenu3> menu = MenuFor(L"C:\\Data");
  ASSERT_TRUE(menu);
  // The same caption under another class is not found, so the user gets the not-running message
  // while the call still succeeds.
  const InvokeOutcome outcome = InvokeOffset(menu.get(), 0);
  EXPECT_EQ(outcome.result, S_OK);
  ASSERT_TRUE(outcome.messageShown);
  EXPECT_EQ(outcome.message,
            "Dirvane 1.3 is not running.\rPlease start Dirvane 1.3 before adding Favorites.");
  EXPECT_TRUE(impostor.records.empty());

  // CMIC_MASK_FLAG_NO_UI suppresses the message, and the call still returns S_OK.
  const InvokeOutcome quiet = InvokeOffset(menu.get(), 0, CMIC_MASK_FLAG_NO_UI);
  EXPECT_EQ(quiet.result, S_OK);
  EXPECT_FALSE(quiet.messageShown) << "no interface was allowed";
}

TEST_F(ExtensionHandOver, AHungProgramDoesNotHoldTheCallerBeyondItsTime) {
  // The program's thread stops taking messages until the test lets it go.
  std::mutex mutex;
  std::condition_variable changed;
  bool ready = false, release = false;
  HWND window = nullptr;
  // The thread creates the window, signals that it is ready, then blocks on the condition variable
  // without taking messages, so the window's messages go unanswered.
  std::thread hung([&] {
    ProgramWindow program(kProgramClass, kProgramCaption);
    std::unique_lock lock(mutex);
    window = program.Handle();
    ready = true;
    changed.notify_all();
    changed.wait(lock, [&] { return release; });
  });
  {
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return ready; });
  }
  ASSERT_NE(window, nullptr);
  // 300 is the wait given to SendToRunningProgram; an unanswered window yields kNoAnswer once that
  // wait runs out.
  EXPECT_EQ(extension::SendToRunningProgram("C:\\Data", 300), extension::HandOverResult::kNoAnswer);
  {
    std::lock_guard lock(mutex);
    release = true;
  }
  changed.notify_all();
  // The window is destroyed when the thread's ProgramWindow goes out of scope, so the next send
  // finds no program and reports kNotRunning.
  hung.join();
  EXPECT_EQ(extension::SendToRunningProgram("C:\\Data", 300),
            extension::HandOverResult::kNotRunning);
}

}  // namespace
}  // namespace dv::test
