// The files an install writes, each first as a new file beside its target ("name.new"),
// written whole and flushed; only when every one of them is on the disk and no target is
// in use are they moved over their targets. Until then the earlier install is untouched,
// and an abandon or a failure deletes the new files and leaves it exactly as it was.
#pragma once
#include <windows.h>
#include <cstdint>
#include "setup_session.h"
#include "setup/format/package.h"

// Where a file's bytes come from.
enum class FileSource : uint32_t {
  PackageBody,  // the body of package file Index
  RunningSetup, // the running Setup.exe, for its copy in the catalog folder
};

struct PlannedFile {
  char Target[PathSize];
  char NewPath[PathSize];      // Target followed by ".new"
  const char* ShownName;       // the name the questions show
  const char* RunningProgram;  // the program's name when Target is its program file, else null
  FileSource Source;
  uint32_t Index;
  uint32_t Size;
  HANDLE Open;                 // the new file while it is written and not yet flushed
  bool InPlace;                // moved over its target
};

// Every file of one install run, in the order they are written and moved, and where
// their bytes come from.
struct InstallFiles {
  HANDLE PackageFile;
  const PackageInfo* Package;
  uint8_t* Buffer;             // the transfer buffer, TransferBufferSize bytes
  const char* SetupFile;       // the running Setup
  const char* ProgramName;     // the package's program, as the questions name it
  uint32_t NeededKb;           // what all the new files take, for the message of a full disk
  PlannedFile Files[MaxPackageFiles + 1];
  uint32_t Count;
  uint32_t Written;  // Files[0 .. Written) have their new file on the disk
  uint32_t Moved;    // Files[0 .. Moved) are in place
};

// Adds a file; false (nothing added) when its paths do not fit.
bool PlanFile(InstallFiles* files, const char* target, const char* shownName, const char* runningProgram,
              FileSource source, uint32_t index, uint32_t size);
// The kilobytes all the new files take.
uint32_t PlannedKb(const InstallFiles& files);

// Writes every new file, then flushes each; a failure asks whether to try again (the
// question names the cause). False when the user abandons.
bool WriteNewFiles(const SetupSession& session, InstallFiles* files);
// Asks "Cannot write ..." while a target is in use (another program holds it open, or it
// cannot be replaced). False when the user abandons.
bool WaitForFreeTargets(const SetupSession& session, const InstallFiles& files);
// Moves each new file over its target; a failure asks whether to try again. False when
// the user abandons: from the first move on the install can only be finished, by this
// run or the next. The copy of Setup is moved without a question; a failure leaves its
// InPlace clear.
bool MoveNewFiles(const SetupSession& session, InstallFiles* files);
// Deletes the new files written and not yet moved.
void DeleteNewFiles(InstallFiles* files);
