// SPDX-License-Identifier: MIT
// One press in the web module, under node, on a recording surface: its
// transcript is the golden stream, byte for byte (compared by SHA-256).
//   node stream-test.mjs SITE GOLDEN
import { createHash } from "node:crypto";
import { readFileSync } from "node:fs";
import { check, finish, loadSite } from "./web-test.mjs";

const [site, golden] = process.argv.slice(2);
const { FigureModule, compiled } = await loadSite(site);
const figure = await FigureModule.start(compiled);
const sha256 = (bytes) => createHash("sha256").update(bytes).digest("hex");

const { failed, transcript } = figure.stream();
check(!failed, "the press failed");
const expected = sha256(readFileSync(golden));
const got = sha256(Buffer.from(transcript, "utf8"));
check(got === expected, `the transcript's SHA-256 is ${got}, the golden stream's ${expected}`);
// A second press in the same instance draws the same.
check(sha256(Buffer.from(figure.stream().transcript, "utf8")) === expected, "a second press differs");
finish();
