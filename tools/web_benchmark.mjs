// The game in a browser against the native program, in the same run: frames and ticks a second
// in a page, the CPU of all of Chromium's processes against the native program's in a window on
// a private X server (Xvfb), the time from navigation to the first frame, and the download size.
// Then the same page on an emulated phone (its screen, touch and a slow connection): the first
// frame on a first visit and on a visit played from the copy the page keeps, the download, and
// the CPU against the desktop page's.
// Not a test: a shared machine's timings are noise. After `bash tools/web.sh` and a native build:
//   node tools/web_benchmark.mjs [SECONDS] [ROUNDS] [PAGE]       10 s, 3 rounds, voidfall_outposts
// Prints the median of the rounds. Needs xvfb (the test packages) and Debian's chromium.
import { spawn } from 'node:child_process';
import { existsSync, readFileSync, readdirSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = join(dirname(fileURLToPath(import.meta.url)), '..');
const webDir = join(root, 'build-web');
const gameDir = join(root, 'build/game');
const [seconds = 10, rounds = 3] = process.argv.slice(2, 4).map(Number);
const program = process.argv[4] ?? 'voidfall_outposts';
const kWarmUpMs = 2000; // after the first frame, before measuring
const kDisplay = ':77';
const kClockTicks = 100; // of /proc's CPU times a second (USER_HZ)
// A phone held sideways (CSS pixels), with a touch screen and three device pixels to one.
const kPhone = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true };
// A slow phone connection, as Chromium's own "Slow 4G" preset: 1.6 Mbit/s down, 750 kbit/s up
// (in bytes a second, with its factor for what a packet carries) and a 150 ms round trip.
const kSlowNetwork = { offline: false, downloadThroughput: (1.6e6 / 8) * 0.9, uploadThroughput: (750e3 / 8) * 0.9, latency: 150 };

const { serveFolder } = await import(join(root, 'web/serve.mjs'));
const puppeteer = createRequire(join(webDir, '.node/package.json'))('puppeteer-core');
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// CPU seconds used so far by the processes and all their descendants, in all and by Chromium's
// process type (its --type switch: renderer, gpu-process, utility; none for the browser itself).
function cpuSeconds(rootPids) {
  const children = new Map();
  const times = new Map();
  for (const pid of listPids()) {
    const stat = readFileSyncSafe(`/proc/${pid}/stat`);
    if (!stat) continue;
    const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    const parent = Number(fields[1]);
    times.set(pid, (Number(fields[11]) + Number(fields[12])) / kClockTicks);
    if (!children.has(parent)) children.set(parent, []);
    children.get(parent).push(pid);
  }
  const byType = {};
  let total = 0;
  const queue = [...rootPids];
  while (queue.length) {
    const pid = queue.pop();
    const seconds = times.get(pid) ?? 0;
    const type = /--type=([\w-]+)/.exec(readFileSyncSafe(`/proc/${pid}/cmdline`))?.[1] ?? 'browser';
    byType[type] = (byType[type] ?? 0) + seconds;
    total += seconds;
    queue.push(...(children.get(pid) ?? []));
  }
  return { total, byType };
}
function readFileSyncSafe(path) {
  try {
    return readFileSync(path, 'utf8');
  } catch {
    return '';
  }
}
function listPids() {
  return readdirSync('/proc').filter((name) => /^\d+$/.test(name)).map(Number);
}

// Measures a page already open on the real clock for `seconds`: frames, ticks and CPU a second.
async function measurePage(browser, page) {
  // A key press lets the sound start, as a player's first key does.
  await page.keyboard.press('Digit1');
  await sleep(kWarmUpMs);
  const pids = [browser.process().pid];
  const before = await page.evaluate(() => [window.voidfall.frames, window.voidfall.ticks, performance.now()]);
  const cpuBefore = cpuSeconds(pids);
  await sleep(seconds * 1000);
  const cpuAfter = cpuSeconds(pids);
  const after = await page.evaluate(() => [window.voidfall.frames, window.voidfall.ticks, performance.now()]);
  const elapsed = (after[2] - before[2]) / 1000;
  return {
    frames: (after[0] - before[0]) / elapsed,
    ticks: (after[1] - before[1]) / elapsed,
    cpu: (cpuAfter.total - cpuBefore.total) / elapsed,
    cpuByType: Object.fromEntries(Object.entries(cpuAfter.byType).map(
      ([type, seconds]) => [type, (seconds - (cpuBefore.byType[type] ?? 0)) / elapsed])),
  };
}

// Opens the page, as a first visit (past the worker that keeps the game, with the browser's cache
// off) unless `kept`, and waits for its first frame: ms after navigation, and bytes downloaded.
async function openPage(page, url, { kept = false } = {}) {
  let downloaded = 0;
  // What comes over the network; the pictures the page decodes come back to it as blob: URLs, and
  // what the worker answers from its copy comes from no network.
  page.on('response', (response) => {
    if (response.url().startsWith('http') && !response.fromServiceWorker()) {
      downloaded += Number(response.headers()['content-length'] ?? 0);
    }
  });
  if (!kept) {
    await page.setBypassServiceWorker(true);
    await page.setCacheEnabled(false);
  }
  await page.goto(`${url}${program}.html`);
  await page.waitForFunction(() => window.voidfall?.firstFrameAt !== null, { timeout: 300000 });
  return { firstFrame: await page.evaluate(() => window.voidfall.firstFrameAt), downloaded };
}

// One round in the browser: the desktop page on the real clock, measured for `seconds`.
async function browserRound(browser, url) {
  const page = await browser.newPage();
  const opened = await openPage(page, url);
  const measured = await measurePage(browser, page);
  await page.close();
  return { ...opened, ...measured };
}

