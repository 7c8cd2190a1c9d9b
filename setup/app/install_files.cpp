/*
 * Takes planned files through writing, flushing, a test of their targets and moving, in the order
 * PlanFile, WriteNewFiles, WaitForFreeTargets, MoveNewFiles; DeleteNewFiles clears up after an
 * abandon. The steps share one InstallFiles, whose Moved never passes Written, nor Written Count,
 * so each step can tell how far the one before it came. A failure travels as a Windows error code
 * to AskToRetryWrite, and the answer either repeats the step for that file or ends it with false.
 */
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
  // ReadPackageBody leaves the body in State.TransferBuffer, which is shared, so it must be
  // written out before the next file is read. SetLastError matters on each failure here:
  // WriteOpenFile learns the cause only through GetLastError.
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
  // CloseHandle may change the last error, so the one from a failed write is kept across it for
  // WriteOpenFile.
  DWORD error = GetLastError();
  CloseHandle(self);
  SetLastError(error);
  return whole;
}

// The program's name when planned is its program file.
const char* RunningProgram(const PlannedFile& planned) {
  // Compared without regard to case, as Windows does with file names.
  return lstrcmpiA(planned.Target, State.ProgramFile) == 0 ? State.Package.ProgramName : nullptr;
}

}  // namespace

bool PlanFile(InstallFiles* files, const char* target, const char* shownName, FileSource source, uint32_t index,
              uint32_t size) {
  // The one place beyond MaxPackageFiles leaves room for the copy of Setup beside a full package.
  if (files->Count >= MaxPackageFiles + 1) return false;
  PlannedFile& planned = files->Files[files->Count];
  // A path that does not fit may leave this entry half filled, but Count is not raised, so the
  // next PlanFile overwrites it.
  if (!BoundedCopy(planned.Target, PathSize, target) || !JoinPath(planned.NewPath, target, NewFileSuffix))
    return false;
  planned.ShownName = shownName;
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
  // Rounds up to whole kilobytes: 1024 bytes give 1, 1025 give (1025 + 1023) / 1024 = 2. The sum
  // is kept in 64 bits because several 32-bit sizes together can exceed 32 bits.
  return static_cast<uint32_t>((bytes + 1023) / 1024);
}

// Creates path anew and lets fill write it, keeping it open in *open. Returns 0, or the
// Windows error of the failure, after which the file is deleted.
DWORD WriteOpenFile(const char* path, bool (*fill)(HANDLE file, void* context), void* context, HANDLE* open) {
  *open = CreateNewFile(path);
  if (*open == INVALID_HANDLE_VALUE) return GetLastError();
  PassStep("create", path);
  if (fill(*open, context)) {
    PassStep("filled", path);
    return 0;
  }
  // Read before the close and the delete, which can both replace the last error.
  DWORD error = GetLastError();
  CloseHandle(*open);
  *open = INVALID_HANDLE_VALUE;
  (void)DeleteFileA(path);
  // 0 means success to the callers, so a failure that left no error code is reported as a write
  // fault.
  return error ? error : ERROR_WRITE_FAULT;
}

// Flushes and closes the file written by WriteOpenFile; on a failure it is deleted.
DWORD FlushAndClose(const char* path, HANDLE* open) {
  bool flushed = FlushFileBuffers(*open) != 0;
  DWORD error = flushed ? 0 : GetLastError();
  // CloseHandle stands first in the condition so that it runs even when the flush failed. If only
  // the close fails, error is still 0 and the return below supplies ERROR_WRITE_FAULT.
  flushed = CloseHandle(*open) && flushed;
  *open = INVALID_HANDLE_VALUE;
  if (flushed) {
    PassStep("written", path);
    return 0;
  }
  (void)DeleteFileA(path);
  return error ? error : ERROR_WRITE_FAULT;
}

DWORD WriteFlushedFile(const char* path, bool (*fill)(HANDLE file, void* context), void* context) {
  HANDLE open;
  DWORD error = WriteOpenFile(path, fill, context, &open);
  return error ? error : FlushAndClose(path, &open);
}

bool AskToRetryWrite(const char* shownName, const char* runningProgram, DWORD error, uint32_t neededKb) {
  char question[PathSize];
  ComposeWriteQuestion(shownName, runningProgram, error, neededKb, question);
  return Ask(question, GoOn, Abandon, 0, SecondButtonAnswer) == FirstButtonAnswer;
}

