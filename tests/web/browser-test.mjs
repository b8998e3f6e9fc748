// SPDX-License-Identifier: MIT
// The page in a headless Chromium, driven over --remote-debugging-pipe (the
// DevTools protocol on fds 3 and 4, NUL-separated JSON): at each ratio the
// page offers, a press draws plot-render's PNG in the canvas, every pixel,
// and a second press draws it again; a failed press is said in the failure
// box and the next press draws the figure; the accessibility tree holds the
// picture's words, the button's and the notice's. Screenshots before and
// after a press and the tree are written to OUT_DIR.
//   node browser-test.mjs SITE PNG_DIR OUT_DIR
import { spawn } from "node:child_process";
import { createServer } from "node:http";
import { mkdtempSync, mkdirSync, readdirSync, readFileSync, rmSync, writeFileSync, existsSync } from "node:fs";
import { tmpdir } from "node:os";
import { extname, join } from "node:path";
import { execFileSync } from "node:child_process";
import { check, finish, loadSite, skip } from "./web-test.mjs";
import { readPng } from "./png.mjs";

const [site, pngs, out] = process.argv.slice(2);
await loadSite(site);
const chromium = ["chromium", "chromium-browser"].find((name) => {
  try {
    execFileSync("sh", ["-c", `command -v ${name}`], { stdio: "ignore" });
    return true;
  } catch {
    return false;
  }
});
if (!chromium) skip("chromium not found (tools/install-deps.sh test installs it)");
mkdirSync(out, { recursive: true });

// The served folder, on a port of its own.
const TYPES = { ".html": "text/html", ".js": "text/javascript", ".css": "text/css", ".wasm": "application/wasm" };
const server = createServer((request, response) => {
  const path = join(site, new URL(request.url, "http://here").pathname.replace(/\/$/, "/index.html"));
  if (!path.startsWith(site) || !existsSync(path)) {
    response.writeHead(404).end();
    return;
  }
  response.writeHead(200, { "content-type": TYPES[extname(path)] ?? "application/octet-stream" });
  response.end(readFileSync(path));
});
await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
const url = `http://127.0.0.1:${server.address().port}/`;

const profile = mkdtempSync(join(tmpdir(), "plotform-chromium-"));
const flags = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
  "--disable-background-networking", "--disable-component-update", "--disable-sync",
  `--user-data-dir=${profile}`, "--remote-debugging-pipe", "--lang=en-US"];
if (process.getuid?.() === 0) flags.push("--no-sandbox");
// In a process group of its own, so that its helpers can be waited for.
const browser = spawn(chromium, [...flags, "about:blank"], { detached: true, stdio: ["ignore", "ignore", "pipe", "pipe", "pipe"] });
let browserLog = "";
browser.stderr.on("data", (data) => { browserLog += data; });

// The protocol: a message is JSON ended by a NUL.
let nextId = 1;
const waiting = new Map();
const listeners = [];
let received = Buffer.alloc(0);
browser.stdio[4].on("data", (data) => {
  received = Buffer.concat([received, data]);
  let end;
  while ((end = received.indexOf(0)) >= 0) {
    const message = JSON.parse(received.subarray(0, end).toString("utf8"));
    received = received.subarray(end + 1);
    if (message.id && waiting.has(message.id)) {
      const { resolve, reject } = waiting.get(message.id);
      waiting.delete(message.id);
      if (message.error) reject(new Error(`${message.error.message}`));
      else resolve(message.result);
    } else {
      for (const listener of listeners) listener(message);
    }
  }
});
function send(method, params = {}, sessionId) {
  const id = nextId++;
  browser.stdio[3].write(JSON.stringify({ id, method, params, sessionId }) + "\0");
  return new Promise((resolve, reject) => waiting.set(id, { resolve, reject }));
}

