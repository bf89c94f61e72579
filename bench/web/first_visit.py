"""The files a first visit makes the server send: the site served on
127.0.0.1, a headless Chromium with an empty profile opens the page and
stays until the service worker has taken its copies and controls the page
and the browser has asked for nothing more for a second. Prints each file
the server sent, with how often, one a line ("count path").

  /usr/bin/python3 bench/web/first_visit.py [SITE]   (SITE: build/web/site)
"""

import collections
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests"))

from selenium.webdriver.support.ui import WebDriverWait  # noqa: E402

from support.web.browser import Browser, SiteServer  # noqa: E402


def main():
    site = sys.argv[1] if len(sys.argv) > 1 else "build/web/site"
    server = SiteServer(site)
    browser = Browser()
    try:
        browser.open(server.url())
        WebDriverWait(browser.driver, 30).until(
            lambda d: d.execute_script("return navigator.serviceWorker.controller !== null"))
        # Quiet for a second: what the browser fetches after the page is
        # ready (the manifest, an icon) counts too.
        seen, deadline = -1, time.monotonic() + 30
        while len(server.sent) != seen and time.monotonic() < deadline:
            seen = len(server.sent)
            time.sleep(1)
    finally:
        browser.quit()
        server.stop()
    for path, count in collections.Counter(server.sent).items():
        print(count, path or "./")


if __name__ == "__main__":
    main()
