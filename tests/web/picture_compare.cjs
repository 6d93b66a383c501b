// Compares two screenshots of the same moment drawn by different renderers (the
// browser's WebGL through SwiftShader, the desktop window's OpenGL through Mesa):
// their pixels never match exactly (rasterisation, fonts, filtering), so both
// are averaged over a grid of cells and compared cell by cell. What a tolerant
// comparison must still catch: a blank or black frame, a missing layer (the UI,
// the level), a layout for the wrong shape, another moment of the game.
//
//   node picture_compare.cjs A.png B.png     prints the figures for two files
'use strict';
const fs = require('fs');
const { PNG } = require('pngjs');

// Cells of this many pixels a side: small enough to keep a button's place, large
// enough that a text's glyphs and an edge's anti-aliasing average out.
const CELL = 13;

function decode(buffer) {
  return PNG.sync.read(buffer);
}

// The picture's mean colour per cell, as rows of [r, g, b].
function cells(png) {
  const across = Math.floor(png.width / CELL), down = Math.floor(png.height / CELL);
  const out = new Float64Array(across * down * 3);
  for (let cy = 0; cy < down; ++cy)
    for (let cx = 0; cx < across; ++cx) {
      let r = 0, g = 0, b = 0;
      for (let y = cy * CELL; y < (cy + 1) * CELL; ++y)
        for (let x = cx * CELL; x < (cx + 1) * CELL; ++x) {
          const i = (y * png.width + x) * 4;
          r += png.data[i];
          g += png.data[i + 1];
          b += png.data[i + 2];
        }
      const n = CELL * CELL, o = (cy * across + cx) * 3;
      out[o] = r / n;
      out[o + 1] = g / n;
      out[o + 2] = b / n;
    }
  return { across, down, values: out };
}

// meanDiff: the mean per-channel difference of the cells (0-255); differingCells:
// the share of cells whose colour is further apart than a person would call the
// same (any channel by more than 48).
function compare(a, b) {
  if (a.width !== b.width || a.height !== b.height)
    return { sameSize: false, meanDiff: 255, differingCells: 1 };
  const ca = cells(a), cb = cells(b);
  let sum = 0, differing = 0;
  const count = ca.across * ca.down;
  for (let c = 0; c < count; ++c) {
    let worst = 0;
    for (let k = 0; k < 3; ++k) {
      const d = Math.abs(ca.values[c * 3 + k] - cb.values[c * 3 + k]);
      sum += d;
      worst = Math.max(worst, d);
    }
    if (worst > 48) ++differing;
  }
  return { sameSize: true, meanDiff: sum / (count * 3), differingCells: differing / count };
}

// How many distinct colours and how much the brightness varies: a blank frame has few and none.
function stats(png) {
  const colours = new Set();
  let sum = 0, sumSq = 0, n = 0;
  for (let i = 0; i < png.data.length; i += 16) {
    const r = png.data[i], g = png.data[i + 1], b = png.data[i + 2];
    colours.add((r << 16) | (g << 8) | b);
    const l = 0.3 * r + 0.59 * g + 0.11 * b;
    sum += l;
    sumSq += l * l;
    ++n;
  }
  const mean = sum / n;
  return { width: png.width, height: png.height, colours: colours.size, spread: Math.sqrt(sumSq / n - mean * mean) };
}

module.exports = { decode, compare, stats };

if (require.main === module) {
  const [fa, fb] = process.argv.slice(2);
  if (!fa || !fb) {
    console.error('usage: node picture_compare.cjs A.png B.png');
    process.exit(2);
  }
  const a = decode(fs.readFileSync(fa)), b = decode(fs.readFileSync(fb));
  console.log(JSON.stringify({ a: stats(a), b: stats(b), ...compare(a, b) }));
}
