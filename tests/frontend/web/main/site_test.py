"""The page as a site: nothing stored, nothing asked of another origin, its
content security policy, and the service worker that keeps it offline.
"""

import os
import unittest

from selenium.common.exceptions import WebDriverException
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

from support.web.page_case import PageCase


class Storage(PageCase):
    def use_every_part(self):
        """A key, a notice and the error box."""
        self.type_into_entry("1")
        self.click("Button1")
        self.alt("z")
        self.keys("y")
        self.wait_box()
        self.keys(Keys.ENTER)
        self.wait_idle()
        self.type_into_entry("x")
        self.click("Button1")
        self.wait_box()
        self.keys(Keys.ENTER)
        self.wait_idle()

    def test_nothing_stored(self):
        self.use_every_part()
        stored = self.driver.execute_script(
            "return [document.cookie, localStorage.length, sessionStorage.length]")
        self.assertEqual(stored, ["", 0, 0])
        databases = self.driver.execute_async_script(
            "const done = arguments[0]; indexedDB.databases().then((d) => done(d.length))")
        self.assertEqual(databases, 0)

    def test_nothing_asked_of_another_origin(self):
        self.browser.requests()
        self.browser.open(self.server.url())
        self.use_every_part()
        for url in self.browser.requests():
            with self.subTest(url=url):
                self.assertTrue(url.startswith(self.server.origin + "/"), url)


class Policy(PageCase):
    def test_the_page_forbids_inline_script_and_other_origins(self):
        # The driver's script runs beside the page's, under the page's policy
        # (though not for eval, which the driver's own channel may use).
        got = self.driver.execute_async_script("""
            const done = arguments[0];
            const refused = [];
            document.addEventListener('securitypolicyviolation', (e) => refused.push(e.effectiveDirective));
            const script = document.createElement('script');
            script.textContent = 'window.inlineRan = true';
            document.head.append(script);
            fetch('http://localhost:1/').catch(() => {}).then(() => setTimeout(() => done(refused), 100));
        """)
        self.assertEqual(sorted(got), sorted(["script-src-elem", "connect-src"]))
        # The browser reports each refusal on the console: expected here.
        self.browser.console()


class Offline(PageCase):
    """The service worker keeps the site: a reload without the server still
    calculates, and a new deployment is taken."""

    copy_site = True

    def wait_controlled(self):
        WebDriverWait(self.driver, 20).until(
            lambda d: d.execute_script("return navigator.serviceWorker.controller !== null"))

    def reload(self):
        """Reloads the page as the browser's reload button does, through the
        service worker (Firefox's driver refreshes as Ctrl+Shift+R does,
        passing the worker by), and waits for the new document."""
        self.driver.execute_script("window.beforeReload = true; location.reload()")
        WebDriverWait(self.driver, 20, ignored_exceptions=(WebDriverException,)).until(
            lambda d: d.execute_script("return window.beforeReload === undefined && document.readyState !== 'loading'"))

    def test_a_new_deployment_is_taken(self):
        self.wait_controlled()
        with open(os.path.join(self.folder, "noruka.css"), "a", encoding="utf-8") as css:
            css.write("/* deployed again */\n")
        worker = os.path.join(self.folder, "sw.js")
        with open(worker, encoding="utf-8") as file:
            text = file.read()
        with open(worker, "w", encoding="utf-8") as file:
            file.write(text.replace("const CACHE = 'noruka-", "const CACHE = 'noruka-next-"))
        fetch_css = "const done = arguments[0]; fetch('noruka.css').then((r) => r.text()).then(done)"
        self.assertNotIn("deployed again", self.driver.execute_async_script(fetch_css))
        self.reload()
        WebDriverWait(self.driver, 20).until(lambda d: "deployed again" in d.execute_async_script(fetch_css))

    def test_reload_without_the_server_still_calculates(self):
        self.wait_controlled()
        self.server.stop()
        self.reload()
        self.browser.wait_ready()
        self.assertEqual(self.answer("12", "Button3", "3"), "36")


if __name__ == "__main__":
    unittest.main(verbosity=2)
