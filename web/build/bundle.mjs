// Joins the page's ES modules into one file, so a first visit fetches one
// script instead of a cascade of small ones. The modules are the page's
// own, written plainly: imports are single statements of named bindings
// from relative paths, and exports are "export" before a declaration.
// Each module becomes a function scope returning its exports; the entry
// module's body comes last, at the top level (it may await). A module named
// in `separate` stays a file of its own, imported by the joined script (the
// page also loads it by itself, to run it early).
import { readFileSync } from 'node:fs';
import { dirname, relative, resolve } from 'node:path';

const importPattern = /^import\s*\{([^}]*)\}\s*from\s*'(\.[^']+)';\s*$/gm;
const exportPattern = /^export\s+((?:async\s+)?(?:function\*?|class|const|let)\s+([A-Za-z_$][\w$]*))/gm;

/**
 * @param {string} entry the entry module's path
 * @param {(path: string) => string} locate where a module's source is, for a path as the site has it
 * @param {string} root the folder the sources are named from, in the joined script's comments
 * @param {Map<string, string>} separate modules left out, by path, and their address from the joined script
 * @returns {string}
 */
export function bundle(entry, locate = (path) => path, root = dirname(entry), separate = new Map()) {
  const order = [];
  const seen = new Set();
  const visit = (path) => {
    if (seen.has(path) || separate.has(path)) return;
    seen.add(path);
    const source = readFileSync(locate(path), 'utf8');
    for (const [, , from] of source.matchAll(importPattern)) visit(resolve(dirname(path), from));
    order.push({ path, source });
  };
  visit(resolve(entry));

  const ids = new Map(order.map(({ path }, k) => [path, k]));
  const parts = ['// The page\'s modules, joined by web/build/bundle.mjs. Sources: web/site/app/ and web/engine/.'];
  const separateNames = new Map([...separate.keys()].map((path, k) => [path, `separate${k}`]));
  for (const [path, address] of separate) parts.push(`import * as ${separateNames.get(path)} from ${JSON.stringify(address)};`);
  parts.push('const modules = [];');
  for (const { path, source } of order) {
    const names = [];
    let body = source
      .replace(importPattern, (_, bindings, from) => {
        const target = resolve(dirname(path), from);
        const list = bindings.split(',').map((b) => b.trim()).filter(Boolean).map((b) => b.replace(/\s+as\s+/, ': '));
        const exporter = separate.has(target) ? separateNames.get(target) : `modules[${ids.get(target)}]`;
        return `const { ${list.join(', ')} } = ${exporter};`;
      })
      .replace(exportPattern, (_, declaration, name) => {
        names.push(name);
        return declaration;
      });
    if (/^export\s/m.test(body)) throw new Error(`${path}: an export the bundler does not take`);
    const label = `// ${relative(root, path)}`;
    if (path === resolve(entry)) parts.push(label, body);
    else parts.push(label, `modules[${ids.get(path)}] = (() => {\n${body}\nreturn { ${names.join(', ')} };\n})();`);
  }
  return parts.join('\n') + '\n';
}
