"""The page's start-up and key latency in headless Chromium.

  /usr/bin/python3 bench/web/page.py [--rounds N] [--cold N] [--keys N] [--interval MS] [--hold MS] [SITE]   (SITE: build/web/site)

Start-up: from navigation to the form painted and ready for a key (the later
of the first contentful paint and the page's "noruka-ready" mark), against
the first contentful paint of the same markup with no script, in
interleaved rounds; prints the medians and their ratio (goal: at most 1.2).
The same again with a Chromium started for each visit (--cold rounds; the
profile kept, so the service worker serves the site as on a return visit):
what a user sees who opens the browser for the calculator.
Key latency: from a real click's event time (the button's release) to the
entry display's new text, for 答 (PressAnswer) and 足 (PressOperator). Each
click is pressed, held --hold ms (default 60) and released, --interval ms
after the one before (default 50), as a quick user clicks: the press's own
work (the focus moving to the key) is done by the release, as it is for a
user, where a click sent as one gesture would count it too. Prints p50,
p99 and the maximum (goal: p99 at most 2 ms), and the same for a floor: the same markup
whose keys do to the document what the page's do (the new text, the focus)
with no calculator, which is what the browser and the driver cost for it. Timings are
printed, never judged here.
"""

import argparse
import os
import shutil
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests"))

from selenium.webdriver.common.action_chains import ActionChains  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.support.ui import WebDriverWait  # noqa: E402

from support.web.browser import Browser, SiteServer  # noqa: E402

PAINT = """
const paint = performance.getEntriesByName('first-contentful-paint')[0];
const ready = performance.getEntriesByName('noruka-ready')[0];
return [paint ? paint.startTime : null, ready ? ready.startTime : null];
"""

# The floor of key latency: what the page does to the document for 答 and 足,
# with no calculator: the key takes the focus, the entry display gets a text,
# and after an operator key the entry display takes the focus with its text
# selected.
FLOOR = """let n = 0;
const entry = document.getElementById('Edit1');
for (const key of document.querySelectorAll('button.key')) {
  key.addEventListener('click', () => {
    key.focus();
    entry.value = String(++n);
    if (key.id !== 'Button5') { entry.focus(); entry.select(); }
  });
}
document.getElementById('Form1').inert = false;
document.documentElement.dataset.ready = '';
"""

# Records, for the bench alone, each click's event time and the time the
# entry display's text is set.
PROBE = """
window.__clicks = []; window.__sets = [];
addEventListener('click', (e) => __clicks.push([e.timeStamp, performance.now()]), true);
const value = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value');
Object.defineProperty(HTMLInputElement.prototype, 'value', {
  get() { return value.get.call(this); },
  set(v) { value.set.call(this, v); if (this.id === 'Edit1') __sets.push(performance.now()); },
});
"""


def percentile(values, p):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(round(p / 100 * (len(ordered) - 1))))]


def first_paint_and_ready(driver, page):
    """The first contentful paint and, for the page, the later of it and its
    ready mark (for the static markup: the paint again)."""
    def read(d):
        paint, ready = d.execute_script(PAINT)
        if paint is None or (page == "noruka.html" and ready is None):
            return None
        return paint, max(paint, ready or 0)
    return WebDriverWait(driver, 20).until(read)


def report(label, page, static, goal=""):
    """Prints the medians of the page's visits ((paint, ready) each) against
    the static markup's, and how long after its own first paint the page was
    ready: that difference, taken within one visit, is free of the spread
    between visits that the ratio of medians carries."""
    page_ready = statistics.median(ready for _, ready in page)
    static_paint = statistics.median(paint for paint, _ in static)
    after_paint = statistics.median(ready - paint for paint, ready in page)
    print(f"start-up{label}, {len(page)} interleaved rounds: page ready {page_ready:.1f} ms, "
          f"static markup painted {static_paint:.1f} ms, ratio {page_ready / static_paint:.2f}{goal}; "
          f"page ready {after_paint:.1f} ms after its first paint")


