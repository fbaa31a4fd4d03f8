// The floor the page's start is measured against: the same built site, its
// page with no script and nothing fetched for one (what any page that draws
// this window pays). Written to a fresh folder; the caller removes it.
import { cpSync, mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

/** @param {string} dist the built site @returns {string} the floor's folder */
export function floorSite(dist) {
  const floorDir = mkdtempSync(join(tmpdir(), 'vkcalc-floor-'));
  cpSync(dist, floorDir, { recursive: true });
  const page = readFileSync(join(dist, 'index.html'), 'utf8');
  const floorPage = page
    .replace(/<script\b[^>]*>[^]*?<\/script>\n?/g, '')
    .replace(/<link rel="(preload|modulepreload)"[^>]*as="(fetch|script)"[^>]*>\n?/g, '');
  if (floorPage.includes('<script') || floorPage === page) throw new Error('the floor still has a script, or the page had none');
  writeFileSync(join(floorDir, 'index.html'), floorPage);
  return floorDir;
}
