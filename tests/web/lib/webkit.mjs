// WebKitGTK's MiniBrowser on an X server of its own (Xvfb), driven through WebKitWebDriver by
// selenium-webdriver, and its page as the tests use a page (WebDriverPage).
import { createRequire } from 'node:module';
import { existsSync, mkdirSync, openSync, readFileSync, readdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { freePort, scratchFolder, startHelper, waitUntil } from './processes.mjs';

const require = createRequire(new URL('../../../web/package.json', import.meta.url));
const { Builder, By, Key } = require('selenium-webdriver');

// The longest a script may take in the page, and the slice of a wait for a condition that one
// script waits in the page.
const SCRIPT_MS = 60000;
const WAIT_SLICE_MS = 10000;

// MiniBrowser lies in WebKitGTK's library folder, under the machine's multiarch name.
function miniBrowser() {
  for (const dir of readdirSync('/usr/lib')) {
    const path = join('/usr/lib', dir, 'webkit2gtk-4.1', 'MiniBrowser');
    if (existsSync(path)) return path;
  }
  throw new Error('there is no MiniBrowser (scripts/install-deps.sh web installs WebKitGTK)');
}

// MiniBrowser's toolbar asks for a window some 450 px wide; made of smaller buttons it lets the
// window be as narrow as a phone. Only the browser's own widgets take this style, never a page.
const NARROW_TOOLBAR = 'button, entry, image { padding: 0; margin: 0; min-width: 0; min-height: 0; font-size: 1px; }\n';

const tail = (file) => readFileSync(file, 'latin1').split('\n').slice(-15).join('\n');

// An X server on the first free display; gives the display's name and stop().
async function startX(folder) {
  const log = join(folder, 'xvfb.log');
  const fd = openSync(log, 'w');
  const x = startHelper('Xvfb', ['-displayfd', '3', '-screen', '0', '1600x1200x24', '-nolisten', 'tcp'],
    { stdio: ['ignore', fd, fd, 'pipe'] });
  let told = '';
  x.child.stdio[3].on('data', (d) => { told += d; });
  try {
    const display = await waitUntil(async () => {
      if (x.child.exitCode !== null) throw new Error(`Xvfb ended: ${tail(log)}`);
      return /^\d+\n/.test(told) && `:${told.trim()}`;
    }, 20000, 'Xvfb naming its display');
    return { display, stop: x.stop };
  } catch (e) {
    await x.stop();
    throw e;
  }
}

// WebDriver's names of the keys, by KeyboardEvent.code (puppeteer's names); letters and digits
// are typed as their characters.
const KEYS = {
  ShiftLeft: Key.SHIFT, Shift: Key.SHIFT, ShiftRight: '\uE050',
  ControlLeft: Key.CONTROL, Control: Key.CONTROL, ControlRight: '\uE051',
  AltLeft: Key.ALT, Alt: Key.ALT,
  ArrowUp: Key.ARROW_UP, ArrowDown: Key.ARROW_DOWN, ArrowLeft: Key.ARROW_LEFT, ArrowRight: Key.ARROW_RIGHT,
  Enter: Key.RETURN, Escape: Key.ESCAPE, Space: ' ', Tab: Key.TAB, Backspace: Key.BACK_SPACE, Delete: Key.DELETE,
  Home: Key.HOME, End: Key.END, PageUp: Key.PAGE_UP, PageDown: Key.PAGE_DOWN,
  ...Object.fromEntries(Array.from({ length: 12 }, (_, i) => [`F${i + 1}`, Key[`F${i + 1}`]])),
};

function webDriverKey(code) {
  const key = KEYS[code] ?? /^Key([A-Z])$/.exec(code)?.[1].toLowerCase() ?? /^Digit(\d)$/.exec(code)?.[1];
  if (key === undefined) throw new Error(`no WebDriver key for ${code}`);
  return key;
}

// The page's uncaught errors and rejections, kept where errors() reads them.
function recordErrors() {
  if (window.__errors) return;
  window.__errors = [];
  window.addEventListener('error', (e) => window.__errors.push(String(e.message)));
  window.addEventListener('unhandledrejection', (e) => window.__errors.push(String(e.reason?.message ?? e.reason)));
}

// Waits in the page until check(...args) yields something truthy, looking every polling ms;
// gives {met}, or {error} where check threw.
function waitInPage(check, args, timeout, polling) {
  const end = Date.now() + timeout;
  return new Promise((resolve) => {
    const look = async () => {
      try {
        if (await check(...args)) return resolve({ met: true });
      } catch (e) {
        return resolve({ error: String(e?.message ?? e) });
      }
      if (Date.now() > end) return resolve({ met: false });
      setTimeout(look, polling);
    };
    look();
  });
}

// The page of a WebDriver session, with the part of puppeteer's Page that the tests written for
// every engine use: evaluate, waitForFunction, keyboard, click, setViewport, screenshot, goto and
// close. A session has one page; a closed one takes no more commands, so that a test that ran
// out of time cannot reach the next test's page.
export class WebDriverPage {
  constructor(driver) {
    this.driver = driver;
    this.closed = false;
    this.pending = Promise.resolve();
    const keys = (build) => this.command(() => build(this.driver.actions({ async: true })).perform());
    this.keyboard = {
      down: (code) => keys((a) => a.keyDown(webDriverKey(code))),
      up: (code) => keys((a) => a.keyUp(webDriverKey(code))),
      press: (code) => keys((a) => a.keyDown(webDriverKey(code)).keyUp(webDriverKey(code))),
      type: (text) => keys((a) => [...text].reduce((chain, ch) => chain.keyDown(ch).keyUp(ch), a)),
    };
  }

  command(send) {
    if (this.closed) return Promise.reject(new Error('the page is closed'));
    const sent = send();
    this.pending = sent.catch(() => {});
    return sent;
  }

  evaluate(fn, ...args) {
    return this.command(() => this.driver.executeScript(`return (${fn}).apply(null, arguments);`, ...args));
  }

  // Waits in the page a slice at a time, so that no one command outlasts the session's limit
  // for a script, nor keeps a closed page's session for long.
  async waitForFunction(fn, { timeout = 30000, polling = 100 } = {}, ...args) {
    const end = Date.now() + timeout;
    for (;;) {
      const slice = Math.max(0, Math.min(end - Date.now(), WAIT_SLICE_MS));
      const waited = await this.command(() => this.driver.executeScript(`return (${waitInPage})((${fn}), ...arguments);`,
        args, slice, typeof polling === 'number' ? polling : 50));
      if (waited.error) throw new Error(`waiting for ${fn}: ${waited.error}`);
      if (waited.met) return;
      if (Date.now() >= end) throw new Error(`waiting for ${fn} failed: ${timeout} ms exceeded`);
    }
  }

  click(selector) {
    return this.command(async () => (await this.driver.findElement(By.css(selector))).click());
  }

  // The page's view made width x height: the window grows by what its toolbar takes, measured
  // once the page has seen the window's last change.
  setViewport({ width, height }) {
    return this.command(async () => {
      const window = this.driver.manage().window();
      const view = () => this.driver.executeScript('return [innerWidth, innerHeight];');
      await waitUntil(async () => {
        const [w, h] = await view();
        if (w === width && h === height) return true;
        const outer = await window.getRect();
        await window.setRect({ width: outer.width + width - w, height: outer.height + height - h });
        await waitUntil(async () => {
          const [nowW, nowH] = await view();
          return nowW !== w || nowH !== h;
        }, 2000, 'a new size').catch(() => {});
        return false;
      }, 15000, `a view of ${width}x${height}`);
    });
  }

  screenshot({ path }) {
    return this.command(async () => writeFileSync(path, Buffer.from(await this.driver.takeScreenshot(), 'base64')));
  }

  goto(url) {
    return this.command(async () => {
      await this.driver.get(url);
      await this.driver.executeScript(`(${recordErrors})();`);
    });
  }

  async errors() {
    return this.evaluate(() => window.__errors ?? []);
  }

  // Leaves the page for a blank one, once the command on its way has come back, with every key
  // that the test left held let go: the session's keys outlive its pages.
  async close() {
    if (this.closed) return;
    this.closed = true;
    await this.pending;
    await this.driver.actions().clear();
    await this.driver.get('about:blank');
  }
}

// Starts the X server, the WebDriver server and a MiniBrowser session. open(url) gives the page
// on url; close() ends them all and removes their folder.
export async function launchWebKit() {
  const scratch = scratchFolder('atbasic-webkit-');
  const helpers = [];
  let driver = null;
  const close = async () => {
    if (driver) {
      await Promise.race([driver.quit().catch(() => {}), new Promise((resolve) => setTimeout(resolve, 10000))]);
    }
    for (const helper of helpers.reverse()) await helper.stop();
    scratch.remove();
  };
  try {
    const x = await startX(scratch.path);
    helpers.push(x);
    // MiniBrowser's settings, data and cache in the scratch folder.
    const home = (name) => {
      const path = join(scratch.path, name);
      mkdirSync(path, { recursive: true });
      return path;
    };
    mkdirSync(join(home('config'), 'gtk-3.0'));
    writeFileSync(join(scratch.path, 'config', 'gtk-3.0', 'gtk.css'), NARROW_TOOLBAR);
    const port = await freePort();
    const log = join(scratch.path, 'webdriver.log');
    const fd = openSync(log, 'w');
    const server = startHelper('WebKitWebDriver', [`--port=${port}`], {
      stdio: ['ignore', fd, fd],
      env: {
        ...process.env,
        DISPLAY: x.display,
        XDG_CONFIG_HOME: home('config'),
        XDG_DATA_HOME: home('data'),
        XDG_CACHE_HOME: home('cache'),
        // Safari offers SharedArrayBuffer to cross-origin isolated pages; WebKitGTK only when asked.
        JSC_useSharedArrayBuffer: 'true',
      },
    });
    helpers.push(server);
    const url = `http://127.0.0.1:${port}`;
    await waitUntil(async () => {
      if (server.child.exitCode !== null) throw new Error(`WebKitWebDriver ended: ${tail(log)}`);
      return (await fetch(`${url}/status`)).ok;
    }, 20000, 'WebKitWebDriver answering');
    driver = await new Builder().usingServer(url).withCapabilities({
      browserName: 'MiniBrowser',
      'webkitgtk:browserOptions': {
        binary: miniBrowser(),
        args: ['--automation', '--autoplay-policy=allow'],
      },
    }).build();
    await driver.manage().setTimeouts({ script: SCRIPT_MS, pageLoad: 60000 });
  } catch (e) {
    await close();
    throw e;
  }
  return {
    driver,
    async open(url) {
      const page = new WebDriverPage(driver);
      await page.setViewport({ width: 1500, height: 700 });
      await page.goto(url);
      await page.waitForFunction(() => window.atbasic !== undefined, { timeout: 10000 });
      return page;
    },
    close,
  };
}
