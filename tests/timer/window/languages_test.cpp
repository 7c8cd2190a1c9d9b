// The main window and the context menu in every shipped language, English included: every
// caption a main-window button can show fits the button, measured in the button's own font
// (GetTextExtentPoint32W) against the width it gives its text; with a screenshot of the
// window and of the context menu in each language.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interface_strings.h"
#include "menus_fixture.h"
#include "resource.h"
#include "string_slots.h"
#include "wide.h"

namespace {

struct ButtonCaptions {
  int id;
  std::vector<StringSlot> slots;  // every caption it shows: Start and Stop, Up and Down
};
const ButtonCaptions Buttons[] = {
    {Command::StartStop, {StrStart, StrStop}}, {Command::Reset, {StrReset}}, {Command::Reverse, {StrUp, StrDown}},
    {Command::Options, {StrOptions}},         {Command::Help, {StrHelp}},
};

// Whether the screen shows the window's client area, buttons included, as the window drew
// it (Wine copies what a window drew to the screen later, from the message loop).
bool ScreenShowsClient(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
  return CaptureScreen(client).data == CaptureClient(window).data;
}

class Languages : public testing::Test {
 protected:
  void SetUp() override {
    window = RestoredTimerWindow();
    SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);  // all of it on the screen
    SendMessageA(window, WM_COMMAND, Command::SetSizeMedium, 0);
  }
  void TearDown() override {
    SwitchInterfaceStrings(nullptr);
    SendMessageA(window, WM_COMMAND, Command::SetSizeSmall, 0);
    ResetMenuTestState();
  }
  HWND window = nullptr;
};

TEST_F(Languages, ButtonCaptionsFitAndTheWindowAndMenuShowEachLanguage) {
  const char* languages[] = {"en", "de", "fr", "es", "ru", "ja", "zh-CN"};
  std::vector<std::string> misfits;
  for (const char* language : languages) {
    std::string path = std::string("Z:") + QUIB_LANGUAGES_FOLDER + "/Strings." + language + ".txt";
    const char* file = std::string(language) == "en" ? nullptr : path.c_str();
    SwitchInterfaceStrings(file);
    ASSERT_TRUE(InterfaceStringsFrom(file)) << language << " did not load";
    for (const ButtonCaptions& button : Buttons) {
      HWND control = GetDlgItem(window, button.id);
      RECT client;
      GetClientRect(control, &client);
      int room = client.right - 4;  // less the button's edges
      for (StringSlot slot : button.slots) {
        int needed = ControlTextWidth(control, Wide(InterfaceString(slot)));
        if (needed > room)
          misfits.push_back(std::string(language) + " button " + std::to_string(button.id) + " \"" +
                            InterfaceString(slot) + "\": needs " + std::to_string(needed) + " of " +
                            std::to_string(room) + " pixels");
      }
    }
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    EXPECT_TRUE(PumpUntil([&] { return ScreenShowsClient(window); }, 5000)) << language << ": the window never showed";
    RECT shown;
    GetWindowRect(window, &shown);
    SaveScreenshot(shown, std::string("menus_window_") + language);
    bool opened = RunWhileWatching([&] { SendMessageA(window, WM_RBUTTONUP, 0, 0); },
                                   [&] {
                                     HWND popup = FindOwnWindow("#32768");
                                     if (!popup) return false;
                                     RECT rect;
                                     GetWindowRect(popup, &rect);
                                     SaveScreenshot(rect, std::string("menus_context_menu_") + language);
                                     EndMenu();
                                     return true;
                                   });
    EXPECT_TRUE(opened) << language << ": no menu opened";
  }
  for (const std::string& misfit : misfits) ADD_FAILURE() << misfit;
}

// Chinese and Japanese characters are drawn in the buttons' font as glyphs of their own,
// not all as one substitute box: the test prefixes link a CJK font to the face drawn.
TEST(CjkText, DrawsGlyphsOfTheirOwn) {
  HDC screen = GetDC(nullptr);
  auto drawn = [screen](const wchar_t* text) {
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 32, 32);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    RECT all{0, 0, 32, 32};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    TextOutW(dc, 2, 2, text, lstrlenW(text));
    std::vector<uint32_t> pixels = CaptureDc(dc, 0, 0, 32, 32).data;
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return pixels;
  };
  std::vector<uint32_t> blank = drawn(L" ");
  for (const wchar_t* pair : {L"\u958B\u59CB", L"\u30EA\u30BB", L"\u9009\u9879"}) {  // 開始, リセ, 选项
    wchar_t first[2] = {pair[0], 0};
    wchar_t second[2] = {pair[1], 0};
    std::vector<uint32_t> one = drawn(first);
    EXPECT_NE(one, blank) << "nothing drawn";
    EXPECT_NE(one, drawn(second)) << "the same box for two characters";
  }
  ReleaseDC(nullptr, screen);
}

}  // namespace
