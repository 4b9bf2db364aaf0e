// The browser build in headless Chromium, driven through Playwright: the page loads and draws,
// the tutorial's first seconds are played with synthetic touches, the picture shows the road,
// the ball and the score, and the progress survives a reload and a closed tab. Beyond the page:
// the app it installs as (manifest, service worker, a visit without a network), what phones do
// to pages (a lost WebGL context, audio held until a touch, a second tab, notches), the drawing
// at a phone's pixel density, and what Lighthouse makes of it.
//
//   node browser_test.mjs PAGE_DIR [--screenshot FILE] [--installed-screenshot FILE]
//        [--native PROGRAM] [--figures-only] [--no-lighthouse]
//
// The page is served by scripts/serve-page, as scripts/web serves it. --native names the window
// game (a release build), timed in the same run for the figures beside the page's.
// --figures-only measures a page (an older build, say) without checking what it does.
// Playwright and Lighthouse come from $PRISMROLL_NPM_DIR/node_modules (npm ci of this folder's
// lock file), else from beside this file.
// Prints one JSON object with the figures at the end.

import { spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import { createRequire } from 'node:module';
import path from 'node:path';
import readline from 'node:readline';
import { fileURLToPath, pathToFileURL } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const npmDir = path.resolve(process.env.PRISMROLL_NPM_DIR || here);
const requireNpm = createRequire(path.join(npmDir, 'package.json'));
const { chromium } = requireNpm('playwright-core');

const args = process.argv.slice(2);
const pageDir = path.resolve(args[0]);
const option = (name) => {
  const i = args.indexOf(name);
  return i > 0 ? args[i + 1] : undefined;
};
const screenshotFile = option('--screenshot');
const installedFile = option('--installed-screenshot');
const nativeProgram = option('--native');
const figuresOnly = args.includes('--figures-only');
const withLighthouse = !args.includes('--no-lighthouse');
const chromiumPath = process.env.CHROMIUM || '/usr/bin/chromium';
// A phone's screen in CSS pixels (a 6.1-inch phone held upright).
const phone = { width: 390, height: 844 };
// No GPU here: WebGL 2 on Chromium's software renderer; audio waits for a touch as on a phone.
const chromiumArgs = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
  '--autoplay-policy=user-gesture-required'];
const firstVisitBudget = 900e3;

let failures = 0;
function check(ok, what, detail = '') {
  console.log(`${ok ? 'ok' : 'FAILED'}: ${what}${detail ? ` (${detail})` : ''}`);
  if (!ok) failures++;
}
const note = (what) => console.log(`note: ${what}`);
const temp = fs.mkdtempSync(path.join(os.tmpdir(), 'prismroll-browser-'));
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const round = (x, digits = 2) => Number(x.toFixed(digits));

// The page's server, counting what it sends.
const server = spawn(path.join(here, '../../scripts/serve-page'), [pageDir, '--port', '0'],
  { stdio: ['ignore', 'pipe', 'inherit'] });
const served = [];
const origin = await new Promise((resolve, reject) => {
  readline.createInterface({ input: server.stdout }).on('line', (line) => {
    const started = /^serving (http:\S+)\/$/.exec(line);
    if (started) resolve(started[1]);
    const m = /^served (\S+) (\d+) (\d+) (\S+)$/.exec(line);
    if (m) served.push({ path: m[1], status: Number(m[2]), bytes: Number(m[3]), encoding: m[4] });
  });
  server.on('exit', (code) => reject(new Error(`scripts/serve-page stopped (${code})`)));
});
const url = `${origin}/?seed=4`;
const sentSince = (mark) => served.slice(mark).reduce((n, r) => n + r.bytes, 0);

const figures = (page) => page.evaluate(() => JSON.parse(Module.ccall('prismroll_figures', 'string', [], [])));
const store = (page) => page.evaluate(() => JSON.parse(Module.ccall('prismroll_store', 'string', [], [])));
const audioState = (page) => page.evaluate(
  () => (typeof AL !== 'undefined' && AL.currentCtx ? AL.currentCtx.audioCtx.state : 'none'));

// Opens (or reloads) the game and waits for its first frame; returns the time that took.
async function open(page, reload = false) {
  if (!reload) {
    page.on('pageerror', (e) => check(false, 'no error on the page', e.stack || e.message));
    page.on('console', (m) => {
      if (/falling back to ArrayBuffer/.test(m.text())) check(false, 'the WebAssembly compiles as it streams in', m.text());
    });
  }
  const start = Date.now();
  if (reload) {
    await page.reload();
  } else {
    await page.goto(url);
  }
  await page.waitForFunction(
    () => window.Module && Module.calledRun &&
      JSON.parse(Module.ccall('prismroll_figures', 'string', [], [])).frames > 0,
    null, { timeout: 120000 });
  return Date.now() - start;
}

