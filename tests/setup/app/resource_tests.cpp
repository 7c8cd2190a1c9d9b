// Setup.exe's resources, read from the built program: manifest, version block, icons,
// and the installer window's controls with their ids, kinds and positions.
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include <vector>
#include "resources/resource.h"
#include "win32_support.h"

namespace {

// Reads Setup.exe as data and checks what is built into it, without running it. main stores the
// path from the command line here before any test starts; the tests then load the file through
// LoadSetup, or pass the path to the version functions. The dialog tests create real windows from
// the templates, with a procedure that does nothing, and compare the controls with a table or
// measure their captions. Each test that loads the module frees it at its end, after the windows
// made from it are destroyed.
std::string SetupPath;

// The flags map the file for resource lookups only: its entry point does not run and its imports
// are not loaded. The result is null on failure, which callers assert on before using it.
HMODULE LoadSetup() {
  return LoadLibraryExA(SetupPath.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
}

// Returns a copy, so the text stays valid after FreeLibrary. A missing resource gives an empty
// string, in which the searches of the caller find nothing and fail.
std::string ResourceText(HMODULE module, LPCSTR name, LPCSTR type) {
  HRSRC found = FindResourceA(module, name, type);
  if (!found) return "";
  auto* bytes = static_cast<const char*>(LockResource(LoadResource(module, found)));
  // Resource data has no terminator to rely on, so the length comes from the resource's size.
  return std::string(bytes, SizeofResource(module, found));
}

TEST(SetupResources, ManifestAsksForNoElevationAndCommonControls6) {
  HMODULE module = LoadSetup();
  ASSERT_NE(nullptr, module) << "cannot load " << SetupPath;
  std::string manifest = ResourceText(module, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24));
  EXPECT_NE(std::string::npos, manifest.find("level=\"asInvoker\"")) << manifest;
  EXPECT_NE(std::string::npos, manifest.find("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""))
      << manifest;
  // Windows stretches a program that does not say it is DPI-aware, blurred; Setup scales
  // with each monitor (version 2 where Windows has it, else the system's DPI).
  EXPECT_NE(std::string::npos, manifest.find(">true</dpiAware>")) << manifest;
  EXPECT_NE(std::string::npos, manifest.find(">PerMonitorV2, System</dpiAwareness>")) << manifest;
  FreeLibrary(module);
}

TEST(SetupResources, HasIconGroups500And502) {
  HMODULE module = LoadSetup();
  ASSERT_NE(nullptr, module);
  for (int id : {500, 502})
    EXPECT_NE(nullptr, FindResourceA(module, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(14))) << "icon group " << id;
  FreeLibrary(module);
}

// Each image of both icons (stored as PNG) loads and draws its picture.
TEST(SetupResources, IconsDrawAtEachStoredSize) {
  HMODULE module = LoadSetup();
  ASSERT_NE(nullptr, module);
  for (int id : {IDI_SETUP, IDI_REMOVE}) {
    for (int size : {16, 32, 48}) {
      // The bounds catch an image that is blank or a solid square: at 16 pixels more than 64 and
      // fewer than 256 of them must be drawn.
      int drawn = IconPixelsDrawn(module, id, size);
      EXPECT_GT(drawn, size * size / 4) << "icon " << id << " at " << size << " pixels covers " << drawn;
      EXPECT_LT(drawn, size * size) << "icon " << id << " at " << size << " pixels has no transparent part";
    }
  }
  FreeLibrary(module);
}

TEST(SetupResources, VersionBlockNamesTheInstaller) {
  DWORD size = GetFileVersionInfoSizeA(SetupPath.c_str(), nullptr);
  ASSERT_GT(size, 0u);
  // VerQueryValueA hands back pointers into this block, so it must outlive each value read below.
  std::string block(size, 0);
  ASSERT_TRUE(GetFileVersionInfoA(SetupPath.c_str(), 0, size, &block[0]));
  const std::pair<const char*, const char*> fields[] = {
      {"FileDescription", "Install Automator"}, {"FileVersion", "0.89"},
      {"CompanyName", "Vostrane"},              {"OriginalFilename", "Setup.exe"},
      {"ProductName", "Installation - Part of the Plovane Package"}};
  for (auto [field, expected] : fields) {
    // The eight hex digits are the language and code page under which the block files its strings;
    // a block built for another pair would fail here even with the same texts.
    std::string query = std::string("\\StringFileInfo\\040904E4\\") + field;
    char* value = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueA(&block[0], query.c_str(), reinterpret_cast<void**>(&value), &length)) << field;
    EXPECT_STREQ(expected, value) << field;
  }
}

// The right and bottom fields of Units hold a width and a height, not edges, until the test has
// mapped them.
struct ControlRow {
  int Id;
  const char* Class;
  const char* Text;
  RECT Units;  // x, y, width, height in dialog units, as the template holds them
};

// Returning FALSE leaves every message to the dialog manager, so the window shows what the
// template says, with no texts or states set by Setup's own code.
INT_PTR CALLBACK NoProcedure(HWND, UINT, WPARAM, LPARAM) {
  return FALSE;
}

TEST(SetupResources, InstallerWindowHasEveryControlInPlace) {
  HMODULE module = LoadSetup();
  ASSERT_NE(nullptr, module);
  HWND window = CreateDialogParamA(module, MAKEINTRESOURCEA(IDD_INSTALLER), nullptr, NoProcedure, 0);
  ASSERT_NE(nullptr, window);
  char caption[100];
  GetWindowTextA(window, caption, sizeof caption);
  EXPECT_STREQ("Vostrane's Straight-Set Installer", caption);
  EXPECT_FALSE(GetWindowLongA(window, GWL_STYLE) & WS_SYSMENU) << "no system menu, no close box";
  const ControlRow rows[] = {
      {1, "Button", "Install", {286, 233, 100, 14}},     {1002, "Edit", "", {34, 4, 100, 14}},
      {3002, "Edit", "", {164, 4, 50, 14}},             {1003, "Edit", "", {34, 20, 180, 14}},
      {1001, "Edit", "", {1, 38, 213, 51}},              {13, "Edit", "", {10, 103, 198, 12}},
      {16, "Button", "Choose", {16, 119, 40, 15}},      {19, "Button", "Program", {10, 153, 43, 13}},
      {21, "Button", "ReadMe", {70, 153, 43, 13}},     {22, "Button", "UnInstall", {130, 153, 43, 13}},
      {23, "Button", "Desktop", {10, 184, 60, 13}},     {24, "Button", "Quick Launch", {100, 184, 58, 13}},
      {18, "Button", "Run Program", {10, 213, 60, 13}}, {20, "Button", "View ReadMe", {100, 213, 58, 13}},
      {30, "Edit", "", {222, 11, 162, 202}},
      {15, "Button", "I agree to these terms (Mandatory)", {224, 216, 156, 9}},
      {3, "Button", "About", {4, 233, 50, 14}},         {2, "Button", "Cancel", {60, 233, 50, 14}},
      {3003, "Button", "Admin Install", {114, 233, 101, 14}},
  };
  for (const ControlRow& row : rows) {
    HWND control = GetDlgItem(window, row.Id);
    ASSERT_NE(nullptr, control) << "control " << row.Id;
    char name[32], text[64];
    GetClassNameA(control, name, sizeof name);
    GetWindowTextA(control, text, sizeof text);
    EXPECT_STREQ(row.Class, name) << "control " << row.Id;
    EXPECT_STREQ(row.Text, text) << "control " << row.Id;
    // The dialog manager maps position and size each on its own.
    RECT expected = row.Units;
    // Mapping has to come before the edges are summed, because each number is rounded by itself.
    // With a horizontal base unit of 6 pixels, control 1001 at x 1 and width 213 maps to 2 and
    // 320, so its right edge is 322; mapping the edge 214 directly would give 321.
    MapDialogRect(window, &expected);
    expected.right += expected.left;
    expected.bottom += expected.top;
    RECT got;
    GetWindowRect(control, &got);
    // Turns both corners from screen to client coordinates, the ones the template's positions use.
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&got), 2);
    EXPECT_EQ(expected.left, got.left) << "control " << row.Id;
    EXPECT_EQ(expected.top, got.top) << "control " << row.Id;
    EXPECT_EQ(expected.right, got.right) << "control " << row.Id;
    EXPECT_EQ(expected.bottom, got.bottom) << "control " << row.Id;
  }
  // The drop-down lists are kept out of the table because a template's height for them includes
  // the opened list, which the closed control's rectangle does not show.
  for (int id : {1000, 1004}) {
    char name[32];
    GetClassNameA(GetDlgItem(window, id), name, sizeof name);
    EXPECT_STREQ("ComboBox", name) << "list " << id;
    // The low two bits hold the kind of combo box as a number, so they are compared as a whole; a
    // list that also accepts typing has another value there.
    EXPECT_EQ(CBS_DROPDOWNLIST, GetWindowLongA(GetDlgItem(window, id), GWL_STYLE) & 3) << "list " << id;
  }
  EXPECT_TRUE(GetWindowLongA(GetDlgItem(window, 30), GWL_STYLE) & WS_VSCROLL) << "the licence box scrolls";
  DestroyWindow(window);
  FreeLibrary(module);
}

