// The browser build in Debian's headless chromium, driven through the DevTools
// protocol (puppeteer-core):
//  - the budgets: the page opens and shows "关卡 1" (the time to level 1's first
//    frame), and level 1's frames in the page's own loop (their main-thread time);
//  - the play: a page that steps no frame of its own (?seed=7&hold=1) is moved only
//    by the runner's JSON-lines steps, the bot's included: the start panel and the
//    level half way are photographed, checked not blank and compared with the
//    desktop window's pictures of the same moments (`eater play --steps`, under a
//    virtual display of its own); the bot plays level 1 to its end; the reloaded
//    page finds the stored level and coins; the SDK's login reached the stand-in;
//  - the failures: a login the browser refuses (another origin, no CORS) and one
//    to a port where nothing listens reach the SDK's failure path as the desktop's
//    curl backend does, and the game goes on to level 1.
// The time budgets are printed, marked OVER when missed, without failing the test; the
// last two lines printed are the download size and the time to level 1's first frame.
//
//   node browser_test.cjs URL SITE_DIR EATER [SHOTS_DIR]
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const net = require('net');
const zlib = require('zlib');
const { spawn, spawnSync } = require('child_process');
const puppeteer = require('puppeteer-core');
const pictures = require('./picture_compare.cjs');

const [url, site, eater, shotsArg] = process.argv.slice(2);
if (!url || !site || !eater) {
  console.error('usage: node browser_test.cjs URL SITE_DIR EATER [SHOTS_DIR]');
  process.exit(2);
}
const shots = shotsArg || path.join(site, '..', 'screenshots');
fs.mkdirSync(shots, { recursive: true });

const BUDGET = { downloadBytes: 12 * 1024 * 1024, firstLevelFrameMs: 3000, frameMs: 8 };
const PHONE = { width: 390, height: 844 };
const SEED = 7;
// Browser and desktop pictures of one frame, measured on this build: a mean cell
// difference of 0.15-0.24 with at most 0.05% of cells apart; the same level 300
// frames later 7.4 and 8.7%, another screen 12-17 and 17-23%, the landscape layout
// on a phone 27 and 33%. The limits sit well between.
const SIMILAR = { meanDiff: 2.5, differingCells: 0.02 };
const CAPTION = '关卡 1';
const failures = [];
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures.push(what);
}
// A time budget is a figure to print, not a check: a busy machine's time says nothing of the build.
function budget(ok, what) {
  console.log(`${ok ? 'ok  ' : 'OVER'} ${what}`);
}

// The runner's steps on the live game, as JSON lines; `draw`: one drawn frame after them.
async function run(page, list, draw = false) {
  const lines = list.map((s) => JSON.stringify(s)).join('\n');
  return page.evaluate((l, d) => window.eater.steps(l, d), lines, draw);
}
async function steps(page, list, draw = false) {
  const answer = await run(page, list, draw);
  if (answer.status !== 0) throw new Error(`steps failed (${answer.status}): ${answer.err}`);
  return answer.out.filter((line) => !line.log);
}
const logsOf = (answer) => answer.out.filter((l) => l.log).map((l) => l.log.text);

async function dumpObject(page, objectPath) {
  const [line] = await steps(page, [{ dump: 'object', path: objectPath }]);
  return line.object;
}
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
  const answered = await run(page, [{ dialog: 'OK' }, { frames: 30 }]);
  if (answered.status !== 0) await steps(page, [{ dialog: 'Cancel' }, { frames: 30 }]);
  return true;
}

async function waitForGame(page) {
  await page.waitForFunction(
    () => window.eater && window.Module && Module.calledRun && window.eater.steps('').status === 0,
    { timeout: 60000, polling: 100 });
}

const untilCaption = (timeout) =>
  ({ until: { path: 'Canvas/LevelText', field: 'Text.text', equals: CAPTION }, timeout });

// Frames in short calls until level 1's caption shows, so the page's requests
// are answered in between (a browser delivers them only between calls); the
// steps stop at the first frame that shows it, as the desktop's single step does.
async function stepToCaption(page, realMs = 30000) {
  const logs = [];
  const end = Date.now() + realMs;
  while (Date.now() < end) {
    const answer = await run(page, [untilCaption(0.25)]);
    logs.push(...logsOf(answer));
    if (answer.status === 0) return { shown: true, logs };
    if (answer.status !== 1) throw new Error(`steps failed (${answer.status}): ${answer.err}`);
    await new Promise((r) => setTimeout(r, 20));
  }
  return { shown: false, logs };
}

