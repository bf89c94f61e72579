"""The page's test case: a real browser (new_browser()) and the built site
served on 127.0.0.1, with what a user does (clicks, typed keys, the menu by Alt)
and what the page shows (displays, focus, the open box).

Run by ctest with NORUKA_WEB_SITE (the built static folder), NORUKA_FORM_TABLE
(the table dumper, a module run under node) and NORUKA_NODE (node and its
options) in the environment, and tests/ on PYTHONPATH.
"""

import functools
import os
import shutil
import tempfile
import unittest

from selenium.webdriver.common.by import By
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

from support.web.browser import ENGINE, SiteServer, form_table, new_browser

SITE = os.environ["NORUKA_WEB_SITE"]


def chromium_only(reason):
    """For a case that needs Chromium's DevTools protocol (its input events,
    console, network log or accessibility tree)."""
    return unittest.skipIf(ENGINE != "chromium", f"Chromium only: {reason}")


def firefox_only(reason):
    """For a case that needs what only Firefox lets a test change."""
    return unittest.skipIf(ENGINE != "firefox", f"Firefox only: {reason}")


def utf16(text):
    """The text's UTF-16 code units; a lone surrogate stays one unit."""
    data = text.encode("utf-16-le", "surrogatepass")
    return [int.from_bytes(data[i:i + 2], "little") for i in range(0, len(data), 2)]


@functools.cache
def table():
    """The form's table, as FormTableJson writes it."""
    return form_table(os.environ["NORUKA_FORM_TABLE"], os.environ["NORUKA_NODE"].split(" "))


class PageCase(unittest.TestCase):
    """One browser and one server for the cases of a class; each case opens
    the page afresh. A class that changes the site (`copy_site`) serves a
    copy of it, which `prepare_site(folder)` may add to first."""

    lang = "ja-JP"
    copy_site = False

    @classmethod
    def prepare_site(cls, folder):
        pass

    @classmethod
    def start_browser(cls):
        return new_browser(lang=cls.lang)

    @classmethod
    def setUpClass(cls):
        cls.folder = SITE
        if cls.copy_site:
            cls.folder = tempfile.mkdtemp(prefix="noruka-site-")
            shutil.copytree(SITE, cls.folder, dirs_exist_ok=True)
            cls.prepare_site(cls.folder)
        cls.server = SiteServer(cls.folder)
        cls.browser = cls.start_browser()
        cls.driver = cls.browser.driver

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()
        cls.server.stop()
        if cls.copy_site:
            shutil.rmtree(cls.folder, ignore_errors=True)

    def setUp(self):
        self.browser.open(self.server.url())
        self.browser.console()

    def tearDown(self):
        # Nothing unhandled reaches the console, whatever the case did.
        self.assertEqual([m for m in self.browser.console() if m[0] in ("SEVERE", "WARNING")], [])

    # --- what a user does

    def element(self, name):
        return self.driver.find_element(By.ID, name)

    def focused(self):
        return self.driver.switch_to.active_element.get_attribute("id")

    def click(self, name):
        self.element(name).click()

    def press_at(self, name):
        """A click of the mouse at the middle of the control, whatever is
        there to take it."""
        rect = self.driver.execute_script(
            "const r = document.getElementById(arguments[0]).getBoundingClientRect();"
            " return [r.x + r.width / 2, r.y + r.height / 2]", name)
        actions = ActionBuilder(self.driver)
        actions.pointer_action.move_to_location(int(rect[0]), int(rect[1])).click()
        actions.perform()

    def type_into_entry(self, text):
        """Clicks into the entry display, selects its text and types."""
        entry = self.element("Edit1")
        entry.click()
        self.keys(Keys.CONTROL, "a")
        entry.send_keys(text)

    def answer(self, first, operator_key, second):
        """first, the operator key (Button1 to Button4), second, 答: the
        entry display's text then. The operator key leaves the focus in the
        entry display with its text selected, so the second number is typed
        over it."""
        self.type_into_entry(first)
        self.click(operator_key)
        self.keys(second)
        self.click("Button5")
        return self.entry()

    def keys(self, *keys):
        """Types the keys; a leading modifier is held down for the rest."""
        actions = ActionChains(self.driver)
        held = [k for k in keys if k in (Keys.CONTROL, Keys.SHIFT, Keys.ALT)]
        for key in held:
            actions.key_down(key)
        actions.send_keys(*[k for k in keys if k not in held])
        for key in reversed(held):
            actions.key_up(key)
        actions.perform()

    def alt(self, letter):
        self.keys(Keys.ALT, letter)

    def box(self):
        """The open box: (caption, text, has stop icon), or None."""
        boxes = self.driver.find_elements(By.CSS_SELECTOR, "dialog[open]")
        if not boxes:
            return None
        box = boxes[-1]
        return (box.find_element(By.CLASS_NAME, "caption").text, box.find_element(By.CLASS_NAME, "text").text,
                box.find_element(By.CLASS_NAME, "icon").is_displayed())

    def shot(self, name):
        """Saves the page as NORUKA_SCREENSHOTS/<name>.png where that is set."""
        folder = os.environ.get("NORUKA_SCREENSHOTS")
        if folder:
            os.makedirs(folder, exist_ok=True)
            self.driver.save_screenshot(os.path.join(folder, name + ".png"))

    def set_entry_text(self, text):
        """Puts the text into the entry display as it stands, lone surrogates
        too (built from its UTF-16 code units: the driver's JSON would
        replace them)."""
        self.driver.execute_script("arguments[0].value = String.fromCharCode(...arguments[1])",
                                   self.element("Edit1"), utf16(text))

    def box_geometry(self):
        """The open box's rectangles ([left, top, right, bottom]) as the
        viewport has them: the box, its caption bar, close box, OK, body and
        text, and the viewport; with the body's scroll and client heights."""
        return self.driver.execute_script("""
            const box = document.querySelector('dialog[open]');
            const rect = (e) => { const r = e.getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]; };
            const part = (selector) => rect(box.querySelector(selector));
            const body = box.querySelector('.body');
            return {box: rect(box), caption: part('.caption-bar'), close: part('.close'),
                    ok: part('.buttons button'), body: rect(body), text: part('.text'),
                    viewport: [0, 0, document.documentElement.clientWidth, document.documentElement.clientHeight],
                    scrollHeight: body.scrollHeight, clientHeight: body.clientHeight};""")

    def assertRectInside(self, inner, outer, message=None, slack=0.05):
        """[left, top, right, bottom] inside another, up to layout's rounding."""
        self.assertTrue(inner[0] >= outer[0] - slack and inner[1] >= outer[1] - slack
                        and inner[2] <= outer[2] + slack and inner[3] <= outer[3] + slack,
                        f"{message}: {inner} not inside {outer}")

    def wait_idle(self):
        """Until no box is up and the key's work has ended (it resumes once
        its box has closed)."""
        WebDriverWait(self.driver, 10).until(lambda d: d.execute_script(
            "return !document.querySelector('dialog[open]') &&"
            " !document.documentElement.hasAttribute('data-busy')"))

    def wait_box(self):
        WebDriverWait(self.driver, 10).until(lambda d: self.box() is not None)
        return self.box()

    def entry(self):
        return self.element("Edit1").get_attribute("value")

    def memory(self):
        return self.element("Edit2").get_attribute("value")