// Pages decode a picture with their own canvas 2D: window.readPicture(base64 PNG) gives its
// ImageData.
function readPictureInPages() {
  window.readPicture = async (b64) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + b64;
    await image.decode();
    const c = document.createElement('canvas');
    c.width = image.width;
    c.height = image.height;
    const g = c.getContext('2d');
    g.drawImage(image, 0, 0);
    return g.getImageData(0, 0, c.width, c.height);
  };
}

// The screenshot's pixels as RGBA rows.
async function pixels(page, png) {
  return page.evaluate(async (b64) => {
    const d = await window.readPicture(b64);
    return { width: d.width, height: d.height, data: Array.from(d.data) };
  }, png.toString('base64'));
}

// How wide a picture's sharp edges are, in its own pixels: along every row, each climb or fall
// of the brightness by more than half its range (a letter's side, the ball's rim) counts the
// pixels it takes; the median of those. Computed in the page, as a phone-sized picture is large.
async function edgeWidth(page, png) {
  return page.evaluate(async (b64) => {
    const c = await window.readPicture(b64);
    const d = c.data;
    const widths = [];
    for (let y = 0; y < c.height; y += 3) {
      let runStart = 0, dir = 0;
      const lum = (x) => { const i = (y * c.width + x) * 4; return 0.3 * d[i] + 0.59 * d[i + 1] + 0.11 * d[i + 2]; };
      for (let x = 1; x < c.width; ++x) {
        const step = lum(x) - lum(x - 1);
        const now = step > 4 ? 1 : step < -4 ? -1 : 0;
        if (now !== dir) {
          if (dir !== 0 && Math.abs(lum(x - 1) - lum(runStart)) > 128) widths.push(x - 1 - runStart);
          runStart = x - 1;
          dir = now;
        }
      }
    }
    widths.sort((a, b) => a - b);
    return { edges: widths.length, median: widths.length ? widths[Math.floor(widths.length / 2)] : 0 };
  }, png.toString('base64'));
}

// How many pixels of a box (fractions of the picture) pass the test.
function count(shot, box, test) {
  const [x0, y0, x1, y1] = box;
  let n = 0;
  for (let y = Math.floor(y0 * shot.height); y < Math.floor(y1 * shot.height); ++y)
    for (let x = Math.floor(x0 * shot.width); x < Math.floor(x1 * shot.width); ++x) {
      const i = (y * shot.width + x) * 4;
      if (test(shot.data[i], shot.data[i + 1], shot.data[i + 2])) n++;
    }
  return n;
}
const area = (shot, box) => (box[2] - box[0]) * shot.width * (box[3] - box[1]) * shot.height;
const saturated = (r, g, b) => Math.max(r, g, b) > 170 && Math.max(r, g, b) - Math.min(r, g, b) > 110;
const roadEdge = [0, 0.62, 0.3, 0.72];
const roadEdgeDrawn = (shot) => count(shot, roadEdge, saturated) > 0.03 * area(shot, roadEdge);

// A finger through Chrome's touch events.
function finger(cdp) {
  return (type, x, y) => cdp.send('Input.dispatchTouchEvent',
    { type, touchPoints: type === 'touchEnd' ? [] : [{ x, y, id: 1 }] });
}

// Steers a little either way and back to the middle; returns the frames drawn, their average
// interval and the game's own share of each.
async function steer(page, cdp) {
  const touch = finger(cdp);
  const before = await figures(page);
  const start = Date.now();
  await touch('touchStart', phone.width / 2, phone.height * 0.7);
  for (let i = 0; i <= 24; ++i) {
    await touch('touchMove', phone.width / 2 + 24 * Math.sin((i / 24) * 2 * Math.PI), phone.height * 0.7);
    await page.waitForTimeout(50);
  }
  await touch('touchEnd');
  await page.waitForTimeout(300);
  const after = await figures(page);
  const frames = Math.max(after.frames - before.frames, 1);
  return {
    frames,
    interval: round((Date.now() - start) / frames),
    work: round((after.work_ms - before.work_ms) / frames),
  };
}

// Waits until the page's service worker is in charge of the next visit.
const workerReady = (page, timeout = 30000) => page.evaluate(async (ms) => {
  if (!('serviceWorker' in navigator)) return false;
  const r = await Promise.race([navigator.serviceWorker.ready, new Promise((res) => setTimeout(res, ms))]);
  return Boolean(r && r.active);
}, timeout);

// A first visit down a phone's network (a fast 4G line: 9 Mbit/s down, 60 ms there and back),
// where the bytes count, in a fresh context of a browser whose GPU is started.
async function throttledVisit(browser) {
  const c = await browser.newContext({ viewport: phone, hasTouch: true, isMobile: true });
  const warm = await c.newPage();
  await warm.evaluate(() => document.createElement('canvas').getContext('webgl2'));
  await warm.close();
  const p = await c.newPage();
  const cdp = await c.newCDPSession(p);
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions',
    { offline: false, latency: 60, downloadThroughput: 9e6 / 8, uploadThroughput: 1.5e6 / 8 });
  const ms = await open(p);
  await c.close();
  return ms;
}

