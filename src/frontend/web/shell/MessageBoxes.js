// The page's modal message boxes, the notice box and the error box: one
// dialog per message, captioned with the title, one OK; nothing else takes
// input while it is up; Enter and Escape close it; the focus returns where it
// was. Each returns a promise that settles when the box is closed.

let caption = document.title;
let boxes = 0;

// The title, once the module has derived it from the page's file name.
export function setCaption(title) {
  caption = title;
}

function showBox(text, isError) {
  return new Promise((resolve) => {
    const box = document.getElementById('box').content.firstElementChild.cloneNode(true);
    const n = ++boxes;
    const heading = box.querySelector('.caption');
    const message = box.querySelector('.text');
    heading.id = `box-caption-${n}`;
    message.id = `box-text-${n}`;
    box.setAttribute('aria-labelledby', heading.id);
    box.setAttribute('aria-describedby', message.id);
    heading.textContent = caption;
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

export function showNotice(text) {
  return showBox(text, false);
}

// The text as it stands: the module has already added the full stop.
export function showError(text) {
  return showBox(text, true);
}
