// SPDX-License-Identifier: MIT
// Failed presses in the web module, under node: the cases of
// tests/failure/SurfaceFailureTest.cpp's table, each failing at its call as
// refused and for want of memory, and stopping the module there; and a module
// whose memory cannot grow. Each is a failed press named with its sentence,
// none traps out of the host, and the next press draws the whole figure.
//   node failures-test.mjs SITE PNG_DIR
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { check, finish, loadSite } from "./web-test.mjs";
import { readPng } from "./png.mjs";

const [site, pngs] = process.argv.slice(2);
const { compiled } = await loadSite(site);
const { FigureHost } = await import(new URL(`file://${join(site, "figure-module.js")}`).href);
const masks = readFileSync(join(site, "masks.bin"));
const figure = readPng(join(pngs, "f-1.png")).pixels;

const CALLS_PER_PRESS = 10074;
// name, the failing call's number in the press and its operation.
const CASES = [
  ["UserCoordinates", 1, "Scale"],
  ["XAxis", 2, "Line"],
  ["YAxis", 3, "Line"],
  ["FirstTickPoint", 4, "PSet"],
  ["FirstTickLabel", 5, "Print"],
  ["YTickAtOrigin", 27, "Line"],
  ["LastTickLabel", 44, "Print"],
  ["FirstCubicPoint", 46, "PSet"],
  ["CubicSubnormalPoint", 3046, "PSet"],
  ["LastCubicPoint", 6046, "PSet"],
  ["FirstUpperCirclePoint", 6047, "PSet"],
  ["FirstLowerCirclePoint", 6048, "PSet"],
  ["LastCirclePoint", 10046, "PSet"],
  ["FirstMarkDot", 10047, "PSet"],
  ["FirstMarkCircle", 10048, "Circle"],
  ["FirstMarkXLabel", 10049, "Print"],
  ["SecondMarkCircle", 10053, "Circle"],
  ["SecondMarkYLabel", 10056, "Print"],
  ["FirstLeftHatch", 10057, "Line"],
  ["FirstRightHatch", 10066, "Line"],
  ["LastOperationOfThePress", CALLS_PER_PRESS, "Line"],
];

const refused = (op) => `The operation ${op} failed on Picture1.`;
const noMemory = (op) => `The operation ${op} failed on Picture1: it could not get the memory it needs.`;

const samePixels = (a, b) => a.length === b.length && a.every((p, i) => p === b[i]);

// The next press of `host` draws the whole figure.
async function nextPressDraws(host, what) {
  const next = await host.press();
  check(!next.failed, `${what}: the next press failed: ${next.words}`);
  check(samePixels(host.module.pixels(), figure), `${what}: the next press did not draw the figure`);
}

// One line a case, as the page's failure box says it.
function tellCase(what, pressed) {
  console.log(`${what}: "${pressed.words}"${pressed.stopped ? ", module replaced" : ""}`);
}

for (const [name, call, op] of CASES) {
  for (const [plan, sentence] of [["fail", refused(op)], ["memory", noMemory(op)]]) {
    const what = `${name} (${plan})`;
    const host = await FigureHost.start(compiled, masks);
    host.module.planFailure(call, plan);
    const pressed = await host.press();
    check(pressed.failed, `${what}: the press went through`);
    check(pressed.words === sentence, `${what}: "${pressed.words}", not "${sentence}"`);
    check(host.module.kept() === call - 1, `${what}: ${host.module.kept()} calls drawn, not ${call - 1}`);
    tellCase(what, pressed);
    await nextPressDraws(host, what);
  }
}

// Stopped in the middle of an operation: a fresh instance takes over the
// pixels the press drew before it, and says why.
for (const [name, call, op] of CASES.filter(([, c]) => [1, 5, 3046, 10048, CALLS_PER_PRESS].includes(c))) {
  const what = `${name} (stopped)`;
  const reference = await FigureHost.start(compiled, masks);
  reference.module.planFailure(call, "fail");
  await reference.press();
  const host = await FigureHost.start(compiled, masks);
  host.module.planFailure(call, "trap");
  let pressed;
  try {
    pressed = await host.press();
  } catch (error) {
    check(false, `${what}: the press trapped out of the host: ${error}`);
    continue;
  }
  check(pressed.failed && pressed.stopped, `${what}: not told as a stopped press`);
  check(pressed.words === noMemory(op), `${what}: "${pressed.words}"`);
  check(host.restarts === 1, `${what}: ${host.restarts} fresh instances`);
  check(samePixels(host.module.pixels(), reference.module.pixels()), `${what}: the pixels drawn were not carried over`);
  tellCase(what, pressed);
  await nextPressDraws(host, what);
}

// Memory that cannot grow: the press fails before it draws, for want of it.
{
  const host = await FigureHost.start(compiled, masks);
  const held = [];
  const chunk = 1 << 20;
  for (let at; (at = host.module.exports.plotform_alloc(chunk)) !== 0;) held.push(at);
  for (let at; (at = host.module.exports.plotform_alloc(1024)) !== 0;) held.push(at);
  const pressed = await host.press();
  check(pressed.failed && !pressed.stopped, "without memory: not a failed press of its own");
  check(pressed.words === noMemory("Scale"), `without memory: "${pressed.words}"`);
  tellCase("memory that cannot grow", pressed);
  for (const at of held) host.module.exports.plotform_free(at);
  await nextPressDraws(host, "memory given back");
}
finish();
