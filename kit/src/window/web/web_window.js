// The web page's side of the window (kit/src/window/web/web_window.cpp):
// the canvas with id "bgi", its events for the kit, and its pictures. Runs
// on the browser's thread; the kit's threads call it through the runtime.
Module['bgiCanvas'] = function() {
  return typeof document == 'undefined' ? null : document.getElementById('bgi');
};

// The keys the kit names, as the kit numbers them (window/keys.h).
var bgiNamedKeys = {
  'Enter': 0, 'Escape': 1, 'Backspace': 2, 'Tab': 3, 'ArrowUp': 4, 'ArrowDown': 5, 'ArrowLeft': 6,
  'ArrowRight': 7, 'Home': 8, 'End': 9, 'PageUp': 10, 'PageDown': 11, 'Insert': 12, 'Delete': 13,
  'F1': 14, 'F2': 15, 'F3': 16, 'F4': 17, 'F5': 18, 'F6': 19, 'F7': 20, 'F8': 21, 'F9': 22, 'F10': 23,
  'F11': 24, 'F12': 25, 'Pause': 26, ' ': 27, '+': 28, '=': 28, '-': 29, '0': 30
};
// The browser's buttons (left, middle, right) as the kit's (left, right, middle).
var bgiButtons = [0, 2, 1];

// A key as the kit takes it from the page: its number (or -1), the text it
// types, if any, and for a key of the digit row its digit, by its place on
// any layout (Alt+1 is the PC's 0, 120).
Module['bgiKey'] = function(key, text, ctrl, alt, digit, shift) {
  var letter = digit ? digit.charCodeAt(0)
                     : text && /^[a-z]$/i.test(text) ? text.toLowerCase().charCodeAt(0) : 0;
  Module['_bgi_web_key'](key, letter, ctrl ? 1 : 0, alt ? 1 : 0, shift ? 1 : 0);
  if (text && !ctrl && !alt) {
    var bytes = new TextEncoder().encode(text);
    var at = Module['_malloc'](bytes.length + 1);
    HEAPU8.set(bytes, at);
    HEAPU8[at + bytes.length] = 0;
    Module['_bgi_web_text'](at);
    Module['_free'](at);
  }
};

