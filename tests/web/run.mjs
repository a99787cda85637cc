// The web build played in a real browser: Debian's chromium-headless-shell on its software
// renderer, driven over the DevTools protocol, as a phone of 390 x 844 points at pixel ratio 3
// with touch.
//
// node run.mjs --build DIR [--single FILE] [--out DIR] [--only NAME,...] [--bench]
//             [--pictures DIR]
//
// Cases, in order (each builds on the one before it):
//   menu         the page loads with no console error and draws the menu (checked by colour)
//   fight        a scripted touch session plays the first fight to its end panel
//   shop         by touch: the end panel's Next, the menu's Shop, the shop's pose list
//   reload       the save is there after a reload, and after the browser is killed right after
//                the game's last write was reported copied to IndexedDB
//   second-tab   a second tab of the game waits, saying so, until the first one closes, then
//                starts on its save
//   upload       the events reached the loopback collector, each (device, seq) once
//   hand-over    what is queued goes to the browser as the page hides (a keepalive post)
//   offline      with the server stopped and the network cut, a second visit starts from the
//                service worker; events logged meanwhile wait and go once the network is back
//   single-file  the one-file build plays its first fight from file:// with no network
// --bench also prints the start-up to the first drawn menu; --pictures DIR saves the menu, a
// hit, the win panel and the shop there at half the device's pixels (web-*.png, for the README).
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import process from 'node:process';
import puppeteer from 'puppeteer-core';

import { startCollector } from './lib/collector.mjs';
import { decodePng, detail, share } from './lib/png.mjs';
import { parseScript, playScript, waitForPoint } from './lib/script.mjs';
import { serveFolder } from './lib/serve.mjs';

const here = path.dirname(new URL(import.meta.url).pathname);
const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 && i + 1 < args.length ? args[i + 1] : fallback;
};
const buildDir = option('--build', null);
const singleFile = option('--single', null);
const outDir = option('--out', fs.mkdtempSync(path.join(os.tmpdir(), 'web-test-')));
const only = option('--only', '').split(',').filter(Boolean);
const bench = args.includes('--bench');
const pictures = option('--pictures', null);
if (pictures) fs.mkdirSync(pictures, { recursive: true });
if (!buildDir) {
  console.error('usage: node run.mjs --build DIR [--single FILE] [--out DIR] [--only NAME,...]');
  process.exit(2);
}
fs.mkdirSync(outDir, { recursive: true });

const browserPath = process.env.CHROMIUM || '/usr/bin/chromium-headless-shell';
const kProjectKey = '0123456789abcdef0123456789abcdef';
const kMenuMs = 90000;   // first start on a loaded machine: compiling the wasm, the first frames
const kFightMs = 240000; // a first-level fight on the software renderer
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The look of the menu, as the desktop's test checks it (colours from tests/apps).
const kGo = [77, 209, 77], kGoLit = [134, 224, 134];
const kButton = [255, 191, 38], kButtonLit = [255, 211, 108];
const kTitle = [255, 214, 51];

class Failure extends Error {}
function check(condition, message) {
  if (!condition) throw new Failure(message);
}

async function launch(profile) {
  const flags = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader',
                 '--autoplay-policy=no-user-gesture-required', '--no-first-run',
                 '--disable-background-timer-throttling', '--disable-renderer-backgrounding'];
  if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
  return puppeteer.launch({
    executablePath: browserPath, headless: 'shell', userDataDir: profile, args: flags,
    protocolTimeout: 300000,
  });
}

// A phone-sized page that records console errors and uncaught exceptions.
async function phonePage(browser, collector, retrySeconds = 1) {
  const page = await browser.newPage();
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true,
                           hasTouch: true });
  page.errors = [];
  page.logs = [];
  // While the network is cut or the collector refuses (page.uploadMayFail), a failed post is
  // expected: the browser reports it, and so does the game's log, once.
  page.on('console', (m) => {
    page.logs.push(`${m.type()}: ${m.text()}`);
    const toCollector = collector && (m.location().url || '').startsWith(collector.url);
    const expected = page.uploadMayFail &&
      (toCollector || m.text().startsWith('[warning] Analytics upload failed'));
    if (m.type() === 'error' && !expected) page.errors.push(m.text());
  });
  page.on('pageerror', (e) => page.errors.push(String(e)));
  if (collector) {
    const services = { analytics: { endpoint: collector.url, projectKey: kProjectKey,
                                    uploadRetrySeconds: retrySeconds,
                                    uploadMaxRetrySeconds: retrySeconds } };
    await page.evaluateOnNewDocument((s) => { globalThis.tfServices = s; }, services);
  }
  return page;
}

