# check_crc.py PACKAGE: the package carries the marker "CRC1" at offset 41 and, after it,
# zlib's crc32 of the whole file with those 8 bytes read as zero.
import sys
import zlib

data = bytearray(open(sys.argv[1], "rb").read())
marker, stored = bytes(data[41:45]), int.from_bytes(data[45:49], "little")
data[41:49] = bytes(8)
computed = zlib.crc32(bytes(data))
if marker != b"CRC1" or stored != computed:
    print(f"expected marker b'CRC1' and CRC {computed:#010x}, got {marker!r} and {stored:#010x}")
    sys.exit(1)
print(f"marker and CRC {computed:#010x} as zlib computes it")
