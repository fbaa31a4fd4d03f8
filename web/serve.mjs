// Serves a built site on 127.0.0.1, as a static host would: the files as
// they are, with their types, compressed with gzip when the browser takes
// it, and the page's security headers. Prints the address, then serves
// until stopped.
// Usage: node serve.mjs DIST [PORT]   (PORT 0 or none: any free port)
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
const compressible = new Set(['.html', '.js', '.css', '.wasm', '.svg', '.webmanifest', '']);

/**
 * @param {string | (() => string)} dist the folder served, or a function giving it at each request
 * @param {number} [port]
 */
export function serveSite(dist, port = 0) {
  const gzipped = new Map();
  const server = createServer(async (request, response) => {
    const root = resolve(typeof dist === 'function' ? dist() : dist);
    const path = decodeURIComponent(new URL(request.url ?? '/', 'http://localhost').pathname);
    const file = normalize(join(root, path.endsWith('/') ? `${path}index.html` : path));
    if (!file.startsWith(root)) return void response.writeHead(403).end();
    let bytes;
    try {
      bytes = await readFile(file);
    } catch {
      return void response.writeHead(404, { 'Content-Type': types[''] }).end('Not found\n');
    }
    const type = extname(file);
    // A validator, so a revalidation (the service worker's, or a reload) costs a 304 and no bytes.
    const etag = `"${createHash('sha256').update(bytes).digest('base64url').slice(0, 22)}"`;
    if (request.headers['if-none-match'] === etag) return void response.writeHead(304, { ETag: etag }).end();
    const headers = {
      ETag: etag,
      'Content-Type': types[type] ?? 'application/octet-stream',
      'Cache-Control': 'no-cache',
      'X-Content-Type-Options': 'nosniff',
      'Referrer-Policy': 'no-referrer',
      'Content-Security-Policy': "frame-ancestors 'none'",
    };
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
  return new Promise((done) => server.listen(port, '127.0.0.1', () => done(server)));
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [dist, port = '0'] = process.argv.slice(2);
  const server = await serveSite(dist, Number(port));
  const address = /** @type {import('node:net').AddressInfo} */ (server.address());
  console.log(`http://127.0.0.1:${address.port}/`);
}
