"""Writes .ico files from RGBA images, for the scripts that draw the programs' icons.

Every image is stored as PNG, which Windows reads in icons from Vista on and which takes
a fifth to a tenth of the bytes of a 32-bit bitmap: the icons are a large part of what a
program file carries besides its code.
"""
import struct
import zlib


def png_entry(img):
    size = len(img)
    raw = b''.join(b'\0' + bytes(v for pixel in row for v in pixel) for row in img)

    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))

    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', size, size, 8, 6, 0, 0, 0)) +
            chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))


def write_ico(path, images):
    """images: square RGBA images, rows top first, smallest first."""
    entries = [png_entry(img) for img in images]
    out = struct.pack('<HHH', 0, 1, len(entries))
    offset = 6 + 16 * len(entries)
    for img, data in zip(images, entries):
        size = len(img)
        out += struct.pack('<BBBBHHII', size % 256, size % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(path, 'wb') as f:
        f.write(out + b''.join(entries))
