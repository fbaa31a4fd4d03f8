// Builds the web page as static files: OUT/dist/ (any web server serves it
// as it is) and OUT/vkcalc-web-VERSION.zip. The same inputs give the same
// bytes: files are written in a fixed order, and nothing records a time.
//
// Usage: node build_site.mjs --floor floor.json --wasm vkcalc_engine.wasm --images DIR --out DIR
import { createHash } from 'node:crypto';
import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdirSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { parseArgs } from 'node:util';
import { loadCalculatorModule } from '../engine/calculator.js';
import { windowGeometry } from './geometry.mjs';
import { escapeHtml, geometryCss, logoFiles, startTexts, startWords, windowHtml } from './markup.mjs';
import { stylePlaceholders } from './layouts.mjs';
import { menuHtml } from './menu_markup.mjs';
import { decimalSeparatorTable } from './decimal_separators.mjs';
import { floorModule } from './floor_module.mjs';

const web = dirname(dirname(fileURLToPath(import.meta.url)));
const root = dirname(web);
const { values: args } = parseArgs({
  options: {
    floor: { type: 'string' }, // what the page shares with the window, from floor_json
    wasm: { type: 'string' },
    out: { type: 'string' },
    images: { type: 'string' }, // the logo at the page's sizes, from logo_images
    python: { type: 'string', default: '/usr/bin/python3' }, // Debian's, with fontTools
    esbuild: { type: 'string', default: 'esbuild' }, // Debian's: bundles and minifies the scripts and the style
  },
});
if (!args.floor || !args.wasm || !args.out || !args.images)
  throw new Error('usage: build_site.mjs --floor F --wasm F --images DIR --out DIR');

const floor = JSON.parse(readFileSync(args.floor, 'utf8'));
const version = floor.version; // the program's, which CMakeLists.txt reads from debian/changelog
const geometry = windowGeometry(floor);
const wasm = readFileSync(args.wasm);
const engine = await loadCalculatorModule(wasm);
const startCalculator = engine.createCalculator('.');
const texts = startTexts(startCalculator, floor);
const words = startWords(startCalculator, floor);

// The page's modules as the site has them (app/ beside engine/), with the
// floor.js generated from the floor; the menu's markup comes from them too.
const stage = join(args.out, 'stage');
rmSync(stage, { recursive: true, force: true });
for (const folder of ['app', 'engine']) mkdirSync(join(stage, folder), { recursive: true });
for (const file of readdirSync(join(web, 'site/app')).filter((f) => f.endsWith('.js')))
  copyFileSync(join(web, 'site/app', file), join(stage, 'app', file));
copyFileSync(join(web, 'engine/calculator.js'), join(stage, 'engine/calculator.js'));
writeFileSync(join(stage, 'app/floor.js'), floorModule(floor));
const separatorsHere = '{/* {{decimalSeparators}} */}';
const locale = readFileSync(join(stage, 'app/locale.js'), 'utf8');
if (!locale.includes(separatorsHere)) throw new Error('the page\'s locale.js has no place for the decimal separators');
writeFileSync(join(stage, 'app/locale.js'), locale.replace(separatorsHere, () => JSON.stringify(decimalSeparatorTable())));
writeFileSync(join(stage, 'package.json'), '{ "type": "module" }\n');
const { menuEntries } = await import(pathToFileURL(join(stage, 'app/menu_entries.js')).href);

/** @type {Map<string, Buffer>} the site, by path */
const site = new Map();
const put = (path, bytes) => site.set(path, Buffer.isBuffer(bytes) ? bytes : Buffer.from(bytes));
const copy = (path, from) => put(path, readFileSync(from));

// One script, and the style in the page itself (allowed by its hash): a first
// visit fetches few files, and the first paint waits on none of them. The
// start (held input, the engine's module, the page's script, and the message
// when one cannot be had) runs from the page's head, allowed by its hash too.
const engineStart = esbuild([join(stage, 'app/engine_start.js'), '--bundle', '--format=iife', '--minify']).toString('utf8').trim();
// Nearly all of the script runs as the page starts: its first line asks the
// browser to compile every function while the script streams in, away from
// the page's thread, rather than each on its first call.
const compileAllOnLoad = '//# allFunctionsCalledOnLoad\n';
put('app.js', Buffer.concat([Buffer.from(compileAllOnLoad), esbuild([join(stage, 'app/main.js'), '--bundle', '--format=esm', '--minify'])]));
put('engine/vkcalc_engine.wasm', wasm);
// The QR code's generator (npm, web/package-lock.json), fetched only when Share's dialog opens.
const qrCodeGenerator = join(web, 'node_modules/nayuki-qr-code-generator/index.js');
const qrCodeLicence = /^\/\*[^]*?\*\/\n/.exec(readFileSync(qrCodeGenerator, 'utf8'))?.[0]; // MIT: its notice goes with it
if (!qrCodeLicence?.includes('MIT License')) throw new Error('the QR code generator has no licence at its top');
put('qrcodegen.js', Buffer.concat([Buffer.from(qrCodeLicence), esbuild([qrCodeGenerator, '--minify'])]));
const style = esbuild(['--loader=css', '--minify'], stylePlaceholders(geometry).reduce(
  (css, [placeholder, value]) => css.replaceAll(placeholder, value),
  [
    readFileSync(join(web, 'site/style.css'), 'utf8'),
    geometryCss(geometry),
    readFileSync(join(web, 'site/fit.css'), 'utf8'),
    readFileSync(join(web, 'site/phone.css'), 'utf8'),
  ].join('\n'))).toString('utf8');
