#!/usr/bin/env python3
"""The web app's icons from a screenshot of the game: make_icons.py SHOT.png OUT_DIR

Takes the square of SHOT that holds the menu's title and the two fighters, writes it scaled down
(each pixel the mean of the pixels it covers) as OUT_DIR/icon-512.png and OUT_DIR/icon-192.png,
and prints the sky's colour at the top of the picture as #rrggbb (the page's theme colour).
Plain Python: the standard library's zlib is all a PNG needs.
"""
import struct
import sys
import zlib


def read_png(path):
    data = open(path, 'rb').read()
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        sys.exit(f'{path}: not a PNG file')
    pos, idat, width, height, channels = 8, b'', 0, 0, 0
    while pos < len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b'IHDR':
            width, height, depth, colour = struct.unpack('>IIBB', body[:10])
            if depth != 8 or colour not in (2, 6):
                sys.exit(f'{path}: only 8-bit RGB or RGBA pictures are read')
            channels = 3 if colour == 2 else 4
        elif kind == b'IDAT':
            idat += body
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        at = y * (stride + 1)
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        previous = line
    return width, height, channels, rows


def write_png(path, size, pixels):
    raw = b''.join(b'\x00' + bytes(row) for row in pixels)

    def chunk(kind, body):
        return struct.pack('>I', len(body)) + kind + body + struct.pack(
            '>I', zlib.crc32(kind + body) & 0xffffffff)

    with open(path, 'wb') as out:
        out.write(b'\x89PNG\r\n\x1a\n')
        out.write(chunk(b'IHDR', struct.pack('>IIBBBBB', size, size, 8, 2, 0, 0, 0)))
        out.write(chunk(b'IDAT', zlib.compress(raw, 9)))
        out.write(chunk(b'IEND', b''))


def scaled(rows, channels, left, top, side, size):
    out = []
    for y in range(size):
        y0, y1 = top + y * side // size, top + (y + 1) * side // size
        row = bytearray()
        for x in range(size):
            x0, x1 = left + x * side // size, left + (x + 1) * side // size
            sums, n = [0, 0, 0], (y1 - y0) * (x1 - x0)
            for yy in range(y0, y1):
                line = rows[yy]
                for xx in range(x0, x1):
                    at = xx * channels
                    sums[0] += line[at]
                    sums[1] += line[at + 1]
                    sums[2] += line[at + 2]
            row += bytes((s + n // 2) // n for s in sums)
        out.append(row)
    return out


def main():
    if len(sys.argv) != 3:
        sys.exit('usage: make_icons.py SHOT.png OUT_DIR')
    width, height, channels, rows = read_png(sys.argv[1])
    # The menu of a portrait window: the title and the fighters fill a square of its full width
    # from a twelfth of the way down.
    side = min(width, height)
    top = min(height - side, height // 12)
    for size in (512, 192):
        write_png(f'{sys.argv[2]}/icon-{size}.png', size, scaled(rows, channels, 0, top, side, size))
    # The sky at the top centre, above the HUD's buttons.
    sky = scaled(rows, channels, width // 2 - 4, 2, 8, 1)[0]
    print('#%02x%02x%02x' % tuple(sky[:3]))


if __name__ == '__main__':
    main()
