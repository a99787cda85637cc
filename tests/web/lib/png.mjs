// Reads the PNG screenshots the browser takes (8-bit RGB or RGBA) and checks their colours the
// way the desktop's look tests do: the share of a region's pixels near a colour.
import zlib from 'node:zlib';

export function decodePng(buffer) {
  if (buffer.readUInt32BE(0) !== 0x89504e47) throw new Error('not a PNG');
  let pos = 8, width = 0, height = 0, channels = 0;
  const idat = [];
  while (pos < buffer.length) {
    const length = buffer.readUInt32BE(pos);
    const kind = buffer.toString('latin1', pos + 4, pos + 8);
    const body = buffer.subarray(pos + 8, pos + 8 + length);
    pos += 12 + length;
    if (kind === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      const depth = body[8], colour = body[9];
      if (depth !== 8 || (colour !== 2 && colour !== 6)) throw new Error('unsupported PNG');
      channels = colour === 2 ? 3 : 4;
    } else if (kind === 'IDAT') {
      idat.push(body);
    }
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const rgb = new Uint8Array(width * height * 3);
  let previous = new Uint8Array(stride), line = new Uint8Array(stride);
  for (let y = 0; y < height; y++) {
    const at = y * (stride + 1), filter = raw[at];
    for (let i = 0; i < stride; i++) {
      const a = i >= channels ? line[i - channels] : 0;
      const b = previous[i];
      const c = i >= channels ? previous[i - channels] : 0;
      let v = raw[at + 1 + i];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      line[i] = v & 255;
    }
    for (let x = 0; x < width; x++) {
      rgb[(y * width + x) * 3] = line[x * channels];
      rgb[(y * width + x) * 3 + 1] = line[x * channels + 1];
      rgb[(y * width + x) * 3 + 2] = line[x * channels + 2];
    }
    [previous, line] = [line, previous];
  }
  return { width, height, rgb };
}

// The share of the pixels of `region` (fractions of the picture: x0, y0, x1, y1) within
// `tolerance` of `colour` ([r, g, b]).
export function share(image, region, colour, tolerance) {
  const [x0, y0, x1, y1] = region;
  const left = Math.floor(x0 * image.width), right = Math.ceil(x1 * image.width);
  const top = Math.floor(y0 * image.height), bottom = Math.ceil(y1 * image.height);
  let near = 0, all = 0;
  for (let y = top; y < bottom; y++) {
    for (let x = left; x < right; x++) {
      const i = (y * image.width + x) * 3;
      const dr = image.rgb[i] - colour[0], dg = image.rgb[i + 1] - colour[1],
            db = image.rgb[i + 2] - colour[2];
      if (Math.sqrt(dr * dr + dg * dg + db * db) <= tolerance) near++;
      all++;
    }
  }
  return all ? near / all : 0;
}

// How much the region's pixels differ from their neighbours (0 flat, more with text or edges).
export function detail(image, region) {
  const [x0, y0, x1, y1] = region;
  const left = Math.floor(x0 * image.width), right = Math.ceil(x1 * image.width) - 1;
  const top = Math.floor(y0 * image.height), bottom = Math.ceil(y1 * image.height);
  let edges = 0, all = 0;
  for (let y = top; y < bottom; y++) {
    for (let x = left; x < right; x++) {
      const i = (y * image.width + x) * 3;
      let d = 0;
      for (let k = 0; k < 3; k++) d += Math.abs(image.rgb[i + k] - image.rgb[i + 3 + k]);
      if (d > 60) edges++;
      all++;
    }
  }
  return all ? edges / all : 0;
}
