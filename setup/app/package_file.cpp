/*
 * Finds the package in the setup folder, unpacks its bodies into a randomly named folder under the
 * temp folder and copies them from there to their destinations. ReadPackage comes first: it opens
 * and checks the package, then fills State with the package's fields, the transfer buffer and one
 * open handle for each body. CopyExtractedFile works from those handles and that buffer, so it
 * needs a ReadPackage that succeeded. RemoveExtractionFolder comes last, because closing the
 * handles is what deletes the unpacked files.
 */
#include <windows.h>
#include <wincrypt.h>
#include "extraction.h"
#include "setup_state.h"
#include "bounded_text.h"
#include "folders.h"
#include "report.h"
#include "win32_file.h"
#include "setup/format/names.h"
#include "setup/format/package_integrity.h"
#include "common/text.h"

// Eight random bytes become 16 hex digits and a closing zero, so out needs 17 bytes; a byte 3F
// gives "3F". On false the contents of out must not be used.
bool RandomName(char* out) {
  HCRYPTPROV provider;
  if (!CryptAcquireContextA(&provider, nullptr, nullptr, PROV_RSA_FULL,
                            CRYPT_VERIFYCONTEXT | CRYPT_SILENT))
    return false;
  uint8_t bytes[8];
  bool made = CryptGenRandom(provider, sizeof bytes, bytes) != 0;
  CryptReleaseContext(provider, 0);
  const char* hex = "0123456789ABCDEF";
  for (int i = 0; i < 8; ++i) {
    out[2 * i] = hex[bytes[i] >> 4];
    out[2 * i + 1] = hex[bytes[i] & 15];
  }
  out[16] = 0;
  return made;
}

namespace {

// Creates the extraction folder; a name that exists already is never used.
uint32_t CreateExtractionFolder() {
  char temp[MAX_PATH + 1];
  DWORD length = GetTempPathA(sizeof temp, temp);
  // When the buffer is too small, GetTempPathA returns the size it needs, so a length that reaches
  // the buffer's size means that no path was written.
  if (length == 0 || length >= sizeof temp) return NoTempFolder;
  for (int attempt = 0; attempt < 16; ++attempt) {
    char name[17];
    if (!RandomName(name)) return NoTempFolder;
    char folder[PathSize];
    if (!JoinPath(folder, temp, "Vostrane-", name)) return NoTempFolder;
    if (CreateDirectoryA(folder, nullptr)) {
      DWORD attributes = GetFileAttributesA(folder);
      // The new folder must be a real directory: a reparse point would send the unpacked files to
      // another place.
      if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        (void)RemoveDirectoryA(folder);
        return NoTempFolder;
      }
      JoinPath(State.TemporaryFolder, folder, "\\");
      return 0;
    }
    // Only a name already taken is worth another random one; with another error a further attempt
    // would fail in the same way.
    if (GetLastError() != ERROR_ALREADY_EXISTS) return NoTempFolder;
  }
  return NoTempFolder;
}

// Next is the index in State.Extracted that the next body gets, so bodies are numbered in the
// order the reader delivers them.
struct SinkState {
  uint32_t Next;
};

