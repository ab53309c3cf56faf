// The controls of a touch screen, drawn over the edges of the canvas: two thumb sticks and four
// buttons. The game is not told of touches: the controls press and release the keys, and move and
// press the mouse, that a keyboard and a mouse would, through the same events the page's SDL
// listens to, so the world and its frames are those of the same keys and pointer.
//   left stick   thrust: each direction beyond a quarter of the stick's travel holds its key
//                (W A S D), a slant holds two, as a pad's left stick does
//   right stick  aims at a point round the ship, in the direction the stick is pushed, and holds
//                the mouse button (fire) for as long as it is held
//   1, 2         the freeze gun and the plasma gun
//   P, M         pause and music
//   a tap on the canvas presses Space, which moves a title or briefing on
// They show on a device whose main pointer is a finger, and from the first touch seen on any
// other; never on a desktop with a mouse alone.
'use strict';
(function () {
  const page = window.voidfall;
  const canvas = document.getElementById('canvas');

  // The frame's size and the ship's place in it (frame pixels): the ship is drawn in the middle.
  const kFrameWidth = 640;
  const kFrameHeight = 480;
  const kShipX = kFrameWidth / 2;
  const kShipY = kFrameHeight / 2;
  // The right stick aims at a point on a circle of this radius (frame pixels) round the ship, as
  // the pad's right stick does.
  const kAimRadius = 160;
  // A stick counts only beyond this share of its travel, on each axis for thrust and along its
  // slant for the aim.
  const kDeadShare = 0.25;

  // The keys the controls press: the browser's code of the key's place, its value and key code.
  const kKeys = {
    up: ['KeyW', 'w', 87],
    left: ['KeyA', 'a', 65],
    down: ['KeyS', 's', 83],
    right: ['KeyD', 'd', 68],
    freezeGun: ['Digit1', '1', 49],
    plasmaGun: ['Digit2', '2', 50],
    space: ['Space', ' ', 32],
    pause: ['KeyP', 'p', 80],
    music: ['KeyM', 'm', 77],
  };

  const sendKey = (name, down) => {
    const [code, key, keyCode] = kKeys[name];
    const event = new KeyboardEvent(down ? 'keydown' : 'keyup',
      { code, key, bubbles: true, cancelable: true });
    // The page's SDL reads the legacy key code, which a made event does not carry by itself.
    Object.defineProperty(event, 'keyCode', { value: keyCode, configurable: true });
    Object.defineProperty(event, 'which', { value: keyCode, configurable: true });
    document.dispatchEvent(event);
  };

  // The mouse at frame pixel (x, y): the middle of that pixel in the page, which the page's SDL
  // maps back to the same pixel at any size the canvas is shown.
  const sendMouse = (type, x, y) => {
    const box = canvas.getBoundingClientRect();
    canvas.dispatchEvent(new MouseEvent(type, {
      clientX: box.left + (x + 0.5) * (box.width / kFrameWidth),
      clientY: box.top + (y + 0.5) * (box.height / kFrameHeight),
      button: 0,
      buttons: type === 'mouseup' ? 0 : 1,
      bubbles: true,
      cancelable: true,
    }));
  };

  // The game reads the keys' and the button's levels once a tick: a release is held back until a
  // tick has run since the press, so a tap shorter than a tick is not lost.
  const pending = [];
  const pressedAt = new Map();
  const press = (name, pressAction) => {
    pressedAt.set(name, page.ticks);
    pressAction();
  };
  const release = (name, releaseAction) => {
    if (page.ticks > (pressedAt.get(name) ?? -1)) {
      releaseAction();
    } else {
      pending.push({ name, releaseAction });
    }
  };
  page.afterTick.push(() => {
    for (const { releaseAction } of pending.splice(0)) releaseAction();
  });

  // The controls, made here so that a page without touch has none of them.
  const layer = document.createElement('div');
  layer.id = 'touch';
  layer.hidden = true;
  const make = (className, text, parent = layer) => {
    const element = parent.appendChild(document.createElement('div'));
    element.className = className;
    if (text) element.textContent = text;
    return element;
  };
  const thrustStick = make('stick thrust');
  const thrustKnob = make('knob', '', thrustStick);
  const aimStick = make('stick aim');
  const aimKnob = make('knob', '', aimStick);
  const buttons = {
    freezeGun: make('button freeze', '1'),
    plasmaGun: make('button plasma', '2'),
    pause: make('button pause', 'P'),
    music: make('button music', 'M'),
  };
  document.body.appendChild(layer);

  // Where a touch stands from a stick's centre, as a share of the stick's travel (the radius of
  // its ring), at most the whole travel.
  const stickOffset = (stick, touch) => {
    const box = stick.getBoundingClientRect();
    const travel = box.width / 2;
    let x = (touch.clientX - (box.left + travel)) / travel;
    let y = (touch.clientY - (box.top + travel)) / travel;
    const length = Math.hypot(x, y);
    if (length > 1) {
      x /= length;
      y /= length;
    }
    return { x, y, length: Math.min(length, 1) };
  };
  const showKnob = (knob, offset) => {
    knob.style.transform = offset
      ? `translate(${offset.x * 100}%, ${offset.y * 100}%)`
      : '';
  };

  // Each control follows the one touch that began on it.
  const follow = (element, { start, move, end }) => {
    let id = null;
    element.addEventListener('touchstart', (event) => {
      event.preventDefault();
      if (id !== null) return;
      const touch = event.changedTouches[0];
      id = touch.identifier;
      start(touch);
    });
    element.addEventListener('touchmove', (event) => {
      event.preventDefault();
      const touch = [...event.changedTouches].find((each) => each.identifier === id);
      if (touch) move(touch);
    });
    const finish = (event) => {
      event.preventDefault();
      if ([...event.changedTouches].some((each) => each.identifier === id)) {
        id = null;
        end();
      }
    };
    element.addEventListener('touchend', finish);
    element.addEventListener('touchcancel', finish);
  };

  // Thrust: the keys held follow the stick; those that change are pressed or released.
  const thrustHeld = { up: false, left: false, down: false, right: false };
  const holdThrust = (offset) => {
    const wanted = {
      up: offset.y < -kDeadShare,
      down: offset.y > kDeadShare,
      left: offset.x < -kDeadShare,
      right: offset.x > kDeadShare,
    };
    for (const name of Object.keys(thrustHeld)) {
      if (wanted[name] === thrustHeld[name]) continue;
      thrustHeld[name] = wanted[name];
      if (wanted[name]) press(name, () => sendKey(name, true));
      else release(name, () => sendKey(name, false));
    }
  };
  const thrustMoved = (touch) => {
    const offset = stickOffset(thrustStick, touch);
    showKnob(thrustKnob, offset);
    holdThrust(offset);
  };
  follow(thrustStick, {
    start: thrustMoved,
    move: thrustMoved,
    end() {
      showKnob(thrustKnob, null);
      holdThrust({ x: 0, y: 0 });
    },
  });

  // Aim and fire: the pointer goes round the ship with the stick's direction; inside the dead
  // zone it stays where it was aimed last.
  const aimMoved = (touch) => {
    const offset = stickOffset(aimStick, touch);
    showKnob(aimKnob, offset);
    if (offset.length <= kDeadShare) return;
    sendMouse('mousemove',
      kShipX + Math.round(offset.x / offset.length * kAimRadius),
      kShipY + Math.round(offset.y / offset.length * kAimRadius));
  };
  let aim = { x: kShipX, y: kShipY };
  const noteAim = (event) => {
    const box = canvas.getBoundingClientRect();
    aim = {
      x: Math.floor((event.clientX - box.left) * (kFrameWidth / box.width)),
      y: Math.floor((event.clientY - box.top) * (kFrameHeight / box.height)),
    };
  };
  canvas.addEventListener('mousemove', noteAim, true);
  follow(aimStick, {
    start(touch) {
      aimMoved(touch);
      press('fire', () => sendMouse('mousedown', aim.x, aim.y));
    },
    move: aimMoved,
    end() {
      showKnob(aimKnob, null);
      release('fire', () => sendMouse('mouseup', aim.x, aim.y));
    },
  });

  for (const [name, button] of Object.entries(buttons)) {
    follow(button, {
      start() {
        button.classList.add('held');
        press(name, () => sendKey(name, true));
      },
      move() {},
      end() {
        button.classList.remove('held');
        release(name, () => sendKey(name, false));
      },
    });
  }

  // The controls show on a device whose main pointer is a finger, and on any other at its first
  // touch: this listener comes before the canvas's below, which lets no touch on the canvas on.
  const show = () => {
    if (!layer.hidden) return;
    layer.hidden = false;
    document.body.classList.add('touch');
    dispatchEvent(new Event('resize'));
  };
  if (matchMedia('(pointer: coarse)').matches) show();
  addEventListener('touchstart', show, { capture: true, passive: true });

  // A touch on the canvas is a press of Space, not the mouse the page's SDL would make of it
  // (which would aim at the finger and fire): the page catches it before the SDL does.
  let tapId = null;
  for (const type of ['touchstart', 'touchmove', 'touchend', 'touchcancel']) {
    addEventListener(type, (event) => {
      if (event.target !== canvas) return;
      event.stopImmediatePropagation();
      event.preventDefault();
      if (type === 'touchstart' && tapId === null) {
        tapId = event.changedTouches[0].identifier;
        press('space', () => sendKey('space', true));
      } else if ((type === 'touchend' || type === 'touchcancel') &&
                 [...event.changedTouches].some((touch) => touch.identifier === tapId)) {
        tapId = null;
        release('space', () => sendKey('space', false));
      }
    }, true);
  }
})();
