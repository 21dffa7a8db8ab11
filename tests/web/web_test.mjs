// The web pages in Debian's headless Chromium, against the Linux build's
// own recordings of the same programs: the demonstration's picture, trace,
// final key and pace, step mode, an example, keys and clicks, and the two
// ways a page can fail. Prints "N passed, N failed"; fails when any did.
// A student's programs come from a folder outside the tree, OWN_FOLDER.
// Usage: node web_test.mjs PAGES_FOLDER LINUX_RECORDINGS_FOLDER OWN_FOLDER
import {spawn} from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import net from 'node:net';
import path from 'node:path';
import {decodeGif} from './gif.mjs';
import {address, launch, paneHas, serve} from './pages.mjs';

const [pages, linux, own] = process.argv.slice(2);

// An 8-bit BMP as the kit writes it: width, height, and RGB per pixel.
function readBmp(file) {
  const b = fs.readFileSync(file);
  const offset = b.readUInt32LE(10), width = b.readInt32LE(18), height = b.readInt32LE(22);
  const used = b.readUInt32LE(46) || 256, stride = (width + 3) & ~3;
  const rgb = new Uint8Array(width * height * 3);
  for (let y = 0; y < height; ++y)
    for (let x = 0; x < width; ++x) {
      const index = b[offset + (height - 1 - y) * stride + x];
      if (index >= used) throw new Error(`${file}: colour ${index} past the table`);
      const at = 54 + index * 4, out = (y * width + x) * 3;
      rgb[out] = b[at + 2]; rgb[out + 1] = b[at + 1]; rgb[out + 2] = b[at];
    }
  return {width, height, rgb};
}

const browser = await launch();
const isolated = await serve(pages), plain = await serve(pages, {isolated: false}),
      bare = await serve(pages, {isolated: false, worker: false});

async function open(name, query = '', server = isolated, viewport = null) {
  const at = typeof server == 'string' ? server : address(server);
  const page = await browser.newPage();
  if (viewport) await page.setViewport(viewport);
  // The longest gap between two animation frames, from the start.
  await page.evaluateOnNewDocument(() => {
    window.bgiLongestGap = 0;
    let last = performance.now();
    const frame = now => {
      window.bgiLongestGap = Math.max(window.bgiLongestGap, now - last);
      last = now;
      requestAnimationFrame(frame);
    };
    requestAnimationFrame(frame);
  });
  await page.goto(at + name + query, {waitUntil: 'load'});
  return page;
}
const paneText = page => page.$eval('#console', e => e.textContent);
const ended = (page, timeout = 20000) =>
  page.waitForFunction(() => /status \d+/.test(document.getElementById('ended').textContent), {timeout})
    .then(() => page.$eval('#ended', e => e.textContent));

// How many of the canvas's pixels differ from the picture, outside the
// bands of rows skipped ([first, last + 1] each).
async function differences(page, picture, skip = []) {
  const shown = await page.evaluate(() => {
    const c = document.getElementById('bgi');
    const data = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    let text = '';
    for (let i = 0; i < data.length; i += 4)
      text += String.fromCharCode(data[i], data[i + 1], data[i + 2]);
    return {width: c.width, height: c.height, rgb: btoa(text)};
  });
  if (shown.width != picture.width || shown.height != picture.height)
    return `a ${shown.width} x ${shown.height} canvas for a ${picture.width} x ${picture.height} picture`;
  const rgb = Buffer.from(shown.rgb, 'base64');
  let differ = 0;
  for (let i = 0; i < picture.width * picture.height; ++i)
    if (!skip.some(([from, to]) => i >= from * picture.width && i < to * picture.width) &&
        (rgb[3 * i] != picture.rgb[3 * i] || rgb[3 * i + 1] != picture.rgb[3 * i + 1] ||
         rgb[3 * i + 2] != picture.rgb[3 * i + 2]))
      ++differ;
  return differ;
}
async function shows(page, picture, timeout = 10000, skip = []) {
  const end = Date.now() + timeout;
  let last;
  while ((last = await differences(page, picture, skip)) !== 0 && Date.now() < end)
    await new Promise(resolve => setTimeout(resolve, 100));
  return last;
}


