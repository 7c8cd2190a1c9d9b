// What install mode prepares before it shows the installer window or runs silently: the
// package, checked and held open, the catalog, held, and what the catalog says of the
// package. Made by PrepareInstall (prepare_install.h), which hands it to the window or
// the silent run and through them to the install run.
#pragma once
#include <windows.h>
#include <cstdint>
#include "bounded_text.h"
#include "catalog_file.h"
#include "setup/format/package.h"

struct PreparedInstall {
  PackageInfo Package;             // as read: its texts in the ANSI code page
  char ProgramName[PathSize];      // the package's texts in UTF-8: its program name,
  char LogName[PathSize];          //   its log name (the uninstall log is this and ".UNA"),
  char FileNames[MaxPackageFiles][PathSize];  // and its file names
  HANDLE PackageFile;              // held without write sharing until the install has copied it
  uint8_t* TransferBuffer;         // TransferBufferSize bytes, for the bodies
  HeldCatalog Catalog;
  char SetupCopyFile[PathSize];    // Setup's copy in the catalog folder
  char DefaultFolder[PathSize];    // the install folder offered: /D=, else the base folder and program name
  char InformationText[PathSize];  // shown in the installer window
  uint32_t CatalogOffset;          // where the package's record goes (its own, or a new one)
  uint32_t InstalledVersion;       // valid when KeyInCatalog is set
  bool KeyInCatalog;
  bool NewerCatalog;               // the catalog is of a newer version: its magic and Setup copy stay
};
