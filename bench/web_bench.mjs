// The web page's figures in Debian's headless Chromium: the first picture
// after navigation, a full-frame present on the page, a drawing call to the
// canvas with changes apart, the page's size gzipped, and the busy-wait's
// speed against the native build. Prints them with their targets and
// fails when one is missed, as the other benches do.
// Usage: node web_bench.mjs PAGES_FOLDER NATIVE_RUN_MS
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import {address as at, launch, paneHas, serve} from '../tests/web/pages.mjs';

const [pages, nativeMs] = process.argv.slice(2);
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
await demo.close();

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
