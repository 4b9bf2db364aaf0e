// The browser build in headless Chromium, driven through Playwright: the page loads and draws,
// the tutorial's first seconds are played with synthetic touches, the picture shows the road,
// the ball and the score, and the progress survives a reload and a closed tab.
//
//   node browser_test.mjs PAGE_DIR [--screenshot FILE] [--scale N]
//
// Playwright comes from $PRISMROLL_NPM_DIR/node_modules (npm ci of this folder's lock file),
// else from beside this file.
// Prints one JSON object with the page's figures (load time, frame times) at the end.

import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import { createRequire } from 'node:module';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const npmDir = process.env.PRISMROLL_NPM_DIR || path.dirname(fileURLToPath(import.meta.url));
const { chromium } = createRequire(path.join(path.resolve(npmDir), 'package.json'))('playwright-core');

const args = process.argv.slice(2);
const pageDir = args[0];
const option = (name) => {
  const i = args.indexOf(name);
  return i > 0 ? args[i + 1] : undefined;
};
const screenshotFile = option('--screenshot');
const scale = Number(option('--scale') || 1);
const chromiumPath = process.env.CHROMIUM || '/usr/bin/chromium';
// A phone's screen in CSS pixels (a 6.1-inch phone held upright).
const phone = { width: 390, height: 844 };

let failures = 0;
function check(ok, what, detail = '') {
  console.log(`${ok ? 'ok' : 'FAILED'}: ${what}${detail ? ` (${detail})` : ''}`);
  if (!ok) failures++;
}

// The page's files, from this machine only.
const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
};
const root = path.resolve(pageDir);
const server = http.createServer((request, response) => {
  let name = decodeURIComponent(new URL(request.url, 'http://page').pathname);
  if (name.endsWith('/')) name += 'index.html';
  const file = path.join(root, path.normalize(name));
  if (!file.startsWith(root + path.sep)) {
    response.writeHead(403);
    response.end();
    return;
  }
  fs.readFile(file, (error, data) => {
    if (error) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    response.end(data);
  });
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const url = `http://127.0.0.1:${server.address().port}/?seed=4`;

const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'prismroll-browser-'));
const context = await chromium.launchPersistentContext(profile, {
  executablePath: chromiumPath,
  headless: true,
  viewport: phone,
  deviceScaleFactor: scale,
  hasTouch: true,
  isMobile: true,
  // No GPU here: WebGL 2 on Chromium's software renderer.
  args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
    '--autoplay-policy=no-user-gesture-required'],
});

const figures = (page) => page.evaluate(() => JSON.parse(Module.ccall('prismroll_figures', 'string', [], [])));
const store = (page) => page.evaluate(() => JSON.parse(Module.ccall('prismroll_store', 'string', [], [])));

// Opens (or reloads) the game and waits for its first frame; returns the time that took.
async function open(page, reload = false) {
  if (!reload) page.on('pageerror', (e) => check(false, 'no error on the page', e.stack || e.message));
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

// The screenshot's pixels as RGBA rows, read back by the page's own canvas 2D.
async function pixels(page, png) {
  return page.evaluate(async (b64) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + b64;
    await image.decode();
    const c = document.createElement('canvas');
    c.width = image.width;
    c.height = image.height;
    const g = c.getContext('2d');
    g.drawImage(image, 0, 0);
    return { width: c.width, height: c.height, data: Array.from(g.getImageData(0, 0, c.width, c.height).data) };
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

try {
  const page = await context.newPage();
  const loadMs = await open(page);
  const fresh = await store(page);
  check(true, 'the page loads and draws', `${loadMs} ms to the first frame`);
  check(await page.evaluate(() => getComputedStyle(document.getElementById('cover')).display === 'none'),
    'the loading cover is gone once the game draws');
  const canvas = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    return { width: c.width, height: c.height, css: c.getBoundingClientRect().width };
  });
  check(canvas.width === phone.width * scale && canvas.height === phone.height * scale,
    'the canvas fills the phone\'s screen at its pixel density', JSON.stringify(canvas));

  // The tutorial's first panel waits for a tap; then a finger steers a little either way and
  // comes back to the middle, where the tutorial's first ball of the player's colour rolls.
  await page.waitForTimeout(1500);
  await page.touchscreen.tap(phone.width / 2, phone.height * 0.81);
  const cdp = await context.newCDPSession(page);
  const touch = (type, x, y) => cdp.send('Input.dispatchTouchEvent',
    { type, touchPoints: type === 'touchEnd' ? [] : [{ x, y, id: 1 }] });
  await page.waitForTimeout(400);
  const before = await figures(page);
  const playStart = Date.now();
  await touch('touchStart', phone.width / 2, phone.height * 0.7);
  for (let i = 0; i <= 24; ++i) {
    await touch('touchMove', phone.width / 2 + 24 * Math.sin((i / 24) * 2 * Math.PI), phone.height * 0.7);
    await page.waitForTimeout(50);
  }
  await touch('touchEnd');
  await page.waitForTimeout(300);
  const after = await figures(page);
  const playMs = Date.now() - playStart;
  const png = await page.screenshot();
  if (screenshotFile) fs.writeFileSync(screenshotFile, png);

  const shot = await pixels(page, png);
  // The road: its neon left edge beside the ball, its dark surface near the bottom. A tile, a
  // trail or a burst may lie on any one stretch of the surface at the moment of the picture, so
  // the clearest of three stretches (left, middle, right of the ball's path) must be dark.
  const edge = [0, 0.62, 0.3, 0.72];
  const surfaces = [[0.2, 0.86, 0.4, 0.96], [0.4, 0.86, 0.6, 0.96], [0.6, 0.86, 0.8, 0.96]];
  const edgePixels = count(shot, edge, saturated);
  const darkShare = Math.max(...surfaces.map(
    (s) => count(shot, s, (r, g, b) => r + g + b < 180) / area(shot, s)));
  check(edgePixels > 0.03 * area(shot, edge), 'the road\'s neon edge is drawn', `${edgePixels} pixels`);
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

  // The progress, read back after a reload and in a new tab after this one is closed: the run
  // started is counted (SessionCount) beside what the first launch wrote.
  const kept = await store(page);
  check((kept.SessionCount ?? 0) > (fresh.SessionCount ?? 0), 'the started run is in the store',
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
  await page.close();
  const tab = await context.newPage();
  await open(tab);
  check(same(kept, await store(tab)), 'the progress survives a closed tab');

  // A browser without WebGL 2 is told so instead of getting a blank page.
  const plain = await chromium.launch({ executablePath: chromiumPath, headless: true,
    args: ['--disable-webgl2'] });
  const bare = await plain.newPage();
  await bare.goto(url);
  const said = await bare.textContent('#message');
  check(/needs WebGL 2/.test(said), 'a browser without WebGL 2 gets a message', said);
  await plain.close();

  const frames = after.frames - before.frames;
  console.log(JSON.stringify({
    load_ms: loadMs,
    first_frame_ms: Math.round(after.first_frame_ms),
    frames_played: frames,
    frame_interval_ms: Number((playMs / Math.max(frames, 1)).toFixed(2)),
    frame_work_ms: Number(((after.work_ms - before.work_ms) / Math.max(frames, 1)).toFixed(2)),
  }));
} catch (e) {
  check(false, 'the browser test ran to its end', e.stack || e.message);
} finally {
  await context.close();
  server.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
process.exit(failures ? 1 : 0);