// A script of the tree, run as a user would from its root: its status and what it said.
function script(name, ...args) {
  return new Promise(resolve => {
    const child = spawn('bash', [`scripts/${name}`, ...args], {stdio: ['ignore', 'pipe', 'pipe']});
    let out = '', err = '';
    child.stdout.on('data', d => out += d);
    child.stderr.on('data', d => err += d);
    child.on('close', status => resolve({status, out, err}));
  });
}
// A port nobody listens on, or a server holding one.
function listening() {
  return new Promise(resolve => {
    const server = net.createServer();
    server.listen(0, '127.0.0.1', () => resolve(server));
  });
}
async function freePort() {
  const server = await listening();
  const port = server.address().port;
  await new Promise(resolve => server.close(resolve));
  return port;
}
// scripts/serve-web.sh on a port of its own, once it says where to open.
async function serveWeb() {
  const port = await freePort();
  const child = spawn('bash', ['scripts/serve-web.sh', String(port)], {stdio: ['ignore', 'pipe', 'pipe']});
  await new Promise((resolve, reject) => {
    let said = '';
    child.stdout.on('data', d => { said += d; if (said.includes('Open http')) resolve(); });
    child.on('close', status => reject(new Error(`serve-web.sh ended with ${status}`)));
  });
  return {at: `http://127.0.0.1:${port}/`, stop: () => child.kill()};
}
// One request: status, headers and the body's length as sent.
function get(url, headers = {}) {
  return new Promise((resolve, reject) => {
    http.get(url, {headers}, response => {
      let length = 0;
      response.on('data', d => length += d.length);
      response.on('end', () => resolve({status: response.statusCode, headers: response.headers, length}));
    }).on('error', reject);
  });
}

// BGI_WEB_TESTS=REGEX runs only the tests whose names match.
const only = process.env.BGI_WEB_TESTS ? new RegExp(process.env.BGI_WEB_TESTS) : null;
const results = [];
async function test(name, body) {
  if (only && !only.test(name)) return;
  try {
    await body();
    results.push(true);
    console.log(`ok   ${name}`);
  } catch (e) {
    results.push(false);
    console.log(`FAIL ${name}\n     ${e.message}`);
  }
}
function expect(what, got, want) {
  if (got !== want) throw new Error(`${what}: ${JSON.stringify(got)}, expected ${JSON.stringify(want)}`);
}

await test('the demonstration: the Linux picture and trace, the pace, and a key in the pane ends it with 0', async () => {
  const page = await open('');
  const prompt = 'Press any key to continue . . . ';
  await paneHas(page, prompt);
  expect('the pane', await paneText(page), fs.readFileSync(path.join(linux, 'trace.txt'), 'utf8'));
  expect('pixels unlike the Linux picture', await shows(page, readBmp(path.join(linux, 'final.bmp'))), 0);
  const gap = await page.evaluate(() => window.bgiLongestGap);
  if (!(gap < 100)) throw new Error(`the page missed frames for ${gap} ms during the busy-waits`);
  await page.focus('#console');
  await page.keyboard.press('k');
  expect('the end', await ended(page), 'The program ended with status 0.');
  await page.close();
});

await test('step mode: twelve Spaces walk its twelve pauses, each the Linux picture', async () => {
  const page = await open('', '?BGI_STEP=1');
  const steps = fs.readdirSync(path.join(linux, 'steps')).filter(f => /^\d+\.bmp$/.test(f)).sort();
  expect('pauses the Linux build found', steps.length, 13);
  for (let step = 1; step <= 12; ++step) {
    await page.waitForFunction(s => document.title.startsWith(`Step ${s}:`), {timeout: 30000}, step);
    expect(`pixels unlike the Linux picture of pause ${step}`,
           await shows(page, readBmp(path.join(linux, 'steps', steps[step - 1]))), 0);
    await page.focus('#bgi');
    await page.keyboard.press('Space');
  }
  await paneHas(page, 'Press any key');
  expect('pixels unlike the Linux final picture', await shows(page, readBmp(path.join(linux, 'steps', steps[12]))), 0);
  await page.close();
});

await test('an example draws the Linux picture', async () => {
  const page = await open('rose.html');
  expect('pixels unlike the Linux picture', await shows(page, readBmp(path.join(linux, 'rose.bmp')), 30000), 0);
  await page.close();
});

