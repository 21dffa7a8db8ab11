// The script of every program's page (page.html): the console pane as a
// terminal, the program's environment from the page's query, and the
// checks that the page can run its program at all, which it then loads
// (bgiProgram.js).
'use strict';
var pane = document.getElementById('console');
var line = document.getElementById('bgi-line');
var ended = document.getElementById('ended');
var output = document.createTextNode('');
document.getElementById('bgi-out').appendChild(output);

// What the program writes, as it writes it.
var decoder = new TextDecoder();
function show(text) {
  output.appendData(text);
  pane.scrollTop = pane.scrollHeight;
}
function write(c) {
  if (c !== null) show(decoder.decode(new Uint8Array([c & 255]), {stream: true}));
}

// Standard input, as a terminal gives it: a line edited here (echo,
// BackSpace) goes to the program at Enter; in raw mode, which a program
// sets for one key, each key goes at once. Keys before the program has
// started wait for it.
var terminal = {lines: true, echo: true};
var started = false, waiting = [];
function send(text) {
  new TextEncoder().encode(text).forEach(function(b) { waiting.push(b); });
  if (started) {
    waiting.forEach(function(b) { Module._bgi_web_input(b); });
    waiting = [];
  }
}
function endOfInput() {
  if (started) Module._bgi_web_input(-1);
}
function setTerminal(lines, echo) {
  terminal.lines = !!lines;
  terminal.echo = !!echo;
  line.classList.toggle('secret', !terminal.echo);
  // A line typed so far is what a raw read takes first.
  if (!terminal.lines && line.value) rawText(line.value);
}
function fitLine() {
  line.size = Math.max(1, Array.from(line.value).length + 1);
}
// The bytes a key gives a terminal in raw mode, or null for none of its own.
var sequences = {Enter: '\n', Backspace: '\x7f', Tab: '\t', Escape: '\x1b', ArrowUp: '\x1b[A', ArrowDown: '\x1b[B',
                 ArrowRight: '\x1b[C', ArrowLeft: '\x1b[D', Home: '\x1b[H', End: '\x1b[F', Delete: '\x1b[3~'};
function rawBytes(e) {
  if (e.key in sequences) return sequences[e.key];
  if (e.ctrlKey && !e.altKey && /^[a-z]$/i.test(e.key)) return String.fromCharCode(e.key.toUpperCase().charCodeAt(0) - 64);
  if (Array.from(e.key).length == 1 && !e.ctrlKey && !e.metaKey) return e.key;
  return null;
}
function rawText(text) {
  if (terminal.echo) show(text);
  send(text);
  line.value = '';
  fitLine();
}
line.addEventListener('keydown', function(e) {
  if (line.disabled) return;
  if (terminal.lines) {
    if (e.key == 'Enter') {
      var text = line.value;
      line.value = '';
      show(terminal.echo ? text + '\n' : '\n');
      send(text + '\n');
      e.preventDefault();
    } else if (e.key == 'd' && e.ctrlKey) { // the end of input, or of the line so far
      if (line.value) rawText(line.value);
      else endOfInput();
      e.preventDefault();
    }
    fitLine();
    return;
  }
  var bytes = rawBytes(e);
  if (bytes !== null) {
    rawText(bytes);
    e.preventDefault();
  }
});
// Text that came without a key of its own (an on-screen keyboard's).
line.addEventListener('input', function() {
  if (!terminal.lines && line.value) rawText(line.value);
  fitLine();
});
// The whole pane acts as the field: a click or a tap anywhere in it types
// into the line, and opens a tablet's on-screen keyboard.
pane.addEventListener('focus', function() { line.focus(); });
pane.addEventListener('click', function() {
  if (!getSelection().toString()) line.focus();
});

var memoryWords = 'The program stopped: it ran out of memory. A page may use up to 4 GB, less where the ' +
                  'browser or the machine gives less; a program that checks what malloc returns gets NULL there.';
function finished(text) {
  if (line.disabled && ended.textContent) return; // the first word on the end stands
  ended.textContent = text;
  line.disabled = true;
  line.blur();
  reading = 0;
  hint();
}