// The room a caption has in its control, in pixels: a check box draws its box and a gap
// before the text, a push button a frame around it, a group box its line before the title.
int CaptionRoom(HWND control) {
  RECT client;
  GetClientRect(control, &client);
  LONG style = GetWindowLongW(control, GWL_STYLE);
  int width = client.right;
  // Button kinds are numbers in the low bits, not separate flags, so the mask is needed before
  // comparing. A group box 100 pixels wide, for example, leaves 84 for its title.
  switch (style & BS_TYPEMASK) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: return width - GetSystemMetrics(SM_CXMENUCHECK) - 4;
    case BS_GROUPBOX: return width - 16;
    default: return width - 2 * GetSystemMetrics(SM_CXEDGE) - 4;
  }
}

// One caption as measured, with Width and Room both in pixels. The text is copied for the failure
// message.
struct Measured {
  int Id;
  std::wstring Text;
  int Width;
  int Room;
};

// Runs once per child window and adds to the vector passed in list. Edit boxes, lists and controls
// without text are skipped, and TRUE is returned in either case because FALSE would end the
// enumeration early.
BOOL CALLBACK MeasureCaption(HWND control, LPARAM list) {
  wchar_t className[32] = {}, text[256] = {};
  GetClassNameW(control, className, 32);
  GetWindowTextW(control, text, 256);
  bool button = lstrcmpiW(className, L"Button") == 0;
  if (!text[0] || (!button && lstrcmpiW(className, L"Static") != 0)) return TRUE;
  HDC dc = GetDC(control);
  // A fresh device context has the system font, so the control's own must be selected or the width
  // would be wrong. The old one goes back before the context is released.
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
  SIZE size = {};
  GetTextExtentPoint32W(dc, text, lstrlenW(text), &size);
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  RECT client;
  GetClientRect(control, &client);
  reinterpret_cast<std::vector<Measured>*>(list)->push_back(
      {GetDlgCtrlID(control), text, static_cast<int>(size.cx), button ? CaptionRoom(control) : client.right});
  return TRUE;
}

