// The page's behaviour: the keys and the menu dispatch to the module by the
// form-designer name of the control, the displays select their text on
// focus, the notice and error boxes are modal, and an event guard shows any
// error in the error box. The markup and the form's figures come from the
// shared form table (noruka.html, form.css); the calculator, the title, the
// decimal mark and the error-text rules from the module.

import createNoruka from './noruka-core.js';

const byId = (id) => document.getElementById(id);
const client = byId('client');
const entry = byId('Edit1');
const memory = byId('Edit2');
const tabStops = client.dataset.tabStops.split(' ').map(byId);

let core = null;
let title = document.title;
let ended = false;
let boxes = 0;

// ---------------------------------------------------------------------------
// The boxes: one modal dialog per message, captioned with the title, one OK;
// Enter and Escape close it; the focus returns where it was.

function showBox(text, isError) {
  return new Promise((resolve) => {
    const box = byId('box').content.firstElementChild.cloneNode(true);
    const n = ++boxes;
    const caption = box.querySelector('.caption');
    const message = box.querySelector('.text');
    caption.id = `box-caption-${n}`;
    message.id = `box-text-${n}`;
    box.setAttribute('aria-labelledby', caption.id);
    box.setAttribute('aria-describedby', message.id);
    caption.textContent = title;
    message.textContent = text;
    if (isError) {
      box.setAttribute('role', 'alertdialog');
      box.querySelector('.icon').hidden = false;
    }
    const back = document.activeElement;
    box.addEventListener('keydown', (event) => {
      if (event.key === 'Enter' || event.key === 'Escape') {
        event.preventDefault();
        box.close();
      }
    });
    box.addEventListener('close', () => {
      box.remove();
      if (back && back !== document.body && typeof back.focus === 'function') back.focus();
      resolve();
    });
    document.body.append(box);
    box.showModal();
    box.querySelector('.buttons button').focus();
  });
}

function errorText(message) {
  if (core) {
    try {
      return core.ccall('noruka_error_text', 'string', ['string'], [message]);
    } catch {
      // A module that has stopped cannot add the full stop.
    }
  }
  return message;
}

// The event guard: whatever a handler throws shows the error box, and the
// page goes on.
function report(error) {
  const message = error instanceof Error ? error.message : String(error);
  return showBox(errorText(message), true);
}

function guarded(handler) {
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

// ---------------------------------------------------------------------------
// The module's view of the page.

const page = {
  entryText: () => entry.value,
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
  showNotice: (text) => showBox(text, false),
  showError: (text) => showBox(text, true),
  close: () => end(),
};

// A key or a menu command, by its form-designer name. One runs at a time: one
// that comes while another still finishes (its box just closed) waits for it,
// as a desktop's message queue holds a click until the handler before it returns.
let queue = Promise.resolve();
function command(name) {
  const run = queue.then(async () => {
    if (ended || !core) return;
    // Seen from outside (a test waits for a key's work to end): data-busy.
    document.documentElement.dataset.busy = '';
    try {
      await core.ccall('noruka_click', null, ['string'], [name], {async: true});
    } finally {
      delete document.documentElement.dataset.busy;
    }
  });
  queue = run.catch(() => {});
  return run;
}

// 終了: the window closes where the browser lets a page close it; otherwise
// the page says that the calculator has ended and how to start it again.
function end() {
  ended = true;
  closeMenus(false);
  // A browser lets a script close only a window that a script opened, or
  // one that has shown nothing else; elsewhere it would only warn.
  if (window.opener || history.length === 1) window.close();
  byId('Form1').hidden = true;
  byId('ended').hidden = false;
  byId('ended').focus();
}

// ---------------------------------------------------------------------------
// Keys and displays.

for (const key of client.querySelectorAll('button.key')) {
  key.addEventListener('click', guarded(() => {
    // A clicked key takes the focus, as on the desktop (Safari leaves it).
    key.focus();
    return command(key.id);
  }));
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
    const line = core.ccall('noruka_first_line', 'string', ['string'], [text]);
    display.setRangeText(line, display.selectionStart, display.selectionEnd, 'end');
    display.dispatchEvent(new Event('input', {bubbles: true}));
  }));
}

// Tab and Shift+Tab wrap around the tab stops of the form.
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

// ---------------------------------------------------------------------------
// The menu bar: by mouse, by Alt and the access key, by F10 and the arrows.

const menus = [...document.querySelectorAll('#MainMenu1 > .menu')].map((element) => ({
  button: element.querySelector(':scope > button'),
  popup: element.querySelector('[role="menu"]'),
  items: [...element.querySelectorAll('[role="menu"] > button')],
}));
let focusBeforeMenu = null;

