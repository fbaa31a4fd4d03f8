// Lighthouse's accessibility and best-practices audits of the page, on its
// mobile preset (a 412 x 823 phone at 1.75 x) and its desktop preset, in
// Debian's chromium: both at 100, every failed audit named when not.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { mkdtemp, readFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';
import { after, before, test } from 'node:test';
import { startServer } from './browser.mjs';

const lighthouse = fileURLToPath(new URL('../../../web/node_modules/lighthouse/cli/index.js', import.meta.url));
const categories = ['accessibility', 'best-practices'];

let server;
let folder;
before(async () => {
  server = await startServer();
  folder = await mkdtemp(join(tmpdir(), 'vkcalc-lighthouse-'));
});
after(async () => {
  await server?.close();
  await rm(folder, { recursive: true, force: true });
});

/** Lighthouse's report of the page on a preset, read from its JSON. */
async function report(preset) {
  const out = join(folder, `${preset}.json`);
  await promisify(execFile)(process.execPath, [
    lighthouse,
    server.url,
    ...(preset === 'desktop' ? ['--preset=desktop'] : []),
    `--only-categories=${categories.join(',')}`,
    '--output=json',
    `--output-path=${out}`,
    '--quiet',
    `--chrome-flags=--headless=new --no-sandbox --disable-gpu --user-data-dir=${join(folder, `profile-${preset}`)}`,
  ], { env: { ...process.env, CHROME_PATH: process.env.VKCALC_CHROMIUM ?? '/usr/bin/chromium' }, maxBuffer: 64 << 20 });
  return JSON.parse(await readFile(out, 'utf8'));
}

for (const preset of ['mobile', 'desktop']) {
  test(`Lighthouse, ${preset} preset: accessibility and best practices at 100`, async () => {
    const result = await report(preset);
    assert.deepEqual(result.runtimeError ?? null, null);
    const failed = categories.flatMap((id) =>
      result.categories[id].auditRefs
        .map((ref) => result.audits[ref.id])
        .filter((a) => a.score !== null && a.score < 1 && ['binary', 'numeric'].includes(a.scoreDisplayMode))
        .map((a) => `${id}: ${a.id} (${a.title})`));
    assert.deepEqual(failed, []);
    for (const id of categories) assert.equal(result.categories[id].score, 1, id);
    console.log(`${preset}: ${categories.map((id) => `${id} ${Math.round(result.categories[id].score * 100)}`).join(', ')}`);
  });
}