// Every caption of the installer window and the switches box is shown whole: its width in
// the dialog's own font is within its control (a label, which wraps, within its width).
TEST(SetupResources, EveryCaptionFitsItsControl) {
  HMODULE module = LoadSetup();
  ASSERT_NE(nullptr, module);
  for (int dialog : {IDD_INSTALLER, IDD_SWITCHES}) {
    HWND window = CreateDialogParamW(module, MAKEINTRESOURCEW(dialog), nullptr, NoProcedure, 0);
    ASSERT_NE(nullptr, window) << "dialog " << dialog;
    std::vector<Measured> captions;
    EnumChildWindows(window, MeasureCaption, reinterpret_cast<LPARAM>(&captions));
    // Without this, a dialog in which nothing was measured would pass the loop below unchecked.
    EXPECT_FALSE(captions.empty()) << "dialog " << dialog;
    for (const Measured& caption : captions) {
      EXPECT_LE(caption.Width, caption.Room)
          << "dialog " << dialog << ", control " << caption.Id << ": \"" << std::string(caption.Text.begin(),
                                                                                       caption.Text.end())
          << "\" is " << caption.Width << " pixels wide, its control has room for " << caption.Room;
    }
    DestroyWindow(window);
  }
  FreeLibrary(module);
}

}  // namespace

int main(int argc, char** argv) {
  // Takes Google Test's own options out of argv first, so that argv[1] is the path even when
  // options precede it.
  testing::InitGoogleTest(&argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: setup_resource_tests SETUP.EXE\n");
    return 2;
  }
  // Must be set before RUN_ALL_TESTS, as the tests read it when they run.
  SetupPath = argv[1];
  return RUN_ALL_TESTS();
}
