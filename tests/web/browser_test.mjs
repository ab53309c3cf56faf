// The game in Debian's Chromium, headless: each page of build-web/ on its test clock plays a script
// (the *.txt beside this file) and every frame it names is compared with the native engine's frame
// of the same tick, drawn by reference_frames. Run by run_browser_test.sh:
//   VOIDFALL_WEB_DIR VOIDFALL_REFERENCE_TOOL VOIDFALL_GAME_DIR VOIDFALL_CHROMIUM  node --test ...
// A frame must be identical to the pixel outside the lines of text. The browser sets text in the
// game's own font with its own rasteriser, so inside a line's box (see kTextTolerance) it may
// differ by a few pixels of outline: the line must stand where the native one stands, in its
// colour, with about as many pixels lit.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const webDir = process.env.VOIDFALL_WEB_DIR;
const referenceTool = process.env.VOIDFALL_REFERENCE_TOOL;
const gameDir = process.env.VOIDFALL_GAME_DIR;
const chromium = process.env.VOIDFALL_CHROMIUM ?? '/usr/bin/chromium';
const { serveFolder } = await import(join(here, '../../web/serve.mjs'));
const puppeteer = createRequire(join(webDir, '.node/package.json'))('puppeteer-core');

const kWidth = 640;
const kHeight = 480;
// Where the game sets text: every line's box in window pixels, [left, top, right, bottom), from
// where the line is drawn to past the longest line drawn there and the bottom of its font's line.
const kTextBoxes = [
  [15, 15, 80, 40], // the outposts' count, small font
  [100, 15, 270, 40], // the gun in use, small font (the radar starts at x 272)
  [200, 50, 310, 96], // the gauge, large font
  [50, 50, 130, 75], // the arcade score, small font
  [50, 430, 640, 476], // the mission's title and task, small font
];
// Inside a line's box, for each colour but black: the pixels of that colour may number this share
// of the native count more or fewer, plus a few (a glyph's stem lit a pixel wider or narrower),
// and their bounding box may stand this many pixels off the native one on each side.
const kTextTolerance = { litShare: 0.15, litSlack: 8, edgePixels: 2 };
// A key is held at least one tick: the game reads the keys' levels once a tick.
const kKeyCodes = { w: 'KeyW', a: 'KeyA', s: 'KeyS', d: 'KeyD', 1: 'Digit1', 2: 'Digit2', space: 'Space' };

// Each case: a page, the state it starts in on the test clock (null: its own), a script, and how
// the run ends.
const kCases = [
  { name: 'the title screen, then Space into Mission 1', page: 'voidfall_outposts.html', state: 0, script: 'title_walk.txt', quit: 'Escape' },
  { name: "Mission 2's briefing, then Space into its play", page: 'voidfall.html', state: 14, script: 'briefing_walk.txt', quit: 'KeyQ' },
  { name: 'Mission 1 played with held keys and the mouse', page: 'voidfall_outposts.html', state: null, script: 'play.txt', quit: 'Escape' },
  { name: 'Mission 2 starts in play', page: 'voidfall.html', state: null, script: 'first_frame.txt', quit: 'Escape' },
  { name: 'the escape mission starts in play', page: 'voidfall_escape.html', state: null, script: 'first_frame.txt', quit: 'KeyQ' },
  { name: 'the arcade mode starts in play', page: 'voidfall_arcade.html', state: null, script: 'first_frame.txt', quit: 'Escape' },
];
const kStartStates = { 'voidfall.html': 5, 'voidfall_escape.html': 11, 'voidfall_outposts.html': 4, 'voidfall_arcade.html': 12 };