function openMenu(menu, focusItem) {
  for (const other of menus) {
    if (other !== menu) {
      other.popup.hidden = true;
      other.button.setAttribute('aria-expanded', 'false');
    }
  }
  if (!focusBeforeMenu && !byId('MainMenu1').contains(document.activeElement)) {
    focusBeforeMenu = document.activeElement;
  }
  menu.popup.hidden = false;
  menu.button.setAttribute('aria-expanded', 'true');
  (focusItem ? menu.items[0] : menu.button).focus();
}

function closeMenus(restoreFocus) {
  for (const menu of menus) {
    menu.popup.hidden = true;
    menu.button.setAttribute('aria-expanded', 'false');
  }
  if (restoreFocus && focusBeforeMenu) focusBeforeMenu.focus();
  focusBeforeMenu = null;
}

function choose(item) {
  closeMenus(true);
  return command(item.id);
}

function keyLetter(event) {
  return event.code.startsWith('Key') ? event.code.slice(3) : event.key.toUpperCase();
}

for (const menu of menus) {
  menu.button.addEventListener('click', guarded(() => {
    if (menu.popup.hidden) openMenu(menu, false);
    else closeMenus(true);
  }));
  for (const item of menu.items) item.addEventListener('click', guarded(() => choose(item)));
}

document.addEventListener('keydown', guarded((event) => {
  if (ended || document.querySelector('dialog[open]')) return;
  const openIndex = menus.findIndex((menu) => !menu.popup.hidden);
  const barIndex = menus.findIndex((menu) => menu.button === document.activeElement);
  if (event.altKey && !event.ctrlKey && !event.metaKey) {
    const menu = menus.find((m) => m.button.dataset.accessKey === keyLetter(event));
    if (menu) {
      event.preventDefault();
      openMenu(menu, true);
    }
    return;
  }
  if (event.key === 'F10' && !event.shiftKey) {
    event.preventDefault();
    if (openIndex < 0 && barIndex < 0) {
      focusBeforeMenu = document.activeElement;
      menus[0].button.focus();
    } else {
      closeMenus(true);
    }
    return;
  }
  const current = openIndex >= 0 ? openIndex : barIndex;
  if (current < 0) return;
  const menu = menus[current];
  const itemIndex = menu.items.indexOf(document.activeElement);
  switch (event.key) {
    case 'Escape':
      event.preventDefault();
      closeMenus(true);
      return;
    case 'ArrowLeft':
    case 'ArrowRight': {
      event.preventDefault();
      const next = menus[(current + (event.key === 'ArrowRight' ? 1 : menus.length - 1)) % menus.length];
      if (openIndex >= 0) openMenu(next, true);
      else next.button.focus();
      return;
    }
    case 'ArrowDown':
    case 'ArrowUp':
      event.preventDefault();
      if (menu.popup.hidden) {
        openMenu(menu, true);
      } else {
        const step = event.key === 'ArrowDown' ? 1 : menu.items.length - 1;
        menu.items[(Math.max(itemIndex, 0) + step) % menu.items.length].focus();
      }
      return;
    case 'Enter':
    case ' ':
      if (itemIndex < 0) {
        event.preventDefault();
        openMenu(menu, true);
      }
      return;  // an item's own button takes Enter and Space
    default: {
      const letter = keyLetter(event);
      if (menu.popup.hidden) {
        const other = menus.find((m) => m.button.dataset.accessKey === letter);
        if (other) {
          event.preventDefault();
          openMenu(other, true);
        }
        return;
      }
      const item = menu.items.find((i) => i.dataset.accessKey === letter);
      if (item) {
        event.preventDefault();
        choose(item);
      }
    }
  }
}));

document.addEventListener('mousedown', (event) => {
  if (!byId('MainMenu1').contains(event.target)) closeMenus(false);
});

// ---------------------------------------------------------------------------
// Start: the module, the title from the page's file name, the decimal mark
// from the browser's language, the focus on 足.

function pageFileName() {
  const path = decodeURIComponent(location.pathname);
  const name = path.slice(path.lastIndexOf('/') + 1);
  // A folder's index is the page itself.
  return name === '' || name === 'index.html' ? 'noruka.html' : name;
}

function readDecimalSeparator() {
  const parts = new Intl.NumberFormat(navigator.language).formatToParts(1.5);
  const decimal = parts.find((part) => part.type === 'decimal');
  core.ccall('noruka_set_decimal_separator', null, ['string'], [decimal ? decimal.value : '']);
}

async function start() {
  core = await createNoruka({page});
  title = core.ccall('noruka_title', 'string', ['string'], [pageFileName()]);
  document.title = title;
  readDecimalSeparator();
  window.addEventListener('languagechange', guarded(readDecimalSeparator));
  tabStops[0].focus();
  document.documentElement.dataset.ready = '';
  // For bench/web/page.py: when the form took its first key.
  performance.mark('noruka-ready');
}

start().catch(report);

if ('serviceWorker' in navigator && window.isSecureContext) {
  navigator.serviceWorker.register('sw.js').catch(() => {
    // Without the worker the page still works; it is only not kept offline.
  });
}
