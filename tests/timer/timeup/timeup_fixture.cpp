/*
 * Runs one real timer window and its count thread for a whole test process and brings both back to
 * a known state before each test. The first ResetTestTimer builds the window and puts a logging
 * procedure in front of its own; later calls reuse both, so whatever a test leaves behind has to
 * be settled there. The log and the paint records change as the window procedure runs on the
 * thread that made the window, so a test sees posted commands only after pumping messages, as
 * WaitUntil does. The rest writes small sound files and screenshots.
 */
#include "timeup_fixture.h"

#include "alarm.h"
#include "count.h"
#include "count_thread.h"
#include "folders.h"
#include "interface_strings.h"
#include "main_window.h"
#include "options.h"
#include "platform.h"
#include "resource.h"
#include "settings.h"
#include "startup.h"
#include "time_text.h"

#include <cstring>
#include "timer_reset.h"

std::vector<LoggedCommand> CommandLog;
uint32_t PaintedFlashPhase = 0;
int PaintCount = 0;

namespace {

WNDPROC RealMainWindowProc = nullptr;

// Records each command on its way into the timer's own window procedure, and the flash
// phase of each paint.
LRESULT CALLBACK LoggingMainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) {
    CommandLog.push_back({LOWORD(wParam), GetTickCount(), static_cast<uint32_t>(GetMessageTime())});
  }
  if (message != WM_PAINT) return CallWindowProcA(RealMainWindowProc, window, message, wParam, lParam);
  // Read before the paint, since the count thread may move the phase on while the window is
  // drawing; reading it afterwards could record a phase that was not drawn.
  uint32_t phase = gCount.FlashPhase;
  LRESULT result = CallWindowProcA(RealMainWindowProc, window, message, wParam, lParam);
  PaintedFlashPhase = phase;
  ++PaintCount;
  return result;
}

}  // namespace

std::string ScratchFolder() {
  static std::string folder;
  if (folder.empty()) {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    folder = std::string(temp) + "timeup" + std::to_string(GetCurrentProcessId()) + "\\";
    CreateDirectoryA(folder.c_str(), nullptr);
  }
  return folder;
}

namespace {
// Folders, strings and defaults are in place before the window exists, because creating it starts
// the count thread, which reads the settings.
void StartTestTimer() {
  std::strcpy(gFolders.Program, ScratchFolder().c_str());
  std::strcpy(gFolders.Data, ScratchFolder().c_str());
  LoadInterfaceStrings();
  ApplyDefaults();
  gSettings.AlarmAction = AlarmNoAction;

  gWindow.Instance = GetModuleHandleA(nullptr);
  RegisterMainWindowClass();
  gWindow.Main = CreateMainWindow();  // its creation starts the count thread
  ShowWindow(gWindow.Main, SW_SHOWNORMAL);
  RealMainWindowProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(
      gWindow.Main, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(LoggingMainWindowProc)));
}
}  // namespace

void ResetTestTimer() {
  static bool started = false;
  if (!started) StartTestTimer();
  started = true;
  // Settle whatever a previous test left: no count, no pending time-up, no alarm.
  if (gCount.Running) SendMessageA(gWindow.Main, WM_COMMAND, Command::StartStop, 0);
  // While a time-up is pending, StartStop only acknowledges it and starts no count.
  if (gCount.TimeUpPending) SendMessageA(gWindow.Main, WM_COMMAND, Command::StartStop, 0);
  StopAlarmSound();
  // Pumps messages for up to 9 s (three times 3000 ms). The result is not checked: the reset goes
  // on either way.
  WaitUntil([] { return gSettings.AlarmActive == 0; }, 3000);
  ResetTimerState();
  gSettings.AlarmAction = AlarmNoAction;
  gSettings.RepeatSound = 0;
  gSettings.FlashDisplay = 0;
  gSettings.Mute = 0;
  gSettings.ShowTimeUpWindow = 0;
  gSettings.OnTopAlarm = 1;
  gSettings.WaitForButton = 0;
  gSettings.ThenAction = ThenStop;
  gSettings.RepeatInterval = 1500;
  gSettings.UpdateFrequency = 50;
  gSettings.CountDirection = CountDown;
  gSettings.TimeSelector = 3000;
  gSettings.LastSetTime = 3000;
  SelectTime();
  // Cleared last, so that the StartStop commands sent above and anything handled during the wait
  // do not count in the next test.
  CommandLog.clear();
}

bool WaitUntil(const std::function<bool()>& done, uint32_t timeoutMs) {
  if (!PumpUntil(done, timeoutMs * 3)) return false;
  PumpFor(0);
  return true;
}

int CommandCount(int id) {
  int count = 0;
  for (const LoggedCommand& command : CommandLog) count += command.id == id;
  return count;
}

// StartStop toggles, so call this with no count running and no time-up pending, as ResetTestTimer
// leaves it. The command passes through the log: CommandCount(Command::StartStop) is 1 after the
// first start.
void StartCountOf(uint32_t ms) {
  SetTimeOf(ms);
  SendMessageA(gWindow.Main, WM_COMMAND, Command::StartStop, 0);
}

std::string CurrentTimeText() {
  char text[TimeTextCapacity];
  ReadSharedText(text, gTimeText.Text, sizeof text);
  return text;
}

bool WriteFileBytes(const std::string& path, const void* bytes, size_t size) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  BOOL ok = WriteFile(file, bytes, DWORD(size), &written, nullptr);
  CloseHandle(file);
  // A short write counts as a failure too; the partial file stays on disk.
  return ok && written == size;
}

namespace {
// Lowest byte first, as RIFF wants: 836 (0x344) becomes 44 03 00 00.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}
}  // namespace

bool WriteWaveFile(const std::string& path) {
  const uint32_t rate = 8000, samples = 800;  // a tenth of a second, 8-bit mono
  std::vector<uint8_t> out;
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for
  // the data header make 36, plus 800 samples.
  Put32(out, 36 + samples);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, rate);
  Put32(out, rate);
  Put16(out, 1);
  Put16(out, 8);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  Put32(out, samples);
  // 8-bit PCM is unsigned, so silence is the midpoint 128, not 0.
  out.insert(out.end(), samples, uint8_t(128));
  return WriteFileBytes(path, out.data(), out.size());
}

bool WriteMidiFile(const std::string& path) {
  // Format 0, one track, 96 ticks a quarter note: one note of a quarter, then the end.
  const uint8_t track[] = {0x00, 0x90, 0x3C, 0x40, 0x60, 0x80, 0x3C, 0x40, 0x00, 0xFF, 0x2F, 0x00};
  // MIDI numbers are highest byte first, unlike the wave file's. The track length sits in the last
  // of its four bytes alone, so the track must stay under 256 bytes.
  std::vector<uint8_t> out = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96,
                              'M', 'T', 'r', 'k', 0, 0, 0, uint8_t(sizeof track)};
  out.insert(out.end(), track, track + sizeof track);
  return WriteFileBytes(path, out.data(), out.size());
}

Pixels SaveScreenshot(HWND window, const std::string& fileName) {
  Pixels pixels = CaptureWindowOnScreen(window);
  if (!pixels.SaveBmp(fileName)) return {};
  return pixels;
}