async function screenshot(page, name) {
  const file = path.join(shots, name);
  const png = await page.screenshot({ path: file });
  return { file, png: pictures.decode(Buffer.from(png)) };
}

function checkNotBlank(name, png) {
  const s = pictures.stats(png);
  check(s.colours >= 20 && s.spread >= 8,
        `${name} is a picture, not blank (${s.width}x${s.height}, ${s.colours} colours, spread ${s.spread.toFixed(1)})`);
}

// A virtual display of the test's own for the desktop window, or null (the comparison is then skipped, saying so).
async function startDisplay() {
  const which = spawnSync('sh', ['-c', 'command -v Xvfb'], { encoding: 'utf8' });
  if (which.status !== 0) return null;
  const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'],
                     { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
  const display = await new Promise((resolve) => {
    let text = '';
    const timer = setTimeout(() => resolve(null), 10000);
    xvfb.stdio[3].on('data', (d) => {
      text += d;
      if (text.includes('\n')) {
        clearTimeout(timer);
        resolve(':' + text.trim());
      }
    });
    xvfb.on('exit', () => resolve(null));
  });
  if (!display) {
    xvfb.kill();
    return null;
  }
  return { display, stop: () => xvfb.kill() };
}

// The desktop window's picture of the frame after these steps, at the phone's size and seed.
function desktopPicture(display, list, name) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'eater-desktop-'));
  try {
    const script = path.join(dir, 'steps.jsonl');
    fs.writeFileSync(script, list.map((s) => JSON.stringify(s)).join('\n') + '\n');
    const file = path.join(shots, name);
    const r = spawnSync(eater, ['play', '--window', `${PHONE.width}x${PHONE.height}`, '--seed', String(SEED),
                                '--steps', script, '--screenshot', file, '--data-dir', path.join(dir, 'data')],
                        { env: { ...process.env, DISPLAY: display }, encoding: 'utf8', timeout: 300000,
                          maxBuffer: 256 * 1024 * 1024 });
    if (r.status !== 0 || !fs.existsSync(file)) {
      console.log(`desktop picture ${name} failed (${r.status}): ${(r.stderr || '').slice(-500)}`);
      return null;
    }
    return pictures.decode(fs.readFileSync(file));
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

function checkSimilar(name, web, desktop) {
  if (!desktop) return check(false, `${name}: the desktop window drew no picture to compare with`);
  const c = pictures.compare(web, desktop);
  check(c.sameSize && c.meanDiff < SIMILAR.meanDiff && c.differingCells < SIMILAR.differingCells,
        `${name} is like the desktop window's picture of the same frame (mean cell difference ` +
        `${c.meanDiff.toFixed(2)} < ${SIMILAR.meanDiff}, cells apart ${(100 * c.differingCells).toFixed(1)}% < ` +
        `${100 * SIMILAR.differingCells}%)`);
}

async function phonePage(context) {
  const page = await context.newPage();
  await page.setViewport({ ...PHONE, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  return { page, errors };
}

// A port where nothing listens: taken from the system, then given back.
function deadPort() {
  return new Promise((resolve) => {
    const s = net.createServer().listen(0, '127.0.0.1', () => {
      const { port } = s.address();
      s.close(() => resolve(port));
    });
  });
}

// Level 1 as the page's own loop plays it: the time to its first frame, and its frames' main-thread time.
async function budgets(browser) {
  const context = await browser.createBrowserContext();
  const { page, errors } = await phonePage(context);
  await page.goto(url, { waitUntil: 'load' });
  await waitForGame(page);
  await page.waitForFunction(() => window.eater.stats().firstLevelFrameMs > 0, { timeout: 30000, polling: 50 });
  const firstFrameMs = (await page.evaluate(() => window.eater.stats())).firstLevelFrameMs;
  await page.waitForFunction((caption) => {
    const [line] = window.eater.steps('{"dump": "object", "path": "Canvas/LevelText"}').out.filter((l) => !l.log);
    return line && line.object && line.object.components.Text.text === caption;
  }, { timeout: 20000, polling: 100 }, CAPTION);
  check(true, `the level caption reads "${CAPTION}"`);
  while (await answerDialogs(page)) {}
  await steps(page, [{ click: 'Canvas/StartPanel/StartButton' }, { frames: 2 }, { pointer: 'down', x: 195, y: 300 },
                     { pointer: 'move', x: 260, y: 300 }]);
  await page.evaluate(() => window.eater.resetFrameTimes());
  // 120 of the page's own frames, however fast the software renderer lets them come.
  await page.waitForFunction(() => window.eater.stats().frames >= 120, { timeout: 60000, polling: 100 })
    .catch(() => {});
  const frames = await page.evaluate(() => window.eater.stats());
  await steps(page, [{ pointer: 'up', x: 260, y: 300 }]);
  const { png } = await screenshot(page, 'web-level-own-frames.png');
  checkNotBlank('the level in the page\'s own frames', png);
  check(errors.length === 0, `no script errors on the page${errors.length ? ': ' + errors.join('; ') : ''}`);
  await context.close();
  return { firstFrameMs, frames };
}

// Level 1 played by the bot through the runner's steps, photographed, and stored across a reload.
async function play(browser, display) {
  const context = await browser.createBrowserContext();
  const { page, errors } = await phonePage(context);
  const logins = [];
  page.on('response', async (r) => {
    if (!r.url().includes('/mini/login/login')) return;
    let code = null;
    try { code = JSON.parse(await r.text()).code; } catch (e) {}
    logins.push({ status: r.status(), code });
  });
  const held = `${url}?seed=${SEED}&hold=1`;
  await page.goto(held, { waitUntil: 'load' });
  await waitForGame(page);

  const settle = { frames: 30 };
  check((await stepToCaption(page)).shown, `the held page reaches "${CAPTION}" through the steps`);
  await steps(page, [settle], true);
  const start = await screenshot(page, 'web-start-panel.png');
  checkNotBlank('the start panel', start.png);

  const half = { bot: { frames: 600 } };
  await steps(page, [half], true);
  const mid = await screenshot(page, 'web-mid-level.png');
  checkNotBlank('the level half way', mid.png);

  if (display) {
    // The desktop's same frames: the caption, the settling frames and the drawn one, then the bot's.
    checkSimilar('the start panel', start.png, desktopPicture(display, [untilCaption(20), settle], 'desktop-start-panel.png'));
    checkSimilar('the level half way', mid.png,
                 desktopPicture(display, [untilCaption(20), { frames: settle.frames + 1 }, half], 'desktop-mid-level.png'));
  } else {
    console.log('skip the desktop comparison: no Xvfb to draw the desktop window on');
  }

  const level = await run(page, [{ bot: { levels: 1 } }]);
  const ended = level.out.filter((l) => l.outcome);
  check(level.status === 0 && ended.length === 1,
        `the bot played level 1 to its end (${ended.length ? JSON.stringify(ended[0]) : level.err})`);
  const before = await prefs(page);
  const stored = { Level: prefValue(before, 'Level'), MoneyAmount: prefValue(before, 'MoneyAmount') };
  if (ended.length) {
    check(stored.Level === (ended[0].outcome === 'won' ? 1 : 0) && stored.MoneyAmount === ended[0].coins,
          `the stored level and coins follow the level's end (${JSON.stringify(stored)})`);
  }
  // Written into IndexedDB at the end of the call that changed them; then the page comes again.
  const writes = (await page.evaluate(() => window.eater.stats())).storeWrites;
  await steps(page, [{ frames: 1 }]);
  await page.waitForFunction((w) => window.eater.stats().storeWrites > w, { timeout: 10000, polling: 50 }, writes)
    .catch(() => {});
  await new Promise((r) => setTimeout(r, 500));
  await page.reload({ waitUntil: 'load' });
  await waitForGame(page);
  const after = await prefs(page);
  check(prefValue(after, 'Level') === stored.Level && prefValue(after, 'MoneyAmount') === stored.MoneyAmount,
        `the reloaded page finds the stored level and coins (Level ${prefValue(after, 'Level')}, ` +
        `MoneyAmount ${prefValue(after, 'MoneyAmount')})`);
  check(logins.some((l) => l.status === 200 && l.code === 200),
        `the SDK's login reached the stand-in backend (${JSON.stringify(logins)})`);
  check(errors.length === 0, `no script errors on the page${errors.length ? ': ' + errors.join('; ') : ''}`);
  await context.close();
}

// The login sent where the browser cannot take its answer: the SDK hears a failure,
// as from the desktop's curl backend ("result: loop = 0", then the failure with no
// text), and the game goes on to level 1.
async function failedLogin(browser, name, baseUrl, consoleSays) {
  const context = await browser.createBrowserContext();
  const { page, errors } = await phonePage(context);
  const consoleLines = [];
  page.on('console', (m) => consoleLines.push(m.text()));
  await page.goto(`${url}?hold=1`, { waitUntil: 'load' });
  await waitForGame(page);
  const logs = logsOf(await run(page, [{ settings: { 'FrameworkConfig.BaseUrl': baseUrl,
                                                     'ZBEditorConfig.IsEnterGameNoData': false } }]));
  const reached = await stepToCaption(page);
  logs.push(...reached.logs);
  const login = `${baseUrl}mini/login/login?`;
  const done = logs.find((t) => t.startsWith('ZBFM.HttpManager.Get.done = ' + login));
  check(done !== undefined && done.endsWith(' result: loop = 0'),
        `${name}: the login's request failed as curl's does (${done || 'no answer logged'})`);
  check(logs.includes('ZBSDK.InitOnlineData.fail '), `${name}: the SDK's failure callback ran`);
  check(!logs.some((t) => t.startsWith('ZBSDK.SDK.GetOnLineDataSuc')), `${name}: no login success was reported`);
  check(reached.shown, `${name}: the game went on to "${CAPTION}"`);
  if (consoleSays)
    check(consoleLines.some((t) => t.includes(consoleSays)), `${name}: the browser said so ("${consoleSays}")`);
  check(errors.length === 0, `${name}: no script errors${errors.length ? ': ' + errors.join('; ') : ''}`);
  await context.close();
}

async function main() {
  const download = ['eater.wasm', 'eater.data'].reduce(
    (sum, f) => sum + zlib.gzipSync(fs.readFileSync(path.join(site, f)), { level: 9 }).length, 0);

  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', `--window-size=${PHONE.width},${PHONE.height}`,
                '--autoplay-policy=user-gesture-required'];
  // Chromium's sandbox cannot start as root; anyone else keeps it.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
                                           headless: true, args, protocolTimeout: 600000 });
  const display = await startDisplay();
  let measured = { firstFrameMs: NaN, frames: { frames: 0, meanMs: NaN, p95Ms: NaN } };
  try {
    measured = await budgets(browser);
    await play(browser, display && display.display);
    const origin = new URL(url);
    // The same server under another name is another origin, and the stand-in allows no other.
    await failedLogin(browser, 'a login refused by CORS', `http://localhost:${origin.port}/`, 'CORS policy');
    await failedLogin(browser, 'a login to a port where nothing listens', `http://127.0.0.1:${await deadPort()}/`);
    const f = measured.frames;
    check(f.frames >= 120, `level 1 ran ${f.frames} of the page's own frames`);
    budget(f.meanMs < BUDGET.frameMs,
          `Level1's frame: ${f.meanMs.toFixed(2)} ms main-thread mean, p95 ${f.p95Ms.toFixed(2)} ms ` +
          `over ${f.frames} frames (budget ${BUDGET.frameMs} ms)`);
    check(download < BUDGET.downloadBytes, `download under ${BUDGET.downloadBytes / 1048576} MB compressed`);
    budget(measured.firstFrameMs < BUDGET.firstLevelFrameMs,
          `first frame of level 1 under ${BUDGET.firstLevelFrameMs} ms`);
    console.log(`screenshots in ${shots}`);
  } finally {
    await browser.close();
    if (display) display.stop();
  }
  if (failures.length) console.log(`browser test: ${failures.length} failed`);
  else console.log('browser test: passed');
  console.log(`download (wasm + data, gzip -9): ${(download / 1048576).toFixed(2)} MB`);
  console.log(`first frame of level 1: ${Math.round(measured.firstFrameMs)} ms after the page started loading`);
  return failures.length ? 1 : 0;
}

main().then((status) => {
  process.exit(status);
}, (e) => {
  console.error('browser test: ' + (e && e.stack ? e.stack : e));
  process.exit(1);
});
