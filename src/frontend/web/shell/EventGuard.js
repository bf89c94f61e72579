// The page's event-dispatch guard: whatever a handler of the page throws, or
// a promise of it rejects with, is shown in the error box, and the page goes
// on. Nothing unhandled reaches the console.

import {showError} from './MessageBoxes.js';

// The error box's text for a message: the module's rule (the full stop) once
// it has started; until then, or should it have stopped, the message itself.
let errorText = (message) => message;

export function setErrorText(rule) {
  errorText = rule;
}

export function report(error) {
  const message = error instanceof Error ? error.message : String(error);
  let text = message;
  try {
    text = errorText(message);
  } catch {
    // A module that has stopped cannot add the full stop.
  }
  return showError(text);
}

// The handler wrapped in the guard, for addEventListener.
export function guarded(handler) {
  return (event) => {
    try {
      const result = handler(event);
      if (result && typeof result.then === 'function') result.catch(report);
    } catch (error) {
      report(error);
    }
  };
}

window.addEventListener('error', (event) => {
  event.preventDefault();
  report(event.error ?? event.message);
});
window.addEventListener('unhandledrejection', (event) => {
  event.preventDefault();
  report(event.reason);
});