await test('keys typed into the canvas reach getch, Shift+Tab and Shift+F1 as the PC\'s codes, clicks getmouseclick at ' +
           'the program\'s coordinates, each waking waitforinput', async () => {
  const page = await open('web_input_target.html');
  await paneHas(page, 'ready\n');
  const canvas = await page.$('#bgi');
  const box = await canvas.boundingBox(), scale = box.width / 300; // the page scales the picture to fit
  await page.mouse.click(box.x + 60.5 * scale, box.y + 40.5 * scale);
  await paneHas(page, 'click 60 40\n');
  await page.keyboard.press('a');
  await page.keyboard.press('ArrowLeft');
  // Shift with Tab and F1: the PC's codes.
  await page.keyboard.down('Shift');
  await page.keyboard.press('Tab');
  await page.keyboard.press('F1');
  await page.keyboard.up('Shift');
  // A Polish ł, as AltGr (Ctrl and Alt together, to the page) types it: its UTF-8 bytes.
  const cdp = await page.createCDPSession();
  for (const type of ['keyDown', 'keyUp'])
    await cdp.send('Input.dispatchKeyEvent', {type, key: 'ł', code: 'KeyL', modifiers: 3, text: 'ł'});
  await page.keyboard.press('q');
  expect('the end', await ended(page), 'The program ended with status 0.');
  expect('the pane', await paneText(page),
         'ready\nclick 60 40\nkey 97\nkey 0\nkey 75\nkey 0\nkey 15\nkey 0\nkey 84\nkey 197\nkey 130\nkey 113\n');
  await page.close();
});

await test('F11 puts the picture in full screen, with its status line and the console, and back', async () => {
  const page = await open('web_input_target.html');
  await paneHas(page, 'ready\n');
  await page.focus('#bgi');
  await page.keyboard.press('F11');
  await page.waitForFunction(() => document.fullscreenElement?.id == 'bgi-layout', {timeout: 5000});
  const shown = await page.evaluate(() => ['bgi', 'bgi-status', 'console'].map(id => {
    const r = document.getElementById(id).getBoundingClientRect();
    return document.fullscreenElement.contains(document.getElementById(id)) && r.height > 0 && r.bottom <= innerHeight;
  }).join(' '));
  expect('the picture, its status and the console in full screen', shown, 'true true true');
  await page.keyboard.press('F11');
  await page.waitForFunction(() => !document.fullscreenElement, {timeout: 5000});
  await page.keyboard.press('q');
  expect('keys the program got', await ended(page).then(() => paneText(page)), 'ready\nkey 113\n');
  await page.close();
});

await test('Ctrl+S in the canvas downloads the picture as a PNG', async () => {
  const page = await open('web_input_target.html');
  await paneHas(page, 'ready\n');
  const folder = fs.mkdtempSync(path.join(path.dirname(linux), 'download-'));
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: folder});
  await page.focus('#bgi');
  await page.keyboard.down('Control');
  await page.keyboard.press('s');
  await page.keyboard.up('Control');
  const file = path.join(folder, 'bgi-picture.png');
  const end = Date.now() + 10000;
  while (!fs.existsSync(file) && Date.now() < end) await new Promise(resolve => setTimeout(resolve, 100));
  const png = fs.readFileSync(file);
  expect('a PNG', png.subarray(1, 4).toString(), 'PNG');
  expect('its size', `${png.readUInt32BE(16)} x ${png.readUInt32BE(20)}`, '300 x 200');
  await page.keyboard.press('q');
  expect('the end', await ended(page), 'The program ended with status 0.');
  expect('keys the program got', await paneText(page), 'ready\nkey 113\n');
  fs.rmSync(folder, {recursive: true});
  await page.close();
});

await test('a page built without the face says so and ends with status 1', async () => {
  const page = await open('web_no_font_target.html');
  expect('the end', await ended(page), 'The program ended with status 1.');
  const pane = await paneText(page);
  if (!pane.includes('no usable font: the page\'s build embeds no /fonts/DejaVuSans.ttf'))
    throw new Error(`the pane says ${JSON.stringify(pane)}`);
  await page.close();
});

await test('served without the isolation headers, the page\'s service worker adds them and the program runs', async () => {
  const page = await open('', '', plain);
  await paneHas(page, 'Press any key');
  expect('isolated', await page.evaluate(() => self.crossOriginIsolated), true);
  await page.close();
});

await test('served without the headers and without its service worker, the page says what is missing', async () => {
  const page = await open('', '', bare);
  await page.waitForFunction(() => document.getElementById('ended').textContent != '', {timeout: 10000});
  const said = await page.$eval('#ended', e => e.textContent);
  if (!said.includes('Cross-Origin-Opener-Policy: same-origin') || !said.includes('service worker could not'))
    throw new Error(`the page says ${JSON.stringify(said)}`);
  await page.close();
});

