// A display of its own for each browser test: Xvfb picks a free number and
// writes it to the pipe it is handed (-displayfd), so tests running side by
// side never share one, and no lock file is guessed at.
import { spawn } from 'node:child_process';
import { once } from 'node:events';

/** Starts Xvfb with one screen of the given size; returns its DISPLAY and a stop. */
export async function startDisplay({ width = 1920, height = 1200 } = {}) {
  const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', `${width}x${height}x24`, '-nolisten', 'tcp', '-noreset'], {
    stdio: ['ignore', 'ignore', 'pipe', 'pipe'],
  });
  let errors = '';
  xvfb.stderr.on('data', (d) => (errors += d));
  let written = '';
  const number = await new Promise((found, failed) => {
    xvfb.stdio[3].on('data', (d) => {
      written += d;
      if (written.includes('\n')) found(written.trim());
    });
    xvfb.once('exit', (code) => failed(new Error(`Xvfb ended (${code}) before it named its display: ${errors}`)));
  });
  return {
    display: `:${number}`,
    async stop() {
      if (xvfb.exitCode !== null) return;
      xvfb.kill('SIGTERM');
      await once(xvfb, 'exit');
    },
  };
}

/**
 * The display's clipboard through xclip, as another program on the desktop
 * sees it: read() what a browser copied, write() text for it to paste.
 */
export function clipboardOf(display) {
  const env = { ...process.env, DISPLAY: display };
  let owner; // the xclip that holds the written text until another program takes the clipboard
  const stopOwner = async () => {
    if (owner && owner.exitCode === null) {
      owner.kill('SIGTERM');
      await once(owner, 'exit');
    }
  };
  return {
    async read() {
      const xclip = spawn('xclip', ['-o', '-selection', 'clipboard'], { env, stdio: ['ignore', 'pipe', 'pipe'] });
      const chunks = [];
      xclip.stdout.on('data', (d) => chunks.push(d));
      const [code] = await once(xclip, 'exit');
      return code === 0 ? Buffer.concat(chunks) : undefined;
    },
    async write(text) {
      await stopOwner();
      owner = spawn('xclip', ['-i', '-quiet', '-selection', 'clipboard'], { env, stdio: ['pipe', 'ignore', 'pipe'] });
      // -quiet stays in the foreground and says when it owns the selection.
      const owned = new Promise((done) => owner.stderr.on('data', (d) => String(d).includes('Waiting') && done()));
      owner.stdin.end(text);
      await owned;
    },
    stop: stopOwner,
  };
}
