#!/usr/bin/env python3
"""Fails when a Windows program lacks the hardening it is built with, and prints what it has.

check-pe.py program.exe...

Read from the PE headers themselves, so that no tool's summary stands between the file
and the check:
- DYNAMIC_BASE with a base-relocation table (ASLR cannot move an image without one);
- NX_COMPAT (data is not executable);
- NO_SEH on 32-bit programs (none has an SEH handler, so none can be planted);
- HIGH_ENTROPY_VA on 64-bit programs (ASLR over the whole address space);
- no section both writable and executable;
- a time stamp of 0, so that two builds of the same sources give the same bytes.
"""
import struct
import sys

MACHINE_I386, MACHINE_AMD64 = 0x014C, 0x8664
FILE_RELOCS_STRIPPED = 0x0001
PE32, PE32_PLUS = 0x10B, 0x20B
HIGH_ENTROPY_VA, DYNAMIC_BASE, NX_COMPAT, NO_SEH = 0x0020, 0x0040, 0x0100, 0x0400
SCN_MEM_EXECUTE, SCN_MEM_WRITE = 0x20000000, 0x80000000
BASE_RELOCATION_DIRECTORY = 5
SECTION_HEADER_SIZE = 40


def problems(data):
    """The hardening the image lacks (an empty list when it has all), and what it has."""
    (pe_offset,) = struct.unpack_from("<I", data, 0x3C)
    if data[:2] != b"MZ" or data[pe_offset:pe_offset + 4] != b"PE\0\0":
        return ["not a PE file"], []
    coff = pe_offset + 4
    machine, sections, stamp, _, _, optional_size, characteristics = struct.unpack_from("<HHIIIHH", data, coff)
    optional = coff + 20
    (magic,) = struct.unpack_from("<H", data, optional)
    (dll_characteristics,) = struct.unpack_from("<H", data, optional + 70)
    # The data directories follow the fixed fields, 8 bytes each (address, size).
    directories = optional + (96 if magic == PE32 else 112)
    (relocations_size,) = struct.unpack_from("<I", data, directories + 8 * BASE_RELOCATION_DIRECTORY + 4)

    wide = {MACHINE_I386: False, MACHINE_AMD64: True}.get(machine)
    if wide is None or magic != (PE32_PLUS if wide else PE32):
        return ["machine 0x%04X with optional header 0x%03X is neither i686 nor x86_64" % (machine, magic)], []
    wanted = [("DYNAMIC_BASE", DYNAMIC_BASE), ("NX_COMPAT", NX_COMPAT)]
    wanted.append(("HIGH_ENTROPY_VA", HIGH_ENTROPY_VA) if wide else ("NO_SEH", NO_SEH))
    missing = ["no " + name for name, flag in wanted if not dll_characteristics & flag]
    have = [name for name, flag in wanted if dll_characteristics & flag]
    if characteristics & FILE_RELOCS_STRIPPED or relocations_size == 0:
        missing.append("no base relocations")
    for index in range(sections):
        header = optional + optional_size + index * SECTION_HEADER_SIZE
        name = data[header:header + 8].rstrip(b"\0").decode("latin-1")
        (flags,) = struct.unpack_from("<I", data, header + 36)
        if flags & SCN_MEM_EXECUTE and flags & SCN_MEM_WRITE:
            missing.append("section %s writable and executable" % name)
    if stamp != 0:
        missing.append("time stamp 0x%08X, not 0" % stamp)
    return missing, have + ["relocations", "no W+X section", "time stamp 0"]


def main():
    status = 0
    for path in sys.argv[1:]:
        with open(path, "rb") as program:
            missing, have = problems(program.read())
        if missing:
            print("FAIL %s: %s" % (path, ", ".join(missing)))
            status = 1
        else:
            print("ok %s: %s" % (path, " ".join(have)))
    return status


sys.exit(main())
