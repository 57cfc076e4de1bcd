// The site served for the tests by the project's own server (web/serve.mjs): cross-origin isolated
// as `make serve` serves it, unless asked otherwise.
import { serveSite } from '../../../web/serve.mjs';

// hidden: paths answered with 404. withoutJspi: the page as a browser without JSPI and without
// isolation runs it (no isolating headers, no service worker), which takes the Asyncify build.
// isolated: false for a plain static host. The result's requested lists the paths asked for.
export function serve(root, { hidden = [], withoutJspi = false, isolated = !withoutJspi } = {}) {
  return serveSite(root, { hidden: withoutJspi ? [...hidden, '/sw.js'] : hidden, withoutJspi, isolated });
}