// Where a visit's time went, on the page's own clock (from the start of its navigation): the
// page itself, the game's script, WebAssembly and data in hand, the page ready for the game
// (WebGL 2 and the progress's lock), the game's main starting and its first frame drawn.
const loadSteps = (page) => page.evaluate(() => {
  const ms = (x) => (x === undefined ? undefined : Math.round(x));
  const file = (name) => ms(performance.getEntriesByType('resource').find((r) => r.name.endsWith(name))?.responseEnd);
  const mark = (name) => ms(performance.getEntriesByName(name)[0]?.startTime);
  return { page: ms(performance.getEntriesByType('navigation')[0].responseEnd), script: file('/prismroll.js'),
    wasm: file('/prismroll.wasm'), data: file('/prismroll.data'), ready: mark('prismroll-ready'),
    main: mark('prismroll-runtime'), frame: ms(JSON.parse(Module.ccall('prismroll_figures', 'string', [], [])).first_frame_ms) };
});

// First and second visits in fresh contexts of a browser whose GPU is started, each round
// beside a start of the window game (when there is one), so that every ratio compares times of
// the same moment. A second visit is a new tab once the first has drawn (and, for a page with a
// service worker, once the worker is in charge).
async function visits(browser, native, rounds = 5) {
  const r = { first: [], second: [], native: [], ratio: [], steps: [] };
  for (let i = 0; i < rounds; ++i) {
    const c = await browser.newContext({ viewport: phone, hasTouch: true, isMobile: true });
    const p = await c.newPage();
    r.first.push(await open(p));
    await workerReady(p, 5000);
    await p.waitForTimeout(500);
    await p.close();
    const q = await c.newPage();
    r.second.push(await open(q));
    r.steps.push(await loadSteps(q));
    await c.close();
    if (native) {
      r.native.push(native.load());
      r.ratio.push(r.second.at(-1) / r.native.at(-1));
    }
  }
  const spread = (xs) => xs.length ? [round(Math.min(...xs)), round(Math.max(...xs))] : undefined;
  const steps = {};
  for (const k of Object.keys(r.steps[0])) {
    const xs = r.steps.map((s) => s[k]).filter((x) => x !== undefined);
    if (xs.length) steps[k] = median(xs);
  }
  return { first: median(r.first), second: median(r.second), second_range: spread(r.second),
    native: r.native.length ? Math.round(median(r.native)) : undefined, native_range: spread(r.native),
    ratio: r.ratio.length ? round(median(r.ratio)) : undefined, ratio_range: spread(r.ratio), steps };
}

// A player who has won the first two levels (the calendar opens at level 3), as the page keeps
// the progress in its local storage: 7 coins from those runs, and their ledger.
const playerAtLevel3 = {
  'prismroll.AvalibleSkin0': 'i1', 'prismroll.CurrentLevel': 'i3', 'prismroll.FirstLaunch': 'i1',
  'prismroll.RecivedStars1': 'i7', 'prismroll.RecivedStars2': 'i7', 'prismroll.SessionCount': 'i2',
  'prismroll.SkinButtonFirstActive': 'i1', 'prismroll.TotalReceivedSkins': 'i1', 'prismroll.TotalCurrency': 'i7',
  'prismroll:ledger': '2027-01-02T10:00:00.0000000+00:00\tcurrency\t2\t2\trun:level:1\n' +
    '2027-01-02T10:05:00.0000000+00:00\tcurrency\t5\t7\trun:level:2\n',
};
// Every write a page makes to its local storage, and every one another page of the origin made
// that reached it (the browser's storage events), counted.
function countStorageWrites() {
  window.storageWrites = 0;
  window.storageEvents = 0;
  for (const name of ['setItem', 'removeItem', 'clear']) {
    const call = Storage.prototype[name];
    Storage.prototype[name] = function (...a) { window.storageWrites++; return call.apply(this, a); };
  }
  window.addEventListener('storage', () => { window.storageEvents++; });
}

// A finger on one of the game's buttons ("ROOT/NAME", see prismroll_button), once it is shown
// and takes taps.
async function tapButton(page, path) {
  const at = await (await page.waitForFunction((p) => {
    const b = JSON.parse(Module.ccall('prismroll_button', 'string', ['string'], [p]));
    return b.x === undefined ? null : b;
  }, path, { timeout: 20000 })).jsonValue();
  const box = await page.evaluate(() => document.getElementById('canvas').getBoundingClientRect().toJSON());
  await page.touchscreen.tap(box.left + at.x * box.width / at.width, box.top + at.y * box.height / at.height);
  await page.waitForTimeout(300);
}
const buttonShown = (page, path) => page.evaluate(
  (p) => JSON.parse(Module.ccall('prismroll_button', 'string', ['string'], [p])).x !== undefined, path);

