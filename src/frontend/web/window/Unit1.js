// The main window Form1 on the page: the keys and the menu pass their
// form-designer name to the module (TForm1 in Unit1.cpp), which calls back
// through `page` for the displays, the notice box, the focus and 終了. The
// displays select their text when the focus comes other than by the mouse,
// and keep a pasted text up to its first line break; Tab and Shift+Tab wrap
// around the form's tab stops; a focused key takes Enter only without a
// modifier. After each key and menu command the page tells a screen reader
// the displays' new text.

import {guarded} from './EventGuard.js';
import {installMainMenu} from './MainMenu.js';
import {showNotice} from './MessageBoxes.js';
import {callModule, wellFormed} from './ModuleCall.js';

const byId = (id) => document.getElementById(id);
const client = byId('client');
const entry = byId('Edit1');
const memory = byId('Edit2');
const announcement = byId('announcement');
const tabStops = client.dataset.tabStops.split(' ').map(byId);

let core = null;
let beforeCommand = () => {};
let ended = false;

// A key or a menu command, by its form-designer name. One runs at a time: one
// that comes while another still finishes (its box just closed) waits for it,
// as a desktop's message queue holds a click until the handler before it returns.
let queue = Promise.resolve();
function command(name) {
  const run = queue.then(async () => {
    if (ended || !core) return;
    // Seen from outside (a test waits for a key's work to end): data-busy.
    document.documentElement.dataset.busy = '';
    const memoryBefore = memory.value;
    try {
      beforeCommand();
      await callModule(core, 'noruka_click', null, [name], {async: true});
    } finally {
      delete document.documentElement.dataset.busy;
    }
    if (!ended) announce(memory.value !== memoryBefore);
  });
  queue = run.catch(() => {});
  return run;
}

// The entry display's text, and the memory display's where the command
// changed it, once, in the polite live region: the focus may stay on the key,
// and a screen reader would read nothing. A new element each time, so that
// the same text twice (消 after 消) is heard twice.
function announce(memoryChanged) {
  const line = document.createElement('p');
  const memoryName = memory.getAttribute('aria-label');
  line.textContent = memoryChanged ? `${entry.value}、${memoryName} ${memory.value}` : entry.value;
  announcement.replaceChildren(line);
}

const mainMenu = installMainMenu({choose: command, active: () => !ended});

// 終了: the window closes where the browser lets a page close it; otherwise
// the page says that the calculator has ended and how to start it again.
function end() {
  ended = true;
  mainMenu.closeMenus(false);
  // A browser lets a script close only a window that a script opened, or
  // one that has shown nothing else; elsewhere it would only warn.
  if (window.opener || history.length === 1) window.close();
  byId('Form1').hidden = true;
  byId('ended').hidden = false;
  byId('ended').focus();
}

for (const key of client.querySelectorAll('button.key')) {
  key.addEventListener('click', guarded(() => {
    // A clicked key takes the focus, as on the desktop (Safari leaves it).
    key.focus();
    return command(key.id);
  }));
  // Enter presses the focused key only without Shift, Ctrl or Alt (or
  // Meta), as on the desktop; a browser's button takes it with any of them.
  // Space stays the browser's.
  key.addEventListener('keydown', (event) => {
    if (event.key === 'Enter' && (event.shiftKey || event.ctrlKey || event.altKey || event.metaKey)) {
      event.preventDefault();
    }
  });
}

for (const display of [entry, memory]) {
  // A press of the mouse puts the caret where it was pressed; any other way
  // into the display selects its text. The flag lasts for the press's task.
  let byMouse = false;
  display.addEventListener('mousedown', () => {
    byMouse = true;
    setTimeout(() => {
      byMouse = false;
    });
  });
  display.addEventListener('focus', guarded(() => {
    if (!byMouse) display.select();
  }));
  display.addEventListener('paste', guarded((event) => {
    const text = event.clipboardData?.getData('text/plain');
    if (text === undefined || !core) return;
    event.preventDefault();
    const line = callModule(core, 'noruka_first_line', 'string', [text]);
    display.setRangeText(line, display.selectionStart, display.selectionEnd, 'end');
    display.dispatchEvent(new Event('input', {bubbles: true}));
  }));
}

client.addEventListener('keydown', guarded((event) => {
  if (event.key !== 'Tab' || event.altKey || event.ctrlKey || event.metaKey) return;
  const at = tabStops.indexOf(document.activeElement);
  if (!event.shiftKey && at === tabStops.length - 1) {
    event.preventDefault();
    tabStops[0].focus();
  } else if (event.shiftKey && at === 0) {
    event.preventDefault();
    tabStops[tabStops.length - 1].focus();
  }
}));

export const Form1 = {
  // The module's view of the form: what the EM_JS functions of Unit1.cpp
  // call.
  page: {
    entryText: () => wellFormed(entry.value),
    setEntryText: (text) => {
      entry.value = text;
    },
    setMemoryText: (text) => {
      memory.value = text;
    },
    focusEntry: () => {
      entry.focus();
      entry.select();
    },
    showNotice,
    close: end,
  },

  // The module has started: the form takes input, the focus on 足.
  // `beforeCommand` runs before each key's or menu command's work.
  start(module, options = {}) {
    core = module;
    beforeCommand = options.beforeCommand ?? beforeCommand;
    byId('Form1').inert = false;
    tabStops[0].focus();
  },
};