// Writes one body into a new file of the extraction folder and keeps it open, unshared;
// the file goes away when its handle closes, also when Setup ends abruptly.
bool ExtractBody(void* context, const char* name, const uint8_t* body, uint32_t size) {
  auto* sink = static_cast<SinkState*>(context);
  if (sink->Next >= MaxPackageFiles || !IsPlainName(name)) return false;
  char path[PathSize];
  if (!JoinPath(path, State.TemporaryFolder, name)) return false;
  HANDLE file = CreateFileA(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  // The handle is stored before the write, so that RemoveExtractionFolder also closes, and so
  // deletes, a file whose write failed.
  State.Extracted[sink->Next] = ExtractedFile{file, size};
  ++sink->Next;
  return HandleFileAccess(file).Write(file, body, size);
}

// The first "*.INA" of the setup folder whose name really ends in ".INA" (the listing
// also matches longer extensions through short names).
bool FindPackageFile(char* path) {
  char pattern[PathSize];
  if (!JoinPath(pattern, State.SetupFolder, "*.INA")) return false;
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA(pattern, &found);
  if (search == INVALID_HANDLE_VALUE) return false;
  bool taken = false;
  do {
    uint32_t length = TextLength(found.cFileName);
    bool isFile = !(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    // "Quib.INA" has 8 characters and is compared from the fifth on; a file named just ".INA" is
    // passed over.
    if (isFile && length > 4 && lstrcmpiA(found.cFileName + length - 4, ".INA") == 0)
      taken = JoinPath(path, State.SetupFolder, found.cFileName);
  } while (!taken && FindNextFileA(search, &found));
  FindClose(search);
  return taken;
}

HANDLE OpenPackageFile(const char* path) {
  return CreateFileA(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                     FILE_FLAG_WRITE_THROUGH | FILE_FLAG_RANDOM_ACCESS, nullptr);
}

}  // namespace

uint32_t ReadPackage(char* detail) {
  detail[0] = 0;
  char path[PathSize];
  if (!FindPackageFile(path)) return PackageNotFound;
  State.PackageFile = OpenPackageFile(path);
  if (State.PackageFile == INVALID_HANDLE_VALUE) {
    // A program that holds the package only briefly gets three seconds to let go; after that there
    // is one more attempt.
    Sleep(3000);
    State.PackageFile = OpenPackageFile(path);
    if (State.PackageFile == INVALID_HANDLE_VALUE) return PackageNotOpened;
  }
  FileAccess file = HandleFileAccess(State.PackageFile);
  if (CheckPackageIntegrity(file) == PackageIntegrity::Damaged) return DamagedPackage;
  // The head is read before the extraction folder is made, so a package refused here leaves
  // nothing in the temp folder.
  uint32_t result = ReadPackageHead(file, &State.Package);
  if (result != PackageOk) {
    BoundedCopy(detail, PathSize, PackageResultText(result));
    return BadPackage;
  }
  if (uint32_t error = CreateExtractionFolder()) return error;
  State.TransferBuffer =
      static_cast<uint8_t*>(HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, TransferBufferSize));
  if (!State.TransferBuffer) return OutOfMemory;
  SinkState sink = {0};
  result = ReadPackageBodies(file, &State.Package, State.TransferBuffer, ExtractBody, &sink);
  if (result != PackageOk) {
    BoundedCopy(detail, PathSize, PackageResultText(result));
    return BadPackage;
  }
  return 0;
}

// Copies in parts of at most one transfer buffer; a body of two and a half buffers takes two full
// parts and a half one. An empty body gives an empty file and true. CREATE_ALWAYS empties an
// existing destination first, so after false the destination may be incomplete.
bool CopyExtractedFile(uint32_t index, const char* destination) {
  ExtractedFile& body = State.Extracted[index];
  if (!body.File || body.File == INVALID_HANDLE_VALUE) return false;
  FileAccess source = HandleFileAccess(body.File);
  // ExtractBody left the file position at the end of the body, and so does an earlier copy.
  if (!source.Seek(source.Context, 0)) return false;
  HANDLE target = CreateFileA(destination, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (target == INVALID_HANDLE_VALUE) return false;
  FileAccess out = HandleFileAccess(target);
  bool whole = true;
  for (uint32_t done = 0; whole && done < body.Size;) {
    uint32_t part = body.Size - done < TransferBufferSize ? body.Size - done : TransferBufferSize;
    whole = source.Read(source.Context, State.TransferBuffer, part) == part &&
            out.Write(out.Context, State.TransferBuffer, part);
    done += part;
  }
  // CloseHandle stands first so that it runs after a failed copy too; a failed close also makes
  // the copy count as not whole.
  whole = CloseHandle(target) && whole;
  return whole;
}

void DiscardExtractedFile(uint32_t index) {
  ExtractedFile& body = State.Extracted[index];
  if (body.File && body.File != INVALID_HANDLE_VALUE) CloseHandle(body.File);
  // The null makes a second discard harmless and lets CopyExtractedFile refuse this index from now
  // on.
  body.File = nullptr;
}

void RemoveExtractionFolder() {
  // The files have to go first, since RemoveDirectoryA removes only an empty folder.
  for (uint32_t i = 0; i < MaxPackageFiles; ++i) DiscardExtractedFile(i);
  if (State.TemporaryFolder[0]) (void)RemoveDirectoryA(State.TemporaryFolder);
  State.TemporaryFolder[0] = 0;
}
