// The About box driven in the test process; what its buttons open is seen through the
// shell handler registered in the test prefix.
#include <windows.h>
#include <gtest/gtest.h>

#include <string>

#include "folders.h"
#include "main_window.h"
#include "options.h"
#include "platform.h"
#include "maker.h"
#include "resource.h"
#include "sheet_driver.h"
#include "test_environment.h"

namespace {

class AboutBox : public testing::Test {
 protected:
  void SetUp() override { ResetTestState(); }
};

// A control's rectangle in the client coordinates of its dialog.
RECT ClientRectOf(HWND dialog, int id) {
  RECT rect{};
  GetWindowRect(GetDlgItem(dialog, id), &rect);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

// Covers just the two characters replaced here and copies the rest as they are: "a, b" becomes
// "a%2C%20b".
std::string Encoded(std::string text) {
  std::string out;
  for (char c : text) {
    if (c == ' ')
      out += "%20";
    else if (c == ',')
      out += "%2C";
    else
      out += c;
  }
  return out;
}

TEST_F(AboutBox, ShowsAddressesAndBothPages) {
  std::string support, site, progDirs, diagnostics, caption;
  bool openDirsOnFirst = false, openDirsOnSecond = true, topMost = false;
  LRESULT entries = 0;
  RunAboutBox([&](HWND box) {
    char text[64];
    GetWindowTextA(box, text, sizeof(text));
    caption = text;
    topMost = (GetWindowLongA(box, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    EXPECT_EQ(1u, gOptions.AboutOpen);
    support = ControlText(box, IDC_ABOUT_SUPPORT_ADDRESS);
    site = ControlText(box, IDC_ABOUT_WEB_SITE);
    entries = SendDlgItemMessageA(box, IDC_ABOUT_PAGE_LIST, CB_GETCOUNT, 0, 0);
    progDirs = ControlText(box, IDC_ABOUT_PAGE_TEXT);
    openDirsOnFirst = IsEnabled(box, IDC_ABOUT_OPEN_DIRS);
    // The tooltip window hands out at most 80 characters of a tool's text.
    std::string tip = ToolText(box, IDC_ABOUT_OPEN_DIRS);
    EXPECT_GE(tip.size(), 79u);
    EXPECT_EQ(std::string("Opens the directory where the program was installed as well as the directory where the "
                          "program data is stored.")
                  .substr(0, tip.size()),
              tip);
    EXPECT_TRUE(SaveScreenshot(box, "about_prog_dirs"));
    PickListEntry(box, IDC_ABOUT_PAGE_LIST, 1);
    diagnostics = ControlText(box, IDC_ABOUT_PAGE_TEXT);
    openDirsOnSecond = IsEnabled(box, IDC_ABOUT_OPEN_DIRS);
    // The text field fills the space between the web-site line and the bottom row, as wide
    // as that row: its scroll bar's down arrow shows whole, above the row.
    RECT field = ClientRectOf(box, IDC_ABOUT_PAGE_TEXT), site = ClientRectOf(box, IDC_ABOUT_GO_TO_SITE);
    RECT list = ClientRectOf(box, IDC_ABOUT_PAGE_LIST), close = ClientRectOf(box, IDOK), client;
    GetClientRect(box, &client);
    EXPECT_GT(field.top, site.bottom) << "below the web-site line";
    EXPECT_LT(field.bottom, list.top) << "above the bottom row";
    EXPECT_LT(field.bottom, close.top);
    // As wide as the bottom row, to the pixel that rounding dialog units allows.
    EXPECT_NEAR(field.left, list.left, 1);
    EXPECT_NEAR(field.right, close.right, 1) << "as wide as the bottom row";
    EXPECT_LE(field.right, client.right);
    EXPECT_GT(field.bottom - field.top, (list.top - site.bottom) * 3 / 4) << "filling the space between";
    EXPECT_TRUE(SaveScreenshot(box, "about_diagnostics"));
  });
  char description[600];
  DescribeWindowsVersion(description);
  EXPECT_EQ("About Quib", caption);
  EXPECT_TRUE(topMost);
  EXPECT_EQ(SupportAddress, support);
  EXPECT_EQ(WebSiteAddress, site);
  EXPECT_EQ(2, entries);
  EXPECT_EQ(std::string("Location of program:\r\n") + gFolders.Program + "\r\n\r\nWhere program stores user data:\r\n" +
                gFolders.Data,
            progDirs);
  EXPECT_EQ(description, diagnostics);
  EXPECT_TRUE(openDirsOnFirst);
  EXPECT_FALSE(openDirsOnSecond) << "Open Dirs has nothing to open on the Diagnostics page";
  EXPECT_EQ(0u, gOptions.AboutOpen);
}

TEST_F(AboutBox, EscapeLeavesItOpenAndEnterClosesIt) {
  bool openAfterEscape = false;
  bool closedByEnter = false;
  RunAboutBox([&](HWND box) {
    SendMessageA(box, WM_COMMAND, IDCANCEL, 0);
    PumpMessages();
    openAfterEscape = IsWindowVisible(box) != FALSE;
    SendMessageA(box, WM_COMMAND, IDOK, 0);
    PumpMessages();
    closedByEnter = gOptions.AboutOpen == 0;
  });
  EXPECT_TRUE(openAfterEscape);
  EXPECT_TRUE(closedByEnter);
}

TEST_F(AboutBox, EmailUsOpensAMailLinkWithAnEncodedBody) {
  RunAboutBox([&](HWND box) { ClickButton(box, IDC_ABOUT_EMAIL_US); });
  char description[600];
  DescribeWindowsVersion(description);
  auto log = ShellLog(1);
  // Asserted before log[0] is read, which would be out of range in an empty log.
  ASSERT_EQ(1u, log.size()) << "the mail program was started";
  EXPECT_EQ(Quoted("mailto:support@example.com?subject=Quib&body=v121%20" + Encoded(description)), log[0]);
}

TEST_F(AboutBox, GoToSiteAndOpenDirsOpenWhatTheyShow) {
  RunAboutBox([&](HWND box) {
    // First Open Dirs on the Diagnostics page: anything it opened would come first.
    PickListEntry(box, IDC_ABOUT_PAGE_LIST, 1);
    SendMessageA(box, WM_COMMAND, MAKEWPARAM(IDC_ABOUT_OPEN_DIRS, BN_CLICKED), 0);
    PickListEntry(box, IDC_ABOUT_PAGE_LIST, 0);
    ClickButton(box, IDC_ABOUT_GO_TO_SITE);
    ShellLog(1);
    ClickButton(box, IDC_ABOUT_OPEN_DIRS);
  });
  auto log = ShellLog(3);
  ASSERT_EQ(3u, log.size()) << "the site and two folders, nothing from the Diagnostics page";
  EXPECT_EQ(Quoted(WebSiteAddress), log[0]);
  EXPECT_EQ(Quoted(gFolders.Program), log[1]);
  EXPECT_EQ(Quoted(gFolders.Data), log[2]);
}

}  // namespace
