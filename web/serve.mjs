// Serves the site on this machine: node web/serve.mjs [SITE] [PORT]. Every response carries the
// headers that make the page cross-origin isolated (so its interpreter may block on shared
// memory, its fastest way to wait) from the first visit; on a plain static host the page's
// service worker adds them itself from the second load on. The tests serve the site with this too.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { dirname, extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.mjs': 'text/javascript',
  '.css': 'text/css', '.json': 'application/json', '.wasm': 'application/wasm', '.md': 'text/markdown',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.svg': 'image/svg+xml',
  '.ico': 'image/x-icon', '.txt': 'text/plain; charset=utf-8',
};

// Cross-origin isolation: the page and what it loads keep to their own origin.
export const ISOLATION_HEADERS = Object.freeze({
  'Cross-Origin-Opener-Policy': 'same-origin',
  'Cross-Origin-Embedder-Policy': 'require-corp',
});

// Put first in the worker's script, it makes the worker a browser's without JavaScript Promise
// Integration, which runs the interpreter built with Asyncify (for tests).
const WITHOUT_JSPI = 'delete WebAssembly.Suspending; delete WebAssembly.promising;\n';

// isolated: send ISOLATION_HEADERS (false: a plain static host).
// hidden: paths (such as '/worker.js') answered with 404; a path with its query names only that.
// withoutJspi: the worker as a browser without JSPI runs it.
// requested: the paths asked for, in order (with their queries).
export async function serveSite(root, { port = 0, isolated = true, hidden = [], withoutJspi = false } = {}) {
  const requested = [];
  const site = resolve(root);
  const server = createServer(async (req, res) => {
    try {
      const url = new URL(req.url, 'http://x');
      const path = decodeURIComponent(url.pathname);
      requested.push(path + url.search);
      let file = normalize(join(site, path));
      if (file !== site && !file.startsWith(site + sep)) throw new Error('outside the site');
      if (hidden.includes(path) || hidden.includes(path + url.search)) throw new Error('hidden');
      if ((await stat(file)).isDirectory()) file = join(file, 'index.html');
      let body = await readFile(file);
      if (withoutJspi && path === '/worker.js') body = Buffer.concat([Buffer.from(WITHOUT_JSPI), body]);
      res.writeHead(200, {
        'Content-Type': TYPES[extname(file)] ?? 'application/octet-stream',
        'Cache-Control': 'no-cache',
        ...(isolated ? ISOLATION_HEADERS : {}),
      });
      res.end(body);
    } catch {
      res.writeHead(404, { 'Content-Type': 'text/plain' });
      res.end('not found');
    }
  });
  await new Promise((done) => server.listen(port, '127.0.0.1', done));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    requested,
    close: () => new Promise((done) => { server.closeAllConnections?.(); server.close(() => done()); }),
  };
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const site = process.argv[2] ?? join(dirname(fileURLToPath(import.meta.url)), '../build-web/site');
  const { url } = await serveSite(site, { port: Number(process.argv[3] ?? 8080) });
  console.log(`serving ${site} at ${url} (cross-origin isolated; Ctrl+C ends it)`);
}
