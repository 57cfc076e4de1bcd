// The page kept by its service worker (sw.js): for use offline, and cross-origin isolated on any
// static host. A new build waits until the page is next opened, and the page says it is there.

// Set in this tab's session once it has been reloaded to be isolated, so it is never reloaded for
// that twice (a page embedded by a site that is not isolated itself never can be).
const RELOADED = 'atbasic-reloaded-for-isolation';

// hooks: say(text, kind) on the status line; untouched() whether the page may still be reloaded
// unnoticed (nothing run or edited yet).
export async function keepOffline(hooks) {
  if (!('serviceWorker' in navigator)) {
    hooks.say('This browser keeps no copy of the page for use offline (it has no service workers).');
    return;
  }
  let registration;
  try {
    registration = await navigator.serviceWorker.register('sw.js', { scope: './' });
  } catch (e) {
    // A private window, or storage refused: the page runs all the same.
    hooks.say(`This browser keeps no copy of the page for use offline (${e.message || e.name}).`);
    return;
  }
  const waiting = () => hooks.say('A new version of atbasic is ready: it takes over when the page is next opened.');
  if (registration.waiting && navigator.serviceWorker.controller) waiting();
  registration.addEventListener('updatefound', () => {
    const worker = registration.installing;
    worker?.addEventListener('statechange', () => {
      if (worker.state === 'installed' && navigator.serviceWorker.controller) waiting();
    });
  });
  // The first visit on a host that sends no isolating headers: once the service worker serves
  // the page, one reload makes it isolated, if nothing has been done on it yet.
  const isolateByReload = () => {
    if (globalThis.crossOriginIsolated || !navigator.serviceWorker.controller || !hooks.untouched()) return;
    try {
      if (sessionStorage.getItem(RELOADED)) return;
      sessionStorage.setItem(RELOADED, '1');
    } catch {
      return;  // no storage to remember the reload by: none, rather than one without end
    }
    location.reload();
  };
  navigator.serviceWorker.addEventListener('controllerchange', isolateByReload);
  isolateByReload();
}

// The build the page was served from, as its service worker names it; null when none serves it.
export function servedBuild() {
  const controller = navigator.serviceWorker?.controller;
  if (!controller) return Promise.resolve(null);
  return new Promise((resolve) => {
    const answer = (e) => {
      if (!e.data?.build) return;
      navigator.serviceWorker.removeEventListener('message', answer);
      resolve(e.data.build);
    };
    navigator.serviceWorker.addEventListener('message', answer);
    controller.postMessage('build');
  });
}
