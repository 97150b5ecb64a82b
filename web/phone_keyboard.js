'use strict';
// The phone's keyboard for the game's text fields. A canvas opens no
// keyboard, so while a field has focus a text box of the page's takes it:
// invisible, over the field, of the field's kind (digits for a year). What
// is typed, deleted or corrected in it goes to the field as its whole text;
// the keyboard's Enter or Done, or leaving the box, ends the edit as Enter
// does in the game's window. While the keyboard covers the screen's lower
// part, the game moves up so that the field stays in sight.
(function () {
  const canvas = document.getElementById('canvas');
  const box = document.createElement('input');
  box.id = 'keyboard';
  box.type = 'text';
  box.autocomplete = 'off';
  box.spellcheck = false;
  box.setAttribute('autocorrect', 'off');
  box.setAttribute('autocapitalize', 'off');
  box.enterKeyHint = 'done';
  document.body.appendChild(box);

  // Room kept between the field and the keyboard's top, in CSS pixels.
  const clearance = 12;
  let field = null;  // the field's place on the page while the keyboard is the game's
  let listening = false;

  function moveTheGame(up) {
    canvas.style.transform = up > 0 ? `translateY(${-up}px)` : '';
    if (field) box.style.top = `${field.y - up}px`;
  }

  // How far the game must move up for the field to show above the keyboard:
  // the part of the page in sight is the visual viewport (a browser may
  // have scrolled it to the field itself), and the status bar still covers
  // its top, so the field's top is never moved under it.
  function followTheVisualViewport() {
    const view = window.visualViewport;
    if (!field || !view) return moveTheGame(0);
    const visibleTop = view.offsetTop + Module.beigeboxSafeArea()[0];
    const visibleBottom = view.offsetTop + view.height - clearance;
    moveTheGame(Math.max(0, Math.min(field.y - visibleTop, field.y + field.h - visibleBottom)));
  }

  function done() {
    if (!field) return;
    field = null;
    moveTheGame(0);
    Module.ccall('beigebox_keyboard_done', null, [], []);
  }

  Module.beigeboxOpenKeyboard = (kind, text, x, y, w, h) => {
    field = { y, h };
    box.inputMode = kind === 'digits' ? 'numeric' : 'text';
    box.value = text;
    Object.assign(box.style, { left: `${x}px`, top: `${y}px`, width: `${w}px`, height: `${h}px` });
    if (document.activeElement !== box) box.focus({ preventScroll: true });
    box.setSelectionRange(text.length, text.length);
    followTheVisualViewport();
  };

  Module.beigeboxCloseKeyboard = () => {
    field = null;
    moveTheGame(0);
    if (document.activeElement === box) box.blur();
  };

  box.addEventListener('input', () => {
    const kept = Module.ccall('beigebox_keyboard_text', 'string', ['string'], [box.value]);
    if (kept !== box.value) box.value = kept;
  });
  // The keys typed in the box are the box's: the game's own keyboard input
  // (for a computer's keyboard on the canvas) would type them a second time.
  for (const type of ['keydown', 'keypress', 'keyup']) {
    box.addEventListener(type, (event) => {
      event.stopPropagation();
      if (type === 'keydown' && (event.key === 'Enter' || event.key === 'Escape')) {
        event.preventDefault();
        done();
        box.blur();
      }
    });
  }
  box.addEventListener('blur', done);
  if (window.visualViewport) {
    window.visualViewport.addEventListener('resize', followTheVisualViewport);
    window.visualViewport.addEventListener('scroll', followTheVisualViewport);
  }

  // A phone opens its keyboard only for a focus given within the player's
  // touch: the game takes the touch at once, in the touch's own handler.
  window.beigebox.ready.then(() => { listening = true; }, () => {});
  for (const type of ['touchend', 'mouseup']) {
    window.addEventListener(type, () => {
      if (listening) Module.ccall('beigebox_take_input', null, [], []);
    });
  }
})();
