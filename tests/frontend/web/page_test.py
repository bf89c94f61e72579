"""The page in a real Chromium: keys, displays, boxes, menu, layout, language.

Run by ctest with NORUKA_WEB_SITE (the built static folder), NORUKA_FORM_TABLE
(the table dumper, a module run under node) and NORUKA_NODE (node and its
options) in the environment, and tests/ on PYTHONPATH.
"""

import os
import shutil
import sys
import tempfile
import unittest

from selenium.webdriver.common.by import By
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

from support.web.browser import Browser, SiteServer, form_table

SITE = os.environ["NORUKA_WEB_SITE"]
TABLE = form_table(os.environ["NORUKA_FORM_TABLE"], os.environ["NORUKA_NODE"].split(" "))

NOT_A_NUMBER = "' は浮動小数点数ではありません"
ANSWER_ZERO_DIVISOR = "答えなんて出ないッス！消してやり直しッス！"


class PageCase(unittest.TestCase):
    lang = "ja-JP"

    @classmethod
    def setUpClass(cls):
        cls.server = SiteServer(SITE)
        cls.browser = Browser(lang=cls.lang)
        cls.driver = cls.browser.driver

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()
        cls.server.stop()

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

    def type_into_entry(self, text):
        """Clicks into the entry display, selects its text and types."""
        entry = self.element("Edit1")
        entry.click()
        self.keys(Keys.CONTROL, "a")
        entry.send_keys(text)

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


