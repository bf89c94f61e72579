"""Audits nobody here wrote, run inside the page in Chromium: axe-core (the
version pinned in tests/support/web/npm, installed there by scripts/setup
test) in every state the page can be in, on a desktop and on a phone, and
Chromium's own check that the page can be installed as an app.
"""

import json
import os
import unittest

from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

from support.web import browser as browser_module
from support.web.browser import Browser, Input
from support.web.page_case import PageCase

AXE = os.path.join(os.path.dirname(browser_module.__file__), "npm", "node_modules", "axe-core", "axe.min.js")

# What axe leaves for a person to judge, by rule and element, each looked at
# (docs/web/README.md says why it is left). Anything else it cannot decide
# fails the test, so that someone looks at it.
KEYS = {"#Button1", "#Button2", "#Button3", "#Button4", "#Button5", "#Button7", "#Button8", "#Button9",
        "#Button10"}
EXPLAINED_INCOMPLETE = {
    # A caption of one character, or the close box's ×: axe cannot tell
    # whether it is a word of the name. Every key's name holds its caption
    # (FormLayoutTest); × is a symbol, named 閉じる.
    "label-content-name-mismatch": KEYS | {".close"},
    # 消's caption is one character, too short for axe; an open menu covers
    # part of a display or of the key below it (menu items' colours are the
    # system's menu colours).
    "color-contrast": {"#Button7", "#Edit1", "#C1"},
}


class Audit(PageCase):
    """axe in each state: at start, with each menu open, with each box
    open, after 終了."""

    @classmethod
    def setUpClass(cls):
        if not os.path.exists(AXE):
            raise AssertionError(
                f"{AXE} is missing: scripts/setup test installs it (npm ci in tests/support/web/npm)")
        with open(AXE, encoding="utf-8") as file:
            cls.axe_source = file.read()
        super().setUpClass()

    def audit(self, state):
        """axe's violations and incomplete results in the page as it is."""
        if not self.driver.execute_script("return typeof window.axe === 'object'"):
            self.driver.execute_script(self.axe_source)
        results = self.driver.execute_async_script(
            "const done = arguments[0];"
            " axe.run(document, {resultTypes: ['violations', 'incomplete']})"
            "   .then((r) => done({violations: r.violations, incomplete: r.incomplete}),"
            "         (e) => done({error: String(e)}));")
        self.assertNotIn("error", results, results.get("error"))
        self.report(state, results)
        with self.subTest(state=state):
            self.assertEqual(self.summary(results["violations"]), {}, state)
            unexplained = {rule: [n for n in nodes if n not in EXPLAINED_INCOMPLETE.get(rule, set())]
                           for rule, nodes in self.summary(results["incomplete"]).items()}
            unexplained = {rule: nodes for rule, nodes in unexplained.items() if nodes}
            self.assertEqual(unexplained, {}, state)

    @staticmethod
    def summary(rules):
        """Each rule's id: the elements it names."""
        return {rule["id"]: [" ".join(node["target"]) for node in rule["nodes"]] for rule in rules}

    def report(self, state, results):
        """Prints what axe found, for the record (NORUKA_AXE_REPORT names a
        file to append it to as JSON lines)."""
        line = {"class": type(self).__name__, "state": state,
                "violations": self.summary(results["violations"]),
                "incomplete": self.summary(results["incomplete"])}
        print(json.dumps(line, ensure_ascii=False))
        path = os.environ.get("NORUKA_AXE_REPORT")
        if path:
            with open(path, "a", encoding="utf-8") as file:
                file.write(json.dumps(line, ensure_ascii=False) + "\n")

    def open_menu(self, name):
        self.click(name)

    def close_box(self):
        self.keys(Keys.ENTER)

    def test_every_state(self):
        self.audit("start")
        for menu in ("fai1", "H1"):
            self.open_menu(menu)
            WebDriverWait(self.driver, 5).until(lambda d, m=menu: self.element(m + "-menu").is_displayed())
            self.audit(f"menu {menu} open")
            self.keys(Keys.ESCAPE)
        self.type_into_entry("x")
        self.click("Button1")
        self.wait_box()
        self.audit("error box")
        self.close_box()
        self.wait_idle()
        self.open_menu("H1")
        self.click("About1")
        self.wait_box()
        self.audit("information notice")
        self.close_box()
        self.wait_idle()
        self.open_menu("H1")
        self.click("C1")
        self.wait_box()
        self.audit("first usage notice")
        self.close_box()
        WebDriverWait(self.driver, 5).until(lambda d: self.box() and "[消]" in self.box()[1])
        self.audit("second usage notice")
        self.close_box()
        self.wait_idle()
        self.open_menu("fai1")
        self.click("X1")
        self.assertTrue(self.element("ended").is_displayed())
        self.audit("ended")


class PhoneAudit(Audit):
    """The same on a phone (390 × 844, touch), menus opened by taps."""

    @classmethod
    def start_browser(cls):
        return Browser(lang=cls.lang, phone=(390, 844))

    def open_menu(self, name):
        Input(self.driver).tap("#" + name)


class Installable(PageCase):
    def test_chromium_finds_nothing_against_installing(self):
        WebDriverWait(self.driver, 20).until(
            lambda d: d.execute_script("return navigator.serviceWorker.controller !== null"))
        errors = self.driver.execute_cdp_cmd("Page.getInstallabilityErrors", {})["installabilityErrors"]
        self.assertEqual(errors, [])

    def test_the_manifest_has_icons_for_every_use(self):
        manifest = self.driver.execute_async_script(
            "const done = arguments[0]; fetch('noruka.webmanifest').then((r) => r.json()).then(done)")
        icons = manifest["icons"]
        purposes = {purpose for icon in icons for purpose in icon.get("purpose", "any").split()}
        self.assertEqual(purposes, {"any", "maskable"})
        for icon in icons:
            with self.subTest(icon=icon["src"]):
                found = self.driver.execute_async_script(
                    "const done = arguments[1]; fetch(arguments[0]).then((r) => done([r.status,"
                    " r.headers.get('content-type')]))", icon["src"])
                self.assertEqual(found, [200, icon["type"]])
        touch = self.driver.execute_script("return document.querySelector('link[rel=apple-touch-icon]')?.href")
        self.assertTrue(touch)


if __name__ == "__main__":
    unittest.main(verbosity=2)
