#!/usr/bin/env python3
"""The game as one HTML file (a playable ad's form): make_single_file.py --build DIR --fonts DIR
--painter ui_painter.cpp --icons sprite_art.h (--out FILE | --repack)

Takes the web build in DIR (index.html, trampoline-fighters.js, .wasm, .data) and writes FILE,
which needs nothing else: the wasm and the preloaded files are inlined (base64) and handed to the
game's script through Module.wasmBinary and Module.getPreloadedPackage, the script itself is
inlined, and the fonts are cut down (fonttools' pyftsubset, into the --fonts folder) to the
glyphs the UI painter loads into its atlas: the code point ranges of ui_painter.cpp for the text
fonts, the icons of sprite_art.h for the icon font. The display font's fallback, which the game
opens only when the display font is missing, is left out. What only a served page has — the
manifest, the icons and the service worker — is left out too (a file needs none of them).

--repack instead rewrites the build's own trampoline-fighters.data and .js with the cut fonts,
so that the served game carries them too (done again on fonts already cut, nothing changes).
"""
import argparse
import base64
import json
import os
import re
import subprocess
import sys

ICON_FONT = 'MaterialIcons-Regular.ttf'
UNUSED = ('DejaVuSans-Bold.ttf',)  # the display font's fallback, for when Comfortaa is missing


def fail(message):
    sys.exit('make_single_file.py: ' + message)


def text_ranges(painter):
    """The union of the ImWchar range lists of the UI painter, as pyftsubset's --unicodes."""
    source = open(painter).read()
    lists = re.findall(r'static const ImWchar \w+\[\] = \{([^}]*)\}', source)
    if not lists:
        fail(f'no glyph ranges found in {painter}')
    ranges = set()
    for body in lists:
        values = [int(v, 16) for v in re.findall(r'0x([0-9A-Fa-f]+)', body)]
        for first, last in zip(values[0::2], values[1::2]):
            ranges.add((first, last))
    return ','.join(f'U+{a:04X}-{b:04X}' for a, b in sorted(ranges))


def icon_points(sprite_art):
    source = open(sprite_art).read()
    enum = re.search(r'enum class Icon[^{]*\{([^}]*)\}', source)
    if not enum:
        fail(f'no Icon list found in {sprite_art}')
    points = re.findall(r'=\s*0x([0-9A-Fa-f]+)', enum.group(1))
    return ','.join(f'U+{p.upper()}' for p in points)


def subset(font_bytes, name, unicodes, folder):
    source = os.path.join(folder, 'full-' + name)
    target = os.path.join(folder, name)
    with open(source, 'wb') as out:
        out.write(font_bytes)
    # stb_truetype (Dear ImGui's rasteriser) ignores hinting: it goes too.
    # FFTM: a font editor's time stamps, which pyftsubset cannot cut and warns about.
    subprocess.run(['pyftsubset', source, f'--unicodes={unicodes}', f'--output-file={target}',
                    '--no-hinting', '--desubroutinize', '--notdef-outline',
                    '--drop-tables+=FFTM'], check=True)
    os.remove(source)
    return open(target, 'rb').read()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--build', required=True)
    parser.add_argument('--fonts', required=True)
    parser.add_argument('--painter', required=True)
    parser.add_argument('--icons', required=True)
    parser.add_argument('--out')
    parser.add_argument('--repack', action='store_true')
    a = parser.parse_args()
    if bool(a.out) == a.repack:
        fail('give either --out FILE or --repack')

    def read(name, mode='rb'):
        path = os.path.join(a.build, name)
        if not os.path.exists(path):
            fail(f'{path} is missing: build the web game first')
        return open(path, mode).read() if mode == 'rb' else open(path, encoding='utf-8').read()

    page = read('index.html', 'r')
    script = read('trampoline-fighters.js', 'r')
    wasm = read('trampoline-fighters.wasm')
    data = read('trampoline-fighters.data')

    found = re.search(r'loadPackage\((\{\s*"files"\s*:.*?"package_uuid"\s*:\s*"[^"]*"\})\)', script)
    if not found:
        fail('the package list of trampoline-fighters.js was not found')
    metadata = json.loads(found.group(1))
    texts, icons = text_ranges(a.painter), icon_points(a.icons)
    files, blob = [], b''
    for entry in metadata['files']:
        name = os.path.basename(entry['filename'])
        body = data[entry['start']:entry['end']]
        if name in UNUSED:
            continue
        if name.endswith('.ttf'):
            before = len(body)
            body = subset(body, name, icons if name == ICON_FONT else texts, a.fonts)
            print(f'  {name}: {before} -> {len(body)} bytes')
        files.append({'filename': entry['filename'], 'start': len(blob),
                      'end': len(blob) + len(body)})
        blob += body
    metadata['files'] = files
    metadata['remote_package_size'] = len(blob)
    script = script.replace(found.group(0), 'loadPackage(' + json.dumps(metadata, separators=(',', ':')) + ')', 1)
    if a.repack:
        with open(os.path.join(a.build, 'trampoline-fighters.data'), 'wb') as out:
            out.write(blob)
        with open(os.path.join(a.build, 'trampoline-fighters.js'), 'w', encoding='utf-8') as out:
            out.write(script)
        print(f'  trampoline-fighters.data: {len(data)} -> {len(blob)} bytes')
        return

    # What a file has no use for: the manifest, the icons' links and the worker's registration.
    page = re.sub(r'<link rel="(manifest|icon|apple-touch-icon)"[^>]*>\n?', '', page)
    page = re.sub(r'<script src="register_worker.js"></script>\n?', '', page)
    inline = ('<script>\n'
              '// The wasm and the preloaded files, inlined.\n'
              'function tfBytes(text) {\n'
              '  var raw = atob(text), bytes = new Uint8Array(raw.length);\n'
              '  for (var i = 0; i < raw.length; i++) bytes[i] = raw.charCodeAt(i);\n'
              '  return bytes;\n'
              '}\n'
              'Module.wasmBinary = tfBytes("' + base64.b64encode(wasm).decode('ascii') + '");\n'
              'var tfData = tfBytes("' + base64.b64encode(blob).decode('ascii') + '");\n'
              'Module.getPreloadedPackage = function () { return tfData.buffer; };\n'
              '</script>\n'
              # A "</script" inside the script would end it early.
              '<script>\n' + script.replace('</script', '<\\/script') + '\n</script>\n')
    tag = re.search(r'<script[^>]*src="trampoline-fighters.js"[^>]*></script>\n?', page)
    if not tag:
        fail('index.html does not load trampoline-fighters.js')
    page = page[:tag.start()] + inline + page[tag.end():]
    with open(a.out, 'w', encoding='utf-8') as out:
        out.write(page)
    print(f'  {a.out}: {os.path.getsize(a.out)} bytes')


if __name__ == '__main__':
    main()
