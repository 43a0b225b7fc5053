// Runs inside keno.js before the game (emcc --pre-js): the save folder in the browser's
// IndexedDB, and the calls between the game and its page (index.html).

// /save holds savedata.ini. Its stored copy is read before main runs, so the start screen's
// one load at start-up sees the saved game.
Module['preRun'] = [].concat(Module['preRun'] || []);
Module['preRun'].push(function () {
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('keno-save');
  FS.syncfs(true, function (err) {
    if (err) console.warn('keno: the saved game could not be read: ' + err);
    removeRunDependency('keno-save');
  });
});

// The canvas keeps what was drawn on it from one animation frame to the next (WebGL clears it
// after each one unless asked not to), so the game draws only the rectangles that changed and
// nothing at all in a frame that changed no pixel; the browser shows the canvas as it stands.
Module['preRun'].push(function () {
  var createContext = GL.createContext;
  GL.createContext = function (canvas, attributes) {
    attributes['preserveDrawingBuffer'] = true;
    return createContext.call(GL, canvas, attributes);
  };
});

// Writes /save back to IndexedDB. A request that comes while a write is running is served by
// one more write after it, so the stored copy always ends up holding the last save.
(function () {
  var running = false;
  var again = false;
  var waiting = [];
  function run() {
    running = true;
    FS.syncfs(false, function (err) {
      if (err) console.warn('keno: the game could not be saved: ' + err);
      running = false;
      if (again) {
        again = false;
        run();
        return;
      }
      var done = waiting;
      waiting = [];
      done.forEach(function (callback) { callback(); });
    });
  }
  Module['kenoSyncSave'] = function () {
    if (running) again = true;
    else run();
  };
  // Whether a save is still on its way to IndexedDB.
  Module['kenoSavePending'] = function () { return running || again; };
  // Calls back once every save asked for so far is in IndexedDB.
  Module['kenoWhenSaved'] = function (callback) {
    if (running || again) waiting.push(callback);
    else callback();
  };
})();

// Stops the game for good (another tab takes it over) and calls back once its last save is in
// IndexedDB. The game asks for the save at the end of the frame that changed a value; the wait
// starts after the frame running now (if any) has asked.
Module['kenoStop'] = function (callback) {
  Module['_keno_web_stop']();
  setTimeout(function () { Module['kenoWhenSaved'](callback); }, 0);
};

Module['kenoProbe'] = function () {
  return JSON.parse(UTF8ToString(Module['_keno_web_probe']()));
};

Module['kenoFirstFrame'] = function () {
  if (Module['onKenoFirstFrame']) Module['onKenoFirstFrame']();
};

// The game's sounds (web_audio.cpp): each an audio buffer, each Play a buffer source node of its
// own that the browser mixes on its audio thread and drops once played. At most kMostAtOnce play
// at once, as on the desktop's mixer. Browsers keep the context suspended until the player's
// first gesture (index.html resumes it then); a sound asked for before that is left out, but
// one asked for right after a gesture plays as soon as the context runs (the first tap's).
Module['kenoSound'] = (function () {
  var kMostAtOnce = 16;
  var context = null;
  var buffers = {};
  var playing = [];
  var played = 0;
  function justTouched() {
    return typeof navigator.userActivation == 'object' && navigator.userActivation.isActive;
  }
  return {
    // The context's sample rate, or 0 without audio.
    open: function () {
      var Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return 0;
      try {
        context = new Context();
      } catch (err) {
        console.warn('keno: no sound: ' + err);
        return 0;
      }
      Module['kenoAudioContext'] = context;
      return context.sampleRate;
    },
    add: function (name, samples, rate) {
      var buffer = context.createBuffer(1, samples.length, rate);
      var data = buffer.getChannelData(0);
      for (var i = 0; i < samples.length; ++i) data[i] = samples[i] / 32768;
      buffers[name] = buffer;
    },
    play: function (name) {
      var buffer = buffers[name];
      if (!buffer || playing.length >= kMostAtOnce) return;
      if (context.state !== 'running' && !(context.state === 'suspended' && justTouched())) return;
      var source = context.createBufferSource();
      source.buffer = buffer;
      source.connect(context.destination);
      source.onended = function () {
        var at = playing.indexOf(source);
        if (at >= 0) playing.splice(at, 1);
      };
      playing.push(source);
      source.start();
      ++played;
    },
    stopAll: function () {
      playing.forEach(function (source) { source.stop(); });
      playing = [];
    },
    // For the tests: the context's state and clock, and the sounds started so far.
    state: function () {
      return context ? { state: context.state, time: context.currentTime, played: played } : null;
    },
  };
})();

// The page's audio: its state ('suspended' until the player's first gesture lets it run), its
// clock in seconds and the sounds started so far; null before the sound is opened.
Module['kenoAudio'] = function () {
  return Module['kenoSound'].state();
};

Module['kenoScreen'] = function (name) {
  if (Module['onKenoScreen']) Module['onKenoScreen'](name);
};

Module['kenoBack'] = function () {
  Module['_keno_web_back']();
};

Module['kenoEnded'] = function () {
  if (Module['onKenoEnded']) Module['onKenoEnded']();
};

// The save file as it stands in the page's file system ('' while there is none).
Module['kenoSaveText'] = function () {
  try {
    return FS.readFile('/save/savedata.ini', { encoding: 'utf8' });
  } catch (err) {
    return '';
  }
};
