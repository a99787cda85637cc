// The web build's speed in headless Chromium on its software renderer (SwiftShader):
// node bench.mjs --build DIR [--runs N] [--browser PATH]
//   start-up   from the navigation to the first frame that shows the menu's Play button
//              uncovered, on a fresh profile (no cache, no saved game); the median of N runs
//   fight      milliseconds per frame over four seconds of the first fight, frames unthrottled
//              (no vsync cap), at the desktop window's 540 x 960 pixels and on the phone's
//              390 x 844 points at ratio 3; the median of N runs of each
// PATH may be a wrapper that pins the browser to cores (scripts/web_bench.sh does).
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import process from 'node:process';
import puppeteer from 'puppeteer-core';

import { parseScript, playScript, waitForPoint } from './lib/script.mjs';
import { serveFolder } from './lib/serve.mjs';

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 && i + 1 < args.length ? args[i + 1] : fallback;
};
const buildDir = option('--build', null);
const runs = Number(option('--runs', '3'));
const browserPath = option('--browser', '/usr/bin/chromium-headless-shell');
if (!buildDir) {
  console.error('usage: node bench.mjs --build DIR [--runs N] [--browser PATH]');
  process.exit(2);
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'web-bench-'));
  const flags = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-first-run',
                 '--disable-gpu-vsync', '--disable-frame-rate-limit',
                 '--disable-background-timer-throttling', '--disable-renderer-backgrounding'];
  if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: browserPath, headless: 'shell',
                                           userDataDir: profile, args: flags,
                                           protocolTimeout: 300000 });
  return { browser, done: async () => { await browser.close(); fs.rmSync(profile, { recursive: true, force: true }); } };
}

const server = await serveFolder(buildDir);
const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];

const startUps = [];
for (let i = 0; i < runs; i++) {
  const { browser, done } = await launch();
  const page = await browser.newPage();
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true,
                           hasTouch: true });
  await page.goto(server.url, { waitUntil: 'load' });
  await waitForPoint(page, 'PlayButton', 120000);
  startUps.push(await page.evaluate(() => performance.now()));
  await done();
}
console.log(`start-up to the first drawn menu: median ${(median(startUps) / 1000).toFixed(2)} s` +
            ` (runs: ${startUps.map((ms) => (ms / 1000).toFixed(2)).join(', ')} s)`);

const fight = parseScript(fs.readFileSync(new URL('./scripts/first_fight.txt', import.meta.url),
                                          'utf8').replace(/^.*screenshot.*$/m, ''));
for (const shape of [{ name: 'desktop window, 540 x 960 pixels', width: 540, height: 960, ratio: 1 },
                     { name: 'phone, 390 x 844 points at ratio 3', width: 390, height: 844, ratio: 3 }]) {
  const frames = [];
  for (let i = 0; i < runs; i++) frames.push(await fightFrame(shape));
  const ms = frames.map((f) => f.ms);
  console.log(`fight frame, ${shape.name}: median ${median(ms).toFixed(2)} ms (runs: ` +
              frames.map((f) => `${f.ms.toFixed(2)} ms on ${f.canvas}`).join(', ') + ')');
}
await server.stop();

// One run: milliseconds per frame over four seconds of the fight, and the canvas it was drawn on.
async function fightFrame(shape) {
  const { browser, done } = await launch();
  const page = await browser.newPage();
  await page.setViewport({ width: shape.width, height: shape.height,
                           deviceScaleFactor: shape.ratio, isMobile: true, hasTouch: true });
  await page.goto(server.url, { waitUntil: 'load' });
  await waitForPoint(page, 'PlayButton', 120000);
  await playScript(page, fight);
  await sleep(500);  // into the flight
  const [f0, t0] = await page.evaluate(() => [window.tfProbe.frames(), performance.now()]);
  await sleep(4000);
  const [f1, t1] = await page.evaluate(() => [window.tfProbe.frames(), performance.now()]);
  const canvas = await page.evaluate(() => {
    const c = document.querySelector('canvas');
    return `${c.width} x ${c.height}`;
  });
  await done();
  return { ms: (t1 - t0) / (f1 - f0), canvas };
}
