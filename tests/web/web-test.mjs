// SPDX-License-Identifier: MIT
// What the web tests share: the module loaded from the served folder, and
// their ending, passed, failed or skipped (status 77) with the reason.
import { readFileSync, existsSync } from "node:fs";
import { join } from "node:path";
import { pathToFileURL } from "node:url";

export const SKIPPED = 77;

export function skip(reason) {
  console.log(`skipped: ${reason}`);
  process.exit(SKIPPED);
}

let failures = 0;
export function check(condition, what) {
  if (!condition) {
    console.log(`FAILED: ${what}`);
    ++failures;
  }
  return condition;
}

export function finish() {
  if (failures > 0) {
    console.log(`${failures} check(s) failed`);
    process.exit(1);
  }
  console.log("passed");
}

// The served folder's module, compiled, and the script that holds it.
export async function loadSite(site) {
  const wasm = join(site, "plotform-web.wasm");
  if (!existsSync(wasm)) skip(`no web module in ${site} (the wasm toolchain is missing: tools/install-deps.sh web installs it)`);
  const { FigureModule } = await import(pathToFileURL(join(site, "figure-module.js")).href);
  const compiled = await WebAssembly.compile(readFileSync(wasm));
  return { FigureModule, compiled };
}