def cold_start(server, rounds):
    if not rounds:
        return
    profile = tempfile.mkdtemp(prefix="noruka-bench-profile-")
    times = {"noruka.html": [], "static.html": []}
    try:
        # The first visit installs the service worker.
        for round in range(rounds + 1):
            for page, values in times.items():
                browser = Browser(profile=profile)
                try:
                    browser.driver.get(server.url(page))
                    value = first_paint_and_ready(browser.driver, page)
                    if round:
                        values.append(value)
                    else:
                        browser.driver.execute_async_script(
                            "navigator.serviceWorker.ready.then(() => arguments[0]())")
                finally:
                    browser.quit()
    finally:
        shutil.rmtree(profile, ignore_errors=True)
    report(" in a browser just started", times["noruka.html"], times["static.html"])


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--rounds", type=int, default=21, help="0: keys only")
    parser.add_argument("--cold", type=int, default=9, help="rounds with a browser started for each visit")
    parser.add_argument("--keys", type=int, default=500, help="0: start-up only")
    parser.add_argument("--interval", type=float, default=50, help="ms between clicks")
    parser.add_argument("--hold", type=float, default=60, help="ms each click is held")
    parser.add_argument("site", nargs="?", default="build/web/site")
    args = parser.parse_args()

    folder = tempfile.mkdtemp(prefix="noruka-bench-")
    shutil.copytree(args.site, folder, dirs_exist_ok=True)
    with open(os.path.join(folder, "noruka.html"), encoding="utf-8") as file:
        markup = file.read()
    # The same markup without the script and what it preloads.
    static_markup = "".join(line for line in markup.splitlines(keepends=True)
                            if "<script" not in line and 'rel="modulepreload"' not in line
                            and 'rel="preload"' not in line)
    with open(os.path.join(folder, "static.html"), "w", encoding="utf-8") as file:
        file.write(static_markup)
    with open(os.path.join(folder, "floor.html"), "w", encoding="utf-8") as file:
        file.write(static_markup.replace("</head>", '<script type="module" src="floor.js"></script>\n</head>'))
    with open(os.path.join(folder, "floor.js"), "w", encoding="utf-8") as file:
        file.write(FLOOR)
    server = SiteServer(folder)
    cold_start(server, args.cold)
    browser = Browser()
    driver = browser.driver
    try:
        page, static = [], []
        for _ in range(args.rounds):
            driver.get(server.url("noruka.html"))
            page.append(first_paint_and_ready(driver, "noruka.html"))
            driver.get(server.url("static.html"))
            static.append(first_paint_and_ready(driver, "static.html"))
        if args.rounds:
            report("", page, static, " (goal <= 1.2)")

        driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": PROBE})
        for page in ("noruka.html", "floor.html") if args.keys else ():
            driver.get(server.url(page))
            browser.wait_ready()
            # Tab to the entry display, which selects its "0", and type over it.
            for _ in range(4):
                driver.switch_to.active_element.send_keys("\ue004")
            driver.switch_to.active_element.send_keys("1.0001")
            for caption, name in (("答", "Button5"), ("足", "Button1")):
                key = driver.find_element(By.ID, name)
                driver.execute_script("__clicks.length = 0; __sets.length = 0;")
                for _ in range(args.keys):
                    time.sleep(args.interval / 1000)
                    click = ActionChains(driver, duration=0).move_to_element(key).click_and_hold()
                    click.pause(args.hold / 1000).release().perform()
                clicks, sets, box = driver.execute_script(
                    "const b = document.querySelector('dialog[open] .text');"
                    " return [__clicks, __sets, b && b.textContent]")
                if box:
                    print(f"key {caption}: a box came up: {box}")
                    return 1
                latencies = [s - c[0] for c, s in zip(clicks, sets)]
                handler = [s - c[1] for c, s in zip(clicks, sets)]
                print(f"{page} key {caption}, {len(latencies)} clicks, click to display: "
                      f"p50 {percentile(latencies, 50):.3f} ms, p99 {percentile(latencies, 99):.3f} ms, "
                      f"max {max(latencies):.3f} ms (goal: p99 <= 2 ms); of it in the page's handler: "
                      f"p50 {percentile(handler, 50):.3f} ms, p99 {percentile(handler, 99):.3f} ms")
    finally:
        browser.quit()
        server.stop()
        shutil.rmtree(folder, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
