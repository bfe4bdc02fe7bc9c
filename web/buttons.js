// The page's buttons, for a screen with no keyboard: each presses the key
// the player chose for its command (the game says which, so that a key moved
// in the options is the one pressed), and the last one is the browser's full
// screen (page.js's), which a browser without it does not show.
"use strict";

(function () {
  const buttons = document.getElementById("vorn-buttons");
  const NoKey = 0;

  function keyFor(command) {
    return Module.ccall("vornPageKeyFor", "number", ["string"], [command]);
  }

  function press(command) {
    if (!window.vornPage || !window.vornPage.running()) return;
    const key = keyFor(command);
    if (key === NoKey) return;
    Module._vornPageKey(1, key, 0);
    Module._vornPageKey(0, key, 0);
  }

  for (const button of buttons.querySelectorAll("button[data-command]")) {
    button.addEventListener("click", () => press(button.dataset.command));
  }
  // A button keeps no focus: the game's keys stay the game's.
  buttons.addEventListener("click", () => {
    if (document.activeElement instanceof HTMLElement) document.activeElement.blur();
    window.vornScreen.canvas.focus();
  });
  if (!document.fullscreenEnabled) document.getElementById("vorn-fullscreen").hidden = true;
})();