await test('opened as a file, the page says how to serve it', async () => {
  const page = await browser.newPage();
  await page.goto('file://' + path.resolve(pages, 'index.html'), {waitUntil: 'load'});
  const said = await page.$eval('#ended', e => e.textContent);
  if (!said.includes('scripts/serve-web.sh') || !said.includes('Cross-Origin-Embedder-Policy: require-corp'))
    throw new Error(`the page says ${JSON.stringify(said)}`);
  await page.close();
});


await test('a program that draws and ends at once leaves the native final picture on the canvas, at its end ' +
           'as the page says it: by return, closegraph and exit 10 runs of 10, by abort 3 of 3', async () => {
  const picture = readBmp(path.join(linux, 'end.bmp'));
  const ways = [['return', 10, 'The program ended with status 0.'], ['closegraph', 10, 'The program ended with status 0.'],
                ['exit', 10, 'The program ended with status 0.'], ['abort', 3, 'The program stopped']];
  for (const [way, runs, said] of ways) {
    const off = [];
    for (let run = 0; run < runs; ++run) {
      const page = await open(`web_end_${way}_target.html`);
      await page.waitForFunction(() => document.getElementById('ended').textContent != '', {timeout: 20000});
      const end = await page.$eval('#ended', e => e.textContent);
      if (!end.startsWith(said)) throw new Error(`ending by ${way}, the page said ${JSON.stringify(end)}`);
      off.push(await differences(page, picture));
      await page.close();
    }
    expect(`pixels off the native picture, ending by ${way}, each run`, off.join(' '), off.map(() => 0).join(' '));
  }
});

await test('the pane is a terminal in line mode: scanf, getchar, fgets, getch and read(0) before initwindow, scanf after, ' +
           'and std::cin, read lines typed there, echoed, BackSpace editing them', async () => {
  const cases = [
    {page: 'web_console_target.html',
     typed: [['radius? ', '12', 'Backspace', '5', 'Enter'], ['name? ', 'Ada', 'Enter'], ['key? ', 'k', 'Enter'],
             ['line? ', 'abc', 'Enter'], ['again? ', '7', 'Enter']],
     pane: 'radius? 15\nr=15\nname? Ada\nhello Ada\nkey? k\ngetch 107\nline? abc\nread 4\nagain? 7\ngot 7\n'},
    {page: 'web_cin_target.html',
     typed: [['x? ', '21', 'Enter'], ['word? ', 'abx', 'Backspace', 'c', 'Enter']],
     pane: 'x? 21\ntwice 42\nword? abc\n[abc]\n'},
  ];
  for (const c of cases) {
    const page = await open(c.page);
    for (const [prompt, ...keys] of c.typed) {
      await paneHas(page, prompt, 20000);
      await page.focus('#console');
      for (const key of keys) {
        if (key == 'Enter' || key == 'Backspace') await page.keyboard.press(key);
        else await page.keyboard.type(key);
      }
    }
    expect(`${c.page}: the end`, await ended(page), 'The program ended with status 0.');
    expect(`${c.page}: the pane`, await paneText(page), c.pane);
    await page.close();
  }
});

await test('memory grows: a 1 GB request is given or refused, a checked loop gets NULL and says so, and a program ' +
           'that dies of memory is said to', async () => {
  const page = await open('web_memory_target.html');
  expect('the end', await ended(page, 60000), 'The program ended with status 0.');
  const pane = await paneText(page);
  if (!/^1 GB: (given|NULL)\nno more memory after \d+ pieces of 64 MB\n$/.test(pane))
    throw new Error(`the pane says ${JSON.stringify(pane)}`);
  const pieces = Number(/after (\d+) pieces/.exec(pane)[1]);
  if (!(pieces * 64 > 256)) throw new Error(`only ${pieces * 64} MB before NULL: the heap did not grow`);
  await page.close();
  const dies = await open('web_memory_end_target.html');
  await dies.waitForFunction(() => document.getElementById('ended').textContent != '', {timeout: 60000});
  const said = await dies.$eval('#ended', e => e.textContent);
  if (!said.startsWith('The program stopped: it ran out of memory.')) throw new Error(`the page says ${JSON.stringify(said)}`);
  await dies.close();
});