const hashOf = (text) => `'sha256-${createHash('sha256').update(text).digest('base64')}'`;
for (const logo of logoFiles) copy(`images/${logo}`, join(args.images, logo));
// The picture itself, for a phone's larger logo on a dense screen; a GIF's width is at byte 6.
const logoPicture = readFileSync(join(root, 'window/resources/logo.gif'));
put('images/logo.gif', logoPicture);
for (const icon of ['icon.svg', 'icon32.png', 'icon256.png']) copy(`icons/${icon}`, join(root, 'window/resources', icon));
for (const [weight, characters] of [
  ['Regular', 'U+0020-007E,U+00A0-00FF,U+2013,U+2014,U+2019,U+201C,U+201D,U+2026'],
  ['Bold', 'U+0020-007E'],
])
  put(`fonts/LiberationSans-${weight}.woff2`, subsetFont(weight, characters));
copy('fonts/LICENSE', join(root, 'window/resources/fonts/LICENSE'));
put('manifest.webmanifest', JSON.stringify(manifest(), null, 2) + '\n');

const csp = [
  "default-src 'none'",
  `script-src 'self' 'wasm-unsafe-eval' ${hashOf(engineStart)}`,
  `style-src 'self' ${hashOf(style)}`,
  "img-src 'self'",
  "font-src 'self'",
  "connect-src 'self'",
  "manifest-src 'self'",
  "worker-src 'self'",
  "base-uri 'none'",
  "form-action 'none'",
].join('; ');
const html = readFileSync(join(web, 'site/index.html'), 'utf8')
  .replace('{{csp}}', csp)
  .replace('{{engineStart}}', () => engineStart)
  .replace('{{style}}', () => style)
  .replaceAll('{{caption}}', geometry.caption)
  .replace('{{version}}', version)
  .replace('{{window}}', windowHtml(geometry, texts, words, logoPicture.readUInt16LE(6)))
  .replace('{{menu}}', menuHtml(menuEntries))
  .replace('{{aboutTitle}}', escapeHtml(geometry.about.title))
  .replace('{{aboutText}}', escapeHtml(geometry.about.text));
put('index.html', html);

// The service worker caches every file above under a name that changes with any byte of them.
const files = [...site.keys()].sort();
const digest = createHash('sha256');
for (const path of files) digest.update(path).update('\0').update(site.get(path)).update('\0');
const cacheName = `vkcalc-${version}-${digest.digest('hex').slice(0, 16)}`;
const worker = readFileSync(join(web, 'site/sw.js'), 'utf8')
  .replace("'{{cache}}'", JSON.stringify(cacheName))
  .replace("['{{files}}']", JSON.stringify(['./', ...files.filter((f) => f !== 'index.html')]));
put('sw.js', esbuild(['--loader=js', '--minify'], worker));

const dist = join(args.out, 'dist');
rmSync(dist, { recursive: true, force: true });
const ordered = [...site.keys()].sort();
for (const path of ordered) {
  mkdirSync(dirname(join(dist, path)), { recursive: true });
  writeFileSync(join(dist, path), site.get(path));
}
const zipName = `vkcalc-web-${version}.zip`;
execFileSync(args.python, [join(root, 'scripts/reproducible_zip.py'), dist, join(args.out, zipName), '--top', `vkcalc-web-${version}`]);
rmSync(stage, { recursive: true });
console.log(`web page ${version}: ${ordered.length} files in ${dist}, ${zipName}`);

/**
 * Debian's esbuild: a script or a style, bundled where asked, minified; the
 * same input gives the same bytes.
 * @param {string[]} options the files and options
 * @param {string} [input] the source, when it is not a file
 */
function esbuild(options, input) {
  return execFileSync(args.esbuild, [...options, '--charset=utf8', '--log-level=warning'],
    { input, maxBuffer: 64 << 20 });
}

function subsetFont(weight, unicodes) {
  const out = join(args.out, `LiberationSans-${weight}.woff2`);
  mkdirSync(args.out, { recursive: true });
  execFileSync(args.python, [
    '-m',
    'fontTools.subset',
    join(root, `window/resources/fonts/LiberationSans-${weight}.ttf`),
    `--unicodes=${unicodes}`,
    '--flavor=woff2',
    '--layout-features=kern,liga',
    // The hinting stays: without it WebKitGTK draws the small text lighter, with its letters rounded
    // apart ("Allrights re served").
    '--desubroutinize',
    '--drop-tables+=FFTM',
    '--name-IDs=0,1,2,3,4,5,6,13,14',
    `--output-file=${out}`,
  ]);
  const bytes = readFileSync(out);
  rmSync(out);
  return bytes;
}

function manifest() {
  return {
    name: 'VK Calculator',
    short_name: 'VK Calculator',
    description: geometry.caption,
    id: './',
    start_url: './',
    scope: './',
    display: 'standalone',
    background_color: '#efefef',
    theme_color: '#efefef',
    icons: [
      { src: 'icons/icon.svg', sizes: 'any', type: 'image/svg+xml' },
      { src: 'icons/icon256.png', sizes: '256x256', type: 'image/png' },
      { src: 'icons/icon32.png', sizes: '32x32', type: 'image/png' },
    ],
  };
}
