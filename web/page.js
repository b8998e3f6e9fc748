// SPDX-License-Identifier: MIT
// Form1 in a browser: Picture1 a canvas the module's pixels are put in at the
// screen's ratio, Com1 the button whose press runs the plot script, the
// figure's words for assistive technology, and the failure box.
import { FigureHost } from "./figure-module.js";
import { RUSSIAN } from "./words-ru.js";

const russian = (navigator.languages?.[0] ?? navigator.language ?? "").startsWith("ru");

// The page's own words (words.js), in Russian from the program's translation.
const said = (text) => (russian && RUSSIAN.get(text)) || text;
const filled = (pattern, ...args) => pattern.replace(/%(\d)/g, (all, n) => args[n - 1] ?? all);
const { spoiled: SPOILED, cannotDraw: CANNOT_DRAW, noPicture: NO_PICTURE, notCopied: NOT_COPIED,
  notSaved: NOT_SAVED } = globalThis.pageWords;

const picture = document.getElementById("Picture1");
const com1 = document.getElementById("Com1");
const notice = document.getElementById("notice");
const failureBox = document.getElementById("failure-box");

// What the tests read: the state, the presses' times, the last press, the copies made.
const state = { ready: false, refused: "", presses: [], firstFigureAt: null, restarts: 0, copies: 0 };
window.plotform = state;

async function load(file) {
  const response = await fetch(file);
  if (!response.ok) throw new Error(`${file}: ${response.status}`);
  return new Uint8Array(await response.arrayBuffer());
}

function refuse(text) {
  state.refused = text;
  const refusal = document.getElementById("refusal");
  refusal.textContent = text;
  refusal.hidden = false;
  com1.disabled = true;
}

// The canvas takes the module's pixels as they are, at the ratio drawn.
function show(host) {
  const { pixelWidth: width, pixelHeight: height } = host.module;
  if (picture.width !== width) picture.width = width;
  if (picture.height !== height) picture.height = height;
  picture.getContext("2d").putImageData(new ImageData(host.module.rgba(), width, height), 0, 0);
}

function tellTheWords(host) {
  document.getElementById("picture-summary").textContent = host.module.summary();
  const parts = document.getElementById("picture-parts");
  parts.replaceChildren(...host.module.lines().map((line) => {
    const item = document.createElement("li");
    item.textContent = line;
    return item;
  }));
}

// Each press is told anew, the same words too.
function tell(words) {
  notice.textContent = "";
  requestAnimationFrame(() => {
    notice.textContent = words;
  });
}

// The picture as a PNG file holds it: its pixels at the ratio drawn.
const pictureAsPng = () => new Promise((resolve, reject) => {
  picture.toBlob((blob) => (blob ? resolve(blob) : reject(new Error("no image"))), "image/png");
});

// Copy: the picture as an image and its words as text, as the window copies it.
async function copyPicture(host) {
  try {
    const text = new Blob([host.module.lines().join("\n")], { type: "text/plain" });
    await navigator.clipboard.write([new ClipboardItem({ "image/png": pictureAsPng(), "text/plain": text })]);
    state.copies += 1;
  } catch {
    reportFailure(said(NOT_COPIED));
  }
}

// Save: the picture as figure.png, where the browser keeps what it downloads.
async function savePicture() {
  try {
    const url = URL.createObjectURL(await pictureAsPng());
    const link = Object.assign(document.createElement("a"), { href: url, download: "figure.png" });
    link.click();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  } catch {
    reportFailure(said(NOT_SAVED));
  }
}

// The picture's keys, as in the window, wherever the focus is on the form:
// Ctrl+C copies it, Ctrl+S saves it, Ctrl+P prints it (the page's print
// style prints the picture alone, at its size on the screen). The letter is
// the key's own where it is a Latin one, else the key's place, so that a
// Russian layout's Ctrl+С copies too.
function followKeys(host) {
  const actions = { c: () => copyPicture(host), s: savePicture, p: () => window.print() };
  document.addEventListener("keydown", (event) => {
    if (!(event.ctrlKey || event.metaKey) || event.altKey || event.shiftKey) return;
    if (failureBox.open) return;
    const letter = /^[a-z]$/i.test(event.key) ? event.key.toLowerCase() : event.code.replace(/^Key/, "").toLowerCase();
    const action = actions[letter];
    if (!action) return;
    event.preventDefault();
    action();
  });
}

function reportFailure(words) {
  document.getElementById("failure-text").textContent = words;
  failureBox.showModal();
  document.getElementById("failure-ok").focus();
}

// Follows the screen's ratio as the window does: what is kept is drawn again.
function followRatio(host) {
  const ratio = window.devicePixelRatio;
  matchMedia(`(resolution: ${ratio}dppx)`).addEventListener("change", () => {
    if (host.reopen(window.devicePixelRatio)) show(host);
    followRatio(host);
  }, { once: true });
}

async function start() {
  document.documentElement.lang = russian ? "ru" : "en";
  const [wasm, masks] = await Promise.all([load("plotform-web.wasm"), load("masks.bin")]);
  const compiled = await WebAssembly.compile(wasm);
  const host = await FigureHost.start(compiled, masks, { russian, deviceRatio: window.devicePixelRatio });
  state.host = host;
  const spoiled = host.spoiledArithmetic();
  if (spoiled) return refuse(filled(said(SPOILED), said(spoiled)));
  if (!host.hasImage) return refuse(filled(said(CANNOT_DRAW), said(NO_PICTURE)));
  document.getElementById("com1-description").textContent = host.module.buttonWords();
  show(host);
  followRatio(host);
  followKeys(host);

  let pressing = false;
  com1.addEventListener("click", async () => {
    if (pressing) return;
    pressing = true;
    const begun = performance.now();
    const result = await host.press();
    const took = performance.now() - begun;
    show(host);
    state.presses.push({ ...result, milliseconds: took });
    state.restarts = host.restarts;
    if (!result.failed && state.firstFigureAt === null) state.firstFigureAt = performance.now();
    tellTheWords(host);
    if (result.failed) reportFailure(result.words);
    else tell(result.words);
    pressing = false;
  });
  com1.disabled = false;
  state.ready = true;
}

start().catch((error) => refuse(filled(said(CANNOT_DRAW), error.message)));