// A page's downloads, into a folder of their own: the file of that name once it is whole.
async function downloads(page) {
  const folder = fs.mkdtempSync(path.join(path.dirname(linux), 'download-'));
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: folder});
  return {
    folder,
    async file(name, timeout = 20000) {
      const file = path.join(folder, name), end = Date.now() + timeout;
      while (!fs.existsSync(file) && Date.now() < end) await new Promise(resolve => setTimeout(resolve, 100));
      return fs.readFileSync(file);
    },
    done: () => fs.rmSync(folder, {recursive: true}),
  };
}
// A picture's RGB, from a GIF frame or a BMP, against another's: how many pixels differ.
const pixelsOff = (a, b) => {
  let n = 0;
  for (let i = 0; i < a.length; i += 3) if (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2]) ++n;
  return n;
};

await test('?BGI_RECORD=run.gif downloads a GIF whose frames are the native recording\'s, and run.png the ' +
           'native final picture; a name the kit refuses ends the program at initwindow, before anything is drawn',
           async () => {
  const native = decodeGif(fs.readFileSync(path.join(linux, 'record.gif')));
  const distinct = frames => frames.filter((f, i) => i == 0 || pixelsOff(f.rgb, frames[i - 1].rgb) > 0);
  let page = await open('web_record_target.html', '?BGI_RECORD=run.gif');
  let got = await downloads(page);
  expect('the end', await ended(page), 'The program ended with status 0.');
  const gif = decodeGif(await got.file('run.gif'));
  expect('its size', `${gif.width} x ${gif.height}`, `${native.width} x ${native.height}`);
  const want = distinct(native.frames), have = distinct(gif.frames);
  expect('frames that differ from the one before', have.length, want.length);
  expect('pixels off the native frames', want.map((f, i) => pixelsOff(f.rgb, have[i].rgb)).join(' '),
         want.map(() => 0).join(' '));
  got.done();
  await page.close();

  page = await open('web_record_target.html', '?BGI_RECORD=final.png');
  got = await downloads(page);
  expect('the end', await ended(page), 'The program ended with status 0.');
  const png = await got.file('final.png');
  const shown = await page.evaluate(async bytes => {
    const image = await createImageBitmap(new Blob([new Uint8Array(bytes)], {type: 'image/png'}));
    const c = new OffscreenCanvas(image.width, image.height), g = c.getContext('2d');
    g.drawImage(image, 0, 0);
    const data = g.getImageData(0, 0, image.width, image.height).data, rgb = [];
    for (let i = 0; i < data.length; i += 4) rgb.push(data[i], data[i + 1], data[i + 2]);
    return {width: image.width, height: image.height, rgb};
  }, [...png]);
  const final = readBmp(path.join(linux, 'record.bmp'));
  expect('the PNG\'s size', `${shown.width} x ${shown.height}`, `${final.width} x ${final.height}`);
  expect('its pixels off the native final picture', pixelsOff(Uint8Array.from(shown.rgb), final.rgb), 0);
  got.done();
  await page.close();

  page = await open('web_record_target.html', '?BGI_RECORD=run.jpg');
  expect('the end', await ended(page), 'The program ended with status 1.');
  const pane = await paneText(page);
  if (!pane.includes('cannot record to run.jpg')) throw new Error(`the pane says ${JSON.stringify(pane)}`);
  expect('pictures put on the canvas', await page.evaluate(() => Module.bgiPaints.count), 0);
  await page.close();
});

// Where an element is, and whether all of it is in the window's view.
const inView = (page, selector) => page.$eval(selector, e => {
  const r = e.getBoundingClientRect();
  return r.width > 0 && r.height > 0 && r.left >= 0 && r.top >= 0 && r.right <= innerWidth && r.bottom <= innerHeight;
});
const tablet = {width: 768, height: 1024, hasTouch: true, isMobile: true};

