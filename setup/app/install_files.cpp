#include "install_files.h"
#include "bounded_text.h"
#include "folders.h"
#include "package_file.h"
#include "report.h"
#include "run_log.h"
#include "test_seam.h"
#include "win32_file.h"
#include "setup/format/uninstall_log.h"
#include "common/text.h"

namespace {

const char* const GoOn = "Continue with Install";
const char* const Abandon = "Abandon installation";

// The bytes of one planned file into the open new file.
bool FillPlannedFile(HANDLE file, void* context) {
  const PlannedFile& planned = *static_cast<const PlannedFile*>(context);
  FileAccess out = HandleFileAccess(file);
  if (planned.Source == FileSource::PackageBody) {
    if (!ReadPackageBody(planned.Index)) {
      SetLastError(ERROR_READ_FAULT);
      return false;
    }
    return out.Write(out.Context, State.TransferBuffer, planned.Size);
  }
  HANDLE self = CreateFileA(State.SetupFile, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (self == INVALID_HANDLE_VALUE) {
    SetLastError(ERROR_READ_FAULT);
    return false;
  }
  FileAccess in = HandleFileAccess(self);
  bool whole = true;
  uint32_t count;
  while (whole && (count = in.Read(in.Context, State.TransferBuffer, TransferBufferSize)) > 0)
    whole = out.Write(out.Context, State.TransferBuffer, count);
  DWORD error = GetLastError();
  CloseHandle(self);
  SetLastError(error);
  return whole;
}

// The program's name when planned is its program file.
const char* RunningProgram(const PlannedFile& planned) {
  return lstrcmpiA(planned.Target, State.ProgramFile) == 0 ? State.Package.ProgramName : nullptr;
}

}  // namespace

bool PlanFile(InstallFiles* files, const char* target, const char* shownName, FileSource source, uint32_t index,
              uint32_t size) {
  if (files->Count >= MaxPackageFiles + 1) return false;
  PlannedFile& planned = files->Files[files->Count];
  if (!BoundedCopy(planned.Target, PathSize, target) || !JoinPath(planned.NewPath, target, NewFileSuffix))
    return false;
  planned.ShownName = shownName;
  planned.Source = source;
  planned.Index = index;
  planned.Size = size;
  planned.InPlace = false;
  ++files->Count;
  return true;
}

uint32_t PlannedKb(const InstallFiles& files) {
  uint64_t bytes = 0;
  for (uint32_t i = 0; i < files.Count; ++i) bytes += files.Files[i].Size;
  return static_cast<uint32_t>((bytes + 1023) / 1024);
}

DWORD WriteFlushedFile(const char* path, bool (*fill)(HANDLE file, void* context), void* context) {
  HANDLE file = CreateNewFile(path);
  if (file == INVALID_HANDLE_VALUE) return GetLastError();
  PassStep("create", path);
  bool whole = fill(file, context) && FlushFileBuffers(file);
  DWORD error = whole ? 0 : GetLastError();
  whole = CloseHandle(file) && whole;
  if (whole) {
    PassStep("written", path);
    return 0;
  }
  (void)DeleteFileA(path);
  return error ? error : ERROR_WRITE_FAULT;
}

bool AskToRetryWrite(const char* shownName, const char* runningProgram, DWORD error, uint32_t neededKb) {
  char question[PathSize];
  ComposeWriteQuestion(shownName, runningProgram, error, neededKb, question);
  return Ask(question, GoOn, Abandon, 0, SecondButtonAnswer) == FirstButtonAnswer;
}

bool WriteNewFiles(InstallFiles* files, uint32_t neededKb) {
  while (files->Written < files->Count) {
    PlannedFile& planned = files->Files[files->Written];
    DWORD error = WriteFlushedFile(planned.NewPath, FillPlannedFile, &planned);
    if (!error)
      ++files->Written;
    else if (!AskToRetryWrite(planned.ShownName, RunningProgram(planned), error, neededKb))
      return false;
  }
  return true;
}

bool WaitForFreeTargets(const InstallFiles& files) {
  for (uint32_t i = 0; i < files.Count; ++i) {
    const PlannedFile& planned = files.Files[i];
    if (planned.Source == FileSource::RunningSetup) continue;
    for (;;) {
      // Opening an existing target for writing, shared with nobody, fails exactly while
      // another program has it open (a running program's file among them) or it is
      // read-only: the moves would fail the same way.
      HANDLE target = CreateFileA(planned.Target, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
      DWORD error = target == INVALID_HANDLE_VALUE ? GetLastError() : 0;
      if (target != INVALID_HANDLE_VALUE) CloseHandle(target);
      if (!error || error == ERROR_FILE_NOT_FOUND) break;
      if (!AskToRetryWrite(planned.ShownName, RunningProgram(planned), error, 0)) return false;
    }
  }
  return true;
}

bool MoveIntoPlace(const char* source, const char* target) {
  return MoveFileExA(source, target, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

bool MoveNewFiles(InstallFiles* files) {
  for (; files->Moved < files->Count; ++files->Moved) {
    PlannedFile& planned = files->Files[files->Moved];
    while (!(planned.InPlace = MoveIntoPlace(planned.NewPath, planned.Target)) &&
           planned.Source != FileSource::RunningSetup) {
      if (!AskToRetryWrite(planned.ShownName, RunningProgram(planned), GetLastError(), 0)) return false;
    }
    if (!planned.InPlace) (void)DeleteFileA(planned.NewPath);
    if (planned.InPlace && planned.Source == FileSource::PackageBody) LogLine("File", planned.Target);
    PassStep("moved", planned.Target);
  }
  return true;
}

void DeleteNewFiles(InstallFiles* files) {
  for (uint32_t i = files->Moved; i < files->Written; ++i) (void)DeleteFileA(files->Files[i].NewPath);
  files->Written = files->Moved;
}
