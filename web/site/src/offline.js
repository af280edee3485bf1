// The page without a network: a service worker (service-worker.js) keeps
// the page, the engine's worker and its WebAssembly in a cache named by
// the build's version, so that after the first visit the page loads and
// plays offline. A new build brings a new service worker, which takes over
// at once and drops the old cache; the page then reloads once, so that no
// page or engine of the old build stays in use.
export function keepOffline(url) {
  if (!('serviceWorker' in navigator)) return;
  const hadController = Boolean(navigator.serviceWorker.controller);
  let reloading = false;
  navigator.serviceWorker.addEventListener('controllerchange', () => {
    if (!hadController || reloading) return;
    reloading = true;
    window.location.reload();
  });
  const register = () => {
    navigator.serviceWorker.register(url).catch((e) => console.warn(`no offline copy: ${e.message}`));
  };
  if (document.readyState === 'complete') register();
  else window.addEventListener('load', register, { once: true });
}
