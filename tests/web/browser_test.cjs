// The browser build in Debian's headless chromium, driven through the DevTools
// protocol (puppeteer-core): the page opens and shows "关卡 1", one level is
// played through the page's entry for the runner's JSON-lines steps, the start
// panel and the level are photographed and checked not blank, the stored level
// and coins come back after a reload, and the SDK's login reached the stand-in
// backend that served the page. Prints the budgets' figures; the last two lines
// are the download size and the time to level 1's first frame.
//
//   node browser_test.cjs URL SITE_DIR [SHOTS_DIR]
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const puppeteer = require('puppeteer-core');

const [url, site, shotsArg] = process.argv.slice(2);
if (!url || !site) {
  console.error('usage: node browser_test.cjs URL SITE_DIR [SHOTS_DIR]');
  process.exit(2);
}
const shots = shotsArg || path.join(site, '..', 'screenshots');
fs.mkdirSync(shots, { recursive: true });

const BUDGET = { downloadBytes: 12 * 1024 * 1024, firstLevelFrameMs: 3000, frameMs: 8 };
const failures = [];
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures.push(what);
}

// The runner's steps on the live game, as JSON lines.
async function steps(page, list) {
  const lines = list.map((s) => JSON.stringify(s)).join('\n');
  const answer = await page.evaluate((l) => window.eater.steps(l), lines);
  if (answer.status !== 0) throw new Error(`steps failed (${answer.status}): ${answer.err}`);
  return answer.out.filter((line) => !line.log);
}

async function dumpObject(page, objectPath) {
  const [line] = await steps(page, [{ dump: 'object', path: objectPath }]);
  return line.object;
}
const isShown = async (page, p) => {
  const o = await dumpObject(page, p);
  return !!(o && o.active);
};

async function prefs(page) {
  const [line] = await steps(page, [{ dump: 'prefs' }]);
  return line.prefs;
}
// An absent key reads as 0, as the game reads it.
const prefValue = (all, key) => all[key] ?? 0;

// Answers an open SDK dialog (consent, a notice) as a player who agrees would.
async function answerDialogs(page) {
  const [line] = await steps(page, [{ dump: 'dialogs' }]);
  if (!line.dialogs || line.dialogs.length === 0) return false;
  try {
    await steps(page, [{ dialog: 'OK' }, { frames: 30 }]);
  } catch (e) {
    await steps(page, [{ dialog: 'Cancel' }, { frames: 30 }]);
  }
  return true;
}

async function waitForGame(page) {
  await page.waitForFunction(
    () => window.eater && window.Module && Module.calledRun && window.eater.steps('').status === 0,
    { timeout: 60000, polling: 100 });
}

// Pixels of a screenshot, read back in the page: how many distinct colours and how much they vary.
async function pictureStats(page, png) {
  return page.evaluate(async (data) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + data;
    await image.decode();
    const c = document.createElement('canvas');
    c.width = image.width;
    c.height = image.height;
    const g = c.getContext('2d');
    g.drawImage(image, 0, 0);
    const px = g.getImageData(0, 0, c.width, c.height).data;
    const colours = new Set();
    let sum = 0, sumSq = 0, n = 0;
    for (let i = 0; i < px.length; i += 16) {
      colours.add((px[i] << 16) | (px[i + 1] << 8) | px[i + 2]);
      const l = 0.3 * px[i] + 0.59 * px[i + 1] + 0.11 * px[i + 2];
      sum += l;
      sumSq += l * l;
      ++n;
    }
    const mean = sum / n;
    return { width: c.width, height: c.height, colours: colours.size, spread: Math.sqrt(sumSq / n - mean * mean) };
  }, png.toString('base64'));
}

async function photograph(page, name) {
  // Frames stepped through eater.steps are not drawn: let the page draw one of its own first.
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  const file = path.join(shots, name);
  const png = await page.screenshot({ path: file });
  const s = await pictureStats(page, Buffer.from(png));
  check(s.colours >= 20 && s.spread >= 8,
        `${name} is a picture, not blank (${s.width}x${s.height}, ${s.colours} colours, spread ${s.spread.toFixed(1)})`);
  return file;
}

// A finger held on the floating joystick, turning round a circle a little at a time.
function steering(turns, framesPerTurn) {
  const cx = 195, cy = 300, r = 90;
  const list = [{ pointer: 'down', x: cx, y: cy }];
  for (let i = 0; i < turns; ++i) {
    const a = (i / 8) * 2 * Math.PI;
    list.push({ pointer: 'move', x: cx + r * Math.cos(a), y: cy + r * Math.sin(a) }, { frames: framesPerTurn });
  }
  return list;
}

let firstFrameMs = NaN;

