// SPDX-License-Identifier: MIT
// The few WASI calls the module makes, the same in node and in a browser: its
// writes to stdout and stderr go to the console, a clock and random bytes come
// from the host, and it has no files, arguments or environment. Any other
// call the module imports answers ENOSYS.

const ERRNO_SUCCESS = 0;
const ERRNO_BADF = 8;
const ERRNO_NOSYS = 52;

// Thrown by proc_exit: the module asked to end, and nothing of it may run on.
export class ModuleExit extends Error {
  constructor(code) {
    super(`the module exited with status ${code}`);
    this.code = code;
  }
}

// The imports for `module`, on the memory `memory()` returns once it is there.
export function wasiImports(module, memory, log = (line) => console.log(line)) {
  const view = () => new DataView(memory().buffer);
  const bytes = () => new Uint8Array(memory().buffer);
  const pending = { 1: "", 2: "" };
  const decoder = new TextDecoder();

  const calls = {
    fd_write(fd, iovs, iovsLength, written) {
      if (fd !== 1 && fd !== 2) return ERRNO_BADF;
      const v = view();
      let total = 0;
      for (let i = 0; i < iovsLength; ++i) {
        const base = v.getUint32(iovs + 8 * i, true);
        const length = v.getUint32(iovs + 8 * i + 4, true);
        pending[fd] += decoder.decode(bytes().subarray(base, base + length));
        total += length;
      }
      let end;
      while ((end = pending[fd].indexOf("\n")) >= 0) {
        log(pending[fd].slice(0, end));
        pending[fd] = pending[fd].slice(end + 1);
      }
      v.setUint32(written, total, true);
      return ERRNO_SUCCESS;
    },
    proc_exit(code) {
      throw new ModuleExit(code);
    },
    environ_sizes_get(count, size) {
      view().setUint32(count, 0, true);
      view().setUint32(size, 0, true);
      return ERRNO_SUCCESS;
    },
    environ_get() {
      return ERRNO_SUCCESS;
    },
    args_sizes_get(count, size) {
      view().setUint32(count, 0, true);
      view().setUint32(size, 0, true);
      return ERRNO_SUCCESS;
    },
    args_get() {
      return ERRNO_SUCCESS;
    },
    clock_time_get(id, precision, time) {
      const nanoseconds = BigInt(Math.round(performance.now() * 1e6));
      view().setBigUint64(time, nanoseconds, true);
      return ERRNO_SUCCESS;
    },
    random_get(buffer, length) {
      crypto.getRandomValues(bytes().subarray(buffer, buffer + length));
      return ERRNO_SUCCESS;
    },
  };

  const imports = {};
  for (const { module: from, name, kind } of WebAssembly.Module.imports(module)) {
    if (kind !== "function") continue;
    imports[from] = imports[from] ?? {};
    imports[from][name] = calls[name] ?? (() => ERRNO_NOSYS);
  }
  return imports;
}
