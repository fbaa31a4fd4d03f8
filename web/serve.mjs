// Serves a built site on 127.0.0.1, as a static host would: the files as
// they are, with their types, compressed with gzip when the browser takes
// it, and the page's security headers. Prints the address, then serves
// until stopped. For the page's tests it can also serve as a host with one
// of the faults real hosts have (HOST, from `hosts` below).
// Usage: node serve.mjs DIST [PORT] [HOST]   (PORT 0 or none: any free port)
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize, resolve } from 'node:path';
import { createHash } from 'node:crypto';
import { gzipSync } from 'node:zlib';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.woff2': 'font/woff2',
  '.gif': 'image/gif',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.webmanifest': 'application/manifest+json',
  '': 'text/plain; charset=utf-8',
};
const module = 'engine/vkcalc_engine.wasm';

/** How a host serves the site: as it should, or with one fault. */
export const hosts = {
  plain: {},
  // Older servers and object stores type a .wasm file so.
  'octet-stream': { types: { '.wasm': 'application/octet-stream' } },
  // A host that lost a file, or never had it: 404.
  'missing-module': { missing: module },
  // An upload cut short: the module's first half, served as if whole.
  'damaged-module': { damaged: module },
  // The site in a folder of a larger one; outside it, nothing.
  subpath: { base: '/games/vkcalc/' },
  // A slow network that brings the page in two parts: its head at once, the window 300 ms later.
  'late-window': { late: { at: '<main', ms: 300 } },
};

const compressible = new Set(['.html', '.js', '.css', '.wasm', '.svg', '.webmanifest', '']);

/**
 * @param {string | (() => string)} dist the folder served, or a function giving it at each request
 * @param {number} [port]
 * @param {keyof typeof hosts} [host]
 */
export function serveSite(dist, port = 0, host = 'plain') {
  const fault = /** @type {{ types?: object, missing?: string, damaged?: string, base?: string, late?: { at: string, ms: number } }} */ (hosts[host]);
  if (!fault) throw new Error(`no host "${host}": ${Object.keys(hosts).join(', ')}`);
  const base = fault.base ?? '/';
  const gzipped = new Map();
  const notFound = (response) => void response.writeHead(404, { 'Content-Type': types[''] }).end('Not found\n');
  const server = createServer(async (request, response) => {
    const root = resolve(typeof dist === 'function' ? dist() : dist);
    const path = decodeURIComponent(new URL(request.url ?? '/', 'http://localhost').pathname);
    if (!path.startsWith(base)) return notFound(response);
    const inSite = path.slice(base.length);
    if (inSite === fault.missing) return notFound(response);
    const file = normalize(join(root, inSite === '' || inSite.endsWith('/') ? `${inSite}index.html` : inSite));
    if (!file.startsWith(root)) return void response.writeHead(403).end();
    let bytes;
    try {
      bytes = await readFile(file);
    } catch {
      return notFound(response);
    }
    if (inSite === fault.damaged) bytes = bytes.subarray(0, bytes.length >> 1);
    const type = extname(file);
    // A validator, so a revalidation (the service worker's, or a reload) costs a 304 and no bytes.
    const etag = `"${createHash('sha256').update(bytes).digest('base64url').slice(0, 22)}"`;
    if (request.headers['if-none-match'] === etag) return void response.writeHead(304, { ETag: etag }).end();
    const headers = {
      ETag: etag,
      'Content-Type': fault.types?.[type] ?? types[type] ?? 'application/octet-stream',
      'Cache-Control': 'no-cache',
      'X-Content-Type-Options': 'nosniff',
      'Referrer-Policy': 'no-referrer',
      'Content-Security-Policy': "frame-ancestors 'none'",
    };
    if (fault.late && type === '.html' && request.method !== 'HEAD') {
      const cut = bytes.indexOf(fault.late.at);
      server.sentBytes += bytes.length;
      response.writeHead(200, headers);
      response.write(bytes.subarray(0, cut));
      return void setTimeout(() => response.end(bytes.subarray(cut)), fault.late.ms);
    }
    if (compressible.has(type) && /\bgzip\b/.test(String(request.headers['accept-encoding']))) {
      if (!gzipped.has(file)) gzipped.set(file, gzipSync(bytes, { level: 9 }));
      bytes = gzipped.get(file);
      Object.assign(headers, { 'Content-Encoding': 'gzip', Vary: 'Accept-Encoding' });
    }
    server.sentBytes += bytes.length;
    response.writeHead(200, { ...headers, 'Content-Length': bytes.length });
    response.end(request.method === 'HEAD' ? undefined : bytes);
  });
  server.sentBytes = 0; // the bodies served, as they crossed the network
  server.base = base;
  return new Promise((done) => server.listen(port, '127.0.0.1', () => done(server)));
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [dist, port = '0', host = 'plain'] = process.argv.slice(2);
  const server = await serveSite(dist, Number(port), /** @type {keyof typeof hosts} */ (host));
  const address = /** @type {import('node:net').AddressInfo} */ (server.address());
  console.log(`http://127.0.0.1:${address.port}${server.base}`);
}
