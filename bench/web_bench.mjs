// The web page's figures in Debian's headless Chromium: the first picture
// after navigation, a full-frame present on the page, a drawing call to the
// canvas with changes apart, the page's size gzipped and as serve-web.sh
// sends it, the busy-wait's speed against the native build, the first
// picture of a student's page (a program built from a folder outside the
// tree), and the page's memory after the demonstration against the native
// build's. Prints them with their targets and fails when one is missed, as
// the other benches do.
// Usage: node web_bench.mjs PAGES_FOLDER NATIVE_RUN_MS
import {execFileSync, spawn, spawnSync} from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import {address as at, launch, paneHas, serve} from '../tests/web/pages.mjs';

const [pages, nativeMs] = process.argv.slice(2);

// A student's page: the tests' first program, from a folder of its own.
const own = fs.mkdtempSync(path.join(os.tmpdir(), 'bgi-bench-'));
fs.copyFileSync('tests/web_own_target.c', path.join(own, 'student.c'));
spawnSync('bash', ['scripts/build-web.sh', path.join(own, 'student.c')], {stdio: 'ignore'});
fs.rmSync(own, {recursive: true});

// The native demonstration's most memory, as the system counts it (its
// resident set at the highest), recorded without a display.
const native = ['build/bench/src/zloty_podzial', 'build/web-test/native/src/zloty_podzial'].find(f => fs.existsSync(f));
const nativeKb = native ? Number(execFileSync('python3', ['-c',
  'import resource, subprocess, sys\n' +
  'subprocess.run([sys.argv[1]], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, ' +
  'env={"BGI_RECORD": sys.argv[2]})\n' +
  'print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)', native, path.join(os.tmpdir(), 'bgi-bench.bmp')])) : NaN;
const root = path.resolve(pages);
const server = await serve(pages);
const address = at(server);
const browser = await launch();
const median = values => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// The demonstration: its first picture, its presents, and how long its run
// took to the prompt against the native build's.
const demo = await browser.newPage();
await demo.goto(address, {waitUntil: 'load'});
await paneHas(demo, 'Press any key');
const paints = await demo.evaluate(() => Module.bgiPaints);
const run = await demo.evaluate(() => performance.now()) - paints.first;
const heap = await demo.evaluate(() => wasmMemory.buffer.byteLength);
await demo.close();

const student = await browser.newPage();
await student.goto(address + 'student.html', {waitUntil: 'load'});
await paneHas(student, 'drawn\n');
const studentFirst = await student.evaluate(() => Module.bgiPaints.first);
await student.close();

// The demonstration's page as serve-web.sh sends it: every byte of a first
// load, and of a second one, which the browser's cache answers.
const port = await new Promise(resolve => {
  const probe = net.createServer().listen(0, '127.0.0.1', () => {
    const p = probe.address().port;
    probe.close(() => resolve(p));
  });
});
const served = spawn('bash', ['scripts/serve-web.sh', String(port)], {stdio: ['ignore', 'pipe', 'ignore']});
await new Promise(resolve => served.stdout.on('data', d => { if (String(d).includes('Open http')) resolve(); }));
const transfer = async () => {
  const page = await browser.newPage();
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  let bytes = 0;
  cdp.on('Network.loadingFinished', e => { bytes += e.encodedDataLength; });
  await page.goto(`http://127.0.0.1:${port}/`, {waitUntil: 'load'});
  await paneHas(page, 'Press any key');
  await page.close();
  return bytes;
};
const firstLoad = await transfer(), secondLoad = await transfer();
served.kill();

// Twenty changes apart: each from its drawing call to the canvas's present.
const latency = await browser.newPage();
await latency.goto(address + 'web_latency_target.html', {waitUntil: 'load'});
await paneHas(latency, 'done\n');
const drawn = (await latency.$eval('#console', e => e.textContent)).split('\n')
  .filter(l => l.startsWith('drawn ')).map(l => Number(l.slice(6)));
const painted = await latency.evaluate(() => Module.bgiPaints.at);
const delays = drawn.map(at => (painted.find(p => p >= at) ?? Infinity) - at);
await latency.close();
await browser.close();
server.close();

let gzipped = 0;
for (const ending of ['js', 'wasm', 'worker.js'])
  gzipped += zlib.gzipSync(fs.readFileSync(path.join(root, `zloty_podzial.${ending}`)), {level: 9}).length;

const figures = [
  ['first picture after navigation', paints.first, 'ms', 500],
  ['full-frame present on the page, the longest of the demo run', paints.longest, 'ms', 10],
  ['drawing call to the canvas, changes apart, median of 20', median(delays), 'ms', 20],
  ['wasm + js of the demonstration, gzipped', gzipped / 1e6, 'MB', 1.2],
  ['the demo run to its prompt, page over native', run / Number(nativeMs), '', 0],
  ['first picture of a student\'s page after navigation', studentFirst, 'ms', 500],
  ['the demonstration\'s page as served, first load', firstLoad / 1e6, 'MB', 1.2],
  ['the same page loaded again (the browser keeps it)', secondLoad / 1e6, 'MB', 0.1],
  ['the page\'s wasm memory after the demonstration', heap / 1e6, 'MB', 0],
  ['the native demonstration\'s most resident memory', nativeKb / 1e3, 'MB', 0],
];
console.log("\nThe web page's figures, in headless Chromium");
console.log('figure'.padEnd(63) + 'measured'.padEnd(13) + 'target');
let missed = 0;
for (const [name, value, unit, target] of figures) {
  const ok = target == 0 || value < target;
  missed += ok ? 0 : 1;
  const shown = `${value.toFixed(3)} ${unit}`.padEnd(13);
  const aim = target == 0 ? '(reported)' : `< ${target} ${unit}`;
  console.log(name.padEnd(63) + shown + aim.padEnd(17) + (target == 0 ? '' : ok ? 'ok' : 'MISSED'));
}
process.exit(missed ? 1 : 0);
