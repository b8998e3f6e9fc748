// SPDX-License-Identifier: MIT
// The figure's module as the page and the tests hold it: instantiated on the
// WASI shim, its exports called with JavaScript values. The same in node and
// in a browser.
import { wasiImports } from "./wasi-shim.js";

// The operations in the module's order (drawing/Operation.h).
const OPERATIONS = ["Scale", "Line", "PSet", "Circle", "Print"];

export class FigureModule {
  // A fresh instance of the compiled module.
  static async start(compiled, log) {
    let memory = null;
    const imports = wasiImports(compiled, () => memory, log);
    const instance = await WebAssembly.instantiate(compiled, imports);
    memory = instance.exports.memory;
    instance.exports._initialize();
    return new FigureModule(instance);
  }

  constructor(instance) {
    this.instance = instance;
    this.exports = instance.exports;
  }

  get memory() {
    return this.exports.memory;
  }

  // The text the last export handed.
  text() {
    const at = this.exports.plotform_text();
    const size = this.exports.plotform_text_size();
    return new TextDecoder().decode(new Uint8Array(this.memory.buffer, at, size));
  }

  // One press on a recording surface: its transcript, and whether it failed.
  stream() {
    const failed = this.exports.plotform_stream() !== 0;
    return { failed, transcript: this.text() };
  }

  // The name of the first known operation the host computed wrong, or "".
  spoiledArithmetic() {
    return this.exports.plotform_check_arithmetic() === 0 ? "" : this.text();
  }

  speak(russian) {
    this.exports.plotform_speak(russian ? 1 : 0);
  }

  // Reads plot-masks's file: the ratios it offers, smallest first.
  loadMasks(bytes) {
    const at = this.exports.plotform_alloc(bytes.length);
    if (at === 0) throw new Error("no memory for the text masks");
    new Uint8Array(this.memory.buffer, at, bytes.length).set(bytes);
    const count = this.exports.plotform_load_masks(at, bytes.length);
    this.exports.plotform_free(at);
    if (count === 0) throw new Error("the text masks file is damaged");
    return Array.from({ length: count }, (_, i) => this.exports.plotform_ratio(i));
  }

  // Picture1 at the offered ratio of that index; false without pixels.
  open(ratioIndex) {
    return this.exports.plotform_open(ratioIndex) === 1;
  }

  // One press: failed, with the sentence the failure box would show.
  press() {
    const failed = this.exports.plotform_press() !== 0;
    return { failed, words: failed ? this.text() : "" };
  }

  get pixelWidth() {
    return this.exports.plotform_pixel_width();
  }

  get pixelHeight() {
    return this.exports.plotform_pixel_height();
  }

  // The pixels as the module holds them, 0xffRRGGBB, a view into its memory.
  pixels() {
    const count = this.pixelWidth * this.pixelHeight;
    return new Uint32Array(this.memory.buffer, this.exports.plotform_pixels(), count);
  }

  // The same as RGBA bytes, for a canvas's ImageData.
  rgba() {
    const pixels = this.pixels();
    const out = new Uint8ClampedArray(pixels.length * 4);
    for (let i = 0; i < pixels.length; ++i) {
      const p = pixels[i];
      out[4 * i] = (p >>> 16) & 0xff;
      out[4 * i + 1] = (p >>> 8) & 0xff;
      out[4 * i + 2] = p & 0xff;
      out[4 * i + 3] = 0xff;
    }
    return out;
  }

  kept() {
    return this.exports.plotform_kept();
  }

  summary() {
    this.exports.plotform_summary();
    return this.text();
  }

  lines() {
    this.exports.plotform_lines();
    return this.text().split("\n");
  }

  pressWords(drewAnew) {
    this.exports.plotform_press_words(drewAnew ? 1 : 0);
    return this.text();
  }

  buttonWords() {
    this.exports.plotform_button_words();
    return this.text();
  }

  noMemoryWords(operation) {
    this.exports.plotform_no_memory_words(operation);
    return this.text();
  }

  currentOperation() {
    return this.exports.plotform_current_operation();
  }

  // For the tests: call `call` of the next press fails, fails for want of
  // memory or stops the module, as `plan` ("fail", "memory", "trap") says.
  planFailure(call, plan) {
    const plans = { draw: 0, fail: 1, memory: 2, trap: 3 };
    this.exports.plotform_plan_failure(call, plans[plan]);
  }
}

// The offered ratio to draw at on a screen of `deviceRatio`: its own where
// offered, else the next above, which the browser scales down; past the
// largest, the largest, scaled up.
export function ratioIndexFor(ratios, deviceRatio) {
  const exact = ratios.findIndex((r) => r === deviceRatio);
  if (exact >= 0) return exact;
  const above = ratios.findIndex((r) => r > deviceRatio);
  return above >= 0 ? above : ratios.length - 1;
}

// Picture1 and its presses over instances of the module: where an instance
// stops in the middle of a press (its memory could not grow), the press is
// told as failed for want of memory, and a fresh instance takes over the
// pixels drawn so far and the next press.
export class FigureHost {
  static async start(compiled, masks, { russian = false, deviceRatio = 1, log } = {}) {
    const host = new FigureHost(compiled, masks, russian, log);
    await host.fresh(deviceRatio);
    return host;
  }

  constructor(compiled, masks, russian, log) {
    this.compiled = compiled;
    this.masks = masks;
    this.russian = russian;
    this.log = log;
    this.restarts = 0;
  }

  // A new instance at the ratio for `deviceRatio`; false without pixels.
  async fresh(deviceRatio) {
    this.module = await FigureModule.start(this.compiled, this.log);
    this.module.speak(this.russian);
    this.ratios = this.module.loadMasks(this.masks);
    this.ratioIndex = ratioIndexFor(this.ratios, deviceRatio);
    this.hasImage = this.module.open(this.ratioIndex);
    return this.hasImage;
  }

  get ratio() {
    return this.ratios[this.ratioIndex];
  }

  spoiledArithmetic() {
    return this.module.spoiledArithmetic();
  }

  // Draws what is kept again at the ratio for a new `deviceRatio`.
  reopen(deviceRatio) {
    const index = ratioIndexFor(this.ratios, deviceRatio);
    if (index === this.ratioIndex) return true;
    if (!this.module.open(index)) return false;
    this.ratioIndex = index;
    return true;
  }

  // One press: { failed, words, drewAnew, stopped }.
  async press() {
    const keptBefore = this.module.kept();
    try {
      const { failed, words } = this.module.press();
      const drewAnew = this.module.kept() !== keptBefore;
      return { failed, words: failed ? words : this.module.pressWords(drewAnew), drewAnew };
    } catch (error) {
      if (!(error instanceof WebAssembly.RuntimeError)) throw error;
      return this.takeOver();
    }
  }

  // The instance stopped: its pixels go to a fresh one, which says why.
  async takeOver() {
    const stopped = this.module;
    let operation = 0;
    try {
      operation = stopped.currentOperation();
    } catch {
      // Its memory is still readable; its code may not run. The press's first.
    }
    const pixels = new Uint32Array(stopped.pixels());
    ++this.restarts;
    await this.fresh(this.ratio);
    if (this.hasImage) this.module.pixels().set(pixels);
    const words = this.module.noMemoryWords(OPERATIONS[operation] ? operation : 0);
    return { failed: true, words, drewAnew: false, stopped: true };
  }
}