class KeysAndDisplays(PageCase):
    def test_start_focus_on_add_key_and_both_displays_zero(self):
        self.assertEqual(self.focused(), "Button1")
        self.assertEqual((self.entry(), self.memory()), ("0", "0"))
        self.assertEqual(self.driver.title, "noruka")
        self.shot("page")

    def test_twelve_times_three_answers_thirty_six(self):
        self.type_into_entry("12")
        self.click("Button3")
        # The operator key leaves the focus in the entry with the result selected.
        self.assertEqual(self.focused(), "Edit1")
        self.keys("3")
        self.click("Button5")
        self.assertEqual(self.entry(), "36")
        self.assertEqual(self.focused(), "Button5")

    def test_memory_store_recall_forget(self):
        self.type_into_entry("7.5")
        self.click("Button8")
        self.assertEqual(self.memory(), "7.5")
        self.click("Button7")
        self.assertEqual(self.entry(), "0")
        self.click("Button9")
        self.assertEqual(self.entry(), "7.5")
        self.click("Button10")
        self.assertEqual(self.memory(), "0")
        self.click("Button9")
        self.assertEqual(self.entry(), "7.5", "forgetting clears the display, not the memory")

    def test_enter_and_space_press_the_focused_key(self):
        self.type_into_entry("2")
        self.click("Button1")  # + 2
        self.keys("3")
        self.keys(Keys.TAB)  # to 答
        self.assertEqual(self.focused(), "Button5")
        self.keys(Keys.ENTER)
        self.assertEqual(self.entry(), "5")
        self.keys(Keys.SPACE)
        self.assertEqual(self.entry(), "7", "答 again adds the running 2 to the shown 5")

    def test_divide_by_zero_shows_the_notice_and_waits_for_it(self):
        self.type_into_entry("5")
        self.click("Button4")
        self.keys("0")
        self.click("Button5")
        caption, text, icon = self.wait_box()
        self.assertEqual((caption, text, icon), ("noruka", ANSWER_ZERO_DIVISOR, False))
        self.shot("notice")
        # Nothing else takes input while the box is up.
        self.keys("9")
        self.assertEqual(self.entry(), "0")
        self.keys(Keys.ENTER)
        self.wait_idle()
        self.assertEqual(self.focused(), "Button5", "the focus returns where it was")

    def test_not_a_number_shows_the_error_box_with_a_full_stop(self):
        self.type_into_entry("12abc")
        self.click("Button1")
        caption, text, icon = self.wait_box()
        self.assertEqual((caption, text, icon), ("noruka", "'12abc" + NOT_A_NUMBER + ".", True))
        self.shot("error")
        self.keys(Keys.ESCAPE)
        self.wait_idle()
        self.assertEqual(self.focused(), "Button1", "after an error the focus stays on the key")
        self.assertEqual(self.entry(), "12abc")

    def test_tab_order_wraps_both_ways(self):
        order = [self.focused()]
        for _ in TABLE["tabStops"]:
            self.keys(Keys.TAB)
            order.append(self.focused())
        self.assertEqual(order, TABLE["tabStops"] + [TABLE["tabStops"][0]])
        self.keys(Keys.SHIFT, Keys.TAB)
        self.assertEqual(self.focused(), TABLE["tabStops"][-1])

    def test_tab_into_a_display_selects_its_text(self):
        for _ in range(4):
            self.keys(Keys.TAB)
        self.assertEqual(self.focused(), "Edit1")
        self.keys("5")
        self.assertEqual(self.entry(), "5")

    def test_a_click_into_a_display_places_the_caret_and_selects_nothing(self):
        self.click("Button7")
        self.click("Edit1")
        self.keys("5")
        self.assertIn(self.entry(), ("05", "50"))

    def test_pasted_text_is_cut_at_its_first_line_break(self):
        self.type_into_entry("")
        self.driver.execute_cdp_cmd("Browser.grantPermissions", {
            "origin": self.server.origin, "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
        self.driver.execute_script("return navigator.clipboard.writeText('12\\r\\n34')")
        self.keys(Keys.CONTROL, "v")
        self.assertEqual(self.entry(), "12")


class Menu(PageCase):
    def test_about_by_keyboard(self):
        self.alt("z")
        self.assertEqual(self.focused(), "About1")
        self.shot("menu")
        self.keys("y")
        self.assertEqual(self.wait_box(), ("noruka", TABLE["notices"]["about"], False))
        self.keys(Keys.ENTER)
        self.wait_idle()
        self.assertEqual(self.focused(), "Button1")

    def test_usage_shows_two_notices_one_after_the_other(self):
        self.alt("z")
        self.keys("z")
        self.assertEqual(self.wait_box()[1], TABLE["notices"]["usage"])
        # By its close box; the second notice follows all the same.
        self.driver.find_element(By.CSS_SELECTOR, "dialog[open] .close").click()
        WebDriverWait(self.driver, 5).until(lambda d: self.box() and self.box()[1] == TABLE["notices"]["clearFirst"])
        self.keys(Keys.ESCAPE)
        self.wait_idle()

    def test_menu_by_mouse(self):
        self.click("H1")
        self.click("About1")
        self.assertEqual(self.wait_box()[1], TABLE["notices"]["about"])
        self.keys(Keys.ENTER)
        self.wait_idle()

    def test_exit_ends_the_calculator(self):
        self.alt("y")
        self.assertEqual(self.focused(), "X1")
        self.keys("z")
        self.assertFalse(self.element("Form1").is_displayed())
        self.assertTrue(self.element("ended").is_displayed())

    def test_captions_carry_their_access_keys(self):
        for item in TABLE["menu"]:
            self.assertEqual(self.element(item["name"]).get_attribute("textContent"),
                             item["caption"].replace("&", ""))


class Layout(PageCase):
    def test_every_control_at_its_table_rectangle(self):
        origin = self.driver.execute_script("return document.getElementById('client').getBoundingClientRect()")
        panel = self.driver.execute_script("return document.getElementById('Panel1').getBoundingClientRect()")
        for control in TABLE["controls"]:
            with self.subTest(control=control["name"]):
                rect = self.driver.execute_script(
                    "return arguments[0].getBoundingClientRect()", self.element(control["name"]))
                base = origin if control["parent"] == "Form1" else panel
                got = [rect["x"] - base["x"], rect["y"] - base["y"], rect["width"], rect["height"]]
                self.assertEqual(got, control["rect"])

    def test_fonts_colours_and_accessible_names(self):
        client = self.element("client")
        self.assertEqual(client.value_of_css_property("background-color"),
                         "rgba({}, {}, {}, 1)".format(*TABLE["colour"]))
        for control in TABLE["controls"]:
            with self.subTest(control=control["name"]):
                element = self.element(control["name"])
                self.assertEqual(element.value_of_css_property("font-size"), f"{control['fontHeight']}px")
                self.assertEqual(element.value_of_css_property("font-style"),
                                 "italic" if control["italic"] else "normal")
                self.assertEqual(element.value_of_css_property("font-weight"), "700" if control["bold"] else "400")
                if control["red"]:
                    self.assertEqual(element.value_of_css_property("color"), "rgba(255, 0, 0, 1)")
                if control["accessibleName"]:
                    self.assertEqual(element.accessible_name, control["accessibleName"])
                    described = element.get_attribute("aria-describedby")
                    self.assertEqual(self.element(described).get_attribute("textContent"),
                                     control["accessibleDescription"])
                if control["name"].startswith(("Button", "Label1")):
                    self.assertEqual(element.text, control["text"])


    def test_accessibility_tree_names_and_describes_every_key_and_display(self):
        self.driver.execute_cdp_cmd("Accessibility.enable", {})
        nodes = self.driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
        described = {}
        for node in nodes:
            name = node.get("name", {}).get("value")
            if name and not node.get("ignored"):
                described[name] = (node.get("role", {}).get("value"), node.get("description", {}).get("value"))
        for control in TABLE["controls"]:
            if not control["accessibleName"]:
                continue
            with self.subTest(control=control["name"]):
                role = "button" if control["name"].startswith("Button") else "textbox"
                self.assertEqual(described.get(control["accessibleName"]), (role, control["accessibleDescription"]))


class Storage(PageCase):
    def test_nothing_stored_and_nothing_asked_of_another_origin(self):
        self.browser.requests()
        self.browser.open(self.server.url())
        self.type_into_entry("1")
        self.click("Button1")
        self.alt("z")
        self.keys("y")
        self.wait_box()
        self.keys(Keys.ENTER)
        self.wait_idle()
        stored = self.driver.execute_script(
            "return [document.cookie, localStorage.length, sessionStorage.length]")
        self.assertEqual(stored, ["", 0, 0])
        databases = self.driver.execute_async_script(
            "const done = arguments[0]; indexedDB.databases().then((d) => done(d.length))")
        self.assertEqual(databases, 0)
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

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="noruka-site-")
        shutil.copytree(SITE, cls.folder, dirs_exist_ok=True)
        cls.server = SiteServer(cls.folder)
        cls.browser = Browser(lang=cls.lang)
        cls.driver = cls.browser.driver

    @classmethod
    def tearDownClass(cls):
        super().tearDownClass()
        shutil.rmtree(cls.folder, ignore_errors=True)

    def wait_controlled(self):
        WebDriverWait(self.driver, 20).until(
            lambda d: d.execute_script("return navigator.serviceWorker.controller !== null"))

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
        self.driver.refresh()
        WebDriverWait(self.driver, 20).until(lambda d: "deployed again" in d.execute_async_script(fetch_css))

    def test_reload_without_the_server_still_calculates(self):
        self.wait_controlled()
        self.server.stop()
        self.driver.refresh()
        self.browser.wait_ready()
        self.type_into_entry("12")
        self.click("Button3")
        self.keys("3")
        self.click("Button5")
        self.assertEqual(self.entry(), "36")


class Title(PageCase):
    """The title comes from the page's file name by the program's title rule."""

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="noruka-site-")
        shutil.copytree(SITE, cls.folder, dirs_exist_ok=True)
        for name in ("SAMPLE.HTML", "Sample.Tool.html"):
            shutil.copy(os.path.join(SITE, "noruka.html"), os.path.join(cls.folder, name))
        cls.server = SiteServer(cls.folder)
        cls.browser = Browser(lang=cls.lang)
        cls.driver = cls.browser.driver

    @classmethod
    def tearDownClass(cls):
        super().tearDownClass()
        shutil.rmtree(cls.folder, ignore_errors=True)

    def test_title_from_the_file_name_on_the_page_and_both_boxes(self):
        for path, title in (("SAMPLE.HTML", "Sample"), ("Sample.Tool.html", "Sample"), ("", "noruka"),
                            ("index.html", "noruka")):
            with self.subTest(path=path):
                self.browser.open(self.server.url(path))
                self.assertEqual(self.driver.title, title)
                self.type_into_entry("x")
                self.click("Button1")
                self.assertEqual(self.wait_box()[0], title)
                self.keys(Keys.ENTER)
                self.wait_idle()
                self.alt("z")
                self.keys("y")
                self.assertEqual(self.wait_box()[0], title)
                self.keys(Keys.ENTER)
                self.wait_idle()


class GermanDecimalMark(PageCase):
    lang = "de-DE"

    def test_comma_is_the_decimal_mark(self):
        self.type_into_entry("1,5")
        self.click("Button1")
        self.keys("1")
        self.click("Button5")
        self.assertEqual(self.entry(), "2,5")


if __name__ == "__main__":
    unittest.main(argv=sys.argv, verbosity=2)