// The day's reward, as a player claims it: the map's calendar entry, the calendar's claim
// button, the pop-up's OK and the calendar's close.
async function claimDay(page) {
  await tapButton(page, 'BottomBar/DailyReward');
  await tapButton(page, 'DailyRewards/Claim');
  await tapButton(page, 'DailyRewardPopup/Close');
  if (await buttonShown(page, 'DailyRewards/Close')) await tapButton(page, 'DailyRewards/Close');
}

const storedWallet = (page) => page.evaluate(() => ({
  currency: localStorage.getItem('prismroll.TotalCurrency'),
  daily: (localStorage.getItem('prismroll:ledger') || '').split('\n').filter((l) => /\tdaily:/.test(l)).length,
}));

// Two tabs of one player: the first holds the progress; the second shows the player's own map
// under the notice, and a day claimed in both through the calendar's buttons is paid once.
async function twoTabs(browser) {
  const c = await browser.newContext({ viewport: phone, hasTouch: true, isMobile: true });
  await c.addInitScript(readPictureInPages);
  await c.addInitScript(countStorageWrites);
  try {
    const first = await c.newPage();
    await first.goto(`${origin}/manifest.webmanifest`);
    await first.evaluate((slots) => { for (const [k, v] of Object.entries(slots)) localStorage.setItem(k, v); },
      playerAtLevel3);
    await open(first);
    await first.waitForFunction(() => JSON.parse(Module.ccall('prismroll_button', 'string', ['string'],
      ['BottomBar/DailyReward'])).x !== undefined, null, { timeout: 30000 });
    const second = await c.newPage();
    await open(second);
    await second.waitForTimeout(1000);
    const [held, copy] = [await figures(second), await store(second)];
    check(!held.saving && copy.CurrentLevel === 3 && copy.TotalCurrency === 7 &&
      (await figures(first)).saving, 'a second tab plays on a copy of the progress, keeping nothing',
    `saving ${held.saving}, level ${copy.CurrentLevel}, ${copy.TotalCurrency} coins`);
    // The notice's red band runs across the top of the interface (below the letterbox).
    const top = { clip: { x: 0, y: 0, width: phone.width, height: phone.height / 4 } };
    const band = async (p) => count(await pixels(p, await p.screenshot(top)), [0, 0, 1, 1],
      (r, g, b) => r > 90 && g < 60 && b < 80);
    const [noticeBand, plainTop] = [await band(second), await band(first)];
    check(noticeBand > 0.15 * phone.width * phone.height / 4 && plainTop < 0.02 * phone.width * phone.height / 4,
      'the second tab shows the notice over the game',
      `${noticeBand} pixels of its red band at the top, ${plainTop} at the first tab's`);

    // The day claimed in the second tab first (paid there, for this visit only), then in the first.
    await claimDay(second);
    const paidThere = await store(second);
    const afterSecond = await storedWallet(first);
    await claimDay(first);
    const paidHere = await store(first);
    const stored = await storedWallet(first);
    const writes = await second.evaluate(() => window.storageWrites);
    const reached = await first.evaluate(() => window.storageEvents);
    check(paidThere.TotalCurrency === 157 && afterSecond.currency === 'i7' && paidHere.TotalCurrency === 157 &&
      stored.currency === 'i157' && stored.daily === 1 && writes === 0 && reached === 0,
    'a day claimed in two tabs is paid once, and the second tab never writes the store',
    `second tab ${paidThere.TotalCurrency} coins, stored ${afterSecond.currency} after it; first tab ` +
      `${paidHere.TotalCurrency}, stored ${stored.currency} with ${stored.daily} daily payment(s); ` +
      `${writes} writes from the second tab, ${reached} reached the first`);

    // Both closed, the progress opened again: one payment, and no day left to claim.
    await second.close();
    await first.close();
    const again = await c.newPage();
    await open(again);
    await again.waitForTimeout(1000);
    const reopened = await store(again);
    const ledger = await storedWallet(again);
    check((await figures(again)).saving && reopened.TotalCurrency === 157 && ledger.daily === 1 &&
      reopened.LastReward === 1, 'the progress opened again holds the one payment',
    `${reopened.TotalCurrency} coins, ${ledger.daily} daily payment(s), last day ${reopened.LastReward}`);
  } finally {
    await c.close();
  }
}

