// A plain static file server on 127.0.0.1 for the site folder: no special headers, any free port.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, sep } from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.mjs': 'text/javascript',
  '.css': 'text/css', '.json': 'application/json', '.wasm': 'application/wasm',
  '.png': 'image/png', '.svg': 'image/svg+xml', '.ico': 'image/x-icon',
};

// Put first in the worker's script, it makes the worker a browser's without
// JavaScript Promise Integration, which runs the interpreter built with Asyncify.
const WITHOUT_JSPI = 'delete WebAssembly.Suspending; delete WebAssembly.promising;\n';

// hidden: paths (such as '/worker.js') answered with 404, to try the page without them.
// withoutJspi: the page as a browser without JSPI runs it.
// requested: the paths asked for, in order.
export async function serve(root, { hidden = [], withoutJspi = false } = {}) {
  const requested = [];
  const server = createServer(async (req, res) => {
    try {
      const path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
      requested.push(path);
      let file = normalize(join(root, path));
      if (file !== root && !file.startsWith(root + sep)) throw new Error('outside the site');
      if (hidden.includes(path)) throw new Error('hidden');
      if ((await stat(file)).isDirectory()) file = join(file, 'index.html');
      let body = await readFile(file);
      if (withoutJspi && path === '/worker.js') body = Buffer.concat([Buffer.from(WITHOUT_JSPI), body]);
      res.writeHead(200, { 'Content-Type': TYPES[extname(file)] ?? 'application/octet-stream' });
      res.end(body);
    } catch {
      res.writeHead(404, { 'Content-Type': 'text/plain' });
      res.end('not found');
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { url: `http://127.0.0.1:${server.address().port}/`, requested, close: () => server.close() };
}
