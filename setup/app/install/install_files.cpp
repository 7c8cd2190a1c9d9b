#include "install/install_files.h"
#include "bounded_text.h"
#include "folders.h"
#include "install/package_file.h"
#include "report.h"
#include "run_log.h"
#include "test_seam.h"
#include "win32_file.h"
#include "setup/format/uninstall_log.h"
#include "common/wide.h"

namespace {

// What the filler of one new file needs: the file and where its bytes come from.
struct FillContext {
  const InstallFiles* Files;
  const PlannedFile* Planned;
};

// The bytes of one planned file into the open new file.
bool FillPlannedFile(HANDLE file, void* context) {
  const InstallFiles& files = *static_cast<FillContext*>(context)->Files;
  const PlannedFile& planned = *static_cast<FillContext*>(context)->Planned;
  FileAccess out = HandleFileAccess(file);
  if (planned.Source == FileSource::PackageBody) {
    if (!ReadPackageBody(files.PackageFile, *files.Package, planned.Index, files.Buffer)) {
      SetLastError(ERROR_READ_FAULT);
      return false;
    }
    return out.Write(out.Context, files.Buffer, planned.Size);
  }
  HANDLE self = OpenPath(files.SetupFile, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN);
  if (self == INVALID_HANDLE_VALUE) {
    SetLastError(ERROR_READ_FAULT);
    return false;
  }
  FileAccess in = HandleFileAccess(self);
  bool whole = true;
  uint32_t count;
  while (whole && (count = in.Read(in.Context, files.Buffer, TransferBufferSize)) > 0)
    whole = out.Write(out.Context, files.Buffer, count);
  DWORD error = GetLastError();
  CloseHandle(self);
  SetLastError(error);
  return whole;
}

bool AskAbout(const SetupSession& session, const InstallFiles& files, const PlannedFile& planned, DWORD error,
              uint32_t neededKb) {
  return AskToRetryWrite(session, planned.ShownName, planned.RunningProgram, files.ProgramName, error, neededKb);
}

}  // namespace

bool PlanFile(InstallFiles* files, const char* target, const char* shownName, const char* runningProgram,
              FileSource source, uint32_t index, uint32_t size) {
  if (files->Count >= MaxPackageFiles + 1) return false;
  PlannedFile& planned = files->Files[files->Count];
  if (!BoundedCopy(planned.Target, PathSize, target) || !JoinPath(planned.NewPath, target, NewFileSuffix))
    return false;
  planned.ShownName = shownName;
  planned.RunningProgram = runningProgram;
  planned.Source = source;
  planned.Index = index;
  planned.Size = size;
  planned.Open = INVALID_HANDLE_VALUE;
  planned.InPlace = false;
  ++files->Count;
  return true;
}

uint32_t PlannedKb(const InstallFiles& files) {
  uint64_t bytes = 0;
  for (uint32_t i = 0; i < files.Count; ++i) bytes += files.Files[i].Size;
  return static_cast<uint32_t>((bytes + 1023) / 1024);
}

// All are written before the first is flushed: the file system then writes them out
// together, and the flushes after the first find little left to do.
bool WriteNewFiles(const SetupSession& session, InstallFiles* files) {
  while (files->Written < files->Count) {
    PlannedFile& planned = files->Files[files->Written];
    FillContext context = {files, &planned};
    DWORD error = WriteOpenFile(planned.NewPath, FillPlannedFile, &context, &planned.Open);
    if (!error)
      ++files->Written;
    else if (!AskAbout(session, *files, planned, error, files->NeededKb))
      return false;
  }
  for (uint32_t i = 0; i < files->Count; ++i) {
    PlannedFile& planned = files->Files[i];
    FillContext context = {files, &planned};
    DWORD error = FlushAndClose(planned.NewPath, &planned.Open);
    while (error) {
      if (!AskAbout(session, *files, planned, error, files->NeededKb)) return false;
      error = WriteFlushedFile(planned.NewPath, FillPlannedFile, &context);
    }
  }
  return true;
}

bool WaitForFreeTargets(const SetupSession& session, const InstallFiles& files) {
  for (uint32_t i = 0; i < files.Count; ++i) {
    const PlannedFile& planned = files.Files[i];
    if (planned.Source == FileSource::RunningSetup) continue;
    for (;;) {
      // Opening an existing target for writing, shared with nobody, fails exactly while
      // another program has it open (a running program's file among them) or it is
      // read-only: the moves would fail the same way.
      HANDLE target = OpenPath(planned.Target, GENERIC_WRITE, 0, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
      DWORD error = target == INVALID_HANDLE_VALUE ? GetLastError() : 0;
      if (target != INVALID_HANDLE_VALUE) CloseHandle(target);
      if (!error || error == ERROR_FILE_NOT_FOUND) break;
      if (!AskAbout(session, files, planned, error, 0)) return false;
    }
  }
  return true;
}

bool MoveNewFiles(const SetupSession& session, InstallFiles* files) {
  for (; files->Moved < files->Count; ++files->Moved) {
    PlannedFile& planned = files->Files[files->Moved];
    while (!(planned.InPlace = MoveIntoPlace(planned.NewPath, planned.Target)) &&
           planned.Source != FileSource::RunningSetup) {
      if (!AskAbout(session, *files, planned, GetLastError(), 0)) return false;
    }
    if (!planned.InPlace) (void)DeletePath(planned.NewPath);
    if (planned.InPlace && planned.Source == FileSource::PackageBody) LogLine("File", planned.Target);
    PassStep("moved", planned.Target);
  }
  return true;
}

void DeleteNewFiles(InstallFiles* files) {
  for (uint32_t i = files->Moved; i < files->Written; ++i) {
    PlannedFile& planned = files->Files[i];
    if (planned.Open != INVALID_HANDLE_VALUE) CloseHandle(planned.Open);
    planned.Open = INVALID_HANDLE_VALUE;
    (void)DeletePath(planned.NewPath);
  }
  files->Written = files->Moved;
}