function readScript(name) {
  return readFileSync(join(here, name), 'utf8')
    .split('\n')
    .map((line) => line.replace(/#.*/, '').trim().split(/\s+/))
    .filter((words) => words[0]);
}

// The native frames of a script, by frame name, as RGB bytes.
function nativeFrames(state, script, folder) {
  execFileSync(referenceTool, [String(state), join(here, script), folder], {
    cwd: gameDir,
    env: { ...process.env, SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy' },
    stdio: ['ignore', 'ignore', 'inherit'],
  });
}

// The canvas as RGB bytes.
async function canvasFrame(page) {
  const base64 = await page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const rgba = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let text = '';
    for (let i = 0; i < rgba.length; i += 4) {
      text += String.fromCharCode(rgba[i], rgba[i + 1], rgba[i + 2]);
    }
    return btoa(text);
  });
  return Buffer.from(base64, 'base64');
}

function inTextBox(x, y) {
  return kTextBoxes.findIndex(([l, t, r, b]) => x >= l && x < r && y >= t && y < b);
}

// The lit pixels of a box in a frame: per colour, the count and the bounding box.
function litPixels(frame, [left, top, right, bottom]) {
  const colours = new Map();
  for (let y = top; y < bottom; ++y) {
    for (let x = left; x < right; ++x) {
      const i = (y * kWidth + x) * 3;
      const colour = (frame[i] << 16) | (frame[i + 1] << 8) | frame[i + 2];
      if (colour === 0) continue;
      const seen = colours.get(colour) ?? { lit: 0, left: x, top: y, right: x, bottom: y };
      seen.lit += 1;
      seen.left = Math.min(seen.left, x);
      seen.top = Math.min(seen.top, y);
      seen.right = Math.max(seen.right, x);
      seen.bottom = Math.max(seen.bottom, y);
      colours.set(colour, seen);
    }
  }
  return colours;
}

const hex = (colour) => colour.toString(16).padStart(6, '0');

// What differs between the native frame and the browser's, beyond the tolerance for text, as
// readable complaints; none when they match.
function compareFrames(native, web) {
  const complaints = [];
  let outside = 0;
  let first = '';
  for (let y = 0; y < kHeight; ++y) {
    for (let x = 0; x < kWidth; ++x) {
      if (kTextBoxes.some(([l, t, r, b]) => x >= l && x < r && y >= t && y < b)) continue;
      const i = (y * kWidth + x) * 3;
      if (native[i] === web[i] && native[i + 1] === web[i + 1] && native[i + 2] === web[i + 2]) continue;
      if (outside++ === 0) {
        const rgb = (frame) => hex((frame[i] << 16) | (frame[i + 1] << 8) | frame[i + 2]);
        first = ` first at (${x}, ${y}): native ${rgb(native)}, browser ${rgb(web)}`;
      }
    }
  }
  if (outside) complaints.push(`${outside} pixels differ outside the text,${first}`);
  for (const box of kTextBoxes) {
    const nativeLit = litPixels(native, box);
    const webLit = litPixels(web, box);
    for (const colour of new Set([...nativeLit.keys(), ...webLit.keys()])) {
      const n = nativeLit.get(colour) ?? { lit: 0 };
      const w = webLit.get(colour) ?? { lit: 0 };
      const where = `text box [${box}], colour ${hex(colour)}`;
      if (Math.abs(n.lit - w.lit) > n.lit * kTextTolerance.litShare + kTextTolerance.litSlack) {
        complaints.push(`${where}: ${w.lit} pixels lit in the browser, ${n.lit} natively`);
        continue;
      }
      // A colour lit natively only in a few pixels (a star) has no outline to compare.
      if (n.lit <= kTextTolerance.litSlack) continue;
      const off = ['left', 'top', 'right', 'bottom'].filter(
        (side) => Math.abs(n[side] - w[side]) > kTextTolerance.edgePixels);
      if (off.length) {
        complaints.push(`${where}: the browser's line stands off at ${off.map((side) => `${side} ${w[side]} (native ${n[side]})`).join(', ')}`);
      }
    }
  }
  return complaints;
}

let served;
let browser;
before(async () => {
  served = await serveFolder(webDir);
  browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    // Root on a build machine has no sandbox to offer.
    args: ['--no-sandbox', '--autoplay-policy=user-gesture-required'],
  });
});
after(async () => {
  await browser?.close();
  served?.server.close();
});

describe('the game in a browser', () => {
  for (const testCase of kCases) {
    test(testCase.name, async () => {
      const folder = mkdtempSync(join(tmpdir(), 'voidfall-web-'));
      try {
        nativeFrames(testCase.state ?? kStartStates[testCase.page], testCase.script, folder);
        const page = await browser.newPage();
        const errors = [];
        page.on('console', (message) => {
          if (message.type() === 'error') errors.push(`console: ${message.text()}`);
        });
        page.on('pageerror', (error) => errors.push(`page: ${error.message}`));
        page.on('requestfailed', (request) => errors.push(`request: ${request.url()}`));
        const query = testCase.state === null ? 'testclock' : `testclock&state=${testCase.state}`;
        await page.goto(`${served.url}${testCase.page}?${query}`);
        await page.waitForFunction(() => window.voidfall?.frames >= 1, { timeout: 60000 });
        const mismatches = [];
        const canvasBox = await (await page.$('canvas')).boundingBox();
        const at = (x, y) => [canvasBox.x + Number(x) + 0.5, canvasBox.y + Number(y) + 0.5];
        for (const [step, a, b, c] of readScript(testCase.script)) {
          if (step === 'key') await (b === 'down' ? page.keyboard.down(kKeyCodes[a]) : page.keyboard.up(kKeyCodes[a]));
          else if (step === 'pointer') await page.mouse.move(...at(a, b));
          else if (step === 'button') {
            await page.mouse.move(...at(b, c));
            await (a === 'down' ? page.mouse.down() : page.mouse.up());
          } else if (step === 'tick') await page.evaluate((count) => window.voidfall.grant(count), Number(a));
          else if (step === 'frame') {
            const web = await canvasFrame(page);
            const native = readFileSync(join(folder, `${a}.rgb`));
            mismatches.push(...compareFrames(native, web).map((complaint) => `frame ${a}: ${complaint}`));
          }
        }
        assert.deepEqual(mismatches, [], 'the browser\'s frames differ from the native ones');
        // The quit key is seen in the next frame, which is the last one.
        await page.keyboard.press(testCase.quit);
        await page.evaluate(() => window.voidfall.grant(2));
        assert.equal(await page.evaluate(() => window.voidfall.ended), true);
        const status = await page.$eval('#status', (element) => element.textContent);
        assert.equal(status, 'The game has ended. Reload the page to play again.');
        assert.deepEqual(errors, []);
        await page.close();
      } finally {
        rmSync(folder, { recursive: true, force: true });
      }
    });
  }
});
