// Every caption of the option pages fits its control in every shipped language, English
// included: measured in the control's own font (GetTextExtentPoint32W) against the width
// the control gives its text; with a screenshot of each page in each language.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interface_strings.h"
#include "sheet_driver.h"
#include "test_environment.h"
#include "win32_support.h"

namespace {

// A control's caption that does not fit, said as "language page id "text": needs N of M pixels".
struct Misfit {
  std::string what;
};

std::string Utf8(const wchar_t* text) {
  char utf8[512];
  WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8, nullptr, nullptr);
  return utf8;
}

// The width a control leaves its caption: a check box less its box, a group box less its
// corners, a push button less its edges; a combo box's entries less its arrow.
int TextRoom(HWND control, const wchar_t* className) {
  RECT client;
  GetClientRect(control, &client);
  int width = client.right;
  if (lstrcmpiW(className, L"ComboBox") == 0) return width - GetSystemMetrics(SM_CXVSCROLL) - 4;
  if (lstrcmpiW(className, L"Button") != 0) return width;
  LONG type = GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK;
  if (type == BS_GROUPBOX) return width - 12;
  if (type == BS_AUTOCHECKBOX || type == BS_CHECKBOX) return width - GetSystemMetrics(SM_CXMENUCHECK) - 4;
  return width - 4;
}

struct PageCheck {
  std::string where;
  std::vector<Misfit>* misfits;
};

BOOL CALLBACK CheckControl(HWND control, LPARAM parameter) {
  auto* check = reinterpret_cast<PageCheck*>(parameter);
  wchar_t className[32];
  GetClassNameW(control, className, 32);
  int room = TextRoom(control, className);
  auto measure = [&](const wchar_t* text) {
    int needed = ControlTextWidth(control, text);
    if (text[0] && needed > room)
      check->misfits->push_back({check->where + " " + std::to_string(GetDlgCtrlID(control)) + " \"" + Utf8(text) +
                                 "\": needs " + std::to_string(needed) + " of " + std::to_string(room) + " pixels"});
  };
  wchar_t text[256];
  if (lstrcmpiW(className, L"ComboBox") == 0) {
    auto count = static_cast<int>(SendMessageW(control, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      if (SendMessageW(control, CB_GETLBTEXTLEN, i, 0) >= 256) continue;
      SendMessageW(control, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
      measure(text);
    }
  } else if (lstrcmpiW(className, L"Button") == 0 || lstrcmpiW(className, L"Static") == 0) {
    GetWindowTextW(control, text, 256);
    measure(text);
  }
  return TRUE;
}

class CaptionFit : public testing::Test {
 protected:
  void SetUp() override { ResetTestState(); }
  void TearDown() override { SwitchInterfaceStrings(nullptr); }
};

TEST_F(CaptionFit, EveryCaptionFitsItsControlInEveryLanguage) {
  const char* languages[] = {"en", "de", "fr", "es", "ru", "ja", "zh-CN"};
  std::vector<Misfit> misfits;
  for (const char* language : languages) {
    if (std::string(language) == "en") {
      SwitchInterfaceStrings(nullptr);
    } else {
      std::string path = std::string("Z:") + QUIB_LANGUAGES_FOLDER + "/Strings." + language + ".txt";
      SwitchInterfaceStrings(path.c_str());
    }
    RunSheet(PSBTN_CANCEL, [&](HWND sheet) {
      const char* tabs[] = {"actions", "times", "view", "misc"};
      for (int tab = ActionsTab; tab <= MiscTab; ++tab) {
        HWND page = ShowPage(sheet, tab);
        PageCheck check{std::string(language) + " " + tabs[tab], &misfits};
        EnumChildWindows(page, CheckControl, reinterpret_cast<LPARAM>(&check));
        SaveScreenshot(page, ("options_" + std::string(tabs[tab]) + "_" + language).c_str());
      }
    });
  }
  for (const Misfit& misfit : misfits) ADD_FAILURE() << misfit.what;
}

}  // namespace
