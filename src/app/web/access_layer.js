// Runs inside keno.js before the game (emcc --pre-js, after keno_page.js): the page's
// accessibility layer. The game draws on a canvas, which assistive technology cannot read, so
// beside it stands a layer of real elements kept in step with the game at every animation frame:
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

  function snapshot() {
    return JSON.parse(UTF8ToString(Module['_keno_access_snapshot']()));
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
    var reduce = window.matchMedia && window.matchMedia('(prefers-reduced-motion: reduce)');
    if (reduce) {
      var follow = function () { Module['_keno_access_calm'](reduce.matches ? 1 : 0); };
      follow();
      if (reduce.addEventListener) reduce.addEventListener('change', follow);
    }
    requestAnimationFrame(tick);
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

  function place(button, box, shot) {
    var canvas = Module['canvas'].getBoundingClientRect();
    var scale = Math.min(canvas.width / shot.width, canvas.height / shot.height);
    var left = canvas.left + (canvas.width - shot.width * scale) / 2;
    var top = canvas.top + (canvas.height - shot.height * scale) / 2;
    button.style.left = (left + box[0] * scale) + 'px';
    button.style.top = (top + box[1] * scale) + 'px';
    button.style.width = (box[2] * scale) + 'px';
    button.style.height = (box[3] * scale) + 'px';
  }

  function update(shot) {
    shot.controls.forEach(function (control) {
      var button = buttons[control.name];
      if (button.getAttribute('aria-label') !== control.label) {
        button.setAttribute('aria-label', control.label);
      }
      if (control.pressed >= 0) button.setAttribute('aria-pressed', control.pressed ? 'true' : 'false');
      if (control.disabled) button.setAttribute('aria-disabled', 'true');
      else button.removeAttribute('aria-disabled');
      button.setAttribute('tabindex', control.name === shot.focus ? '0' : '-1');
      place(button, control.box, shot);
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

  function tick() {
    requestAnimationFrame(tick);
    var shot = snapshot();
    if (!shot.screen) return;
    last = shot;
    var now = shot.controls.map(function (control) { return control.name; }).join(' ');
    if (now !== names) {
      names = now;
      makeButtons(shot);
      focusTold = '';
    }
    update(shot);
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
