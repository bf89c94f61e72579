// The page's start: the module, the title from the page's file name, the
// decimal mark from the browser's language (again on every change), the form
// ready with the focus on 足, and the service worker that keeps the site for
// use offline. The markup and the form's figures come from the shared form
// table (noruka.html, form.css).

import {report, guarded, setErrorText} from './EventGuard.js';
import {decimalSeparator} from './LocaleSettings.js';
import {setCaption, showError} from './MessageBoxes.js';
import {callModule} from './ModuleCall.js';
import {Form1} from './Unit1.js';
import createNoruka from './noruka-core.js';

function pageFileName() {
  const raw = location.pathname;
  const encoded = raw.slice(raw.lastIndexOf('/') + 1);
  let name = encoded;
  try {
    name = decodeURIComponent(encoded);
  } catch {
    // A name that is not valid percent-encoded UTF-8 is taken as it stands.
  }
  // A folder's index is the page itself.
  return name === '' || name === 'index.html' ? 'noruka.html' : name;
}

async function start() {
  // What the module calls: the form's side (Unit1.cpp) and the shell's error
  // box (ErrorBox.cpp).
  const core = await createNoruka({page: Form1.page, shell: {showError}});
  setErrorText((message) => callModule(core, 'noruka_error_text', 'string', [message]));
  const title = callModule(core, 'noruka_title', 'string', [pageFileName()]);
  document.title = title;
  setCaption(title);
  let numberFormatRead = false;
  const readNumberFormatSettings = () => {
    callModule(core, 'noruka_set_decimal_separator', null, [decimalSeparator()]);
    numberFormatRead = true;
  };
  window.addEventListener('languagechange', guarded(readNumberFormatSettings));
  // A browser's first Intl.NumberFormat loads its number data: 40 to 80 ms in
  // a Chromium just started, longer than everything else the start does. The
  // form takes input without waiting for it: the mark is read once the ready
  // form is drawn, or before the first key if that comes sooner.
  const readBeforeFirstKey = () => {
    if (!numberFormatRead) readNumberFormatSettings();
  };
  Form1.start(core, {beforeCommand: readBeforeFirstKey});
  requestAnimationFrame(() => setTimeout(guarded(readBeforeFirstKey)));
  document.documentElement.dataset.ready = '';
  // For bench/web/page.py: when the form took its first key.
  performance.mark('noruka-ready');
}

start().catch(report);

if ('serviceWorker' in navigator && window.isSecureContext) {
  // Without the worker the page still works; it is only not kept offline.
  navigator.serviceWorker.register('sw.js').catch(() => {});
}