async function main() {
  const download = ['eater.wasm', 'eater.data'].reduce(
    (sum, f) => sum + zlib.gzipSync(fs.readFileSync(path.join(site, f)), { level: 9 }).length, 0);

  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--window-size=390,844',
                '--autoplay-policy=user-gesture-required'];
  // Chromium's sandbox cannot start as root; anyone else keeps it.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
                                           headless: true, args, protocolTimeout: 600000 });
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    const logins = [];
    page.on('response', async (r) => {
      if (!r.url().includes('/mini/login/login')) return;
      let code = null;
      try { code = JSON.parse(await r.text()).code; } catch (e) {}
      logins.push({ status: r.status(), code });
    });

    await page.goto(url, { waitUntil: 'load' });
    await waitForGame(page);
    await page.waitForFunction(() => window.eater.stats().firstLevelFrameMs > 0, { timeout: 30000, polling: 50 });
    firstFrameMs = (await page.evaluate(() => window.eater.stats())).firstLevelFrameMs;

    // The start panel of level 1, its caption in Chinese.
    await page.waitForFunction(() => {
      const [line] = window.eater.steps('{"dump": "object", "path": "Canvas/LevelText"}').out.filter((l) => !l.log);
      return line && line.object && line.object.components.Text.text === '关卡 1';
    }, { timeout: 20000, polling: 100 });
    check(true, 'the level caption reads "关卡 1"');
    while (await answerDialogs(page)) {}
    await photograph(page, 'web-start-panel.png');

    // Level 1 as a player starts it, in real frames: its main-thread time.
    await steps(page, [{ click: 'Canvas/StartPanel/StartButton' }, { frames: 2 }, { pointer: 'down', x: 195, y: 300 },
                       { pointer: 'move', x: 260, y: 300 }]);
    await page.evaluate(() => window.eater.resetFrameTimes());
    // 120 of the page's own frames, however fast the software renderer lets them come.
    await page.waitForFunction(() => window.eater.stats().frames >= 120, { timeout: 60000, polling: 100 })
      .catch(() => {});
    const frames = await page.evaluate(() => window.eater.stats());
    await steps(page, [{ pointer: 'up', x: 260, y: 300 }]);

    // The rest of the level in the runner's frames, photographed half way.
    await steps(page, steering(48, 20));
    await photograph(page, 'web-mid-level.png');
    let timeUp = false;
    for (let chunk = 0; chunk < 60 && !timeUp; ++chunk) {
      await steps(page, steering(8, 20));
      timeUp = await isShown(page, 'Canvas/TimeUpPanel');
    }
    check(timeUp, 'the countdown ran out and the time-up panel showed');
    await steps(page, [{ pointer: 'up', x: 195, y: 300 },
                       { until: { path: 'Canvas/FightButton', field: 'active', equals: true }, timeout: 30 },
                       { frames: 30 }, { click: 'Canvas/FightButton' }]);
    let outcome = null;
    for (let s = 0; s < 120 && !outcome; ++s) {
      await steps(page, [{ seconds: 1 }]);
      await answerDialogs(page);
      if (await isShown(page, 'Canvas/WinPanel')) outcome = 'won';
      else if (await isShown(page, 'Canvas/RetryPanel')) outcome = 'lost';
    }
    check(outcome !== null, `the boss stage ended (${outcome})`);
    await steps(page, [{ frames: 30 },
                       { click: outcome === 'won' ? 'Canvas/WinPanel/ClaimButton' : 'Canvas/RetryPanel/RetryButton' },
                       { seconds: 4 }]);
    while (await answerDialogs(page)) await steps(page, [{ seconds: 1 }]);
    await steps(page, [{ seconds: 4 }]);
    const before = await prefs(page);
    const level = prefValue(before, 'Level'), coins = prefValue(before, 'MoneyAmount');
    check(outcome !== 'won' || level === 1, `a won level moves the stored level on (Level ${level}, MoneyAmount ${coins})`);

    // Stored into IndexedDB by the frames that follow; then the page comes again.
    const writes = (await page.evaluate(() => window.eater.stats())).storeWrites;
    await page.waitForFunction((w) => window.eater.stats().storeWrites > w, { timeout: 10000, polling: 50 }, writes)
      .catch(() => {});
    await new Promise((r) => setTimeout(r, 1000));
    await page.reload({ waitUntil: 'load' });
    await waitForGame(page);
    await steps(page, [{ frames: 10 }]);
    const after = await prefs(page);
    check(prefValue(after, 'Level') === level && prefValue(after, 'MoneyAmount') === coins,
          `the reloaded page finds the stored level and coins (Level ${prefValue(after, 'Level')}, ` +
          `MoneyAmount ${prefValue(after, 'MoneyAmount')})`);

    check(logins.some((l) => l.status === 200 && l.code === 200),
          `the SDK's login reached the stand-in backend (${JSON.stringify(logins)})`);
    check(errors.length === 0, `no script errors on the page${errors.length ? ': ' + errors.join('; ') : ''}`);

    check(frames.frames >= 120 && frames.meanMs < BUDGET.frameMs,
          `Level1's frame: ${frames.meanMs.toFixed(2)} ms main-thread mean, p95 ${frames.p95Ms.toFixed(2)} ms ` +
          `over ${frames.frames} frames (budget ${BUDGET.frameMs} ms)`);
    check(download < BUDGET.downloadBytes, `download under ${BUDGET.downloadBytes / 1048576} MB compressed`);
    check(firstFrameMs < BUDGET.firstLevelFrameMs, `first frame of level 1 under ${BUDGET.firstLevelFrameMs} ms`);
    console.log(`screenshots in ${shots}`);
  } finally {
    await browser.close();
  }
  if (failures.length) console.log(`browser test: ${failures.length} failed`);
  else console.log('browser test: passed');
  console.log(`download (wasm + data, gzip -9): ${(download / 1048576).toFixed(2)} MB`);
  console.log(`first frame of level 1: ${Math.round(firstFrameMs)} ms after the page started loading`);
  return failures.length ? 1 : 0;
}

main().then((status) => {
  process.exit(status);
}, (e) => {
  console.error('browser test: ' + (e && e.stack ? e.stack : e));
  process.exit(1);
});