// Loads `url` and waits for the menu's Play button to be touchable; the milliseconds from the
// navigation's start.
async function openMenu(page, url) {
  await page.goto(url, { waitUntil: 'load', timeout: kMenuMs });
  await waitForPoint(page, 'PlayButton', kMenuMs);
  return page.evaluate(() => performance.now());
}

async function setting(page, key) {
  return page.evaluate((k) => window.tfProbe.setting(k), key);
}

async function endPanel(page, ms) {
  const until = Date.now() + ms;
  while (Date.now() < until) {
    const shown = await page.evaluate(() =>
      ['WinPanel', 'LosePanel'].find((n) => window.tfProbe.shown(n)) || '');
    if (shown) return shown;
    await sleep(200);
  }
  throw new Failure(`no end panel after ${ms} ms`);
}

async function screenshot(page, name) {
  const file = path.join(outDir, name);
  await page.screenshot({ path: file });
  if (pictures && name.startsWith('web-'))
    await page.screenshot({ path: path.join(pictures, name),
                            clip: { x: 0, y: 0, width: 390, height: 844, scale: 0.5 } });
  return decodePng(fs.readFileSync(file));
}

function checkMenuLook(image, where) {
  check(image.width === 1170 && image.height === 2532,
        `${where}: the screenshot is ${image.width} x ${image.height}, not 3x the viewport`);
  // Play green, Shop yellow, the title gold: the regions of the desktop's test for a 9:16
  // window, here found through the probe's widget rectangles.
  const region = (r) => [r.left / 390, r.top / 844, r.right / 390, r.bottom / 844];
  const play = region(where.play), shop = region(where.shop);
  const playShare = share(image, play, kGo, 30) + share(image, play, kGoLit, 30);
  const shopShare = share(image, shop, kButton, 30) + share(image, shop, kButtonLit, 30);
  check(playShare > 0.5, `the Play button is not drawn green (${playShare.toFixed(2)})`);
  check(shopShare > 0.5, `the Shop button is not drawn yellow (${shopShare.toFixed(2)})`);
  check(detail(image, play) > 0.01, 'the Play button has no label');
  const title = share(image, [0.1, where.title.top / 844, 0.9, where.title.bottom / 844],
                      kTitle, 30);
  check(title > 0.04, `no gold title (${title.toFixed(3)})`);
}

const fightScript = fs.readFileSync(path.join(here, 'scripts', 'first_fight.txt'), 'utf8');

async function playFight(page, prefix) {
  await playScript(page, parseScript(fightScript),
                   { shoot: (file) => screenshot(page, prefix + file) });
  const panel = await endPanel(page, kFightMs);
  await sleep(1500);  // the panel's fade and its count
  await screenshot(page, `${prefix}${panel === 'WinPanel' ? 'win' : 'lose'}.png`);
  return panel;
}

