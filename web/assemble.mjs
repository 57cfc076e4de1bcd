// Copies the page into a site folder: node web/assemble.mjs SITE (the worker and wasm are built there).
import { copyFileSync, mkdirSync, readdirSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const web = dirname(fileURLToPath(import.meta.url));
const site = resolve(process.argv[2] ?? join(web, '../build-web/site'));
const xterm = join(web, 'node_modules/@xterm/xterm');

// The page's own files: every .html, .css and .js here except this script.
const pageFiles = readdirSync(web).filter((name) => /\.(html|css|js)$/.test(name));

mkdirSync(site, { recursive: true });
for (const name of pageFiles) copyFileSync(join(web, name), join(site, name));
copyFileSync(join(xterm, 'lib/xterm.js'), join(site, 'xterm.js'));
copyFileSync(join(xterm, 'css/xterm.css'), join(site, 'xterm.css'));
copyFileSync(join(xterm, 'LICENSE'), join(site, 'xterm-LICENSE.txt'));
console.log(`assemble: ${pageFiles.length + 3} page files into ${site}`);
