'use strict';
// The screen's safe area, for the game: the canvas covers the whole screen,
// and the game keeps its bars and every control clear of the strips under a
// phone's status bar, camera cut-out and home indicator, where only its
// backgrounds go on. The browser gives those strips to the page's style
// alone (env(safe-area-inset-*)): an unseen element takes them as its
// padding, and the game reads them there in CSS pixels.
(function () {
  const probe = document.createElement('div');
  probe.id = 'safe-area';
  probe.setAttribute('aria-hidden', 'true');
  document.body.appendChild(probe);
  const sides = ['paddingTop', 'paddingRight', 'paddingBottom', 'paddingLeft'];

  Module.beigeboxSafeArea = () => {
    const style = getComputedStyle(probe);
    return sides.map((side) => Math.max(0, parseFloat(style[side]) || 0));
  };

  // The game reads the safe area again whenever the screen changes size; a
  // safe area that changes on its own changes the unseen element's size.
  let last = '';
  new ResizeObserver(() => {
    const now = Module.beigeboxSafeArea().join(' ');
    if (now === last) return;
    last = now;
    if (window.beigebox.started) Module._beigebox_safe_area_changed();
  }).observe(probe, { box: 'border-box' });
})();
