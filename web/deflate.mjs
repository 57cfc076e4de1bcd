// DEFLATE for a published game's sounds, bundled by web/assemble.mjs into the site's deflate.js:
// fflate's, in plain JavaScript, so that the page and the command line make the same bytes.
export { deflateSync } from 'fflate';
