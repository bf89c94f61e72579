"""One random key session through the page and through the Qt window: the
page, played with real clicks and keys in headless Chromium, must write the
transcript that the Qt front-end writes for the same seed (the Win32 one is
held to the Qt one by its own test).

  key_session.py KEY-SESSION-WEB FORM-TABLE QT-TRANSCRIPT-PROGRAM
with NORUKA_WEB_SITE, NORUKA_NODE, and NORUKA_KEY_SESSION_SEED and
NORUKA_KEY_SESSION_STEPS (else 20261216 and 2,000) in the environment.
"""

import difflib
import os
import subprocess
import sys
import tempfile
import time

from support.web.browser import Browser, Input, SiteServer, form_table

READ_STATE = """
const box = document.querySelector('dialog[open]');
return [document.getElementById('Edit1').value, document.getElementById('Edit2').value,
        box ? [box.getAttribute('role') === 'alertdialog', box.querySelector('.text').textContent] : null,
        document.documentElement.hasAttribute('data-busy')];
"""


def play(driver, steps, captions):
    """Plays the steps; returns what the page showed after each."""
    press = Input(driver)
    results = []
    for kind, text in steps:
        if kind == "type" or kind == "paste":
            if kind == "paste":
                driver.execute_script("return navigator.clipboard.writeText(arguments[0])", text)
            press.click("Edit1")
            press.key("a", "Control")
            press.key("Backspace")
            if kind == "paste":
                press.key("v", "Control")
            else:
                press.type(text)
        elif kind == "key":
            press.click(captions[text])
        else:
            press.key("z", "Alt")
            press.key("y" if kind == "information" else "z")
        boxes = []
        while True:
            shown, memory, box, busy = driver.execute_script(READ_STATE)
            if box:
                boxes.append(box)
                press.key("Enter")
            elif busy:
                time.sleep(0.005)
            else:
                break
        results.append((shown, memory, boxes))
    return results


def main():
    web_program, table_program, qt_program = sys.argv[1:4]
    node = os.environ["NORUKA_NODE"].split(" ")
    seed = os.environ.get("NORUKA_KEY_SESSION_SEED", "20261216")
    count = os.environ.get("NORUKA_KEY_SESSION_STEPS", "2000")
    if not os.access(qt_program, os.X_OK):
        print(f"FAIL: {qt_program} is missing: the Qt front-end's build comes first (scripts/build default)")
        return 1
    table = form_table(table_program, node)
    captions = {c["text"]: c["name"] for c in table["controls"] if c["name"].startswith("Button")}

    with tempfile.TemporaryDirectory(prefix="noruka-session-") as scratch:
        steps_file = os.path.join(scratch, "steps.txt")
        subprocess.run([*node, web_program, "steps", seed, count, steps_file], check=True)
        steps = []
        with open(steps_file, encoding="ascii") as file:
            for line in file:
                kind, _, hex_text = line.rstrip("\n").partition(" ")
                steps.append((kind, bytes.fromhex(hex_text).decode("utf-8")))

        server = SiteServer(os.environ["NORUKA_WEB_SITE"])
        browser = Browser()
        try:
            browser.open(server.url())
            browser.driver.execute_cdp_cmd("Browser.grantPermissions", {
                "origin": server.origin, "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
            started = time.monotonic()
            results = play(browser.driver, steps, captions)
            seconds = time.monotonic() - started
            console = [m for m in browser.console() if m[0] in ("SEVERE", "WARNING")]
        finally:
            browser.quit()
            server.stop()
        if console:
            print("FAIL: the page wrote to the console:", console[:5])
            return 1

        results_file = os.path.join(scratch, "results.txt")
        with open(results_file, "w", encoding="ascii") as file:
            for shown, memory, boxes in results:
                file.write(f"entry {shown.encode().hex()}\nmemory {memory.encode().hex()}\n")
                for is_error, text in boxes:
                    file.write(f"{'error' if is_error else 'notice'} {text.encode().hex()}\n")
                file.write("end\n")
        web_transcript = os.path.join(scratch, "web.txt")
        subprocess.run([*node, web_program, "transcript", seed, count, results_file, web_transcript], check=True)
        qt_transcript = os.path.join(scratch, "qt.txt")
        subprocess.run([qt_program, seed, count, qt_transcript], check=True, capture_output=True,
                       env={**os.environ, "QT_QPA_PLATFORM": "offscreen", "LC_ALL": "C.UTF-8"})
        # A long text stands as its first 24 bytes, which may end inside a character.
        with open(qt_transcript, encoding="utf-8", errors="surrogateescape") as file:
            qt_lines = file.readlines()
        with open(web_transcript, encoding="utf-8", errors="surrogateescape") as file:
            web_lines = file.readlines()
        if qt_lines != web_lines:
            print(f"FAIL: the page and the Qt window differ (seed {seed}); the first differences, Qt then page:")
            print("".join(list(difflib.unified_diff(qt_lines, web_lines, "qt", "page"))[:40]))
            return 1
        notices = sum(line.startswith("  notice") for line in web_lines)
        errors = sum(line.startswith("  error box") for line in web_lines)
        print(f"the same transcript from the page and the Qt window: {count} steps (seed {seed}), "
              f"{notices} notices, {errors} error boxes, played in {seconds:.0f} s")
        return 0


if __name__ == "__main__":
    sys.exit(main())
