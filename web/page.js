// The page around each program: the canvas shown larger by whole numbers (or filling a touch
// screen), the game's font, sound from the first key, click or touch, the download's bar, the
// player's settings kept in the page's storage, the line shown when the run ends, the test clock,
// and the start through the service worker that keeps the game offline. The game's script
// (voidfall.js and the others), which this page starts, reads its settings from the Module object
// made here.
'use strict';
(function () {
  const params = new URLSearchParams(location.search);
  const canvas = document.getElementById('canvas');
  const status = document.getElementById('status');
  const progress = document.getElementById('progress');
  // The program this page runs (voidfall, voidfall_outposts, ...), named by the page.
  const program = document.currentScript.dataset.program;

  // The canvas's context is made here, before the browser's SDL asks for it and is given this
  // one: opaque, as every pixel the game writes is, so the compositor need not blend the canvas
  // over the page, and desynchronized, so each frame the SDL puts on it goes to the display
  // without waiting on the page's compositing. Together they took the page's CPU from 1.4 to 1.5
  // times the native program's to about 1.1 (tools/web_benchmark.mjs).
  canvas.getContext('2d', { alpha: false, desynchronized: true });

  // The game's keys go by their place on the keyboard, as natively: W A S D thrust wherever the
  // layout puts those letters (Z Q S D on a French keyboard, whose Q thrusts in play). The browser's
  // SDL reads the layout's key code, so before it sees a letter or digit key, the event is given
  // the code of the key a US keyboard has at that place. And a held key is pressed once, as
  // natively: the browser repeats the press of a held key, which would switch the pause or the
  // music on and off for as long as P or M is held.
  const placeKeyCode = (code) => {
    const letter = /^Key([A-Z])$/.exec(code);
    if (letter) return letter[1].charCodeAt(0);
    const digit = /^Digit([0-9])$/.exec(code);
    return digit ? digit[1].charCodeAt(0) : null;
  };
  for (const type of ['keydown', 'keyup']) {
    addEventListener(type, (event) => {
      if (event.repeat) {
        event.stopImmediatePropagation();
        event.preventDefault();
        return;
      }
      const keyCode = placeKeyCode(event.code);
      if (keyCode !== null) Object.defineProperty(event, 'keyCode', { value: keyCode });
      // Q quits by its letter, not its place (on a French keyboard the key marked Q thrusts
      // left): the browser's SDL hands the game this as the character the key types.
      if (event.key.length === 1) {
        Object.defineProperty(event, 'keypressCharCode', { value: event.key.charCodeAt(0), writable: true });
      }
    }, true);
  }

  // What the tests and the benchmark read: frames shown, ticks run, when the first frame came
  // (ms after navigation began), whether the run has ended and with which status.
  const page = {
    frames: 0,
    ticks: 0,
    firstFrameAt: null,
    ended: false,
    exitStatus: null,
    waiters: [],
    // Called after each frame in which a tick ran.
    afterTick: [],
    // On the test clock: lets `count` more frames run, resolving once they have been shown.
    grant(count) {
      return new Promise((done) => {
        page.waiters.push({ frames: page.frames + count, done });
        Module.grantedFrames += count;
      });
    },
  };
  window.voidfall = page;

  // Browsers start no sound before a key or click on the page, and the audio context the game's
  // SDL opens at start-up stays suspended until then: every context opened is resumed on the
  // first key or click (and the ones after, in case a browser suspends it again).
  const contexts = [];
  const BaseContext = window.AudioContext || window.webkitAudioContext;
  if (BaseContext) {
    window.AudioContext = class extends BaseContext {
      constructor(options) {
        super(options);
        contexts.push(this);
      }
    };
  }
  const resumeSound = () => {
    for (const context of contexts) if (context.state === 'suspended') context.resume();
  };
  // A touch lets sound start when it ends, not when it begins.
  for (const type of ['keydown', 'mousedown', 'touchend']) addEventListener(type, resumeSound, true);

  // Whole-number scaling keeps every pixel square and crisp; the browser's SDL maps the mouse
  // back to the 640 by 480 window. The size is a rule of the page's style sheet, not of the
  // canvas's own style, which the SDL clears when the game opens its window. With the touch
  // controls (touch.js), the canvas fills the screen instead, at whatever scale fits: a phone's
  // screen holds no whole multiple of the window. Upright, a phone shows the game too small to
  // play, below this scale, and the page asks for the screen to be turned.
  const kSmallestTouchScale = 0.75;
  const turn = document.getElementById('turn');
  const sizeRule = document.head.appendChild(document.createElement('style'));
  const fit = () => {
    if (document.body.classList.contains('touch')) {
      const scale = Math.min(innerWidth / canvas.width, innerHeight / canvas.height);
      const width = canvas.width * scale;
      const height = canvas.height * scale;
      const upright = innerHeight > innerWidth;
      turn.hidden = !(upright && scale < kSmallestTouchScale);
      // Upright, the canvas stands at the top and the controls below it.
      const top = upright ? 0 : (innerHeight - height) / 2;
      sizeRule.textContent = `#canvas { width: ${width}px; height: ${height}px; ` +
        `left: ${(innerWidth - width) / 2}px; top: ${top}px; }`;
      return;
    }
    const room = Math.min((innerWidth - 16) / canvas.width, (innerHeight - 110) / canvas.height);
    const scale = Math.max(1, Math.floor(room));
    sizeRule.textContent =
      `#canvas { width: ${canvas.width * scale}px; height: ${canvas.height * scale}px; }`;
  };
  addEventListener('resize', fit);

  // F11 and Alt+Enter show the page full screen and back, the canvas as large as whole numbers
  // let it (fit, on the resize that follows). The browser's SDL would answer the game's own
  // switch by stretching the canvas over the screen and locking the pointer, which ends the aim
  // at a place: the page keeps those keys from it.
  for (const type of ['keydown', 'keyup']) {
    addEventListener(type, (event) => {
      if (event.code !== 'F11' && !(event.code === 'Enter' && event.altKey)) return;
      event.stopImmediatePropagation();
      event.preventDefault();
      if (type !== 'keydown' || event.repeat) return;
      if (document.fullscreenElement) document.exitFullscreen();
      else document.documentElement.requestFullscreen();
    }, true);
  }
  fit();

  // The browser's SDL_ttf ignores the font file and draws with the browser font named after it,
  // "verdana.ttf": the game's own file is registered under that name while the page preloads it,
  // before the game starts, so the text is set in the same face.
  const fontPlugin = {
    canHandle: (name) => name.endsWith('/verdana.ttf'),
    handle(bytes, name, onload) {
      const face = new FontFace('verdana.ttf', bytes);
      face.load().then(
        () => document.fonts.add(face),
        (error) => console.log(`Could not load "verdana.ttf" as the page's font: ${error}`)
      ).finally(() => onload(bytes));
    },
  };

  // The browser decodes each picture while the page loads, and its loader waits for every one:
  // a picture it cannot decode would hold the page before the game for ever. Such a file is let
  // through undecoded, so the game names it in the console, as natively, and plays on without it.
  const picturePlugin = {
    canHandle: (name) => name.endsWith('.png'),
    handle(bytes, name, onload) {
      const decoder = Module.preloadPlugins.find(
        (plugin) => plugin !== picturePlugin && plugin.canHandle(name));
      if (!decoder) return onload(bytes);
      decoder.handle(bytes, name, onload, () => onload(bytes));
    },
  };

  // The game writes every pixel of the screen opaque (render/draw.cpp), so the browser's SDL need
  // not make each frame opaque itself, a pass over every pixel per frame.
  const drawOpaque = () => {
    SDL.defaults.opaqueFrontBuffer = false;
  };

  // The player's settings file lives in the page's in-memory files, which go with the page: the
  // page's own storage keeps its text between visits. It is put where the game reads it before
  // the game starts, and taken back once the game has written it: with its defaults on the first
  // visit (before the first frame), at the run's end, and as the page is hidden or closed, when
  // the game is first asked to write back what the player changed in play (the music with M).
  const settingsFolder = '/home/web_user/.config/voidfall';
  const settingsFile = `${settingsFolder}/settings`;
  const settingsKey = 'voidfall-settings';
  const storage = (() => {
    try {
      return window.localStorage;
    } catch (error) {
      console.log(`The settings cannot be kept: the page's storage is closed (${error})`);
      return null;
    }
  })();
  const loadSettings = () => {
    const text = storage && storage.getItem(settingsKey);
    if (text === null || text === undefined) return;
    Module.FS.mkdirTree(settingsFolder);
    Module.FS.writeFile(settingsFile, text);
  };
  const keepSettings = () => {
    if (!storage || !Module.FS.analyzePath(settingsFile).exists) return;
    try {
      storage.setItem(settingsKey, Module.FS.readFile(settingsFile, { encoding: 'utf8' }));
    } catch (error) {
      console.log(`The settings cannot be kept in the page's storage: ${error}`);
    }
  };
  addEventListener('pagehide', () => {
    if (!page.ended && Module._voidfall_keep_settings) Module._voidfall_keep_settings();
    keepSettings();
  });
  // Replays. Every run is recorded into the page's memory as natively with --record, and the
  // link offers what is recorded so far (a run still going is a file cut short, which replays up
  // to its last tick). A replay chosen or dropped on the page is kept for this tab and the page
  // loads again to play it with --replay, the run's end shown under its last frame.
  const kRunFile = '/run.replay';
  const kWatchedFile = '/watched.replay';
  const kWatchedKey = 'voidfall-replay';
  const watched = params.has('replay') ? sessionStorage.getItem(kWatchedKey) : null;
  const download = document.getElementById('download');
  if (watched !== null) download.parentNode.firstChild.textContent = 'Watching a replay: ';
  download.addEventListener('click', (event) => {
    let bytes = null;
    try {
      bytes = Module.FS.readFile(watched !== null ? kWatchedFile : kRunFile);
    } catch (error) {
      event.preventDefault();
      status.textContent = 'Nothing is recorded yet: the recording starts with the game.';
      return;
    }
    if (download.href.startsWith('blob:')) URL.revokeObjectURL(download.href);
    download.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
  });
  const watchFile = (file) => {
    if (!file) return;
    file.arrayBuffer().then((buffer) => {
      let text = '';
      for (const byte of new Uint8Array(buffer)) text += String.fromCharCode(byte);
      sessionStorage.setItem(kWatchedKey, btoa(text));
      const query = new URLSearchParams(location.search);
      query.set('replay', '');
      location.search = query.toString();
    });
  };
  document.getElementById('replay-file').addEventListener('change', (event) => {
    watchFile(event.target.files[0]);
  });
  addEventListener('dragover', (event) => event.preventDefault());
  addEventListener('drop', (event) => {
    event.preventDefault();
    watchFile(event.dataTransfer.files[0]);
  });
  const writeWatchedFile = () => {
    const text = atob(watched);
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
    Module.FS.writeFile(kWatchedFile, bytes);
  };

  window.Module = {
    canvas,
    arguments: watched !== null ? ['--replay', kWatchedFile] : ['--record', kRunFile],
    preloadPlugins: [fontPlugin, picturePlugin],
    preRun: watched !== null ? [drawOpaque, loadSettings, writeWatchedFile]
      : [drawOpaque, loadSettings],
    // The sounds are decoded by Web Audio from the files' bytes when the game loads them, so
    // they play on the game's channels at the game's volume.
    noAudioDecoding: true,
    // The game draws every pixel of each frame itself: locking the screen need not read the
    // canvas back first.
    screenIsReadOnly: true,
    // The query switch "testclock": the tests' manual clock, a frame only when granted.
    testClock: params.has('testclock'),
    // With the test clock, "state=N" starts in game state N (the title screen is 0), for the tests.
    testStartState: params.has('state') ? Number(params.get('state')) : null,
    grantedFrames: 0,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    // While the data downloads, the loader reports "Downloading data... (LOADED/TOTAL)" in bytes:
    // the bar shows the share come so far. The music is most of the data.
    setStatus: (text) => {
      if (page.ended) return;
      const download = /\((\d+)\/(\d+)\)/.exec(text);
      if (download && Number(download[2]) > 0) {
        progress.hidden = false;
        progress.value = Number(download[1]) / Number(download[2]);
        status.textContent = `Downloading the game: ${(Number(download[2]) / 1e6).toFixed(1)} MB`;
        return;
      }
      progress.hidden = true;
      status.textContent = text;
    },
    // After each frame, with the time the next tick is due (ms): a new one means a tick ran.
    onFrame(nextTick) {
      page.frames += 1;
      const ticked = nextTick !== page.lastNextTick;
      if (ticked) page.ticks += 1;
      page.lastNextTick = nextTick;
      if (ticked) for (const listener of page.afterTick) listener();
      if (page.firstFrameAt === null) {
        page.firstFrameAt = performance.now();
        keepSettings();
        status.textContent = '';
        progress.hidden = true;
        canvas.focus();
      }
      page.waiters = page.waiters.filter((waiter) => {
        if (page.frames < waiter.frames) return true;
        waiter.done(page.frames);
        return false;
      });
    },
    onRunEnded(exitStatus) {
      page.ended = true;
      page.exitStatus = exitStatus;
      // No frame follows: whatever waits for one is done.
      for (const waiter of page.waiters) waiter.done(page.frames);
      page.waiters = [];
      keepSettings();
      status.textContent = 'The game has ended. Reload the page to play again.';
    },
  };

  // The game is kept for play without a network by a service worker (service_worker.js), where the
  // browser offers one (on https, and on 127.0.0.1). On the first visit the program starts once
  // the worker has taken the page over, so that the program and its data are fetched through it
  // and kept; on later visits they come from what it kept, at once. When a changed build's worker
  // takes over from the one the page started with, the page says that the new version is there.
  let started = false;
  const startProgram = () => {
    if (started) return;
    started = true;
    const script = document.createElement('script');
    script.src = `${program}.js`;
    document.body.appendChild(script);
  };
  const workers = navigator.serviceWorker;
  if (!workers) {
    startProgram();
  } else {
    const keptBefore = Boolean(workers.controller);
    if (keptBefore) startProgram();
    workers.addEventListener('controllerchange', () => {
      if (keptBefore) document.getElementById('update').hidden = false;
      startProgram();
    });
    workers.register('service_worker.js').then((registration) => {
      const installing = registration.installing ?? registration.waiting;
      // A page loaded past the worker (a forced reload) is not taken over: it starts at once.
      if (!installing) return startProgram();
      installing.addEventListener('statechange', () => {
        if (installing.state === 'redundant') startProgram();
      });
      return undefined;
    }, (error) => {
      console.log(`The game is not kept for play offline: ${error.message}`);
      startProgram();
    });
  }
})();
