// Fetches and compiles the engine's module, from whatever static host serves
// it. The module compiles as its bytes arrive when the server types it
// application/wasm (streaming refuses any other type, and many servers and
// object stores say application/octet-stream); otherwise from its bytes once
// they are all in. What goes wrong is told apart for the player: the server
// did not send it, it came damaged, or the network failed on the way.

export class LoadFailure extends Error {
  /** @param {'engineMissing' | 'scriptMissing' | 'damaged' | 'network' | 'unsupported' | 'disk'} reason @param {string} [answer] the server's */
  constructor(reason, answer = '') {
    super(`${reason}${answer ? `: ${answer}` : ''}`);
    this.reason = reason;
    this.answer = answer;
  }
}

/** @param {string} url @returns {Promise<WebAssembly.Module>} */
export async function compileEngine(url) {
  if (typeof WebAssembly !== 'object') throw new LoadFailure('unsupported');
  let response;
  try {
    response = await fetch(url);
  } catch {
    throw new LoadFailure('network');
  }
  if (!response.ok) throw new LoadFailure('engineMissing', `${response.status} ${response.statusText}`.trim());
  const type = response.headers.get('Content-Type')?.split(';')[0].trim().toLowerCase();
  try {
    if (type === 'application/wasm' && WebAssembly.compileStreaming) return await WebAssembly.compileStreaming(response);
    return await WebAssembly.compile(await response.arrayBuffer());
  } catch (error) {
    throw new LoadFailure(error instanceof WebAssembly.CompileError ? 'damaged' : 'network');
  }
}