// All are written before the first is flushed: the file system then writes them out
// together, and the flushes after the first find little left to do.
bool WriteNewFiles(InstallFiles* files, uint32_t neededKb) {
  // Written is both the count and the loop's position. It stays put on a failure, so a retry
  // writes the same file again from its start; WriteOpenFile has deleted the partial one.
  while (files->Written < files->Count) {
    PlannedFile& planned = files->Files[files->Written];
    DWORD error = WriteOpenFile(planned.NewPath, FillPlannedFile, &planned, &planned.Open);
    if (!error)
      ++files->Written;
    else if (!AskToRetryWrite(planned.ShownName, RunningProgram(planned), error, neededKb))
      return false;
  }
  // On an abandon in this loop the later files are still open, and DeleteNewFiles closes them.
  for (uint32_t i = 0; i < files->Count; ++i) {
    PlannedFile& planned = files->Files[i];
    DWORD error = FlushAndClose(planned.NewPath, &planned.Open);
    while (error) {
      if (!AskToRetryWrite(planned.ShownName, RunningProgram(planned), error, neededKb)) return false;
      // FlushAndClose deleted the file when it failed, so a retry cannot just flush again: it
      // writes the whole file anew.
      error = WriteFlushedFile(planned.NewPath, FillPlannedFile, &planned);
    }
  }
  return true;
}

bool WaitForFreeTargets(const InstallFiles& files) {
  for (uint32_t i = 0; i < files.Count; ++i) {
    const PlannedFile& planned = files.Files[i];
    // The copy of Setup may fail to move without stopping the install, so its target is not worth
    // a question.
    if (planned.Source == FileSource::RunningSetup) continue;
    for (;;) {
      // Opening an existing target for writing, shared with nobody, fails exactly while
      // another program has it open (a running program's file among them) or it is
      // read-only: the moves would fail the same way.
      HANDLE target = CreateFileA(planned.Target, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
      DWORD error = target == INVALID_HANDLE_VALUE ? GetLastError() : 0;
      if (target != INVALID_HANDLE_VALUE) CloseHandle(target);
      // A target that does not exist yet has nothing to replace and counts as free.
      if (!error || error == ERROR_FILE_NOT_FOUND) break;
      if (!AskToRetryWrite(planned.ShownName, RunningProgram(planned), error, 0)) return false;
    }
  }
  return true;
}

bool MoveIntoPlace(const char* source, const char* target) {
  // MOVEFILE_COPY_ALLOWED is left out, so the move never turns into a copy between volumes; source
  // and target must be on the same one.
  return MoveFileExA(source, target, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

bool MoveNewFiles(InstallFiles* files) {
  for (; files->Moved < files->Count; ++files->Moved) {
    PlannedFile& planned = files->Files[files->Moved];
    // Ends when the move succeeds, or after one attempt for the copy of Setup. The assignment
    // inside the condition is intended: InPlace keeps the result of the last attempt.
    while (!(planned.InPlace = MoveIntoPlace(planned.NewPath, planned.Target)) &&
           planned.Source != FileSource::RunningSetup) {
      if (!AskToRetryWrite(planned.ShownName, RunningProgram(planned), GetLastError(), 0)) return false;
    }
    // Only the copy of Setup gets here without being in place. Its new file is deleted now because
    // Moved goes past it, and DeleteNewFiles starts at Moved.
    if (!planned.InPlace) (void)DeleteFileA(planned.NewPath);
    if (planned.InPlace && planned.Source == FileSource::PackageBody) LogLine("File", planned.Target);
    PassStep("moved", planned.Target);
  }
  return true;
}

void DeleteNewFiles(InstallFiles* files) {
  for (uint32_t i = files->Moved; i < files->Written; ++i) {
    PlannedFile& planned = files->Files[i];
    // A file is still open here when the abandon came before its flush. It is closed first so that
    // this handle does not hold up the delete.
    if (planned.Open != INVALID_HANDLE_VALUE) CloseHandle(planned.Open);
    planned.Open = INVALID_HANDLE_VALUE;
    (void)DeleteFileA(planned.NewPath);
  }
  // Makes a second call find nothing to delete.
  files->Written = files->Moved;
}
