// The form's menu bar 目次(Y) 補助(Z): by mouse, by Alt and the access key, by
// F10 and the arrows, as a desktop menu bar works. `choose` runs the command
// of an item's form-designer name; `active` says whether the form still
// takes input (not after 終了).

import {guarded} from './EventGuard.js';

export function installMainMenu({choose, active}) {
  const bar = document.getElementById('MainMenu1');
  const menus = [...bar.querySelectorAll(':scope > .menu')].map((element) => ({
    button: element.querySelector(':scope > button'),
    popup: element.querySelector('[role="menu"]'),
    items: [...element.querySelectorAll('[role="menu"] > button')],
  }));
  // Where the focus goes back to after a menu: where it was when the menu
  // bar was entered last (by F10, Alt and a letter, the mouse or Tab), taken
  // anew each time and forgotten once the focus has left the bar.
  let focusBeforeMenu = null;
  bar.addEventListener('focusin', (event) => {
    if (event.relatedTarget && !bar.contains(event.relatedTarget)) focusBeforeMenu = event.relatedTarget;
  });
  bar.addEventListener('focusout', (event) => {
    if (event.relatedTarget && !bar.contains(event.relatedTarget)) focusBeforeMenu = null;
  });

  // A menu opens inside the viewport: shifted left where it would pass the
  // right edge (never past the left one), as a desktop keeps a menu on the
  // screen. It is measured at the viewport's left edge, where it makes the
  // page no wider (a scroll bar would narrow the viewport it is held to).
  function place(popup) {
    const left = popup.parentElement.getBoundingClientRect().left;
    popup.style.left = -left + 'px';
    const over = left + popup.getBoundingClientRect().width - document.documentElement.clientWidth;
    const shift = Math.min(Math.max(over, 0), left);
    if (shift > 0) popup.style.left = -shift + 'px';
    else popup.style.removeProperty('left');
  }

  function openMenu(menu, focusItem) {
    for (const other of menus) {
      if (other !== menu) {
        other.popup.hidden = true;
        other.button.setAttribute('aria-expanded', 'false');
      }
    }
    // Opened from outside the bar where the browser moves no focus first.
    if (!bar.contains(document.activeElement)) focusBeforeMenu = document.activeElement;
    menu.popup.hidden = false;
    place(menu.popup);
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

  function chooseItem(item) {
    closeMenus(true);
    return choose(item.id);
  }

  // The letter the keyboard's layout writes on the key, as the desktop's
  // menus take it (on a German keyboard Y and Z swap places); where the key
  // writes no Latin letter (macOS's Option+Z writes Ω, a Russian layout я),
  // the letter at the key's place on a US keyboard.
  function keyLetter(event) {
    if (/^[a-z]$/i.test(event.key)) return event.key.toUpperCase();
    return event.code.startsWith('Key') ? event.code.slice(3) : event.key.toUpperCase();
  }

  for (const menu of menus) {
    menu.button.addEventListener('click', guarded(() => {
      if (menu.popup.hidden) openMenu(menu, false);
      else closeMenus(true);
    }));
    for (const item of menu.items) item.addEventListener('click', guarded(() => chooseItem(item)));
  }

  document.addEventListener('keydown', guarded((event) => {
    if (!active() || document.querySelector('dialog[open]')) return;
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
          chooseItem(item);
        }
      }
    }
  }));

  document.addEventListener('mousedown', (event) => {
    if (!bar.contains(event.target)) closeMenus(false);
  });
  // The form scales with a phone's screen: an open menu is placed anew.
  window.addEventListener('resize', () => {
    const open = menus.find((menu) => !menu.popup.hidden);
    if (open) place(open.popup);
  });

  return {closeMenus};
}
