// SPDX-License-Identifier: MIT
// The figure's module as the page and the tests hold it: instantiated on the
// WASI shim, its exports called with JavaScript values. The same in node and
// in a browser.
import { wasiImports } from "./wasi-shim.js";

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
}
