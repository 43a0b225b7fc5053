// Runs inside keno.js before the game (emcc --pre-js, after keno_page.js): the page's
// accessibility layer. The game draws on a canvas, which assistive technology cannot read, so
// beside it stands a layer of real elements kept in step with the game (ten times a second, and
// in the frames right after any input):
// a button for each control of the screen in force (the board's 80 numbers as toggles), placed
// over the control it stands for; the fields as text; a role="status" region that says what
// happens; and the statistics line on request.
//
// A press of a button (a screen reader's, or Enter or Space on it) goes to the game as a touch
// on the centre of its control, the same way as a real touch, and is refused where that is. The
// buttons let pointer input through to the canvas, so a touch or a click is never taken twice.
// The keyboard's focus is the game's: Tab, the arrows and the shortcuts go to the game, which
// moves its focus ring, and the layer moves the page's focus to the matching button; the page's
// focus moved otherwise (a screen reader) moves the game's ring there.
(function () {
  'use strict';
  var KEYS = {
    ArrowLeft: 'Left', ArrowRight: 'Right', ArrowUp: 'Up', ArrowDown: 'Down',
    s: 'S', S: 'S', q: 'Q', Q: 'Q', e: 'E', E: 'E', 1: '1', 0: '0', p: 'P', P: 'P',
    c: 'C', C: 'C', m: 'M', M: 'M',
  };
  var MOST_LINES = 40;
  var FOLLOW_MS = 100;
  var FRAMES_AFTER_INPUT = 4;

  var layer = null;
  var said = null;
  var controlsBox = null;
  var fieldsBox = null;
  var statistics = null;
  var buttons = {};   // name: its button
  var names = '';     // the controls shown, to see when the screen's set changes
  var focusTold = ''; // the game's focus the page's focus last followed
  var last = null;    // the last snapshot

  function call(name, text) {
    Module['ccall'](name, null, ['string'], [text]);
  }

  function element(tag, attributes, parent) {
    var node = document.createElement(tag);
    Object.keys(attributes).forEach(function (key) { node.setAttribute(key, attributes[key]); });
    if (parent) parent.appendChild(node);
    return node;
  }

  var told = [];      // every line said, for the page's tests

  function say(lines) {
    lines.forEach(function (line) {
      told.push(line);
      element('p', {}, said).textContent = line;
    });
    while (said.childNodes.length > MOST_LINES) said.removeChild(said.firstChild);
  }

  function build() {
    var host = document.querySelector('main') || document.body;
    layer = element('div', { id: 'keno-access' }, host);
    var style = element('style', {}, layer);
    style.textContent =
      '#keno-access .keno-unseen { position: fixed; width: 1px; height: 1px; overflow: hidden;' +
      ' clip: rect(0 0 0 0); clip-path: inset(50%); white-space: nowrap; }' +
      '#keno-access button.keno-control { position: fixed; margin: 0; padding: 0; border: 0;' +
      ' background: transparent; color: transparent; pointer-events: none; outline: none;' +
      ' min-width: 24px; min-height: 24px; }';
    element('h1', { class: 'keno-unseen' }, layer).textContent = 'Keno';
    said = element('div', { id: 'keno-said', role: 'status', 'aria-live': 'polite',
                            class: 'keno-unseen' }, layer);
    fieldsBox = element('div', { id: 'keno-fields', class: 'keno-unseen' }, layer);
    controlsBox = element('div', { id: 'keno-controls', role: 'group', 'aria-label': 'Controls' },
                          layer);
    statistics = element('button', { type: 'button', id: 'keno-statistics',
                                     class: 'keno-unseen' }, layer);
    statistics.textContent = 'Read the statistics';
    statistics.addEventListener('click', function () {
      if (last && last.statistics) say([last.statistics]);
    });
    document.addEventListener('keydown', onKey, true);
    ['keydown', 'keyup', 'pointerdown', 'pointerup', 'click', 'focusin', 'resize'].forEach(
      function (type) {
        window.addEventListener(type, function () { soon = FRAMES_AFTER_INPUT; }, true);
      });
    var reduce = window.matchMedia && window.matchMedia('(prefers-reduced-motion: reduce)');
    if (reduce) {
      var follow = function () { Module['_keno_access_calm'](reduce.matches ? 1 : 0); };
      follow();
      if (reduce.addEventListener) reduce.addEventListener('change', follow);
    }
    Module['kenoTurned'] = tick;
  }

  // Keys while the page's focus is in the layer: the game's keys go to the game (the canvas's
  // own keys reach it through SDL). Enter and Space are left to the focused button, whose click
  // presses it.
  function onKey(event) {
    if (!layer.contains(document.activeElement) || event.ctrlKey || event.altKey ||
        event.metaKey) {
      return;
    }
    var name = event.key === 'Tab' ? (event.shiftKey ? 'BackTab' : 'Tab') : KEYS[event.key];
    if (event.key === 'Escape' || event.key === 'Backspace') {
      event.preventDefault();
      Module['_keno_web_back']();
      return;
    }
    if (!name || (event.shiftKey && event.key !== 'Tab')) return;
    event.preventDefault();
    call('keno_access_key', name);
  }

  function makeButtons(shot) {
    controlsBox.textContent = '';
    buttons = {};
    var board = null;
    shot.controls.forEach(function (control) {
      var parent = controlsBox;
      if (/^Normal\d+$/.test(control.name)) {
        if (!board) {
          board = element('div', { role: 'group', 'aria-label': 'Board' }, controlsBox);
        }
        parent = board;
      }
      var button = element('button', { type: 'button', class: 'keno-control', tabindex: '-1',
                                       'data-name': control.name }, parent);
      button.addEventListener('click', function () { call('keno_access_press', control.name); });
      button.addEventListener('focus', function () {
        if (last && last.focus !== control.name) call('keno_access_focus', control.name);
      });
      buttons[control.name] = button;
    });
  }

  // An attribute is written only when it changes: each write makes the browser look at the
  // element's style and accessibility again.
  function setIf(button, name, value) {
    if (value === null) {
      if (button.hasAttribute(name)) button.removeAttribute(name);
    } else if (button.getAttribute(name) !== value) {
      button.setAttribute(name, value);
    }
  }

  // `canvas` is the canvas's box on the page, read once a frame: reading it after a button was
  // moved would make the browser lay the page out again for each button.
  function place(button, box, shot, canvas) {
    var scale = Math.min(canvas.width / shot.width, canvas.height / shot.height);
    var left = canvas.left + (canvas.width - shot.width * scale) / 2;
    var top = canvas.top + (canvas.height - shot.height * scale) / 2;
    var where = [left + box[0] * scale, top + box[1] * scale, box[2] * scale, box[3] * scale]
      .map(function (value) { return value + 'px'; });
    var key = where.join(' ');
    if (button.kenoPlaced === key) return;
    button.kenoPlaced = key;
    button.style.left = where[0];
    button.style.top = where[1];
    button.style.width = where[2];
    button.style.height = where[3];
  }

  function update(shot, canvas) {
    shot.controls.forEach(function (control) {
      var button = buttons[control.name];
      setIf(button, 'aria-label', control.label);
      if (control.pressed >= 0) setIf(button, 'aria-pressed', control.pressed ? 'true' : 'false');
      setIf(button, 'aria-disabled', control.disabled ? 'true' : null);
      setIf(button, 'tabindex', control.name === shot.focus ? '0' : '-1');
      place(button, control.box, shot, canvas);
    });
    var text = shot.fields.map(function (field) { return field.label + ': ' + field.value; });
    if (fieldsBox.childNodes.length !== text.length) {
      fieldsBox.textContent = '';
      text.forEach(function () { element('p', {}, fieldsBox); });
    }
    text.forEach(function (line, i) {
      if (fieldsBox.childNodes[i].textContent !== line) fieldsBox.childNodes[i].textContent = line;
    });
    statistics.hidden = shot.screen !== 'GameStart';
  }

  // The page's focus follows the game's ring when the ring moves, unless the page's focus is
  // somewhere else altogether (the page's own panel).
  function followFocus(shot) {
    if (!shot.focused || shot.focus === focusTold) return;
    focusTold = shot.focus;
    var active = document.activeElement;
    var ours = !active || active === document.body || active === Module['canvas'] ||
               layer.contains(active);
    if (ours && buttons[shot.focus] && active !== buttons[shot.focus]) {
      buttons[shot.focus].focus({ preventScroll: true });
    }
  }

  var lastText = null;  // the last snapshot as the game wrote it
  var lastBox = '';     // and the canvas's box then
  var askedAt = -Infinity;
  var soon = 0;         // frames in which to ask again whatever the time

  // Called by the game at the end of each of its turns. The layer follows the game ten times a
  // second, and in each of the few turns after any input (the game takes a key or a tap in its
  // next turn), so that the page's focus follows the game's ring at once. Most turns change
  // nothing the layer shows (the balls fall, the spiders walk): a snapshot the same as the last,
  // with the canvas where it was, only says its lines again (each snapshot's lines are new).
  function tick(now) {
    if (soon > 0) --soon;
    else if (now - askedAt < FOLLOW_MS) return;
    askedAt = now;
    var text = UTF8ToString(Module['_keno_access_snapshot']());
    var canvas = Module['canvas'].getBoundingClientRect();
    var box = [canvas.left, canvas.top, canvas.width, canvas.height].join(' ');
    if (text === lastText && box === lastBox) {
      if (last && last.said.length) say(last.said);
      return;
    }
    lastText = text;
    lastBox = box;
    var shot = JSON.parse(text);
    last = shot.screen ? shot : null;
    if (!last) return;
    var now = shot.controls.map(function (control) { return control.name; }).join(' ');
    if (now !== names) {
      names = now;
      makeButtons(shot);
      focusTold = '';
    }
    update(shot, canvas);
    followFocus(shot);
    if (shot.said.length) say(shot.said);
  }

  var firstFrame = Module['kenoFirstFrame'];
  Module['kenoFirstFrame'] = function () {
    firstFrame();
    build();
  };
  // For the page's tests: the lines said so far.
  Module['kenoSaid'] = function () { return told.slice(); };
})();
