// The browser engines the page is tested and timed in, each started the same way: open(url)
// gives a fresh page there once window.atbasic is up, errors(page) what it threw, close() ends
// the browser and whatever it needed.
//
// A page is puppeteer's Page in Chromium and Firefox, and a WebDriverPage in WebKit. A test
// that runs in every engine uses only what both have: evaluate, waitForFunction, keyboard (down,
// up, press, type by KeyboardEvent.code), click, setViewport, screenshot, goto and close.
import { launch as launchChromium, openPage } from './browser.mjs';
import { launchFirefox } from './firefox.mjs';
import { launchWebKit } from './webkit.mjs';

export const EVERY_ENGINE = ['chromium', 'firefox', 'webkit'];
// Those that puppeteer drives, where a test may use the rest of puppeteer's Page and Browser.
export const PUPPETEER_ENGINES = ['chromium', 'firefox'];

async function puppeteerEngine(launched) {
  const { browser, close } = await launched;
  return { browser, open: (url) => openPage(browser, url), errors: async (page) => page.errors, close };
}

const LAUNCH = {
  chromium: () => puppeteerEngine(launchChromium()),
  firefox: () => puppeteerEngine(launchFirefox()),
  webkit: async () => {
    const { driver, open, close } = await launchWebKit();
    return { browser: null, driver, open, errors: (page) => page.errors(), close };
  },
};

export function launchEngine(name) {
  if (!LAUNCH[name]) throw new Error(`no engine ${name}: the engines are ${EVERY_ENGINE.join(', ')}`);
  return LAUNCH[name]();
}

// The engines named in ATBASIC_ENGINES (a comma-separated list), or every one.
export function chosenEngines() {
  const named = (process.env.ATBASIC_ENGINES ?? '').split(',').map((e) => e.trim()).filter(Boolean);
  for (const name of named) if (!LAUNCH[name]) throw new Error(`ATBASIC_ENGINES: no engine ${name}: the engines are ${EVERY_ENGINE.join(', ')}`);
  return named.length ? named : EVERY_ENGINE;
}
