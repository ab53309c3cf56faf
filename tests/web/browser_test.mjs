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
import { cpSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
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
// A key is held at least one tick: the game reads the keys' levels once a tick. The scripts name
// keys as they read on a US keyboard, which are places on the keyboard.
const kKeyPlaces = { w: 'KeyW', a: 'KeyA', s: 'KeyS', d: 'KeyD', 1: 'Digit1', 2: 'Digit2', space: 'Space' };
// What the key at each place gives in a layout: the key's value and the browser's key code. On a
// French keyboard the thrust keys read Z Q S D, and the key at A's place is Q, the quit key by name
// where the world stands still.
const kLayouts = {
  us: {
    KeyW: ['w', 87], KeyA: ['a', 65], KeyS: ['s', 83], KeyD: ['d', 68], KeyQ: ['q', 81],
    Digit1: ['1', 49], Digit2: ['2', 50], Space: [' ', 32], Escape: ['Escape', 27],
    KeyP: ['p', 80], F11: ['F11', 122], Enter: ['Enter', 13], KeyM: ['m', 77],
  },
  fr: {
    KeyW: ['z', 90], KeyA: ['q', 81], KeyS: ['s', 83], KeyD: ['d', 68], KeyQ: ['a', 65],
    Digit1: ['&', 49], Digit2: ['é', 50], Space: [' ', 32], Escape: ['Escape', 27],
  },
};
// The sounds' lengths (s), as the data generator writes them, and the volume of every channel.
const kMusicSeconds = 24;
const kLaserSeconds = 0.15;
const kVolume = 25 / 128;
// How long the hidden-tab test keeps the game's tab behind another (ms); a hidden tab's timers
// fire about once a second.
const kHiddenMs = 2000;
const kTickMs = 26;

// Each case: a page, the state it starts in on the test clock (null: its own), a script, and how
// the run ends.
const kCases = [
  { name: 'the title screen, then Space into Mission 1', page: 'voidfall_outposts.html', state: 0, script: 'title_walk.txt', quit: 'Escape' },
  { name: "Mission 2's briefing, then Space into its play", page: 'voidfall.html', state: 14, script: 'briefing_walk.txt', quit: 'KeyQ' },
  { name: 'Mission 1 played with held keys and the mouse', page: 'voidfall_outposts.html', state: null, script: 'play.txt', quit: 'Escape' },
  { name: 'Mission 1 played on a French keyboard: the keys go by their place', page: 'voidfall_outposts.html', state: null, script: 'play.txt', layout: 'fr', quit: 'Escape' },
  { name: 'Mission 1 played shown twice as large: the mouse is mapped back', page: 'voidfall_outposts.html', state: null, script: 'play.txt', scale: 2, quit: 'Escape' },
  { name: 'Mission 2 starts in play', page: 'voidfall.html', state: null, script: 'first_frame.txt', quit: 'Escape' },
  { name: 'the escape mission starts in play', page: 'voidfall_escape.html', state: null, script: 'first_frame.txt', quit: 'KeyQ' },
  { name: 'the arcade mode starts in play', page: 'voidfall_arcade.html', state: null, script: 'first_frame.txt', quit: 'Escape' },
  { name: 'on a phone, a tap on the title screen moves on into Mission 1', page: 'voidfall_outposts.html', state: 0, script: 'title_walk.txt', touch: true, quit: 'Escape' },
  { name: 'on a phone, Mission 1 played with the thumb sticks and the gun buttons', page: 'voidfall_outposts.html', state: null, script: 'touch_play.txt', touch: true, quit: 'Escape' },
];
// A phone held sideways (CSS pixels), with a touch screen and three device pixels to one.
const kPhone = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true };
// Where the touch controls put the pointer: this far (frame pixels) from the ship in the middle.
const kAimRadius = 160;
// How far a test pushes a stick, as a share of its travel: well past the quarter that counts.
const kStickPush = 0.8;
const kStartStates = { 'voidfall.html': 5, 'voidfall_escape.html': 11, 'voidfall_outposts.html': 4, 'voidfall_arcade.html': 12 };