// The picture, scaled to the room the page gives it: a whole number of
// device pixels for each of its pixels where that fits, else smaller in
// its shape; the console beside it or under it, whichever shows it larger.
var layout = document.getElementById('bgi-layout');
var stage = document.getElementById('bgi-stage');
var side = document.getElementById('bgi-side');
var canvas = document.getElementById('bgi');
function layOut() {
  var ratio = devicePixelRatio || 1, w = canvas.width, h = canvas.height;
  var em = parseFloat(getComputedStyle(document.body).fontSize);
  var full = document.fullscreenElement == layout;
  var room = layout.getBoundingClientRect();
  // What the stage holds besides the picture: its status, and its keys.
  var under = stage.offsetHeight - canvas.offsetHeight;
  var scale = function(width, height) {
    var s = Math.min(width * ratio / w, height * ratio / h);
    return s >= 1 ? Math.floor(s) : s;
  };
  var sideWidth = Math.max(18 * em, room.width * 0.3), gap = em * 0.6;
  var beside = scale(room.width - sideWidth - gap, room.height - under);
  var below = scale(room.width, room.height - under - 7 * em - gap);
  var wide = !full && beside >= below;
  layout.classList.toggle('beside', wide);
  var s = full ? scale(innerWidth, innerHeight - under) : wide ? beside : below;
  s = Math.max(s, 0.05);
  // Smaller than its pixels, a picture is smoothed rather than losing lines.
  canvas.style.imageRendering = s < 1 ? 'auto' : 'pixelated';
  canvas.style.width = w * s / ratio + 'px';
  canvas.style.height = h * s / ratio + 'px';
  side.style.maxWidth = wide ? room.width - w * s / ratio - gap + 'px' : '';
  pane.scrollTop = pane.scrollHeight;
}
addEventListener('resize', layOut);
document.addEventListener('fullscreenchange', function() {
  layOut();
  if (!document.fullscreenElement) canvas.focus({preventScroll: true});
});

// One line that says where keys go now.
var stepping = /^(1|yes|true|on)$/i.test(new URLSearchParams(location.search).get('BGI_STEP') || '');
var windowOpen = false, reading = 0; // reading: 1 a line, 2 a key at once
var hintLine = document.getElementById('bgi-hint');
function hint() {
  var keys = document.getElementById('bgi-keys');
  var say = '';
  if (line.disabled) say = ended.textContent ? 'The program has ended: Run again starts it anew.' : '';
  else if (reading == 1) say = 'Type in the console to answer, then Enter.';
  else if (reading == 2) say = 'Press a key in the console (or the Press a key button) to go on.';
  else if (windowOpen && stepping)
    say = 'Click the picture, then Space steps on, BackSpace steps back, Pause holds; F11 is full screen.';
  else if (windowOpen) say = 'Keys typed on the picture go to the program (click it first); F11 is full screen.';
  else say = 'Type in the console to answer the program.';
  hintLine.textContent = say;
  var running = !line.disabled;
  document.getElementById('bgi-back').hidden = document.getElementById('bgi-step').hidden =
    document.getElementById('bgi-hold').hidden = !(running && windowOpen && stepping);
  document.getElementById('bgi-key').hidden = !(running && reading == 2);
  keys.hidden = Array.from(keys.children).every(function(b) { return b.hidden; });
  layOut();
}
function opened() {
  windowOpen = true;
  hint();
}
// The program waits for its standard input (or has what it waited for):
// what is typed goes to the console then, in full screen too.
function readingChanged(how) {
  reading = how;
  if (how && document.activeElement != line) line.focus({preventScroll: true});
  hint();
}

// The on-screen keys, as the keyboard's: Space, Left and Pause on the
// picture, and a key at once to a program that waits for one.
function pictureKey(key, text) {
  if (line.disabled) return;
  canvas.focus({preventScroll: true});
  Module.bgiKey(key, text, false, false);
}
document.getElementById('bgi-step').addEventListener('click', function() { pictureKey(27, ' '); });
document.getElementById('bgi-back').addEventListener('click', function() { pictureKey(6, ''); });
document.getElementById('bgi-hold').addEventListener('click', function() { pictureKey(26, ''); });
document.getElementById('bgi-key').addEventListener('click', function() { if (reading == 2) rawText(' '); });
// Stop ends the program where it is; Run again loads the page anew.
document.getElementById('bgi-stop').addEventListener('click', function() {
  if (line.disabled) return;
  if (Module.PThread) Module.PThread.terminateAllThreads();
  finished('The program was stopped.');
});
document.getElementById('bgi-again').addEventListener('click', function() { location.reload(); });

