// SPDX-License-Identifier: MIT
// One press in the web module at each ratio the page offers: its pixels are
// those of plot-render --scale R, every one.
//   node pixels-test.mjs SITE PNG_DIR   (PNG_DIR holds f-R.png for each R)
import { existsSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { check, finish, loadSite, skip } from "./web-test.mjs";
import { readPng } from "./png.mjs";

const [site, pngs] = process.argv.slice(2);
const { FigureModule, compiled } = await loadSite(site);
if (!existsSync(join(site, "masks.bin"))) skip(`no masks.bin in ${site}`);
const masks = readFileSync(join(site, "masks.bin"));

// The differing pixels, and the first of them.
function compare(got, expected, width) {
  let differing = 0;
  let first = "";
  for (let i = 0; i < expected.length; ++i) {
    if (got[i] === expected[i]) continue;
    if (differing++ === 0) {
      const hex = (p) => p.toString(16).padStart(8, "0");
      first = ` (the first at ${i % width},${Math.floor(i / width)}: ${hex(got[i])}, not ${hex(expected[i])})`;
    }
  }
  return { differing, first };
}

const probe = await FigureModule.start(compiled);
const ratios = probe.loadMasks(masks);
check(ratios.length >= 4, `${ratios.length} ratios offered`);
for (const [index, ratio] of ratios.entries()) {
  const figure = await FigureModule.start(compiled);
  figure.loadMasks(masks);
  if (!check(figure.open(index), `no pixels at ratio ${ratio}`)) continue;
  const { failed, words } = figure.press();
  check(!failed, `the press at ratio ${ratio} failed: ${words}`);
  const png = readPng(join(pngs, `f-${ratio}.png`));
  check(figure.pixelWidth === png.width && figure.pixelHeight === png.height,
    `ratio ${ratio}: ${figure.pixelWidth}×${figure.pixelHeight} pixels, the PNG ${png.width}×${png.height}`);
  const { differing, first } = compare(figure.pixels(), png.pixels, png.width);
  check(differing === 0, `ratio ${ratio}: ${differing} pixels differ${first}`);
  console.log(`ratio ${ratio}: ${png.width}×${png.height}, ${differing} differing`);
}

// A damaged masks file is refused whole, whatever part of it is missing or
// wrong, and the module goes on: the next file read is taken.
const damaged = [
  ["empty", new Uint8Array(0)],
  ["another file's first bytes", Uint8Array.from(Buffer.from("PFMASKS2")).subarray(0, 8)],
  ["cut in its header", masks.subarray(0, 12)],
  ["cut in its first mask", masks.subarray(0, 64)],
  ["cut in its last mask", masks.subarray(0, masks.length - 1)],
];
const reader = await FigureModule.start(compiled);
for (const [what, bytes] of damaged) {
  let refused = false;
  try {
    reader.loadMasks(bytes);
  } catch (error) {
    refused = /damaged/.test(error.message);
  }
  check(refused, `a masks file ${what} was taken`);
}
check(reader.loadMasks(masks).length === ratios.length, "after the damaged files, the masks file was not taken");
finish();