let session;
const page = (method, params) => send(method, params, session);
async function evaluate(expression) {
  const { result, exceptionDetails } = await page("Runtime.evaluate", { expression, awaitPromise: true, returnByValue: true });
  if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.exception?.description ?? exceptionDetails.text}`);
  return result.value;
}
// Waits for the page's condition, asked again at each animation frame.
function until(condition) {
  return evaluate(`new Promise((resolve) => { const ask = () => (${condition}) ? resolve(true) : requestAnimationFrame(ask); ask(); })`);
}

// Whether a process of the browser's group still runs (one that has ended
// but is not yet reaped writes nothing more).
function groupLeft() {
  for (const entry of readdirSync("/proc")) {
    if (!/^\d+$/.test(entry)) continue;
    let stat;
    try {
      stat = readFileSync(`/proc/${entry}/stat`, "utf8");
    } catch {
      continue;
    }
    // pid (comm) state ppid pgrp ...: the name may hold spaces and brackets.
    const [state, , group] = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
    if (Number(group) === browser.pid && state !== "Z") return true;
  }
  return false;
}

// The browser closed as it closes itself, its helper processes with it (they
// write to the profile as they end), then the profile removed.
async function ending(status) {
  if (browser.exitCode === null) {
    const exited = new Promise((resolve) => browser.once("exit", resolve));
    await Promise.race([send("Browser.close").catch(() => {}), exited]);
    if (browser.exitCode === null) browser.kill();
    await exited;
  }
  if (groupLeft()) process.kill(-browser.pid, "SIGTERM");
  while (groupLeft()) await new Promise((resolve) => setTimeout(resolve, 20));
  server.close();
  rmSync(profile, { recursive: true, force: true });
  if (status !== 0) console.log(browserLog.slice(-2000));
}

try {
  const { targetInfos } = await send("Target.getTargets");
  const target = targetInfos.find((t) => t.type === "page");
  ({ sessionId: session } = await send("Target.attachToTarget", { targetId: target.targetId, flatten: true }));
  await page("Page.enable");
  await page("Runtime.enable");

  const canvasPixels = async () => {
    const base64 = await evaluate(`(() => {
      const c = document.getElementById("Picture1");
      const d = c.getContext("2d").getImageData(0, 0, c.width, c.height).data;
      let s = ""; for (let i = 0; i < d.length; i += 0x8000) s += String.fromCharCode(...d.subarray(i, i + 0x8000));
      return JSON.stringify([c.width, c.height, btoa(s)]);
    })()`);
    const [width, height, data] = JSON.parse(base64);
    const rgba = Buffer.from(data, "base64");
    const pixels = new Uint32Array(width * height);
    for (let i = 0; i < pixels.length; ++i) {
      pixels[i] = (0xff000000 | (rgba[4 * i] << 16) | (rgba[4 * i + 1] << 8) | rgba[4 * i + 2]) >>> 0;
    }
    return { width, height, pixels };
  };
  const differing = (a, b) => a.pixels.reduce((n, p, i) => n + (p !== b.pixels[i] ? 1 : 0), 0);
  const screenshot = async (name) => {
    const { data } = await page("Page.captureScreenshot", { format: "png" });
    writeFileSync(join(out, name), Buffer.from(data, "base64"));
  };
  const press = async (count) => {
    await evaluate(`document.getElementById("Com1").click()`);
    await until(`window.plotform.presses.length === ${count}`);
    return evaluate(`window.plotform.presses[${count - 1}]`);
  };
  // A key pressed with Ctrl, as the keyboard sends it.
  const ctrlKey = async (key, code) => {
    const event = { modifiers: 2, key, code, windowsVirtualKeyCode: code.at(-1).charCodeAt(0) };
    await page("Input.dispatchKeyEvent", { type: "rawKeyDown", ...event });
    await page("Input.dispatchKeyEvent", { type: "keyUp", ...event });
  };
  const load = async (ratio) => {
    await page("Emulation.setDeviceMetricsOverride", { width: 400, height: 440, deviceScaleFactor: ratio, mobile: false });
    // The new document's scripts are asked only once it has loaded: asked
    // earlier, the old document's context may go away under the question.
    const loaded = new Promise((resolve) => {
      const listener = (message) => {
        if (message.method !== "Page.loadEventFired" || message.sessionId !== session) return;
        listeners.splice(listeners.indexOf(listener), 1);
        resolve();
      };
      listeners.push(listener);
    });
    await page("Page.navigate", { url });
    await loaded;
    await until(`document.readyState === "complete" && window.plotform && (window.plotform.ready || window.plotform.refused)`);
    const refused = await evaluate(`window.plotform.refused`);
    check(!refused, `the page refused to draw: ${refused}`);
  };

  const ratios = [1, 1.25, 1.5, 2, 3, 4];
  const timings = [];
  for (const ratio of ratios) {
    await load(ratio);
    if (ratio === 1) await screenshot("before-press.png");
    const first = await press(1);
    check(!first.failed, `ratio ${ratio}: the press failed: ${first.words}`);
    const png = readPng(join(pngs, `f-${ratio}.png`));
    const drawn = await canvasPixels();
    check(drawn.width === png.width && drawn.height === png.height, `ratio ${ratio}: the canvas is ${drawn.width}×${drawn.height}`);
    const diff = differing(drawn, png);
    check(diff === 0, `ratio ${ratio}: ${diff} pixels of the canvas differ from plot-render's`);
    const second = await press(2);
    check(!second.failed && !second.drewAnew, `ratio ${ratio}: the second press ${second.failed ? "failed" : "drew anew"}`);
    check(differing(await canvasPixels(), png) === 0, `ratio ${ratio}: the second press changed the figure`);
    const times = await evaluate(`({ load: window.plotform.firstFigureAt, press: window.plotform.presses[0].milliseconds, again: window.plotform.presses[1].milliseconds })`);
    timings.push({ ratio, ...times });
    console.log(`ratio ${ratio}: ${diff} differing; first figure ${times.load.toFixed(1)} ms after load, its press ${times.press.toFixed(1)} ms, the second ${times.again.toFixed(1)} ms`);
    if (ratio === 1) {
      await screenshot("after-press.png");
      check(second.words.startsWith("The same figure again, the curves crossing at x = -0.826"), `the second press said "${second.words}"`);
      const notice = await evaluate(`document.getElementById("notice").textContent`);
      check(notice === second.words, `the live region says "${notice}"`);
      await page("Accessibility.enable");
      const tree = await page("Accessibility.getFullAXTree");
      writeFileSync(join(out, "accessibility-tree.json"), JSON.stringify(tree, null, 1));
      const nodes = tree.nodes.filter((n) => !n.ignored);
      const named = (role, name) => nodes.find((n) => n.role?.value === role && n.name?.value === name);
      const picture = named("image", "Picture1");
      check(picture && picture.description?.value.startsWith("The picture shows"), "no image Picture1 with the figure's summary");
      const button = named("button", "Построить");
      check(button && button.description?.value.startsWith("Draws the figure"), "no button Построить with its description");
      check(nodes.some((n) => n.role?.value === "status"), "no live region");
      const items = nodes.filter((n) => n.role?.value === "listitem");
      check(items.length > 5, `${items.length} parts of the picture listed`);
    }
  }

  // A failed press in the page: the box with the sentence, then the next press draws.
  await load(1);
  await evaluate(`window.plotform.host.module.planFailure(5, "fail")`);
  const failed = await press(1);
  check(failed.failed && failed.words === "The operation Print failed on Picture1.", `the failed press said "${failed.words}"`);
  const box = await evaluate(`[document.getElementById("failure-box").open, document.getElementById("failure-text").textContent]`);
  check(box[0] && box[1] === failed.words, `the failure box ${box[0] ? `says "${box[1]}"` : "is not shown"}`);
  await screenshot("failed-press.png");
  await evaluate(`document.getElementById("failure-ok").click()`);
  const after = await press(2);
  check(!after.failed && differing(await canvasPixels(), readPng(join(pngs, "f-1.png"))) === 0, "the press after the failure did not draw the figure");

  // A module stopped in the middle of a press: told, and replaced.
  await load(1);
  await evaluate(`window.plotform.host.module.planFailure(6000, "trap")`);
  const stopped = await press(1);
  check(stopped.failed && stopped.words === "The operation PSet failed on Picture1: it could not get the memory it needs.", `the stopped press said "${stopped.words}"`);
  await evaluate(`document.getElementById("failure-ok").click()`);
  const again = await press(2);
  check(!again.failed && differing(await canvasPixels(), readPng(join(pngs, "f-1.png"))) === 0, "the press after the stop did not draw the figure");

  // The picture's keys, as in the window: Ctrl+C copies its image and its
  // words, Ctrl+S saves figure.png, Ctrl+P prints the picture alone.
  await load(1);
  await press(1);
  await page("Emulation.setFocusEmulationEnabled", { enabled: true });
  await send("Browser.grantPermissions", { origin: url.replace(/\/$/, ""), permissions: ["clipboardReadWrite", "clipboardSanitizedWrite"] });
  await evaluate(`document.getElementById("Picture1").focus()`);
  await ctrlKey("c", "KeyC");
  await until(`window.plotform.copies === 1`);
  const copied = await evaluate(`(async () => {
    const items = await navigator.clipboard.read().catch((error) => String(error));
    if (!Array.isArray(items) || items.length !== 1) return { error: String(items) };
    const [item] = items;
    const bitmap = await createImageBitmap(await item.getType("image/png"));
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const context = canvas.getContext("2d");
    context.drawImage(bitmap, 0, 0);
    const got = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
    const picture = document.getElementById("Picture1");
    const shown = picture.getContext("2d").getImageData(0, 0, picture.width, picture.height).data;
    let differing = got.length === shown.length ? 0 : -1;
    for (let i = 0; differing >= 0 && i < got.length; i += 4) if (got[i] !== shown[i] || got[i + 1] !== shown[i + 1] || got[i + 2] !== shown[i + 2]) ++differing;
    const text = await (await item.getType("text/plain")).text();
    return { types: item.types, differing, text, lines: window.plotform.host.module.lines().join("\\n") };
  })()`);
  check(!copied.error, `Ctrl+C copied nothing: ${copied.error}`);
  if (!copied.error) {
    check(copied.types.includes("image/png") && copied.types.includes("text/plain"), `Ctrl+C copied ${copied.types}`);
    check(copied.differing === 0, `the copied image differs from the picture in ${copied.differing} pixels`);
    check(copied.text === copied.lines && copied.text.startsWith("Coordinates, x from -3 to 3"), `the copied text is "${copied.text.slice(0, 80)}"`);
  }

  const downloads = mkdtempSync(join(tmpdir(), "plotform-downloads-"));
  const downloaded = new Promise((resolve) => {
    listeners.push((message) => {
      if (message.method === "Browser.downloadProgress" && message.params.state !== "inProgress") resolve(message.params.state);
    });
  });
  await send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloads, eventsEnabled: true });
  await ctrlKey("s", "KeyS");
  check(await downloaded === "completed", "Ctrl+S did not save the picture");
  const saved = existsSync(join(downloads, "figure.png")) ? readPng(join(downloads, "figure.png")) : null;
  check(saved && differing(saved, readPng(join(pngs, "f-1.png"))) === 0, "the saved figure.png is not the figure");
  rmSync(downloads, { recursive: true, force: true });

  await evaluate(`window.print = () => { window.plotform.printed = (window.plotform.printed ?? 0) + 1; }`);
  await ctrlKey("p", "KeyP");
  await until(`window.plotform.printed === 1`);
  await page("Emulation.setEmulatedMedia", { media: "print" });
  const printed = await evaluate(`(() => {
    const box = document.getElementById("Picture1").getBoundingClientRect();
    return { button: getComputedStyle(document.getElementById("Com1")).display, width: box.width, height: box.height,
      centred: Math.abs(box.left + box.width / 2 - document.documentElement.clientWidth / 2) <= 1 };
  })()`);
  check(printed.button === "none" && printed.width === 369 && printed.height === 369 && printed.centred,
    `printed, the page shows ${JSON.stringify(printed)}`);
  await page("Emulation.setEmulatedMedia", { media: "" });

  // A browser whose first language is Russian hears the figure in Russian,
  // as the window speaks under a Russian locale; the figure is the same.
  const { userAgent } = await page("Browser.getVersion").catch(() => ({ userAgent: "" }));
  await page("Emulation.setUserAgentOverride", { userAgent: userAgent || await evaluate("navigator.userAgent"), acceptLanguage: "ru-RU,ru" });
  await load(1);
  check(await evaluate(`navigator.languages[0]`) === "ru-RU", "the browser's language was not set to Russian");
  const russianFirst = await press(1);
  const russianAgain = await press(2);
  check(!russianFirst.failed && differing(await canvasPixels(), readPng(join(pngs, "f-1.png"))) === 0, "the Russian page's figure differs");
  const russian = await evaluate(`({ notice: document.getElementById("notice").textContent,
    button: document.getElementById("com1-description").textContent,
    summary: document.getElementById("picture-summary").textContent,
    lang: document.documentElement.lang })`);
  console.log(`in Russian: the notice says "${russian.notice}"; the button "${russian.button}"`);
  check(russian.lang === "ru", `the page's language is "${russian.lang}"`);
  check(russianAgain.words.startsWith("Тот же рисунок. Кривые пересекаются в тех же точках"), `the second press said "${russianAgain.words}"`);
  check(russian.notice === russianAgain.words, `the live region says "${russian.notice}"`);
  check(russian.button.startsWith("Строит график кубической параболы"), `the button's description is "${russian.button}"`);
  check(russian.summary.startsWith("На рисунке"), `the picture's summary is "${russian.summary}"`);
  await page("Accessibility.enable");
  writeFileSync(join(out, "accessibility-tree-ru.json"), JSON.stringify(await page("Accessibility.getFullAXTree"), null, 1));
  // A copy the browser does not allow is said, in the listener's language.
  await send("Browser.setPermission", { origin: url.replace(/\/$/, ""), permission: { name: "clipboard-write" }, setting: "denied" });
  await send("Browser.setPermission", { origin: url.replace(/\/$/, ""), permission: { name: "clipboard-sanitized-write" }, setting: "denied" }).catch(() => {});
  await ctrlKey("c", "KeyC");
  await until(`document.getElementById("failure-box").open`);
  const refusal = await evaluate(`document.getElementById("failure-text").textContent`);
  await screenshot("refused-copy-ru.png");
  check(refusal === "Не удалось скопировать рисунок: браузер этого не разрешил.", `a refused copy said "${refusal}"`);
  await evaluate(`document.getElementById("failure-ok").click()`);

  // The module's press alone, as the page makes it again over the same
  // figure: what press_bench's Press/Again/1 times natively. Timed over a run
  // of presses, as the page's clock is coarse.
  const pressRun = 200;
  const pressAlone = await evaluate(`(() => {
    const exports = window.plotform.host.module.exports;
    const begun = performance.now();
    for (let i = 0; i < ${pressRun}; ++i) exports.plotform_press();
    return (performance.now() - begun) / ${pressRun};
  })()`);
  const pressMs = timings.find((t) => t.ratio === 1).press;
  writeFileSync(join(out, "timings.json"), JSON.stringify({ pressAloneMs: pressAlone, pages: timings }, null, 1));
  console.log(`a press at ratio 1 in the browser: ${pressMs.toFixed(2)} ms with its words and canvas; the module's press alone ${pressAlone.toFixed(3)} ms`);
  await ending(0);
} catch (error) {
  check(false, `${error.stack}`);
  await ending(1);
}
finish();
