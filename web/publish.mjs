// Publishes a game from the command line as the page's Publish does (publish-file.js), bundled by
// web/assemble.mjs into the site's publish.mjs, beside the player.html it fills:
//   node publish.mjs PROGRAM [-o OUT.html] [--keys ArrowLeft,ArrowRight,Space]
// The files beside the program that a run finds (wav1.wav ... wav15.wav, mov1 ... mov9, in any
// letter case) go in with it. OUT is the program's name with .html, in the current folder, unless
// given. Exit status: 0 published, 1 refused or failed, 2 a wrong command line.
import { readFileSync, readdirSync, realpathSync, statSync, writeFileSync } from 'node:fs';
import { basename, dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import {
  filesInFolder, loadRefusal, publishedFile, publishedName, reviewGame, sizeText,
} from './publish-file.js';
import { loadReader } from './reader.js';

const USAGE = 'usage: node publish.mjs PROGRAM [-o OUT.html] [--keys ArrowLeft,ArrowRight,Space]';

class Refused extends Error {}

function parseArgs(args) {
  const options = { program: null, out: null, keys: null };
  for (let i = 0; i < args.length; i++) {
    const arg = args[i];
    const value = () => {
      if (i + 1 >= args.length) throw new Refused(`${arg} needs a value\n${USAGE}`);
      return args[++i];
    };
    if (arg === '-o' || arg === '--out') options.out = value();
    else if (arg === '--keys') options.keys = value();
    else if (arg === '-h' || arg === '--help') return null;
    else if (arg.startsWith('-') && arg !== '-') throw new Refused(`no option ${arg}\n${USAGE}`);
    else if (options.program === null) options.program = arg;
    else throw new Refused(`one program at a time: ${arg} is one too many\n${USAGE}`);
  }
  if (options.program === null) throw new Refused(USAGE);
  return options;
}

const sizeOf = (path) => statSync(path).size;

function publish({ program, out, keys }) {
  try {
    if (!statSync(program).isFile()) throw new Error('it is no file');
  } catch (e) {
    throw new Error(`${program} cannot be read: ${e.code === 'ENOENT' ? 'there is no such file' : e.message}`);
  }
  const name = basename(program);
  const folder = dirname(program);
  const found = filesInFolder(readdirSync(folder).filter((file) => statSync(join(folder, file)).isFile()));
  const review = reviewGame({
    name, size: sizeOf(program), keys,
    files: [...found.found, ...found.nearMisses].map((file) => [file, sizeOf(join(folder, file))]),
  });
  for (const note of review.notes) console.error(`publish: ${note}`);
  if (review.refusal) throw new Error(review.refusal);
  const bytes = readFileSync(program);
  const refusal = loadRefusal(name, bytes);
  if (refusal) throw new Error(refusal);
  const target = resolve(out ?? publishedName(name));
  if (target === realpathSync(program)) throw new Error(`${out} is the program itself: name another file with -o`);
  const here = dirname(fileURLToPath(import.meta.url));
  const html = publishedFile(readFileSync(join(here, 'player.html'), 'utf8'), {
    name, program: bytes, keys: review.keys,
    files: review.files.map((file) => [file, readFileSync(join(folder, file))]),
  });
  writeFileSync(target, html);
  const beside = review.files.length ? ` with ${review.files.join(', ')}` : '';
  console.log(`publish: ${target} (${sizeText(Buffer.byteLength(html))}): ${name}${beside}`
    + `${review.keys.length ? `, its pad ${review.keys.join(',')}` : ''}`);
}

try {
  const options = parseArgs(process.argv.slice(2));
  // The interpreter's reader counts the lines a run would load.
  await loadReader();
  if (options === null) console.log(USAGE);
  else publish(options);
} catch (e) {
  console.error(`publish: ${e.message}`);
  process.exitCode = e instanceof Refused ? 2 : 1;
}
