"""Writes .ico files from RGBA images, for the scripts that draw the programs' icons.

Images are stored as PNG, which Windows reads in icons from Vista on and which takes a
fifth to a tenth of the bytes of a bitmap: the icons are a large part of what a program
file carries besides its code. An icon can keep its smaller images as 32-bit bitmaps with
alpha (and a mask made from the alpha, for whatever reads only the mask): Wine 8 paints
the About box black below the hourglass when its 16- and 32-pixel images are PNG.
"""
import struct
import zlib


def bitmap_entry(img):
    """img: rows top first of (r, g, b, a)."""
    size = len(img)
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = b''.join(struct.pack('BBBB', b, g, r, a) for row in reversed(img) for (r, g, b, a) in row)
    mask_stride = ((size + 31) // 32) * 4
    mask = b''
    for row in reversed(img):
        bits = bytearray(mask_stride)
        for i, pixel in enumerate(row):
            if pixel[3] == 0:
                bits[i // 8] |= 0x80 >> (i % 8)
        mask += bytes(bits)
    return header + pixels + mask


def png_entry(img):
    size = len(img)
    raw = b''.join(b'\0' + bytes(v for pixel in row for v in pixel) for row in img)

    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))

    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', size, size, 8, 6, 0, 0, 0)) +
            chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))


def write_ico(path, images, png_from=0):
    """images: square RGBA images, rows top first, smallest first; those smaller than
    png_from pixels are stored as bitmaps."""
    entries = [png_entry(img) if len(img) >= png_from else bitmap_entry(img) for img in images]
    out = struct.pack('<HHH', 0, 1, len(entries))
    offset = 6 + 16 * len(entries)
    for img, data in zip(images, entries):
        size = len(img)
        out += struct.pack('<BBBBHHII', size % 256, size % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(path, 'wb') as f:
        f.write(out + b''.join(entries))