// A recording (?BGI_RECORD=NAME) is made in the page's own memory: each
// file of it is offered as a download under its name once the kit has put
// it there whole (it writes a file beside it and renames that).
function recorded(name) {
  var escaped = name.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
  var pattern = escaped.replace(/%0([1-9])d/g, '\\d{$1,}').replace(/%d/g, '\\d+').replace(/%%/g, '%');
  var absolute = function(p) { return (p.startsWith('/') ? p : FS.cwd() + '/' + p).replace(/\/+/g, '/'); };
  var whole = new RegExp('^' + (name.startsWith('/') ? '' : '/') + pattern + '$');
  var types = {gif: 'image/gif', png: 'image/png', bmp: 'image/bmp'};
  var rename = FS.rename;
  FS.rename = function(from, to) {
    rename(from, to);
    to = absolute(to);
    if (!whole.test(to)) return;
    var blob = new Blob([FS.readFile(to)], {type: types[to.split('.').pop().toLowerCase()] || ''});
    var a = document.createElement('a');
    a.href = URL.createObjectURL(blob);
    a.download = to.split('/').pop();
    a.click();
  };
}

// The page's query sets the program's environment: ?BGI_STEP=1 for step mode.
var environment = new URLSearchParams(location.search);
// A page whose program takes options from the query (bgiQueryOptions: the
// lesson's f, a, b, eps...) passes those given as "--page" and pairs of
// "--name" and its value.
function queryArguments() {
  var options = typeof bgiQueryOptions == 'undefined' ? [] : bgiQueryOptions;
  if (!options.length) return [];
  var args = ['--page'];
  options.forEach(function(name) {
    if (environment.has(name)) args.push('--' + name, environment.get(name));
  });
  return args;
}
var Module = {
  arguments: queryArguments(),
  preRun: [function() {
    FS.init(function() { return null; }, write, write);
    environment.forEach(function(value, name) { if (/^BGI_[A-Z_]+$/.test(name)) ENV[name] = value; });
    if (environment.get('BGI_RECORD')) recorded(environment.get('BGI_RECORD'));
  }],
  onRuntimeInitialized: function() {
    started = true;
    send('');
  },
  bgiTerminal: setTerminal,
  bgiLayOut: layOut,
  bgiOpened: opened,
  bgiReading: readingChanged,
  onExit: function(status) { finished('The program ended with status ' + status + '.'); },
  onAbort: function(what) {
    // Memory's end, in the runtime's words or the C++ library's.
    if (/OOM|enlarge memory|out of memory/i.test(what) || /bad_alloc/.test(output.data.slice(-300)))
      finished(memoryWords);
    else
      finished('The program stopped: ' + what);
  }
};

// An exception out of main reaches the page as an error of the program's
// worker, a C++ one as a bare number.
addEventListener('error', function(e) {
  if (!started || line.disabled) return;
  if (Module._bgi_web_out_of_memory && Module._bgi_web_out_of_memory()) finished(memoryWords);
  else if (/^Uncaught \d+$/.test(e.message)) finished('The program stopped: it threw a C++ exception that nothing caught.');
  else finished('The program stopped: ' + e.message);
});

var needs = 'the headers Cross-Origin-Opener-Policy: same-origin and Cross-Origin-Embedder-Policy: require-corp';
if (location.protocol == 'file:') {
  finished('Opened as a file, this page cannot run its program: serve the folder instead ' +
           '(scripts/serve-web.sh, or any web server that sends ' + needs + ') and open the address it gives.');
} else if (!self.isSecureContext) {
  // Over plain http from another machine the browser gives a page no
  // threads at all, whatever its headers say.
  finished('This page is served over plain http from another machine (' + location.host + '), where browsers ' +
           'run no program\'s threads: serve it over HTTPS, or open it on the machine that serves it ' +
           '(http://localhost). A tablet on a classroom network needs HTTPS.');
} else if (!self.crossOriginIsolated) {
  // Without the headers, the page's own service worker adds them, and the
  // page loads once more under it.
  if ('serviceWorker' in navigator && !sessionStorage.getItem('bgi-isolation')) {
    sessionStorage.setItem('bgi-isolation', 'tried');
    navigator.serviceWorker.register('bgi-isolation.js').then(function() {
      return navigator.serviceWorker.ready;
    }).then(function() { location.reload(); }, function(e) {
      finished('This page needs ' + needs + ', and its service worker could not add them: ' + e);
    });
  } else {
    finished('This page needs to be served with ' + needs + ' (scripts/serve-web.sh sends them); ' +
             'without them the program cannot run.');
  }
} else {
  var script = document.createElement('script');
  script.src = bgiProgram + '.js';
  document.body.appendChild(script);
}
