// A GIF decoded into its frames as whole pictures (RGB, width x height),
// each frame's rectangle drawn over the picture before it as the format's
// "leave in place" has it, and its delay; written from the GIF89a format
// for the web tests, which compare a page's recording with the native one.
export function decodeGif(b) {
  if (b.subarray(0, 6).toString() != 'GIF89a' && b.subarray(0, 6).toString() != 'GIF87a') throw new Error('no GIF');
  const width = b.readUInt16LE(6), height = b.readUInt16LE(8), flags = b[10];
  let at = 13;
  const table = (present, sizeBits) => {
    if (!present) return null;
    const n = 3 << (sizeBits + 1), t = b.subarray(at, at + n);
    at += n;
    return t;
  };
  const global = table(flags & 0x80, flags & 7);
  const picture = new Uint8Array(width * height * 3);
  const frames = [];
  let delay = 0, transparent = -1;
  for (;;) {
    const kind = b[at++];
    if (kind == 0x3B || kind === undefined) break;
    if (kind == 0x21) { // an extension: a graphic control's delay and transparency, or one skipped
      const label = b[at++];
      if (label == 0xF9) {
        delay = b.readUInt16LE(at + 2) * 10;
        transparent = b[at + 1] & 1 ? b[at + 4] : -1;
      }
      while (b[at]) at += b[at] + 1;
      ++at;
      continue;
    }
    if (kind != 0x2C) throw new Error(`a GIF block 0x${kind.toString(16)} at ${at - 1}`);
    const left = b.readUInt16LE(at), top = b.readUInt16LE(at + 2);
    const w = b.readUInt16LE(at + 4), h = b.readUInt16LE(at + 6), local = b[at + 8];
    if (local & 0x40) throw new Error('an interlaced frame');
    at += 9;
    const colours = table(local & 0x80, local & 7) || global;
    const minimum = b[at++];
    const data = [];
    while (b[at]) {
      data.push(b.subarray(at + 1, at + 1 + b[at]));
      at += b[at] + 1;
    }
    ++at;
    const indices = lzw(Buffer.concat(data), minimum, w * h);
    for (let i = 0; i < w * h; ++i) {
      const index = indices[i];
      if (index === transparent) continue;
      const out = ((top + Math.floor(i / w)) * width + left + i % w) * 3;
      picture[out] = colours[index * 3];
      picture[out + 1] = colours[index * 3 + 1];
      picture[out + 2] = colours[index * 3 + 2];
    }
    frames.push({rgb: picture.slice(), delay});
    delay = 0;
    transparent = -1;
  }
  return {width, height, frames};
}

// GIF's variable-width LZW, least significant bit first.
function lzw(data, minimum, count) {
  const clear = 1 << minimum, end = clear + 1;
  const out = new Uint8Array(count);
  let n = 0, size = minimum + 1, bits = 0, value = 0, previous = null;
  let dictionary = [];
  const reset = () => {
    dictionary = [];
    for (let i = 0; i < clear; ++i) dictionary.push([i]);
    dictionary.push(null, null);
    size = minimum + 1;
    previous = null;
  };
  reset();
  for (const byte of data) {
    value |= byte << bits;
    bits += 8;
    while (bits >= size) {
      const code = value & ((1 << size) - 1);
      value >>= size;
      bits -= size;
      if (code == clear) { reset(); continue; }
      if (code == end) return out;
      let entry;
      if (code < dictionary.length && dictionary[code]) entry = dictionary[code];
      else if (previous) entry = previous.concat(previous[0]);
      else throw new Error(`LZW code ${code} out of place`);
      for (const v of entry) if (n < count) out[n++] = v;
      if (previous && dictionary.length < 4096) dictionary.push(previous.concat(entry[0]));
      if (dictionary.length == 1 << size && size < 12) ++size;
      previous = entry;
    }
  }
  return out;
}