function readScript(name) {
  return readFileSync(join(here, name), 'utf8')
    .split('\n')
    .map((line) => line.replace(/#.*/, '').trim().split(/\s+/))
    .filter((words) => words[0]);
}

// Presses (down) or releases the key at a place, as a keyboard of the layout sends it, with Alt
// held when `alt` says so; `repeat` is the press the browser repeats while a key is held.
async function sendKey(session, layout, place, down, { alt = false, repeat = false } = {}) {
  const [key, keyCode] = kLayouts[layout][place];
  await session.send('Input.dispatchKeyEvent', {
    type: down ? 'keyDown' : 'keyUp',
    code: place,
    key,
    windowsVirtualKeyCode: keyCode,
    modifiers: alt ? 1 : 0,
    autoRepeat: repeat,
    ...(down && key.length === 1 ? { text: key } : {}),
  });
}

async function pressKey(session, place, options = {}) {
  await sendKey(session, 'us', place, true, options);
  await sendKey(session, 'us', place, false, options);
}

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// Fingers on an emulated touch screen, by name. Each event names the one finger that lands, moves
// or lifts, as Chromium takes it: the others stay where they are.
class Fingers {
  constructor(session) {
    this.session = session;
    this.points = new Map();
    this.nextId = 1;
  }
  send(type, name) {
    return this.session.send('Input.dispatchTouchEvent', { type, touchPoints: [this.points.get(name)] });
  }
  isDown(name) {
    return this.points.has(name);
  }
  down(name, [x, y]) {
    this.points.set(name, { x, y, id: this.nextId++ });
    return this.send('touchStart', name);
  }
  move(name, [x, y]) {
    Object.assign(this.points.get(name), { x, y });
    return this.send('touchMove', name);
  }
  async up(name) {
    await this.send('touchEnd', name);
    this.points.delete(name);
  }
}

// The middle and the travel (its radius) of a touch control, in page pixels.
async function controlPlace(page, selector) {
  const box = await (await page.$(selector)).boundingBox();
  assert.ok(box, `the control ${selector} shows`);
  return { x: box.x + box.width / 2, y: box.y + box.height / 2, travel: box.width / 2 };
}

// Plays a script's steps on the touch controls: the thrust keys held are the left stick pushed
// their way, the mouse button held is the right stick pushed towards the pointer, 1 and 2 are
// their buttons and Space is a tap on the canvas.
class TouchPlayer {
  constructor(page, session) {
    this.page = page;
    this.fingers = new Fingers(session);
    this.thrust = new Set();
  }
  async stickPoint(selector, dx, dy) {
    const stick = await controlPlace(this.page, selector);
    const length = Math.hypot(dx, dy);
    return [stick.x + (dx / length) * kStickPush * stick.travel, stick.y + (dy / length) * kStickPush * stick.travel];
  }
  async key(name, down) {
    if ('wasd'.includes(name)) {
      if (down) this.thrust.add(name);
      else this.thrust.delete(name);
      const dx = this.thrust.has('d') - this.thrust.has('a');
      const dy = this.thrust.has('s') - this.thrust.has('w');
      if (dx === 0 && dy === 0) return this.fingers.isDown('thrust') && this.fingers.up('thrust');
      const point = await this.stickPoint('.stick.thrust', dx, dy);
      return this.fingers.isDown('thrust') ? this.fingers.move('thrust', point) : this.fingers.down('thrust', point);
    }
    const selector = { 1: '.button.freeze', 2: '.button.plasma', space: 'canvas' }[name];
    if (!down) return this.fingers.up(name);
    const place = await controlPlace(this.page, selector);
    return this.fingers.down(name, [place.x, place.y]);
  }
  async aim(x, y, down) {
    if (!down) return this.fingers.up('aim');
    const point = await this.stickPoint('.stick.aim', x - kWidth / 2, y - kHeight / 2);
    return this.fingers.isDown('aim') ? this.fingers.move('aim', point) : this.fingers.down('aim', point);
  }
}

// Opens a page of the game (a file of build-web/ with its query) and waits until it has shown
// `frames` frames.
async function openGame(page, address, frames = 1) {
  await page.goto(`${served.url}${address}`);
  await page.waitForFunction((count) => window.voidfall?.frames >= count, { timeout: 60000 }, frames);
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

// Run in a page before its scripts: records every sound the page starts through Web Audio, for
// window.soundsPlayed(): its buffer's length, whether it loops, the volume of the chain it plays
// through, and whether another sound of the same length still played when it started (the same
// channel: a new shot cuts the one before).
function recordSounds() {
  // Headless Chromium plays sound before any key or click; a player's browser does not. The
  // page's audio contexts start suspended here as they would there, so the page must resume
  // them on the first key or click.
  const BaseContext = window.AudioContext;
  window.AudioContext = class extends BaseContext {
    constructor(options) {
      super(options);
      this.suspend();
    }
  };
  const sounds = [];
  const connect = AudioNode.prototype.connect;
  AudioNode.prototype.connect = function (target, ...rest) {
    this.playsInto = target;
    return connect.call(this, target, ...rest);
  };
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function (...rest) {
    const sound = { node: this, playing: true, seconds: this.buffer.duration, loop: this.loop };
    sound.alongside = sounds.filter((other) => other.playing && other.seconds === sound.seconds).length;
    this.addEventListener('ended', () => { sound.playing = false; });
    sounds.push(sound);
    return start.apply(this, rest);
  };
  const stop = AudioBufferSourceNode.prototype.stop;
  AudioBufferSourceNode.prototype.stop = function (...rest) {
    for (const sound of sounds) if (sound.node === this) sound.playing = false;
    return stop.apply(this, rest);
  };
  window.soundsPlayed = () => sounds.map(({ node, playing, seconds, loop, alongside }) => ({
    playing, seconds, loop, alongside, volume: node.playsInto?.playsInto?.gain?.value,
    context: node.context.state,
  }));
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
    // A hidden tab's timers slow down as in a player's browser, which puppeteer turns off.
    ignoreDefaultArgs: ['--disable-background-timer-throttling', '--disable-renderer-backgrounding',
      '--disable-backgrounding-occluded-windows'],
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
        // The page shows the canvas as large as whole numbers let it in the browser's window; on
        // a phone, as large as the screen lets it.
        const scale = testCase.touch ? Math.min(kPhone.width / kWidth, kPhone.height / kHeight) : testCase.scale ?? 1;
        await page.setViewport(testCase.touch ? kPhone : { width: kWidth * scale + 100, height: kHeight * scale + 150 });
        const errors = [];
        page.on('console', (message) => {
          if (message.type() === 'error') errors.push(`console: ${message.text()}`);
        });
        page.on('pageerror', (error) => errors.push(`page: ${error.message}`));
        page.on('requestfailed', (request) => errors.push(`request: ${request.url()}`));
        const query = testCase.state === null ? 'testclock' : `testclock&state=${testCase.state}`;
        await openGame(page, `${testCase.page}?${query}`);
        const mismatches = [];
        const session = await page.target().createCDPSession();
        const layout = testCase.layout ?? 'us';
        const canvasBox = await (await page.$('canvas')).boundingBox();
        assert.deepEqual([canvasBox.width, canvasBox.height], [kWidth * scale, kHeight * scale],
          'the canvas is shown at the scale that fits');
        assert.equal(await page.$eval('#touch', (element) => getComputedStyle(element).display !== 'none'),
          Boolean(testCase.touch), testCase.touch ? 'the touch controls show' : 'no touch control shows');
        const at = (x, y) => [canvasBox.x + (Number(x) + 0.5) * scale, canvasBox.y + (Number(y) + 0.5) * scale];
        const touch = testCase.touch && new TouchPlayer(page, session);
        for (const [step, a, b, c] of readScript(testCase.script)) {
          if (touch && step === 'key') await touch.key(a, b === 'down');
          else if (touch && step === 'button') await touch.aim(Number(b), Number(c), a === 'down');
          else if (touch && step === 'pointer') await touch.aim(Number(a), Number(b), true);
          else if (step === 'key') await sendKey(session, layout, kKeyPlaces[a], b === 'down');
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
        await sendKey(session, layout, testCase.quit, true);
        await sendKey(session, layout, testCase.quit, false);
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

  test('a hidden tab slows the world; shown again, it goes on at its pace without a burst', async () => {
    const page = await browser.newPage();
    try {
      await openGame(page, 'voidfall_outposts.html');
      // The page's time of every tick and of every change of the tab's visibility (ms).
      await page.evaluate(() => {
        window.seen = { ticks: [], visible: [], hidden: [] };
        const onFrame = Module.onFrame;
        Module.onFrame = (nextTick) => {
          const ticks = window.voidfall.ticks;
          onFrame(nextTick);
          if (window.voidfall.ticks !== ticks) window.seen.ticks.push(performance.now());
        };
        document.addEventListener('visibilitychange', () => window.seen[document.visibilityState].push(performance.now()));
      });
      await sleep(500);
      const other = await browser.newPage();
      await other.bringToFront();
      await sleep(kHiddenMs);
      await page.bringToFront();
      await sleep(1500);
      await other.close();
      const { ticks, visible: shown, hidden } = await page.evaluate(() => window.seen);
      assert.equal(hidden.length, 1, 'the tab was hidden once');
      assert.equal(shown.length, 1, 'the tab was shown again once');
      const between = (from, to) => ticks.filter((time) => time >= from && time < to).length;
      const whileHidden = between(hidden[0], shown[0]);
      assert.ok(ticks.some((time) => time < hidden[0]), 'the world ran before the tab was hidden');
      // At its pace the world would tick about 77 times in 2 s.
      assert.ok(whileHidden <= (kHiddenMs / 1000) * 4, `the hidden tab slowed the world (${whileHidden} ticks)`);
      const firstSecond = between(shown[0], shown[0] + 1000);
      assert.ok(firstSecond >= 19, `the world goes on once shown (${firstSecond} ticks in its first second)`);
      // No burst: in any 10 ticks' time at most 10 ticks, and one more for frames shown late;
      // catching up the hidden time would run dozens.
      const after = ticks.filter((time) => time >= shown[0]);
      const span = 10 * kTickMs;
      const most = Math.max(...after.map((from) => between(from, from + span)));
      assert.ok(most <= 11, `at most 11 ticks in ${span} ms after the tab was shown, not ${most}`);
    } finally {
      await page.close();
    }
  });

  test('F11 and Alt+Enter show the page full screen and back; the canvas grows with the window', async () => {
    const page = await browser.newPage();
    try {
      await page.setViewport({ width: kWidth + 100, height: kHeight + 150 });
      await openGame(page, 'voidfall_outposts.html');
      const session = await page.target().createCDPSession();
      const shown = () => page.evaluate(() => {
        const canvas = document.getElementById('canvas');
        return {
          fullScreen: document.fullscreenElement?.tagName ?? null,
          canvas: [canvas.width, canvas.height],
          box: [canvas.getBoundingClientRect().width, canvas.getBoundingClientRect().height],
        };
      });
      assert.deepEqual(await shown(), { fullScreen: null, canvas: [kWidth, kHeight], box: [kWidth, kHeight] });
      await pressKey(session, 'F11');
      await page.waitForFunction(() => document.fullscreenElement !== null, { timeout: 5000 });
      // The game's window stays as it was: the page, not the game, went full screen.
      assert.deepEqual(await shown(), { fullScreen: 'HTML', canvas: [kWidth, kHeight], box: [kWidth, kHeight] });
      // A headless browser's screen is its window: a larger one stands in for the full screen.
      await page.setViewport({ width: 2 * kWidth + 100, height: 2 * kHeight + 150 });
      await page.waitForFunction((width) => document.getElementById('canvas').getBoundingClientRect().width === width,
        { timeout: 5000 }, 2 * kWidth);
      await pressKey(session, 'Enter', { alt: true });
      await page.waitForFunction(() => document.fullscreenElement === null, { timeout: 5000 });
      const frames = await page.evaluate(() => window.voidfall.frames);
      await sleep(200);
      assert.ok(await page.evaluate((before) => window.voidfall.frames > before && !window.voidfall.ended, frames),
        'the game plays on');
    } finally {
      await page.close();
    }
  });

  test('the music loops and the shots play on their channel at the game\'s volume, from the first key', async () => {
    const page = await browser.newPage();
    try {
      await page.evaluateOnNewDocument(recordSounds);
      await openGame(page, 'voidfall_outposts.html');
      await sleep(300);
      const beforeAKey = await page.evaluate(() => window.soundsPlayed());
      assert.ok(beforeAKey.every((sound) => sound.context === 'suspended'), 'no sound before a key or click');
      const session = await page.target().createCDPSession();
      await sendKey(session, 'us', 'Digit2', true);
      await sleep(100);
      await sendKey(session, 'us', 'Digit2', false);
      const box = await (await page.$('canvas')).boundingBox();
      await page.mouse.move(box.x + 520, box.y + 200);
      await page.mouse.down();
      await sleep(1000);
      await page.mouse.up();
      const sounds = await page.evaluate(() => window.soundsPlayed());
      const near = (a, b) => Math.abs(a - b) < 0.01;
      const music = sounds.filter((sound) => near(sound.seconds, kMusicSeconds));
      assert.equal(music.length, 1, 'the music started once');
      assert.deepEqual(music[0], { ...music[0], playing: true, loop: true, context: 'running' });
      assert.ok(near(music[0].volume, kVolume), `the music plays at the game's volume, not ${music[0].volume}`);
      const shots = sounds.filter((sound) => near(sound.seconds, kLaserSeconds));
      assert.ok(shots.length >= 2, `the plasma gun sounded every 5 ticks (${shots.length} shots)`);
      for (const shot of shots) {
        assert.deepEqual({ loop: shot.loop, alongside: shot.alongside, context: shot.context },
          { loop: false, alongside: 0, context: 'running' }, 'a shot plays once, alone on its channel');
        assert.ok(near(shot.volume, kVolume), `a shot plays at the game's volume, not ${shot.volume}`);
      }
    } finally {
      await page.close();
    }
  });

  test('a picture and a sound that cannot be read are named in the console, and the game plays on', async () => {
    // The page's data with two files' bytes zeroed: where each lies, the page's script says.
    const script = readFileSync(join(webDir, 'voidfall_outposts.js'), 'utf8');
    const data = readFileSync(join(webDir, 'voidfall_outposts.data'));
    for (const name of ['radar.png', 'laser.wav']) {
      const place = new RegExp(`"filename":"/${name.replace('.', '\\.')}","start":(\\d+),"end":(\\d+)`).exec(script);
      assert.ok(place, `the page's data holds ${name}`);
      data.fill(0, Number(place[1]), Number(place[2]));
    }
    const page = await browser.newPage();
    try {
      const lines = [];
      const errors = [];
      page.on('console', (message) => lines.push(message.text()));
      page.on('pageerror', (error) => errors.push(error.message));
      // The page's requests go to the network, past the worker that keeps the good data.
      await page.setBypassServiceWorker(true);
      await page.setRequestInterception(true);
      page.on('request', (request) => {
        if (request.url().endsWith('/voidfall_outposts.data')) {
          request.respond({ status: 200, contentType: 'application/octet-stream', body: data });
        } else {
          request.continue();
        }
      });
      await openGame(page, 'voidfall_outposts.html', 10);
      const named = lines.filter((line) => line.startsWith('Could not load'));
      assert.deepEqual(named, [
        'Could not load "radar.png" from /: the browser could not decode it, or the page holds no such file',
        'Could not load "laser.wav" from /: Unrecognized sound file type',
      ]);
      assert.deepEqual(errors, []);
      assert.equal(await page.evaluate(() => window.voidfall.ended), false);
    } finally {
      await page.close();
    }
  });

  test('on a French keyboard the key marked Q quits once the game is over, and never in play', async () => {
    const page = await browser.newPage();
    try {
      await openGame(page, 'voidfall_outposts.html?testclock');
      const session = await page.target().createCDPSession();
      const press = async (place) => {
        await sendKey(session, 'fr', place, true);
        await sendKey(session, 'fr', place, false);
        await page.evaluate(() => window.voidfall.grant(2));
        return page.evaluate(() => window.voidfall.ended);
      };
      // Pressed and released between two ticks, neither key thrusts: the idle ship is lost to the
      // enemies by tick 307.
      assert.equal(await press('KeyQ'), false, 'the key marked A, in the place of Q, quit in play');
      assert.equal(await press('KeyA'), false, 'the key marked Q, which thrusts left, quit in play');
      await page.evaluate(() => window.voidfall.grant(400));
      assert.equal(await press('KeyQ'), false, 'the key marked A quit once the game was over');
      assert.equal(await press('KeyA'), true, 'the key marked Q did not quit once the game was over');
    } finally {
      await page.close();
    }
  });

  test('a held P pauses once, as natively, though the browser repeats its press', async () => {
    const page = await browser.newPage();
    try {
      await openGame(page, 'voidfall_outposts.html', 5);
      const session = await page.target().createCDPSession();
      const standsStill = async () => {
        const before = await canvasFrame(page);
        await sleep(300);
        return before.equals(await canvasFrame(page));
      };
      // Thrust held: the stars scroll in every tick of a world that runs.
      await sendKey(session, 'us', 'KeyD', true);
      await sleep(300);
      assert.equal(await standsStill(), false, 'the world runs before the pause');
      await sendKey(session, 'us', 'KeyP', true);
      for (let i = 0; i < 5; ++i) {
        await sleep(40);
        await sendKey(session, 'us', 'KeyP', true, { repeat: true });
      }
      await sendKey(session, 'us', 'KeyP', false);
      await sleep(100);
      assert.equal(await standsStill(), true, 'the game is paused');
      await sendKey(session, 'us', 'KeyD', false);
    } finally {
      await page.close();
    }
  });

  // Each size: a phone and a tablet held sideways and upright (CSS pixels), and whether the
  // page asks for the screen to be turned.
  const kTouchScreens = [
    { name: 'a phone sideways', width: 844, height: 390, turn: false },
    { name: 'a phone upright', width: 390, height: 844, turn: true },
    { name: 'a tablet upright', width: 768, height: 1024, turn: false },
    { name: 'a tablet sideways', width: 1024, height: 768, turn: false },
  ];
  test('on a touch screen the canvas and the controls fit every size; upright, a phone is asked to turn', async () => {
    const page = await browser.newPage();
    try {
      for (const screen of kTouchScreens) {
        await page.setViewport({ width: screen.width, height: screen.height, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
        await openGame(page, 'voidfall_outposts.html');
        const shown = await page.evaluate(() => {
          const box = (element) => {
            const { left, top, right, bottom } = element.getBoundingClientRect();
            return { left, top, right, bottom };
          };
          return {
            canvas: box(document.getElementById('canvas')),
            controls: [...document.querySelectorAll('#touch > *')].map(box),
            turn: getComputedStyle(document.getElementById('turn')).display !== 'none',
          };
        });
        const scale = Math.min(screen.width / kWidth, screen.height / kHeight);
        const where = `on ${screen.name}`;
        assert.ok(Math.abs(shown.canvas.right - shown.canvas.left - kWidth * scale) < 0.5, `${where}, the canvas fills the screen's width or height`);
        assert.equal(shown.controls.length, 6, `${where}, two sticks and four buttons show`);
        for (const box of [shown.canvas, ...shown.controls]) {
          assert.ok(box.left >= 0 && box.top >= 0 && box.right <= screen.width && box.bottom <= screen.height,
            `${where}, [${Object.values(box)}] lies inside the screen`);
        }
        shown.controls.forEach((a, i) => shown.controls.slice(i + 1).forEach((b) => {
          const apart = a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top;
          assert.ok(apart, `${where}, no control covers another`);
        }));
        assert.equal(shown.turn, screen.turn, `${where}, the page ${screen.turn ? 'asks' : 'does not ask'} to be turned`);
      }
    } finally {
      await page.close();
    }
  });

  test('on a phone, sound starts with the first touch, and the music button stops the music and starts it again', async () => {
    const page = await browser.newPage();
    try {
      await page.evaluateOnNewDocument(recordSounds);
      await page.setViewport(kPhone);
      await openGame(page, 'voidfall_outposts.html', 5);
      const music = async () => (await page.evaluate(() => window.soundsPlayed()))
        .filter((sound) => Math.abs(sound.seconds - kMusicSeconds) < 0.01)
        .map(({ playing, context }) => ({ playing, context }));
      assert.deepEqual(await music(), [{ playing: true, context: 'suspended' }], 'no sound before a touch');
      const fingers = new Fingers(await page.target().createCDPSession());
      const button = await controlPlace(page, '.button.music');
      for (let tap = 0; tap < 2; ++tap) {
        await fingers.down('music', [button.x, button.y]);
        await fingers.up('music');
        await sleep(200);
      }
      assert.deepEqual(await music(), [{ playing: false, context: 'running' }, { playing: true, context: 'running' }],
        'the first tap stopped the music, the second started it again');
    } finally {
      await page.close();
    }
  });

  test('on a desktop the touch controls show from the first touch on the canvas', async () => {
    const page = await browser.newPage();
    try {
      await page.setViewport({ width: kWidth + 100, height: kHeight + 150 });
      await openGame(page, 'voidfall_outposts.html');
      const shown = () => page.$eval('#touch', (element) => getComputedStyle(element).display !== 'none');
      assert.equal(await shown(), false, 'no touch control shows before a touch');
      const canvas = await controlPlace(page, 'canvas');
      const fingers = new Fingers(await page.target().createCDPSession());
      await fingers.down('tap', [canvas.x, canvas.y]);
      await fingers.up('tap');
      assert.equal(await shown(), true, 'the touch controls show');
    } finally {
      await page.close();
    }
  });

  test('on a phone, the pause button pauses the world and a second tap lets it go on', async () => {
    const page = await browser.newPage();
    try {
      await page.setViewport(kPhone);
      await openGame(page, 'voidfall_outposts.html', 5);
      const fingers = new Fingers(await page.target().createCDPSession());
      const standsStill = async () => {
        const before = await canvasFrame(page);
        await sleep(300);
        return before.equals(await canvasFrame(page));
      };
      const tap = async (selector) => {
        const place = await controlPlace(page, selector);
        await fingers.down(selector, [place.x, place.y]);
        await fingers.up(selector);
        await sleep(100);
      };
      // Thrust held: the stars scroll in every tick of a world that runs.
      const stick = await controlPlace(page, '.stick.thrust');
      await fingers.down('thrust', [stick.x + kStickPush * stick.travel, stick.y]);
      await sleep(300);
      assert.equal(await standsStill(), false, 'the world runs before the pause');
      await tap('.button.pause');
      assert.equal(await standsStill(), true, 'the game is paused');
      await tap('.button.pause');
      assert.equal(await standsStill(), false, 'the world runs again');
    } finally {
      await page.close();
    }
  });

  // A slow phone connection: bytes a second down and up, and the round trip's delay (ms).
  const kSlowNetwork = { offline: false, downloadThroughput: 2e6, uploadThroughput: 1e5, latency: 100 };
  test('on a slow connection a bar shows the data coming in until the first frame', async () => {
    const page = await browser.newPage();
    try {
      // From the network, not from the copy an earlier test's page left with the worker.
      await page.setBypassServiceWorker(true);
      // Every change of the bar the page shows, with the frames shown by then.
      await page.evaluateOnNewDocument(() => {
        window.barSeen = [];
        const look = () => {
          const bar = document.getElementById('progress');
          if (bar) {
            const seen = { shown: !bar.hidden, value: bar.value, frames: window.voidfall?.frames ?? 0,
              status: document.getElementById('status').textContent };
            const last = window.barSeen.at(-1);
            if (!last || last.shown !== seen.shown || last.value !== seen.value) window.barSeen.push(seen);
          }
          requestAnimationFrame(look);
        };
        requestAnimationFrame(look);
      });
      const session = await page.target().createCDPSession();
      await session.send('Network.enable');
      await session.send('Network.emulateNetworkConditions', kSlowNetwork);
      await openGame(page, 'voidfall_outposts.html', 2);
      const seen = await page.evaluate(() => window.barSeen);
      const shown = seen.filter((state) => state.shown);
      const between = shown.filter((state) => state.value > 0 && state.value < 1);
      assert.ok(between.length >= 3, `the bar showed the download on its way (${between.map((state) => state.value)})`);
      assert.deepEqual(between.map((state) => state.value), between.map((state) => state.value).sort((a, b) => a - b),
        'the bar only grows');
      assert.ok(shown.every((state) => state.frames === 0), 'the bar is gone once the game shows');
      assert.ok(shown.every((state) => /^Downloading the game: \d+\.\d MB$/.test(state.status)), `the page says what it downloads (${shown[0]?.status})`);
      assert.deepEqual(seen.at(-1).shown, false);
    } finally {
      await page.close();
    }
  });

  // A copy of the outposts page's files, served on an address of its own, in a browser context of
  // its own: a worker and the files it keeps belong to one address in one context.
  async function servedCopy() {
    const folder = mkdtempSync(join(tmpdir(), 'voidfall-offline-'));
    for (const name of readdirSync(webDir)) {
      if (!name.startsWith('.') && !/^voidfall(_escape|_arcade)?\./.test(name)) cpSync(join(webDir, name), join(folder, name), { recursive: true });
    }
    const copy = await serveFolder(folder);
    copy.requests = [];
    copy.server.on('request', (request) => copy.requests.push(new URL(request.url, copy.url).pathname));
    // Not a private context: Chromium installs no app from one.
    const context = browser.defaultBrowserContext();
    copy.cut = () => {
      copy.server.closeAllConnections();
      copy.server.close();
    };
    copy.end = async () => {
      for (const page of copy.pages) await page.close();
      copy.cut();
      rmSync(folder, { recursive: true, force: true });
    };
    copy.folder = folder;
    copy.pages = [];
    copy.newPage = async () => {
      const page = await context.newPage();
      copy.pages.push(page);
      return page;
    };
    return copy;
  }
  // Opens the copy's page and waits until its worker has taken it over and the game has shown
  // `frames` frames.
  async function openKept(page, copy, frames = 5) {
    await page.goto(`${copy.url}voidfall_outposts.html`);
    await page.waitForFunction((count) => navigator.serviceWorker.controller && window.voidfall?.frames >= count,
      { timeout: 60000 }, frames);
  }

  test('the page is an app Chromium can install, and plays again with the network cut', async () => {
    const copy = await servedCopy();
    try {
      const page = await copy.newPage();
      const errors = [];
      page.on('pageerror', (error) => errors.push(`page: ${error.message}`));
      await openKept(page, copy);
      const session = await page.target().createCDPSession();
      const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
      assert.deepEqual(installabilityErrors, [], 'Chromium finds nothing that keeps the page from being installed');
      const manifest = await session.send('Page.getAppManifest');
      assert.deepEqual(manifest.errors, []);
      const { display, orientation, icons } = JSON.parse(manifest.data);
      assert.deepEqual({ display, orientation }, { display: 'fullscreen', orientation: 'landscape' });
      assert.ok(icons.some((icon) => icon.sizes === '256x256'), 'the game\'s icon is large enough for a home screen');
      copy.cut();
      await page.setOfflineMode(true);
      await page.reload();
      await page.waitForFunction(() => window.voidfall?.ticks >= 20, { timeout: 60000 });
      assert.equal(await page.evaluate(() => window.voidfall.ended), false);
      assert.deepEqual(errors, []);
    } finally {
      await copy.end();
    }
  });

  test('a changed build is fetched once on the next visit, said so, and plays from the visit after', async () => {
    const copy = await servedCopy();
    try {
      const page = await copy.newPage();
      await openKept(page, copy);
      // The build changes: a page file, and with it the worker's version.
      const kChange = '\nwindow.changedBuild = true;\n';
      writeFileSync(join(copy.folder, 'touch.js'), readFileSync(join(copy.folder, 'touch.js'), 'utf8') + kChange);
      const worker = join(copy.folder, 'service_worker.js');
      writeFileSync(worker, readFileSync(worker, 'utf8').replace(/const kVersion = '[^']*'/, "const kVersion = 'changed'"));
      copy.requests.length = 0;
      // The next visit plays what was kept, meanwhile fetches the new version, and says so.
      await openKept(page, copy);
      await page.waitForFunction(() => !document.getElementById('update').hidden, { timeout: 30000 });
      assert.equal(await page.evaluate(() => window.changedBuild), undefined, 'the visit that finds the change plays what was kept');
      // The visit after plays the new version, fetching nothing.
      const fetched = copy.requests.filter((path) => path !== '/service_worker.js');
      await openKept(page, copy);
      assert.equal(await page.evaluate(() => window.changedBuild), true, 'the new version plays');
      assert.equal(fetched.filter((path) => path === '/touch.js').length, 1, 'the changed file was fetched once');
      assert.deepEqual(copy.requests.filter((path) => path !== '/service_worker.js').slice(fetched.length), [],
        'the visit after the update fetched nothing');
    } finally {
      await copy.end();
    }
  });

  test('the page\'s storage keeps the settings file: M in one visit is how the next one starts', async () => {
    const page = await browser.newPage();
    const kept = () => page.evaluate(() => localStorage.getItem('voidfall-settings') ?? '');
    // A visit that presses M, then ends as the page is reloaded: the setting it leaves.
    const visitPressingM = async () => {
      await openGame(page, 'voidfall_outposts.html', 5);
      const session = await page.target().createCDPSession();
      await pressKey(session, 'KeyM');
      await sleep(300);  // a dozen ticks
      await page.reload({ waitUntil: 'load' });
      return /^music = (on|off)$/m.exec(await kept())?.[1];
    };
    try {
      await page.goto(`${served.url}index.html`);
      await page.evaluate(() => localStorage.clear());
      await openGame(page, 'voidfall_outposts.html', 5);
      const first = await kept();
      assert.match(first, /^music = on$/m, 'the first visit keeps the defaults');
      assert.match(first, /^music_volume = 100$/m);
      // Off in the first visit; the second starts with the music off, so M turns it on again.
      assert.equal(await visitPressingM(), 'off');
      assert.equal(await visitPressingM(), 'on');
    } finally {
      await page.evaluate(() => localStorage.clear());
      await page.close();
    }
  });

  test('a run recorded in the page ends as recorded natively, and a native recording in the page', async () => {
    const folder = mkdtempSync(join(tmpdir(), 'voidfall-web-replay-'));
    const page = await browser.newPage();
    try {
      // Recorded in the page: Mission 1 played by its script on the test clock, then Escape.
      await openGame(page, 'voidfall_outposts.html?testclock');
      const session = await page.target().createCDPSession();
      const canvasBox = await (await page.$('canvas')).boundingBox();
      const at = (x, y) => [canvasBox.x + Number(x) + 0.5, canvasBox.y + Number(y) + 0.5];
      for (const [step, a, b, c] of readScript('play.txt')) {
        if (step === 'key') await sendKey(session, 'us', kKeyPlaces[a], b === 'down');
        else if (step === 'pointer') await page.mouse.move(...at(a, b));
        else if (step === 'button') {
          await page.mouse.move(...at(b, c));
          await (a === 'down' ? page.mouse.down() : page.mouse.up());
        } else if (step === 'tick') await page.evaluate((count) => window.voidfall.grant(count), Number(a));
      }
      await pressKey(session, 'Escape');
      await page.evaluate(() => window.voidfall.grant(2));
      assert.equal(await page.evaluate(() => window.voidfall.ended), true);
      const recorded = Buffer.from(await page.evaluate(
        () => btoa(String.fromCharCode(...Module.FS.readFile('/run.replay')))), 'base64');
      const pageRun = join(folder, 'page.replay');
      writeFileSync(pageRun, recorded);
      const checked = execFileSync(join(gameDir, 'voidfall_outposts'), ['--replay', pageRun, '--verify'], {
        cwd: gameDir, encoding: 'utf8',
      });
      assert.match(checked, /ticks, [a-z ]+; the world ended as recorded\.\n$/);

      // Recorded natively: the arcade, the ship wandering and firing, then Escape; dropped on
      // the page's chooser, it plays in the window to the same end.
      const nativeRun = join(folder, 'native.replay');
      execFileSync(join(gameDir, 'voidfall_arcade'), ['--record', nativeRun], {
        cwd: gameDir,
        env: {
          ...process.env, SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy',
          LD_PRELOAD: process.env.VOIDFALL_PROGRAM_PROBE, VOIDFALL_PROBE_WANDER: '1',
          VOIDFALL_PROBE_AIM: '420,180', VOIDFALL_PROBE_AT_TICK: '120', VOIDFALL_PROBE_QUIT: 'escape',
          XDG_DATA_HOME: folder,
        },
        stdio: 'ignore',
      });
      const lines = [];
      page.on('console', (message) => lines.push(message.text()));
      await page.goto(`${served.url}voidfall_arcade.html`);
      const chooser = await page.waitForSelector('#replay-file');
      await Promise.all([page.waitForNavigation(), chooser.uploadFile(nativeRun)]);
      await page.waitForFunction(() => window.voidfall?.frames >= 1, { timeout: 60000 });
      const deadline = Date.now() + 60000;
      while (!lines.some((line) => line.startsWith('Replay "')) && Date.now() < deadline) await sleep(200);
      const line = lines.find((text) => text.startsWith('Replay "')) ?? '(no line)';
      assert.match(line, /^Replay "\/watched\.replay": \d+ ticks, score \d+, left by the player; the world ended as recorded\.$/);
    } finally {
      await page.close();
      rmSync(folder, { recursive: true, force: true });
    }
  });
});
