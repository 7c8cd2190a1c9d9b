// The extraction folder: a folder of a fresh, unpredictable name under the temporary
// folder, made new for each run, holding the package's bodies in files that this run
// keeps open without sharing until it has copied them, so no other program can read,
// swap or plant a body between extraction and copy.
#pragma once
#include <cstdint>

// Sixteen hex digits from the system's random source into out (17 bytes); false when
// the source failed.
bool RandomName(char* out);
// Opens the package beside Setup, reads and checks it, and extracts its bodies. Returns
// 0 or a SetupError code; detail (600 bytes) then names what the package reader refused.
uint32_t ReadPackage(char* detail);
// Copies the extracted body of file index to destination; false when the body is
// missing or short or the destination cannot be written whole.
bool CopyExtractedFile(uint32_t index, const char* destination);
// Closes (and so deletes) the extracted file of index.
void DiscardExtractedFile(uint32_t index);
// Deletes every file this run extracted and removes the extraction folder.
void RemoveExtractionFolder();
