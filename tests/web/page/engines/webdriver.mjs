// A small W3C WebDriver client over HTTP (Node's fetch): the few commands
// the page's tests use. No maintained npm client drives a driver that is
// already installed without also fetching a browser of its own.
import { spawn } from 'node:child_process';
import { once } from 'node:events';
import { createServer } from 'node:net';
import { setTimeout as delay } from 'node:timers/promises';

// The key names the tests use, as WebDriver's code points.
const specialKeys = {
  Tab: '\uE004', Enter: '\uE007', Shift: '\uE008', Control: '\uE009', Alt: '\uE00A', Escape: '\uE00C',
  Space: '\uE00D', PageUp: '\uE00E', PageDown: '\uE00F', End: '\uE010', Home: '\uE011',
  ArrowLeft: '\uE012', ArrowUp: '\uE013', ArrowRight: '\uE014', ArrowDown: '\uE015', Delete: '\uE017', F10: '\uE03A',
};
export const webDriverKey = (name) => specialKeys[name] ?? name;

const freePort = () =>
  new Promise((found) => {
    const probe = createServer().listen(0, '127.0.0.1', () => {
      const { port } = /** @type {import('node:net').AddressInfo} */ (probe.address());
      probe.close(() => found(port));
    });
  });

/** Starts a driver program on a free port of 127.0.0.1 and waits until it says it is ready. */
export async function startDriver(program, args, env) {
  const port = await freePort();
  const driver = spawn(program, [`--port=${port}`, '--host=127.0.0.1', ...args], { env, stdio: ['ignore', 'ignore', 'pipe'] });
  let errors = '';
  driver.stderr.on('data', (d) => (errors += d));
  const base = `http://127.0.0.1:${port}`;
  for (;;) {
    if (driver.exitCode !== null) throw new Error(`${program} ended (${driver.exitCode}): ${errors}`);
    const status = await fetch(`${base}/status`).then((r) => r.json(), () => undefined);
    if (status?.value?.ready !== undefined) break;
    await delay(50); // the driver says nothing when it is listening: ask again
  }
  return {
    base,
    async stop() {
      if (driver.exitCode !== null) return;
      driver.kill('SIGTERM');
      await once(driver, 'exit');
    },
  };
}

export class WebDriverSession {
  static async create(base, capabilities) {
    const session = new WebDriverSession(base, '');
    const { sessionId } = await session.command('POST', '/session', { capabilities: { alwaysMatch: capabilities } });
    session.path = `/session/${sessionId}`;
    return session;
  }

  constructor(base, path) {
    this.base = base;
    this.path = path;
  }

  async command(method, path, body) {
    const response = await fetch(`${this.base}${this.path}${path}`, {
      method,
      headers: { 'Content-Type': 'application/json' },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const { value } = await response.json();
    if (!response.ok) throw new Error(`WebDriver ${method} ${path}: ${value?.error}: ${value?.message}`);
    return value;
  }

  /** Runs a function in the page with one argument and returns what its promise gives. */
  async evaluate(fn, arg) {
    const script = `const done = arguments[1];
      Promise.resolve().then(() => (${fn})(arguments[0])).then((v) => done({ v }), (e) => done({ e: String(e && e.stack || e) }));`;
    const { v, e } = await this.command('POST', '/execute/async', { script, args: [arg ?? null] });
    if (e !== undefined) throw new Error(`in the page: ${e}`);
    return v;
  }

  /** One input source's actions (W3C "perform actions"), then their release. */
  async perform(source) {
    await this.command('POST', '/actions', { actions: [source] });
  }
}