await test('the page fits a laptop, a projector and a tablet: the picture whole, in view, scaled a whole number ' +
           'of times where that fits and read back unchanged, the prompt and the end in view, the hint saying ' +
           'where keys go', async () => {
  const final = readBmp(path.join(linux, 'final.bmp'));
  for (const [viewport, scale] of [[{width: 1280, height: 800}, 1], [{width: 1920, height: 1080}, 2], [tablet, 1]]) {
    const size = `${viewport.width} x ${viewport.height}`;
    const page = await open('', '', isolated, viewport);
    await paneHas(page, 'Press any key to continue . . . ');
    expect(`${size}: the heading`, await page.$eval('h1', e => e.textContent), 'Golden-section search');
    expect(`${size}: the hint`, await page.$eval('#bgi-hint', e => e.textContent),
           'Press a key in the console (or the Press a key button) to go on.');
    const box = await page.$eval('#bgi', e => e.getBoundingClientRect().width);
    expect(`${size}: the picture's scale`, box / 600, scale);
    expect(`${size}: the picture in view`, await inView(page, '#bgi'), true);
    expect(`${size}: the page scrolls`, await page.evaluate(() =>
      document.documentElement.scrollWidth > innerWidth || document.documentElement.scrollHeight > innerHeight), false);
    expect(`${size}: the prompt in view`, await page.$eval('#console', e =>
      e.scrollTop + e.clientHeight >= e.scrollHeight - 1), true);
    expect(`${size}: the prompt's line in view`, await inView(page, '#bgi-line'), true);
    expect(`${size}: pixels unlike the Linux picture`, await differences(page, final), 0);
    if (viewport.width == 1280) await page.screenshot({path: path.join(path.dirname(linux), 'demo-page.png')}); // the README's picture
    await page.focus('#console');
    await page.keyboard.press('k');
    expect(`${size}: the end`, await ended(page), 'The program ended with status 0.');
    expect(`${size}: the end in view`, await inView(page, '#ended'), true);
    await page.close();
  }
});

await test('touch on a tablet: a Space steps before any click, taps step the demonstration, the on-screen back ' +
           'key steps back, and the on-screen key ends it with 0', async () => {
  const steps = fs.readdirSync(path.join(linux, 'steps')).filter(f => /^\d+\.bmp$/.test(f)).sort();
  const step = s => page.waitForFunction(t => document.title.startsWith(t), {timeout: 30000}, s);
  let page = await open('', '?BGI_STEP=1', isolated, tablet);
  await step('Step 1:');
  await page.keyboard.press('Space');
  await step('Step 2:');
  const box = await page.$eval('#bgi', e => { const r = e.getBoundingClientRect(); return {x: r.x, y: r.y}; });
  await page.touchscreen.tap(box.x + 100, box.y + 100);
  await step('Step 3:');
  await page.tap('#bgi-back');
  await step('Step 2 of 3 seen');
  expect('pixels unlike the Linux picture of pause 2', await shows(page, readBmp(path.join(linux, 'steps', steps[1]))), 0);
  await page.tap('#bgi-step');
  await step('Step 3:');
  await page.close();
  page = await open('', '', isolated, tablet);
  await paneHas(page, 'Press any key');
  await page.tap('#bgi-key');
  expect('the end', await ended(page), 'The program ended with status 0.');
  await page.close();
});