Module['bgiListen'] = function() {
  var canvas = Module['bgiCanvas']();
  if (!canvas || canvas.bgiListening) return;
  canvas.bgiListening = true;
  canvas.tabIndex = 0;
  // Keys go to the picture from the start (a Space steps before any click),
  // unless one is being typed elsewhere.
  var typing = document.activeElement && /^(INPUT|TEXTAREA)$/.test(document.activeElement.tagName);
  if (!typing) canvas.focus({preventScroll: true});
  canvas.addEventListener('keydown', function(e) {
    // F11 is the page's own: a page covers the screen only from the user's
    // key itself. The page's picture and console cover it then (the page
    // scales the picture, sharp and in its shape), else the canvas alone.
    if (e.key == 'F11') {
      var whole = document.getElementById('bgi-layout') || canvas;
      if (document.fullscreenElement) document.exitFullscreen();
      else whole.requestFullscreen().catch(function() {});
      e.preventDefault();
      return;
    }
    var key = e.key in bgiNamedKeys ? bgiNamedKeys[e.key] : -1;
    var character = Array.from(e.key).length == 1; // one character, not a key's name
    // AltGr, Ctrl and Alt together on many layouts, types characters of its own.
    var altgr = e.getModifierState('AltGraph') || (e.ctrlKey && e.altKey);
    var digit = /^Digit[0-9]$/.test(e.code) ? e.code.charAt(5) : '';
    Module['bgiKey'](key, character ? e.key : '', e.ctrlKey && !altgr, e.altKey && !altgr, digit, e.shiftKey);
    e.preventDefault();
  });
  var place = function(e) {
    var r = canvas.getBoundingClientRect();
    return [Math.floor((e.clientX - r.left) * canvas.width / r.width),
            Math.floor((e.clientY - r.top) * canvas.height / r.height)];
  };
  canvas.addEventListener('mousemove', function(e) {
    var p = place(e);
    Module['_bgi_web_move'](p[0], p[1]);
  });
  if (Module['bgiOpened']) Module['bgiOpened']();
  canvas.addEventListener('mousedown', function(e) {
    var p = place(e);
    canvas.focus();
    Module['_bgi_web_button'](bgiButtons[e.button] || 0, e.detail == 2 ? 2 : 0, p[0], p[1]);
  });
  canvas.addEventListener('mouseup', function(e) {
    var p = place(e);
    Module['_bgi_web_button'](bgiButtons[e.button] || 0, 1, p[0], p[1]);
  });
  // A finger: a tap is the left button's click, a drag moves with it held,
  // and a long press is the right button's click. The browser makes no
  // mouse events of its own from it and does not scroll under it.
  canvas.addEventListener('touchstart', function(e) { e.preventDefault(); }, {passive: false});
  var finger = null;
  var press = function(button, how, p) { Module['_bgi_web_button'](button, how, p[0], p[1]); };
  canvas.addEventListener('pointerdown', function(e) {
    if (e.pointerType == 'mouse' || finger) return;
    canvas.focus({preventScroll: true});
    var p = place(e);
    // The finger arrives there as a mouse would, before any button.
    Module['_bgi_web_move'](p[0], p[1]);
    finger = {id: e.pointerId, x: e.clientX, y: e.clientY, at: p, dragging: false, held: false};
    finger.timer = setTimeout(function() {
      if (!finger || finger.dragging) return;
      finger.held = true;
      press(1, 0, p);
      press(1, 1, p);
    }, 500);
    canvas.setPointerCapture(e.pointerId);
  });
  canvas.addEventListener('pointermove', function(e) {
    if (!finger || e.pointerId != finger.id || finger.held) return;
    if (!finger.dragging && Math.hypot(e.clientX - finger.x, e.clientY - finger.y) < 8) return;
    if (!finger.dragging) {
      finger.dragging = true;
      clearTimeout(finger.timer);
      press(0, 0, finger.at);
    }
    var p = place(e);
    Module['_bgi_web_move'](p[0], p[1]);
  });
  var lift = function(e) {
    if (!finger || e.pointerId != finger.id) return;
    clearTimeout(finger.timer);
    var p = finger.dragging ? place(e) : finger.at;
    if (finger.dragging) {
      press(0, 1, p);
    } else if (!finger.held && e.type == 'pointerup') {
      press(0, 0, p);
      press(0, 1, p);
    }
    finger = null;
  };
  canvas.addEventListener('pointerup', lift);
  canvas.addEventListener('pointercancel', lift);
  canvas.addEventListener('focus', function() { Module['_bgi_web_focus'](); });
  canvas.addEventListener('blur', function() { Module['_bgi_web_blur'](); });
};

Module['bgiSize'] = function(width, height) {
  var canvas = Module['bgiCanvas']();
  if (canvas) {
    canvas.width = width;
    canvas.height = height;
    if (Module['bgiLayOut']) Module['bgiLayOut']();
  }
};

Module['bgiTitle'] = function(text) {
  document.title = text;
  var status = document.getElementById('bgi-status');
  if (status) status.textContent = text;
};

// Pixels at `at` in the canvas's byte order, copied out of the shared
// memory, which an ImageData does not take.
Module['bgiImage'] = function(at, width, height) {
  return new ImageData(new Uint8ClampedArray(HEAPU8.slice(at, at + width * height * 4)), width, height);
};

// What the page's presents cost, for the bench: the first one's time, how
// long each took, and when the last few were (absolute milliseconds).
Module['bgiPaints'] = {first: 0, count: 0, total: 0, longest: 0, at: []};

Module['bgiPaint'] = function(at, width, height) {
  var canvas = Module['bgiCanvas']();
  if (!canvas || canvas.width != width || canvas.height != height) return;
  var start = performance.now();
  canvas.getContext('2d').putImageData(Module['bgiImage'](at, width, height), 0, 0);
  var end = performance.now(), p = Module['bgiPaints'];
  if (!p.count) p.first = end;
  p.count++;
  p.total += end - start;
  p.longest = Math.max(p.longest, end - start);
  p.at.push(performance.timeOrigin + end);
  if (p.at.length > 1000) p.at.shift();
};

Module['bgiDownload'] = function(at, width, height) {
  var c = document.createElement('canvas');
  c.width = width;
  c.height = height;
  c.getContext('2d').putImageData(Module['bgiImage'](at, width, height), 0, 0);
  c.toBlob(function(blob) {
    var a = document.createElement('a');
    a.href = URL.createObjectURL(blob);
    a.download = 'bgi-picture.png';
    a.click();
  });
};
