// The page's modal message boxes, the notice box and the error box: one
// dialog per message, captioned with the title, one OK; nothing else takes
// input while it is up; Enter and Escape close it; the focus returns where it
// was. Each returns a promise that settles when the box is closed. The boxes'
// look is MessageBoxes.css.

let caption = document.title;
let boxes = 0;

// The title, once the module has derived it from the page's file name.
export function setCaption(title) {
  caption = title;
}

function element(name, properties = {}, children = []) {
  const made = Object.assign(document.createElement(name), properties);
  made.append(...children);
  return made;
}

// A dialog with a form of method "dialog": either button closes it, and the
// close box stays out of the tab order, as a caption bar's does.
function makeBox() {
  const n = ++boxes;
  const heading = element('span', {className: 'caption', id: `box-caption-${n}`});
  const close = element('button', {type: 'submit', className: 'close', value: 'close', tabIndex: -1}, ['×']);
  close.setAttribute('aria-label', '閉じる');
  const icon =
    element('img', {className: 'icon', src: 'stop.svg', alt: '', width: 32, height: 32, hidden: true});
  const message = element('p', {className: 'text', id: `box-text-${n}`});
  const ok = element('button', {type: 'submit', value: 'ok'}, ['OK']);
  const form = element('form', {method: 'dialog'}, [
    element('div', {className: 'caption-bar'}, [heading, close]),
    element('div', {className: 'body'}, [icon, message]),
    element('div', {className: 'buttons'}, [ok]),
  ]);
  const box = element('dialog', {className: 'box'}, [form]);
  box.setAttribute('aria-labelledby', heading.id);
  box.setAttribute('aria-describedby', message.id);
  return {box, heading, icon, message, ok};
}

function showBox(text, isError) {
  return new Promise((resolve) => {
    const {box, heading, icon, message, ok} = makeBox();
    heading.textContent = caption;
    message.textContent = text;
    if (isError) {
      box.setAttribute('role', 'alertdialog');
      icon.hidden = false;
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
    ok.focus();
  });
}

export function showNotice(text) {
  return showBox(text, false);
}

// The text as it stands: the module has already added the full stop.
export function showError(text) {
  return showBox(text, true);
}