await test('touch in the paint example: a drag draws what a mouse drag draws, a long press is the right button', async () => {
  const drawn = [];
  for (const how of ['mouse', 'finger']) {
    const page = await open('paint.html', '', isolated, tablet);
    await page.waitForFunction(() => Module.bgiPaints.count > 0, {timeout: 20000});
    const box = await page.$eval('#bgi', e => { const r = e.getBoundingClientRect(); return {x: r.x, y: r.y, s: r.width / 640}; });
    // Whole CSS pixels: a touch's position is rounded to one.
    const at = (x, y) => [Math.round(box.x + (x + 0.5) * box.s), Math.round(box.y + (y + 0.5) * box.s)];
    const path = [[100, 200], [150, 200], [250, 200], [400, 200]];
    const lit = (x, y) => page.evaluate((x, y) => Array.from(document.getElementById('bgi').getContext('2d')
      .getImageData(x, y, 1, 1).data.slice(0, 3)).join(','), x, y);
    // The button is let go only once the line's far end is drawn: the
    // program, which looks at a release before a move, would drop the last
    // stretch otherwise, with a mouse too.
    const drawnToEnd = async () => {
      const end = Date.now() + 10000;
      while ((await lit(400, 200)) == '0,0,0' && Date.now() < end) await new Promise(r => setTimeout(r, 50));
    };
    if (how == 'mouse') {
      await page.mouse.move(...at(...path[0]));
      await page.mouse.down();
      for (const p of path.slice(1)) await page.mouse.move(...at(...p), {steps: 4});
      await drawnToEnd();
      await page.mouse.up();
    } else {
      await page.touchscreen.touchStart(...at(...path[0]));
      for (const p of path.slice(1)) await page.touchscreen.touchMove(...at(...p));
      await drawnToEnd();
      await page.touchscreen.touchEnd();
    }
    drawn.push(await page.evaluate(() => {
      const c = document.getElementById('bgi');
      return Array.from(c.getContext('2d').getImageData(0, 0, c.width, c.height).data).join(',');
    }));
    if (how == 'finger') {
      const before = await lit(615, 20);
      await page.touchscreen.touchStart(...at(320, 400));
      await page.waitForFunction(b => Array.from(document.getElementById('bgi').getContext('2d')
        .getImageData(615, 20, 1, 1).data.slice(0, 3)).join(',') != b, {timeout: 10000}, before);
      await page.touchscreen.touchEnd();
      expect('the colour after a long press', await lit(615, 20), '255,255,255');
      expect('what the long press drew', await lit(320, 400), '0,0,0');
    }
    await page.close();
  }
  const [a, b] = drawn.map(d => d.split(','));
  const off = [];
  // All but the line's first pixel, which paint.c draws only when it sees
  // the arrival and the press in one turn of its loop, for a mouse too.
  for (let i = 0; i < a.length; i += 4)
    if (i == (200 * 640 + 100) * 4) continue;
    else
    if (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2]) off.push(`${i / 4 % 640},${Math.floor(i / 4 / 640)}:${a[i]}/${b[i]}`);
  expect('pixels of the finger\'s drawing unlike the mouse\'s', off.slice(0, 5).join(' '), '');
  const yellow = [101, 250, 400].map(x => a.slice((200 * 640 + x) * 4, (200 * 640 + x) * 4 + 3).join(',')).join(' ');
  expect('the mouse\'s line, the kit\'s yellow', yellow, '255,255,0 255,255,0 255,255,0');
});

await test('Stop ends the program where it is, Run again starts it anew', async () => {
  const page = await open('');
  await paneHas(page, 'a:');
  await page.click('#bgi-stop');
  expect('the end', await page.$eval('#ended', e => e.textContent), 'The program was stopped.');
  await Promise.all([page.waitForNavigation(), page.click('#bgi-again')]);
  await paneHas(page, 'Press any key');
  await page.close();
});

await test('served over plain http to another machine, the page says it needs HTTPS, not the headers', async () => {
  const page = await open('', '', `http://classroom.test:${isolated.address().port}/`);
  const said = await page.$eval('#ended', e => e.textContent);
  if (!said.includes('serve it over HTTPS') || said.includes('Cross-Origin'))
    throw new Error(`the page says ${JSON.stringify(said)}`);
  await page.close();
});

await test('the lesson\'s page: a lesson from the query shows the Linux picture of that lesson, its keys step ' +
           'forward and back; a bad value is told in the page and the default lesson opens, the value in its form',
           async () => {
  const step0 = readBmp(path.join(linux, 'lesson-0.bmp')), step3 = readBmp(path.join(linux, 'lesson-3.bmp'));
  const page = await open('lesson.html', '?f=x%5E2-3*x&a=0&b=4&eps=0.01&lang=en');
  expect('pixels unlike the Linux picture of step 0', await shows(page, step0, 60000), 0);
  await page.focus('#bgi');
  for (let i = 0; i < 3; ++i) await page.keyboard.press('Space');
  expect('pixels unlike the Linux picture of step 3', await shows(page, step3), 0);
  for (let i = 0; i < 3; ++i) await page.keyboard.press('ArrowLeft');
  expect('pixels unlike step 0, stepped back to', await shows(page, step0), 0);
  await page.close();
  // "x^2-3*", cut short. The form line (rows 0 to 43) shows it with its
  // error, and the status line (rows 617 to 639) the keys of the field it is in.
  const bad = await open('lesson.html', '?f=x%5E2-3*&a=0&b=4&eps=0.01&lang=en');
  await paneHas(bad, 'lekcja: f: column 7: expected a number', 60000);
  const fallback = readBmp(path.join(linux, 'lesson-default.bmp'));
  expect('pixels unlike the default lesson outside the form and status lines',
         await shows(bad, fallback, 10000, [[0, 44], [617, 640]]), 0);
  if (await differences(bad, fallback) === 0) throw new Error('the form line does not show the refused value');
  await bad.close();
});

