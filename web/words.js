// SPDX-License-Identifier: MIT
// The page's own words, in English, marked for the translation tool (a plain
// script, which it reads); the page looks each up in the table made from
// the program's translation. The figure's words are the module's.
function QT_TRANSLATE_NOOP(context, text) {
  return text;
}

globalThis.pageWords = {
  spoiled: QT_TRANSLATE_NOOP("WebPage", "This browser computes %1 wrong. The figure depends on every bit of its arithmetic, so it is not drawn."),
  cannotDraw: QT_TRANSLATE_NOOP("WebPage", "The figure cannot be drawn here: %1."),
  noPicture: QT_TRANSLATE_NOOP("WebPage", "there is no memory for the picture"),
  notCopied: QT_TRANSLATE_NOOP("WebPage", "The picture could not be copied: the browser did not allow it."),
  notSaved: QT_TRANSLATE_NOOP("WebPage", "The picture could not be saved: the browser did not allow it."),
};