const results = [];
async function run(name, body) {
  if (only.length && !only.includes(name)) return;
  const started = Date.now();
  try {
    await body();
    results.push({ name, ok: true });
    console.log(`PASS ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
  } catch (e) {
    results.push({ name, ok: false });
    console.log(`FAIL ${name}: ${e instanceof Failure ? e.message : e.stack}`);
  }
}

const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'web-profile-'));
const server = await serveFolder(buildDir);
const collector = await startCollector();
let browser = await launch(profile);
let page = await phonePage(browser, collector);
let ready = false;

try {
  await run('menu', async () => {
    const ms = await openMenu(page, server.url);
    if (bench) console.log(`start-up to the first drawn menu: ${(ms / 1000).toFixed(2)} s`);
    await sleep(1000);  // the loading screen's fade
    const rects = await page.evaluate(() => ({
      play: window.tfProbe.rectOf('PlayButton'), shop: window.tfProbe.rectOf('ShopButton'),
      title: window.tfProbe.rectOf('Title') || { top: 0.11 * 844, bottom: 0.24 * 844 } }));
    checkMenuLook(await screenshot(page, 'web-menu.png'), rects);
    check(page.errors.length === 0, `console errors: ${page.errors.join(' | ')}`);
    ready = true;
  });

  await run('fight', async () => {
    check(ready, 'no menu');
    const panel = await playFight(page, 'web-');
    check(page.errors.length === 0, `console errors: ${page.errors.join(' | ')}`);
    console.log(`  the first fight ended on ${panel}`);
  });

  await run('shop', async () => {
    check(ready, 'no menu');
    const next = (await page.evaluate(() => window.tfProbe.shown('WinPanel')))
      ? 'WinRestartButton' : 'LoseRestartButton';
    await playScript(page, parseScript(`0 click ${next}\n0.5 click ShopButton\n`));
    await waitForPoint(page, 'ShopBackButton', 30000);
    await sleep(800);  // the panel's slide
    const shop = await screenshot(page, 'web-shop.png');
    const back = await page.evaluate(() => window.tfProbe.rectOf('ShopBackButton'));
    check(back && back.bottom <= 844 && back.top >= 0, 'the shop\'s back button is off the page');
    check(detail(shop, [0, 0.1, 1, 0.9]) > 0.01, 'the shop is blank');
    await playScript(page, parseScript('0 click ShopBackButton\n'));
    await waitForPoint(page, 'PlayButton', 30000);
    check(page.errors.length === 0, `console errors: ${page.errors.join(' | ')}`);
  });

  await run('reload', async () => {
    check(ready, 'no menu');
    const before = { lvl: await setting(page, 'lvl'), cash: await setting(page, 'Cash'),
                     sessions: await setting(page, 'sessionCount') };
    check(before.sessions === 1, `a first session counts ${before.sessions}`);
    // The page goes out of sight, as a phone's browser does when the player leaves it: the
    // game pauses and saves; once that is in IndexedDB, the page is loaded again.
    const lifecycle = await page.createCDPSession();
    await lifecycle.send('Page.setWebLifecycleState', { state: 'frozen' });
    await lifecycle.send('Page.setWebLifecycleState', { state: 'active' });
    await page.evaluate(() => window.Module.tfSavesWritten());
    await lifecycle.send('Emulation.setFocusEmulationEnabled', { enabled: true });  // in sight
    await openMenu(page, server.url);
    const after = { lvl: await setting(page, 'lvl'), cash: await setting(page, 'Cash'),
                    sessions: await setting(page, 'sessionCount') };
    check(after.lvl === before.lvl && after.cash === before.cash,
          `after a reload: level ${after.lvl} cash ${after.cash}, before ${before.lvl} ${before.cash}`);
    check(after.sessions === 2, `after a reload the session count is ${after.sessions}, not 2`);

    // The second session's count is reported written: killed at once, the browser keeps it.
    await page.evaluate(() => window.Module.tfSavesWritten());
    const killedProcess = browser.process();
    const exited = new Promise((r) => killedProcess.once('exit', r));
    // The whole browser, every process of its group, as a phone's system ends it.
    process.kill(-killedProcess.pid, 'SIGKILL');
    await exited;
    browser = await launch(profile);
    page = await phonePage(browser, collector);
    await openMenu(page, server.url);
    const killed = { lvl: await setting(page, 'lvl'), sessions: await setting(page, 'sessionCount') };
    check(killed.lvl === before.lvl && killed.sessions === 3,
          `after a kill: level ${killed.lvl}, session count ${killed.sessions} (not ${before.lvl}, 3)`);
  });

  await run('second-tab', async () => {
    check(ready, 'no menu');
    const level = await setting(page, 'lvl');
    // A second tab of the game on the same origin waits for the first, saying so, and does not
    // start (it would copy its own save over the first one's); once the first closes, it starts
    // on the save the first one left.
    const second = await phonePage(browser, collector);
    await second.goto(server.url, { waitUntil: 'load', timeout: kMenuMs });
    const waiting = async () => second.evaluate(() => ({
      waiting: !!(window.Module && window.Module.tfWaitingForAnotherTab),
      status: (document.getElementById('status') || {}).textContent || '',
      started: !!window.tfProbe }));
    let seen = await waiting();
    for (const stop = Date.now() + 10000; !seen.waiting && Date.now() < stop; await sleep(100))
      seen = await waiting();
    check(seen.waiting && !seen.started, `the second tab did not wait: ${JSON.stringify(seen)}`);
    check(seen.status === 'The game is open in another tab.', `the second tab says '${seen.status}'`);
    await sleep(1000);
    check(!(await waiting()).started, 'the second tab started beside the first');
    await page.evaluate(() => window.Module.tfSavesWritten());
    await page.close();
    page = second;
    await waitForPoint(page, 'PlayButton', kMenuMs);
    check(await setting(page, 'lvl') === level, 'the second tab did not start on the first one\'s save');
    check(page.errors.length === 0, `console errors: ${page.errors.join(' | ')}`);
  });

  await run('upload', async () => {
    check(ready, 'no menu');
    await collector.waitFor((e) => e.name === 'session_start', 30000);
    await collector.waitFor((e) => e.name === 'level_completed' || e.name === 'level_failed',
                            30000).catch(() => { throw new Failure('no fight event arrived'); });
    const events = collector.events();
    const devices = new Set(events.map((e) => e.device));
    check(devices.size === 1, `events of ${devices.size} devices`);
    check(collector.batches.every((b) => b.key === kProjectKey), 'a batch without the key');
    // At least once: a repeat (a batch handed to the browser as the page hid, then sent again)
    // is told by its (device, seq) pair; a gap would be a lost event.
    const distinct = [...new Set(events.map((e) => e.seq))].sort((a, b) => a - b);
    check(distinct[0] === 1 && distinct.every((s, i) => s === i + 1),
          `a gap in the sequence numbers: ${distinct.join(',')}`);
  });

  await run('hand-over', async () => {
    check(ready, 'no menu');
    // The endpoint fails the first post and the game then waits ten minutes before the next:
    // a batch that comes meanwhile is the page's hand-over to the browser.
    const slow = await page.evaluateOnNewDocument(() => {
      globalThis.tfServices.analytics.uploadRetrySeconds = 600;
      globalThis.tfServices.analytics.uploadMaxRetrySeconds = 600;
    });
    collector.status = 503;
    page.uploadMayFail = true;
    const refused = collector.batches.length;
    await openMenu(page, server.url);
    const until = Date.now() + 30000;
    while (collector.batches.length === refused && Date.now() < until) await sleep(100);
    check(collector.batches.length > refused, 'the game never posted');
    collector.status = 200;
    const hiddenAt = Date.now();
    const lifecycle = await page.createCDPSession();
    await lifecycle.send('Page.setWebLifecycleState', { state: 'frozen' });
    let handed = null;
    for (const stop = Date.now() + 20000; !handed && Date.now() < stop; await sleep(100))
      handed = collector.batches.find((b) => b.at >= hiddenAt &&
                                             b.events.some((e) => e.name === 'session_start'));
    await lifecycle.send('Page.setWebLifecycleState', { state: 'active' });
    await lifecycle.send('Emulation.setFocusEmulationEnabled', { enabled: true });
    await page.removeScriptToEvaluateOnNewDocument(slow.identifier);
    page.uploadMayFail = false;
    check(page.errors.length === 0, `console errors: ${page.errors.join(' | ')}`);
    check(handed, 'nothing was handed to the browser as the page hid');
  });

  await run('offline', async () => {
    check(ready, 'no menu');
    // The worker took over on the first visit.
    await page.evaluate(() => navigator.serviceWorker.ready);
    await server.stop();
    page.uploadMayFail = true;
    await page.setOfflineMode(true);
    await openMenu(page, server.url);
    check(page.errors.length === 0, `console errors offline: ${page.errors.join(' | ')}`);
    // This start's session events wait in the queue; with the network back they arrive.
    await sleep(2000);
    const queued = await page.evaluate(() => window.tfProbe.upload());
    check(queued.failedAttempts > 0, 'no post failed while the network was cut');
    const back = Date.now();
    await page.setOfflineMode(false);
    let arrived = null;
    for (const stop = Date.now() + 30000; !arrived && Date.now() < stop; await sleep(100))
      arrived = collector.batches.find((b) => b.at >= back && b.answer === 200 &&
                                              b.events.some((e) => e.name === 'session_start'));
    check(arrived, "the offline session's events never arrived once the network was back");
    page.uploadMayFail = false;
  });

  if (singleFile) {
    await run('single-file', async () => {
      const single = await phonePage(browser, null);
      await single.setOfflineMode(true);
      await openMenu(single, 'file://' + path.resolve(singleFile));
      await sleep(1000);
      await screenshot(single, 'single-menu.png');
      const panel = await playFight(single, 'single-');
      check(single.errors.length === 0, `console errors: ${single.errors.join(' | ')}`);
      console.log(`  the single file's first fight ended on ${panel}`);
      await single.close();
    });
  }
} finally {
  fs.writeFileSync(path.join(outDir, 'console.txt'), page.logs.join('\n') + '\n');
  await browser.close().catch(() => {});
  await collector.stop();
  await server.stop().catch(() => {});
  spawnSync('rm', ['-rf', profile]);
}

const failed = results.filter((r) => !r.ok).length;
console.log(`${results.length - failed} of ${results.length} browser cases passed (pictures and the` +
            ` console in ${outDir})`);
process.exit(failed ? 1 : 0);
