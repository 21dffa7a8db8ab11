// What the web pages' tests and bench share: the pages served on 127.0.0.1
// (with the isolation headers, or without them and even without the page's
// service worker), and Debian's headless Chromium started for them.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import {createRequire} from 'node:module';

const require = createRequire(path.resolve('build/web-test/package.json'));
const puppeteer = require('puppeteer-core');

export function serve(folder, {isolated = true, worker = true} = {}) {
  const root = path.resolve(folder);
  const types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm'};
  const server = http.createServer((request, response) => {
    let file = path.resolve(root, '.' + decodeURIComponent(new URL(request.url, 'http://x').pathname));
    if (file != root && !file.startsWith(root + path.sep)) return response.writeHead(403).end();
    if (file == root) file = path.join(root, 'index.html');
    if (!worker && path.basename(file) == 'bgi-isolation.js') return response.writeHead(404).end();
    fs.readFile(file, (error, data) => {
      if (error) return response.writeHead(404).end();
      const headers = {'Content-Type': types[path.extname(file)] || 'application/octet-stream'};
      if (isolated) {
        headers['Cross-Origin-Opener-Policy'] = 'same-origin';
        headers['Cross-Origin-Embedder-Policy'] = 'require-corp';
      }
      response.writeHead(200, headers).end(data);
    });
  });
  return new Promise(resolve => server.listen(0, '127.0.0.1', () => resolve(server)));
}

export const address = server => `http://127.0.0.1:${server.address().port}/`;

export function launch() {
  return puppeteer.launch({
    executablePath: process.env.BGI_CHROMIUM || '/usr/bin/chromium-headless-shell',
    // As root (CI) Chromium starts only without its sandbox.
    // classroom.test is this machine under another host's name: a page from
    // it is one over plain http from elsewhere, as a tablet in class sees it.
    args: ['--disable-gpu', '--disable-background-networking', '--disable-component-update', '--no-first-run',
           '--host-resolver-rules=MAP classroom.test 127.0.0.1',
           ...(process.getuid?.() === 0 ? ['--no-sandbox'] : [])],
  });
}

export const paneHas = (page, text, timeout = 120000) =>
  page.waitForFunction(t => document.getElementById('console').textContent.includes(t), {timeout}, text);