// The window game on a virtual display of its own: load() times a launch to its first frame
// (a run of one frame, start to exit); figures(glow) the interval of its frames when it plays
// and its picture at a phone's pixels. Null without the program or a display.
async function nativeGame() {
  if (!nativeProgram || !fs.existsSync(nativeProgram)) return null;
  const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x2600x24', '-nolisten', 'tcp'],
    { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
  const display = await new Promise((resolve) => {
    let text = '';
    xvfb.stdio[3].on('data', (b) => { text += b; if (text.includes('\n')) resolve(`:${text.trim()}`); });
    setTimeout(() => resolve(null), 10000);
  });
  if (!display) {
    xvfb.kill();
    return null;
  }
  const env = { ...process.env, DISPLAY: display, LIBGL_ALWAYS_SOFTWARE: '1' };
  const run = (extra) => {
    const dataDir = fs.mkdtempSync(path.join(temp, 'native-'));
    const start = process.hrtime.bigint();
    const r = spawnSync(nativeProgram, ['--size', `${phone.width}x${phone.height}`, '--mute', '--seed', '4',
      '--data-dir', dataDir, ...extra], { env, stdio: 'ignore', timeout: 120000 });
    if (r.status !== 0) return NaN;
    return Number(process.hrtime.bigint() - start) / 1e6;
  };
  const load = () => run(['--frames', '1']);
  return {
    load,
    figures(glow) {
      const loads = [1, 2, 3, 4, 5].map(load);
      const frames = 300;
      const played = run(['--frames', String(frames + 1), '--autoplay', '--glow', glow]);
      const sharp = path.join(temp, 'native-sharp.png');
      spawnSync(nativeProgram, ['--size', `${phone.width * 3}x${phone.height * 3}`, '--mute', '--seed', '4',
        '--screenshot', sharp, '--frames', '200'], { env, stdio: 'ignore', timeout: 120000 });
      return {
        frame_interval_ms: round((played - median(loads)) / frames),
        sharp: fs.existsSync(sharp) ? fs.readFileSync(sharp) : null,
      };
    },
    close: () => xvfb.kill(),
  };
}

// Lighthouse on its own Chromium (mobile emulation, its default): the four categories' scores.
async function lighthouseScores() {
  let lighthouse;
  try {
    lighthouse = (await import(pathToFileURL(requireNpm.resolve('lighthouse')).href)).default;
  } catch (e) {
    note(`Lighthouse is not installed (${e.message})`);
    return null;
  }
  const profile = fs.mkdtempSync(path.join(temp, 'lighthouse-'));
  const browser = spawn(chromiumPath, ['--headless=new', '--remote-debugging-port=0', `--user-data-dir=${profile}`,
    '--no-first-run', '--no-default-browser-check', '--no-sandbox', ...chromiumArgs, 'about:blank'],
  { stdio: ['ignore', 'ignore', 'pipe'] });
  const port = await new Promise((resolve) => {
    readline.createInterface({ input: browser.stderr }).on('line', (line) => {
      const m = /DevTools listening on ws:\/\/[^:]+:(\d+)\//.exec(line);
      if (m) resolve(Number(m[1]));
    });
    setTimeout(() => resolve(0), 30000);
  });
  try {
    if (!port) throw new Error('Chromium did not open its debugging port');
    const result = await lighthouse(url, { port, output: 'json', logLevel: 'error',
      onlyCategories: ['performance', 'accessibility', 'best-practices', 'seo'] });
    const scores = {};
    for (const [name, category] of Object.entries(result.lhr.categories))
      scores[name] = Math.round(category.score * 100);
    const failed = Object.values(result.lhr.audits)
      .filter((a) => a.score !== null && a.score < 1 && a.scoreDisplayMode === 'binary').map((a) => a.id);
    return { scores, failed };
  } finally {
    browser.kill();
  }
}

const profile = path.join(temp, 'profile');
const context = await chromium.launchPersistentContext(profile, {
  executablePath: chromiumPath,
  headless: true,
  viewport: phone,
  hasTouch: true,
  isMobile: true,
  args: chromiumArgs,
});
await context.addInitScript(readPictureInPages);
// The calls the page makes to keep its storage, counted.
await context.addInitScript(() => {
  window.keepCalls = 0;
  if (navigator.storage && navigator.storage.persist) {
    const persist = navigator.storage.persist.bind(navigator.storage);
    navigator.storage.persist = () => { window.keepCalls++; return persist(); };
  }
});

const out = {};
let windowGame = null;
try {
  // The browser's first WebGL context of all starts its software GPU (a fifth of a second
  // here), which a phone's browser, drawing pages on its GPU all day, has long done: a blank
  // page makes one before the game's first visit is timed.
  const warm = await context.newPage();
  await warm.evaluate(() => document.createElement('canvas').getContext('webgl2'));
  await warm.close();

  // The first visit: nothing in any cache, everything down the (local) network.
  const page = await context.newPage();
  const wasm = page.waitForResponse((r) => r.url().endsWith('/prismroll.wasm'));
  let mark = served.length;
  const loadMs = await open(page);
  out.load_ms = loadMs;
  const worker = figuresOnly ? false : await workerReady(page);
  await page.waitForTimeout(500);
  out.first_visit_bytes = sentSince(mark);
  const fresh = await store(page);
  check(true, 'the page loads and draws', `${loadMs} ms to the first frame`);
  if (!figuresOnly) {
    check(out.first_visit_bytes <= firstVisitBudget, 'a first visit costs at most 0.9 MB',
      `${out.first_visit_bytes} bytes: ${served.slice(mark).map((r) => `${r.path} ${r.status} ${r.bytes} ${r.encoding}`).join(', ')}`);
    const w = await (await wasm).allHeaders();
    check(w['content-type'] === 'application/wasm' && ['br', 'gzip'].includes(w['content-encoding']),
      'the WebAssembly comes compressed, as WebAssembly (so it compiles as it arrives)',
      `${w['content-type']}, ${w['content-encoding']}`);
    check(await page.evaluate(() => getComputedStyle(document.getElementById('cover')).display === 'none'),
      'the loading cover is gone once the game draws');
    const canvas = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      return { width: c.width, height: c.height, css: c.getBoundingClientRect().width };
    });
    check(canvas.width === phone.width && canvas.height === phone.height,
      'the canvas fills the phone\'s screen at its pixel density', JSON.stringify(canvas));

    // Installable: the manifest with its icons, and the worker that keeps the files.
    const manifest = await page.evaluate(async () => {
      const link = document.querySelector('link[rel=manifest]');
      const m = await (await fetch(link.href)).json();
      const sizes = [];
      for (const icon of m.icons) {
        const image = new Image();
        image.src = new URL(icon.src, link.href).href;
        await image.decode();
        sizes.push(`${icon.sizes}=${image.width}x${image.height}`);
      }
      return { ...m, sizes };
    });
    check(manifest.name === 'Prismroll' && manifest.short_name === 'Prismroll' &&
      manifest.display === 'standalone' && manifest.orientation === 'portrait' &&
      /^#/.test(manifest.theme_color) && /^#/.test(manifest.background_color) &&
      manifest.sizes.join() === '192x192=192x192,512x512=512x512',
    'the web app manifest names the game with its icons at 192 and 512 pixels', manifest.sizes.join());
    check(worker, 'the service worker is in charge of the next visit');
    const installable = await (await context.newCDPSession(page)).send('Page.getInstallabilityErrors');
    check(installable.installabilityErrors.length === 0, 'Chromium finds the page installable',
      JSON.stringify(installable.installabilityErrors));
  }

  // The tutorial's first panel waits for a tap; audio waits for it too. Then a finger steers a
  // little either way and comes back to the middle, where the tutorial's first ball of the
  // player's colour rolls.
  await page.waitForTimeout(1500);
  // The game's audio waits for the first touch; where an older page opened it before, it is
  // held (headless Chromium lets audio run at once; a phone's browser holds it until a touch).
  if (!figuresOnly) await page.evaluate(() => typeof AL !== 'undefined' && AL.currentCtx && AL.currentCtx.audioCtx.suspend());
  const silent = figuresOnly ? '' : await audioState(page);
  await page.touchscreen.tap(phone.width / 2, phone.height * 0.81);
  await page.waitForTimeout(400);
  if (!figuresOnly) {
    const sounding = await audioState(page);
    check(silent !== 'running' && sounding === 'running', 'the audio starts with the first touch',
      `${silent} before, ${sounding} after`);
  }
  const cdp = await context.newCDPSession(page);
  const played = await steer(page, cdp);
  out.frame_interval_ms = played.interval;
  out.frame_work_ms = played.work;
  out.glow = ((s) => (s.Toggle === 0 ? 'off' : s.LowQualityGlow === 1 ? 'low' : 'high'))(await store(page));
  const png = await page.screenshot();
  if (screenshotFile) fs.writeFileSync(screenshotFile, png);

  if (!figuresOnly) {
    // The phone takes the GPU away and gives it back: the game stands still, then draws again
    // with a new renderer and goes on from where it was.
    const lost = await figures(page);
    await page.evaluate(() => {
      window.loseContext = document.getElementById('canvas').getContext('webgl2').getExtension('WEBGL_lose_context');
      window.loseContext.loseContext();
    });
    await page.waitForTimeout(500);
    const stood = await figures(page);
    await page.evaluate(() => window.loseContext.restoreContext());
    // The score on the first frame back (later, an unsteered ball may well end the run).
    await page.waitForFunction((n) => JSON.parse(Module.ccall('prismroll_figures', 'string', [], [])).frames > n,
      stood.frames, { timeout: 30000 });
    const goingOn = await figures(page);
    await page.waitForTimeout(1000);
    const restored = await figures(page);
    const again = await pixels(page, await page.screenshot());
    check(stood.frames - lost.frames <= 2 && restored.frames > stood.frames + 5 && restored.contexts === 2 &&
      goingOn.score >= lost.score && roadEdgeDrawn(again),
    'a lost WebGL context pauses the game and a restored one carries on, the score kept',
    `frames ${lost.frames}, ${stood.frames} lost, ${restored.frames} restored; score ${lost.score} -> ${goingOn.score}`);

    const shot = await pixels(page, png);
    // The road: its neon left edge beside the ball, its dark surface near the bottom. A tile, a
    // trail or a burst may lie on any one stretch of the surface at the moment of the picture,
    // so the clearest of three stretches (left, middle, right of the ball's path) must be dark.
    const surfaces = [[0.2, 0.86, 0.4, 0.96], [0.4, 0.86, 0.6, 0.96], [0.6, 0.86, 0.8, 0.96]];
    const darkShare = Math.max(...surfaces.map(
      (s) => count(shot, s, (r, g, b) => r + g + b < 180) / area(shot, s)));
    check(roadEdgeDrawn(shot), 'the road\'s neon edge is drawn', `${count(shot, roadEdge, saturated)} pixels`);
    check(darkShare > 0.6, 'the road\'s surface is drawn', `${Math.round(darkShare * 100)}% dark`);
    // The ball: a bright ball of one of the colours rolling in the middle of the road.
    const ball = [0.25, 0.5, 0.75, 0.75];
    const ballPixels = count(shot, ball, saturated);
    check(ballPixels > 0.03 * area(shot, ball), 'the ball is on the road', `${ballPixels} pixels`);
    // The score: white digits under the stars, on the display's dark panel.
    const score = [0.35, 0.19, 0.65, 0.28];
    const white = count(shot, score, (r, g, b) => Math.min(r, g, b) > 200);
    const dark = count(shot, score, (r, g, b) => Math.max(r, g, b) < 80);
    check(white > 0.02 * area(shot, score) && dark > 0.3 * area(shot, score), 'the score is written',
      `${white} white and ${dark} dark pixels`);

    // A started run is progress: the browser is asked once to keep the site's storage.
    check(await page.evaluate(() => window.keepCalls) === 1, 'the page asks once to keep its storage',
      `${await page.evaluate(() => window.keepCalls)} calls`);

    // Leaving the window freezes the game until the player is back.
    await page.evaluate(() => window.dispatchEvent(new Event('blur')));
    const away = (await figures(page)).frames;
    await page.waitForTimeout(500);
    const stillAway = (await figures(page)).frames;
    await page.evaluate(() => window.dispatchEvent(new Event('focus')));
    await page.waitForTimeout(500);
    const back = (await figures(page)).frames;
    check(stillAway - away <= 1 && back > stillAway, 'the game stops while the window is left and goes on after',
      `frames ${away}, ${stillAway} away, ${back} back`);

    // A phone's notch and rounded corners: the canvas keeps inside the safe area.
    try {
      await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: { top: 47, bottom: 34, left: 0, right: 0 } });
      await page.waitForTimeout(300);
      const box = await page.evaluate(() => document.getElementById('canvas').getBoundingClientRect().toJSON());
      check(box.top >= 47 && box.bottom <= phone.height - 34 && box.height >= phone.height - 81 - 1,
        'the game keeps out of the notch and the rounded corners', JSON.stringify(box));
      await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: {} });
    } catch (e) {
      note(`safe-area check skipped: this Chromium cannot emulate a notch (${e.message})`);
    }

    // The progress, read back after a reload and in a new tab after this one is closed: the
    // run started is counted (SessionCount) beside what the first launch wrote. The first run
    // may have started before the first reading, and a tutorial that is never lost starts no
    // second one, so the count is held to the run played here.
    const kept = await store(page);
    check((kept.SessionCount ?? 0) >= Math.max(1, fresh.SessionCount ?? 0), 'the started run is in the store',
      `SessionCount ${fresh.SessionCount} -> ${kept.SessionCount}`);
    check(await page.evaluate(() => localStorage.getItem('prismroll.SessionCount')) === `i${kept.SessionCount}`,
      'the store is in the page\'s local storage');
    // Everything but the music's position, which moves on with every screen.
    const same = (a, b) => {
      const keys = (o) => Object.keys(o).filter((k) => k !== 'MusicTime').sort();
      return JSON.stringify(keys(a)) === JSON.stringify(keys(b)) &&
        keys(a).every((k) => JSON.stringify(a[k]) === JSON.stringify(b[k]));
    };
    await open(page, true);
    const reloaded = await store(page);
    check(same(kept, reloaded), 'the progress survives a reload', JSON.stringify(reloaded));

    // The tab closed, a new one opens the progress as it was.
    await page.close();
    const second = await context.newPage();
    await open(second);
    check((await figures(second)).saving && same(kept, await store(second)), 'the progress survives a closed tab');

    // A second visit without a network: the worker's copies start the game, and it plays.
    await context.setOffline(true);
    mark = served.length;
    out.offline_load_ms = await open(second, true);
    await second.waitForTimeout(1500);
    const offlineStart = await figures(second);
    await second.touchscreen.tap(phone.width / 2, phone.height * 0.81);
    const offlinePlay = await steer(second, await context.newCDPSession(second));
    // The browser checks the worker itself for an update past the page's offline switch; that
    // check failing is harmless, and every game file came from the worker's copies.
    const reached = served.slice(mark).filter((r) => r.path !== '/sw.js');
    check(reached.length === 0 && offlinePlay.frames > 20 && (await figures(second)).frames > offlineStart.frames,
      'a second visit starts and plays with the network off', `${out.offline_load_ms} ms to the first frame, ` +
      `files that reached the server: ${reached.map((r) => r.path).join(', ') || 'none'}`);
    if (installedFile) {
      fs.writeFileSync(installedFile, await second.screenshot());
    }
    await context.setOffline(false);

    const tabs = await chromium.launch({ executablePath: chromiumPath, headless: true, args: chromiumArgs });
    await twoTabs(tabs);
    await tabs.close();

    // A browser without WebGL 2 is told so instead of getting a blank page.
    const plain = await chromium.launch({ executablePath: chromiumPath, headless: true,
      args: ['--disable-webgl2'] });
    const bare = await plain.newPage();
    await bare.goto(url);
    const said = await bare.textContent('#message');
    check(/needs WebGL 2/.test(said), 'a browser without WebGL 2 gets a message', said);
    await plain.close();
  } else {
    // A second visit as the older page makes it: from the browser's own cache.
    out.offline_load_ms = await open(page, true);
  }

  // A phone's own pixels: ratio 3, the drawing buffer as large, the edges as sharp as the
  // window's at the same physical size.
  const dense = await chromium.launch({ executablePath: chromiumPath, headless: true, args: chromiumArgs });
  out.first_visit_4g_ms = await throttledVisit(dense);
  windowGame = await nativeGame();
  const timed = await visits(dense, windowGame);
  out.first_visit_ms = timed.first;
  out.second_visit_ms = timed.second;
  out.second_visit_range_ms = timed.second_range;
  out.second_visit_steps_ms = timed.steps;
  const denseContext = await dense.newContext({ viewport: phone, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
  await denseContext.addInitScript(readPictureInPages);
  const densePage = await denseContext.newPage();
  await open(densePage);
  // The tutorial's panel is up after 3.3 s of game time (200 frames of the window's screenshot);
  // the game's clock runs at most 0.1 s a frame.
  const shownAt = Date.now();
  await densePage.waitForFunction(() => JSON.parse(Module.ccall('prismroll_figures', 'string', [], [])).frames >= 34,
    null, { timeout: 120000 });
  await densePage.waitForTimeout(Math.max(0, 3400 - (Date.now() - shownAt)));
  const denseShotAtPanel = await densePage.screenshot();
  const denseCanvas = await densePage.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
  await densePage.touchscreen.tap(phone.width / 2, phone.height * 0.81);
  await densePage.waitForTimeout(400);
  const densePlay = await steer(densePage, await denseContext.newCDPSession(densePage));
  out.frame_interval_ratio3_ms = densePlay.interval;
  out.frame_work_ratio3_ms = densePlay.work;
  const denseEdges = await edgeWidth(densePage, denseShotAtPanel);
  out.edge_width_ratio3_px = denseEdges.median;

  const native = windowGame && windowGame.figures(out.glow);
  if (native) {
    out.native_load_ms = timed.native;
    out.native_load_range_ms = timed.native_range;
    out.native_frame_interval_ms = native.frame_interval_ms;
    out.load_ratio = round(out.first_visit_ms / timed.native);
    out.second_visit_ratio = timed.ratio;
    out.second_visit_ratio_range = timed.ratio_range;
    out.load_4g_ratio = round(out.first_visit_4g_ms / timed.native);
    out.frame_ratio = round(out.frame_interval_ms / native.frame_interval_ms);
    if (native.sharp) out.native_edge_width_px = (await edgeWidth(densePage, native.sharp)).median;
  } else {
    note('no window game to time beside the page (--native PROGRAM, a release build)');
  }
  if (!figuresOnly) {
    check(denseCanvas[0] === phone.width * 3 && denseCanvas[1] === phone.height * 3,
      'at pixel ratio 3 the canvas draws every pixel of the screen', denseCanvas.join('x'));
    if (out.native_edge_width_px !== undefined)
      check(out.edge_width_ratio3_px <= out.native_edge_width_px + 1,
        'text and the ball\'s edge are as sharp as the window\'s at the same physical size',
        `edges ${out.edge_width_ratio3_px} px wide on the page, ${out.native_edge_width_px} px in the window`);
  }
  await dense.close();

  if (withLighthouse) {
    const lh = await lighthouseScores();
    if (lh) {
      out.lighthouse = lh.scores;
      if (!figuresOnly)
        check(lh.scores.accessibility >= 90, 'Lighthouse scores the page\'s accessibility at least 90',
          `${JSON.stringify(lh.scores)}; audits not passed: ${lh.failed.join(', ') || 'none'}`);
    }
  }
} catch (e) {
  check(false, 'the browser test ran to its end', e.stack || e.message);
} finally {
  if (windowGame) windowGame.close();
  await context.close();
  server.kill();
  fs.rmSync(temp, { recursive: true, force: true });
}
console.log(JSON.stringify(out));
process.exit(failures ? 1 : 0);