// One round on the emulated phone: a first visit over the slow connection, measured for
// `seconds`, then a visit from the kept copy over the same connection.
async function phoneRound(browser, url) {
  const open = async (kept) => {
    const page = await browser.newPage();
    await page.setViewport(kPhone);
    const session = await page.target().createCDPSession();
    await session.send('Network.enable');
    await session.send('Network.emulateNetworkConditions', kSlowNetwork);
    return { page, opened: await openPage(page, url, { kept }) };
  };
  const first = await open(false);
  const measured = await measurePage(browser, first.page);
  await first.page.close();
  const again = await open(true);
  await again.page.close();
  return { ...first.opened, ...measured, keptFirstFrame: again.opened.firstFrame, keptDownloaded: again.opened.downloaded };
}

// Lets the page's worker keep the game, as a player's first visit does, for the phone's visits
// from the kept copy.
async function keepTheGame(browser, url) {
  const page = await browser.newPage();
  await page.goto(`${url}${program}.html`);
  await page.waitForFunction(() => navigator.serviceWorker.controller && window.voidfall?.frames > 0, { timeout: 60000 });
  await page.close();
}

// One round of the native program in a window on the private X server.
async function nativeRound() {
  const child = spawn(join(gameDir, program), [], {
    cwd: gameDir,
    env: { ...process.env, DISPLAY: kDisplay, SDL_AUDIODRIVER: 'dummy' },
    stdio: 'ignore',
  });
  await sleep(kWarmUpMs);
  const before = cpuSeconds([child.pid]).total;
  const start = performance.now();
  await sleep(seconds * 1000);
  const cpu = (cpuSeconds([child.pid]).total - before) / ((performance.now() - start) / 1000);
  child.kill('SIGTERM');
  await new Promise((done) => child.once('exit', done));
  return { cpu };
}

if (!existsSync(join(webDir, `${program}.html`)) || !existsSync(join(gameDir, program))) {
  console.error('Build first: bash tools/web.sh, and the native build in build/ (bash tools/play.sh builds it)');
  process.exit(2);
}
const xvfb = spawn('Xvfb', [kDisplay, '-screen', '0', '1024x768x24', '-nolisten', 'tcp'], { stdio: 'ignore' });
await sleep(1000);
const served = await serveFolder(webDir);
const browser = await puppeteer.launch({
  executablePath: process.env.VOIDFALL_CHROMIUM ?? '/usr/bin/chromium',
  headless: true,
  // Extra switches to compare with, e.g. VOIDFALL_CHROMIUM_ARGS=--disable-gpu.
  args: ['--no-sandbox', ...(process.env.VOIDFALL_CHROMIUM_ARGS ?? '').split(' ').filter(Boolean)],
});
const web = [];
const native = [];
const phone = [];
try {
  await keepTheGame(browser, served.url);
  for (let round = 0; round < rounds; ++round) {
    web.push(await browserRound(browser, served.url));
    native.push(await nativeRound());
    phone.push(await phoneRound(browser, served.url));
  }
} finally {
  await browser.close();
  served.server.close();
  xvfb.kill('SIGTERM');
}
const pick = (list, key) => median(list.map((entry) => entry[key]));
const webCpu = pick(web, 'cpu');
const nativeCpu = pick(native, 'cpu');
console.log(`${program}: medians of ${rounds} rounds of ${seconds} s`);
console.log(`  browser: ${pick(web, 'frames').toFixed(1)} frames/s, ${pick(web, 'ticks').toFixed(1)} ticks/s, ` +
  `CPU ${(100 * webCpu).toFixed(1)}% (Chromium, all processes), first frame ${pick(web, 'firstFrame').toFixed(0)} ms ` +
  `after navigation, download ${(pick(web, 'downloaded') / 1e6).toFixed(2)} MB`);
const types = [...new Set(web.flatMap((round) => Object.keys(round.cpuByType)))].sort();
console.log(`  browser CPU by process type: ${types.map((type) =>
  `${type} ${(100 * median(web.map((round) => round.cpuByType[type] ?? 0))).toFixed(1)}%`).join(', ')}`);
console.log(`  native:  CPU ${(100 * nativeCpu).toFixed(1)}% (in a window on Xvfb)`);
console.log(`  browser CPU / native CPU: ${(webCpu / nativeCpu).toFixed(2)}x`);
const phoneCpu = pick(phone, 'cpu');
const { downloadThroughput, latency } = kSlowNetwork;
console.log(`  phone (${kPhone.width}x${kPhone.height} at ${kPhone.deviceScaleFactor}x, touch, ` +
  `${(downloadThroughput * 8 / 1e6).toFixed(2)} Mbit/s down, ${latency} ms round trip):`);
console.log(`    first visit: first frame ${(pick(phone, 'firstFrame') / 1000).toFixed(1)} s after navigation, ` +
  `download ${(pick(phone, 'downloaded') / 1e6).toFixed(2)} MB`);
console.log(`    visit from the kept copy: first frame ${pick(phone, 'keptFirstFrame').toFixed(0)} ms after navigation, ` +
  `download ${(pick(phone, 'keptDownloaded') / 1e6).toFixed(2)} MB`);
console.log(`    ${pick(phone, 'frames').toFixed(1)} frames/s, ${pick(phone, 'ticks').toFixed(1)} ticks/s, ` +
  `CPU ${(100 * phoneCpu).toFixed(1)}% (Chromium, all processes), ${(phoneCpu / webCpu).toFixed(2)}x the desktop page's`);