await test('a student\'s program from a folder outside the tree: its own page, served by serve-web.sh, draws the native ' +
           'picture; a second build keeps it, and the server serves both, gzipped and kept by the browser', async () => {
  const server = await serveWeb();
  try {
    const ring = readBmp(path.join(linux, 'ring.bmp')), rose = readBmp(path.join(linux, 'rose.bmp'));
    let page = await open('ring.html', '', server.at);
    await paneHas(page, 'drawn\n');
    expect('pixels unlike the native picture', await shows(page, ring), 0);
    await page.close();
    const second = await script('build-web.sh', path.join(own, 'flower.c'));
    expect(`the second build's status (${second.err})`, second.status, 0);
    if (!second.out.includes('Built build/web/flower.html')) throw new Error(`the build said ${second.out}`);
    for (const [name, picture] of [['ring', ring], ['flower', rose]]) {
      page = await open(`${name}.html`, '', server.at);
      expect(`pixels of ${name}.html unlike the native picture`, await shows(page, picture, 30000), 0);
      await page.close();
    }
    const list = await (await fetch(server.at + 'pages.html')).text();
    for (const name of ['index', 'ring', 'flower', 'rose'])
      if (!list.includes(`href="${name}.html"`)) throw new Error(`pages.html lists no ${name}.html`);
    const wasm = await get(server.at + 'ring.wasm', {'Accept-Encoding': 'gzip'});
    expect('the wasm\'s encoding', wasm.headers['content-encoding'], 'gzip');
    expect('its cache header', wasm.headers['cache-control'], 'no-cache');
    const size = fs.statSync(path.join(pages, 'ring.wasm')).size;
    if (!(wasm.length < size * 0.6)) throw new Error(`${wasm.length} bytes sent of ${size}`);
    const again = await get(server.at + 'ring.wasm', {'Accept-Encoding': 'gzip', 'If-None-Match': wasm.headers.etag});
    expect('the same build asked again', `${again.status} ${again.length}`, '304 0');
  } finally {
    server.stop();
  }
});

await test('build-web.sh refuses a name that would replace another page, and shows a compile error first', async () => {
  const before = fs.statSync(path.join(pages, 'paint.html')).mtimeMs;
  for (const name of ['index', 'paint', 'zloty_podzial', 'pages']) {
    fs.copyFileSync(path.join(own, 'flower.c'), path.join(own, `${name}.c`));
    const r = await script('build-web.sh', path.join(own, `${name}.c`));
    expect(`${name}.c's status`, r.status, 2);
    if (!r.err.startsWith(`build-web.sh: ${name}.c would replace `) || r.err.split('\n').length != 2)
      throw new Error(`for ${name}.c it said ${JSON.stringify(r.err)}`);
  }
  expect('paint.html changed', fs.statSync(path.join(pages, 'paint.html')).mtimeMs, before);
  fs.writeFileSync(path.join(own, 'typo.c'), '#include <graphics.h>\nint main(void)\n{\n    circle(1, 2);\n}\n');
  const r = await script('build-web.sh', path.join(own, 'typo.c'));
  expect('the status', r.status, 1);
  const lines = r.err.split('\n');
  expect('the first line', lines[0], 'build-web.sh: typo.c does not compile:');
  if (!lines[1].startsWith(path.join(own, 'typo.c') + ':4:') || !lines[1].includes('error: too few arguments'))
    throw new Error(`then ${JSON.stringify(lines[1])}`);
  if (fs.existsSync(path.join(pages, 'typo.html'))) throw new Error('typo.html was made');
});

await test('serve-web.sh refuses a busy port or a bad one in one line', async () => {
  const holder = await listening();
  try {
    const busy = await script('serve-web.sh', String(holder.address().port));
    expect('the status', busy.status, 1);
    expect('what it said', busy.err,
           `serve-web.sh: port ${holder.address().port} is busy (another server is on it): give another, e.g. ` +
           'scripts/serve-web.sh 8081\n');
  } finally {
    holder.close();
  }
  const bad = await script('serve-web.sh', 'eighty');
  expect('for a word', `${bad.status} ${bad.err}`, "2 serve-web.sh: 'eighty' is no port: give a number from 1 to 65535\n");
});

await browser.close();
isolated.close();
plain.close();
bare.close();
const passed = results.filter(r => r).length;
console.log(`${passed} passed, ${results.length - passed} failed`);
process.exit(passed == results.length ? 0 : 1);
