// SPDX-License-Identifier: MIT
// Form1 in a browser: Picture1 a canvas the module's pixels are put in at the
// screen's ratio, Com1 the button whose press runs the plot script, the
// figure's words for assistive technology, and the failure box.
import { FigureHost } from "./figure-module.js";

const russian = (navigator.languages?.[0] ?? navigator.language ?? "").startsWith("ru");

// The page's own words, where the module has none.
const WORDS = {
  en: {
    spoiled: (what) => `This browser computes ${what} wrong. The figure depends on every bit of its arithmetic, so it is not drawn.`,
    broken: (why) => `The figure cannot be drawn here: ${why}.`,
  },
  ru: {
    spoiled: (what) => `Этот браузер неверно вычисляет ${what}. Рисунок зависит от каждого бита своей арифметики, поэтому он не строится.`,
    broken: (why) => `Рисунок здесь не построить: ${why}.`,
  },
}[russian ? "ru" : "en"];

const picture = document.getElementById("Picture1");
const com1 = document.getElementById("Com1");
const notice = document.getElementById("notice");
const failureBox = document.getElementById("failure-box");

// What the tests read: the state, the presses' times, the last press.
const state = { ready: false, refused: "", presses: [], firstFigureAt: null, restarts: 0 };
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
  if (spoiled) return refuse(WORDS.spoiled(spoiled));
  if (!host.hasImage) return refuse(WORDS.broken("no memory for the picture"));
  document.getElementById("com1-description").textContent = host.module.buttonWords();
  show(host);
  followRatio(host);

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

start().catch((error) => refuse(WORDS.broken(error.message)));
