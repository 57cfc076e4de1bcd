// The manual as pages of the site, made at build time: every Markdown file of docs/ (its index,
// docs/README.md, as index.html) and the project's README (readme.html) as HTML, with the pictures
// they show. Links between them lead to their pages; a link to any other file of the project
// becomes its plain text, as the site holds no such file.
import { copyFileSync, mkdirSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { dirname, join, relative, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { Marked } from 'marked';
import { gfmHeadingId } from 'marked-gfm-heading-id';

const here = dirname(fileURLToPath(import.meta.url));

const escaped = (text) => text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;')
  .replace(/"/g, '&quot;');

// The manual's pages of root (the checkout) into the folder into; gives the names of the files made.
export function makeManual(root, into) {
  const docs = join(root, 'docs');
  const pages = new Map([
    ...readdirSync(docs).filter((name) => name.endsWith('.md')).sort()
      .map((name) => [join(docs, name), name === 'README.md' ? 'index.html' : name.replace(/\.md$/, '.html')]),
    [join(root, 'README.md'), 'readme.html'],
  ]);
  rmSync(into, { recursive: true, force: true });
  mkdirSync(into, { recursive: true });
  const made = new Set(['manual.css']);
  copyFileSync(join(here, 'manual.css'), join(into, 'manual.css'));

  // Where a link or a picture of source leads in the site, or null for a file the site has not.
  const target = (source, href) => {
    if (/^([a-z][a-z0-9+.-]*:|#)/i.test(href)) return href;
    const [path, fragment] = href.split(/(?=#)/);
    const file = resolve(dirname(source), decodeURI(path));
    if (pages.has(file)) return pages.get(file) + (fragment ?? '');
    const inDocs = relative(docs, file);
    if (inDocs.startsWith('..') || inDocs.endsWith('.md')) return null;
    mkdirSync(dirname(join(into, inDocs)), { recursive: true });
    copyFileSync(file, join(into, inDocs));
    made.add(inDocs.split('\\').join('/'));
    return encodeURI(inDocs.split('\\').join('/')) + (fragment ?? '');
  };

  for (const [source, page] of pages) {
    const text = readFileSync(source, 'utf8');
    const marked = new Marked(gfmHeadingId(), {
      renderer: {
        link(token) {
          const href = target(source, token.href);
          if (href === null) return this.parser.parseInline(token.tokens);
          token.href = href;
          return false;
        },
        image(token) {
          const href = target(source, token.href);
          if (href === null) return escaped(token.text);
          token.href = href;
          return false;
        },
      },
    });
    const title = /^# +(.*)$/m.exec(text)?.[1].replace(/[`*_]/g, '') ?? 'atbasic';
    writeFileSync(join(into, page), `<!doctype html>
<!-- A page of atbasic's manual, made from ${relative(root, source)} by web/manual/manual.mjs. -->
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>${escaped(title)} · the atbasic manual</title>
<link rel="icon" href="../icon-192.png">
<link rel="stylesheet" href="manual.css">
</head>
<body>
<nav class="manual-nav"><a href="index.html">The atbasic manual</a> · <a href="words.html">Every word</a></nav>
<main>
${marked.parse(text)}</main>
</body>
</html>
`);
    made.add(page);
  }
  return [...made].sort();
}
