"""The form on a phone, in Chromium's phone emulation (touch, a coarse
pointer, 3 device pixels to a CSS pixel) at two screens: scaled in one piece
to the screen's width, keys a finger can hit, everything used by taps.
"""

import base64
import os
import unittest

from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

from support.web.browser import Browser, Input
from support.web.page_case import PageCase, table

# Touch guidance asks for targets of 44 × 44 CSS pixels.
FINGER = 44
# The form's width and height in the table's pixels: the client area and the
# menu bar above it.
FORM_WIDTH, FORM_HEIGHT = 155, 19 + 226
# Layout rounds to 1/64 of a pixel.
SLACK = 0.05


class PhoneCase(PageCase):
    screen = (390, 844)

    @classmethod
    def start_browser(cls):
        return Browser(lang=cls.lang, phone=cls.screen)

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.input = Input(cls.driver)

    def shot(self, name):
        """Saves the screen as NORUKA_SCREENSHOTS/<name>.png where that is
        set, one image pixel to a CSS pixel as the desktop's pictures are."""
        folder = os.environ.get("NORUKA_SCREENSHOTS")
        if folder:
            os.makedirs(folder, exist_ok=True)
            width, height = self.screen
            png = self.driver.execute_cdp_cmd("Page.captureScreenshot", {
                "clip": {"x": 0, "y": 0, "width": width, "height": height, "scale": 1 / 3}})["data"]
            with open(os.path.join(folder, name + ".png"), "wb") as file:
                file.write(base64.b64decode(png))

    def scale(self):
        width, height = self.screen
        return min(width / FORM_WIDTH, height / FORM_HEIGHT)

    def rect(self, selector):
        return self.driver.execute_script(
            "const r = document.querySelector(arguments[0]).getBoundingClientRect();"
            " return [r.x, r.y, r.width, r.height]", selector)

    def tap(self, selector):
        self.input.tap(selector)

    def tap_key(self, name):
        """A key of the form, and its work done."""
        self.tap("#" + name)
        self.wait_idle()

    def assertRectNear(self, got, want, message=None):
        for g, w in zip(got, want):
            self.assertAlmostEqual(g, w, delta=SLACK, msg=f"{message}: {got} against {want}")

    def assertFingerSized(self, selector):
        width, height = self.rect(selector)[2:]
        self.assertGreaterEqual(min(width, height), FINGER, f"{selector}: {width} × {height}")


class PhoneLayout(PhoneCase):
    def test_the_form_fills_the_width_in_one_piece(self):
        s = self.scale()
        self.assertEqual(self.driver.execute_script("return [innerWidth, innerHeight]"), list(self.screen))
        self.assertRectNear(self.rect("#MainMenu1"), [0, 0, FORM_WIDTH * s, 19 * s], "menu bar")
        client = self.rect("#client")
        self.assertRectNear(client, [0, 19 * s, FORM_WIDTH * s, 226 * s], "client area")
        panel = self.rect("#Panel1")
        for control in table()["controls"]:
            with self.subTest(control=control["name"]):
                base = client if control["parent"] == "Form1" else panel
                left, top, width, height = control["rect"]
                self.assertRectNear(self.rect("#" + control["name"]),
                                    [base[0] + left * s, base[1] + top * s, width * s, height * s], control["name"])
                if control["name"].startswith("Button"):
                    self.assertFingerSized("#" + control["name"])
        # The menu bar is scaled with the form (39 pixels high on the small
        # screen), but a tap up to 44 pixels below its top still opens a menu.
        for menu in table()["menu"]:
            if not menu["parent"]:
                with self.subTest(menu=menu["name"]):
                    x, y, width, _ = self.rect("#" + menu["name"])
                    self.assertEqual(self.driver.execute_script(
                        "return document.elementFromPoint(arguments[0], arguments[1]).closest('button')?.id",
                        x + width / 2, y + FINGER - 0.5), menu["name"])

    def test_nothing_scrolls_and_the_browser_zooms(self):
        extent = self.driver.execute_script(
            "const e = document.scrollingElement; return [e.scrollWidth, e.scrollHeight]")
        self.assertLessEqual(extent[0], self.screen[0], "no sideways scroll")
        self.assertLessEqual(extent[1], self.screen[1])
        viewport = self.driver.find_element(By.CSS_SELECTOR, "meta[name=viewport]").get_attribute("content")
        for disabling in ("user-scalable=no", "user-scalable=0", "maximum-scale"):
            self.assertNotIn(disabling, viewport)

    def test_fonts_scale_with_the_form(self):
        s = self.scale()
        for control in table()["controls"]:
            with self.subTest(control=control["name"]):
                size = self.element(control["name"]).value_of_css_property("font-size")
                self.assertAlmostEqual(float(size.removesuffix("px")), control["fontHeight"] * s, delta=SLACK)

    def test_the_displays_ask_the_keyboard_for_plain_text(self):
        for name in ("Edit1", "Edit2"):
            with self.subTest(display=name):
                # As the browser took them: "off" capitalises nothing ("none").
                display = self.element(name)
                got = {p: display.get_property(p)
                       for p in ("inputMode", "autocomplete", "autocapitalize", "autocorrect", "spellcheck")}
                self.assertEqual(got, {"inputMode": "text", "autocomplete": "off", "autocapitalize": "none",
                                       "autocorrect": False, "spellcheck": False})


class PhoneUse(PhoneCase):
    def test_twelve_times_three_answers_thirty_six_by_taps(self):
        self.tap_key("Button7")
        self.tap("#Edit1")
        self.assertEqual(self.focused(), "Edit1")
        self.input.key("Backspace")
        self.input.insert_text("12")
        self.tap_key("Button3")
        # As on the desktop, the operator key hands the focus back to the
        # entry display with its text selected: the phone's keyboard stays up
        # and the next number replaces the result.
        self.assertEqual(self.focused(), "Edit1")
        self.input.insert_text("3")
        self.tap_key("Button5")
        self.assertEqual(self.entry(), "36")
        self.assertEqual(self.focused(), "Button5")
        self.shot(f"phone{self.screen[0]}-page")

    def test_a_menu_opens_and_closes_by_tap(self):
        self.tap("#H1")
        self.assertTrue(self.element("H1-menu").is_displayed())
        for item in ("About1", "C1"):
            self.assertGreaterEqual(self.rect("#" + item)[3], FINGER, item)
        self.tap("#H1")
        self.assertFalse(self.element("H1-menu").is_displayed())
        self.tap("#fai1")
        self.assertTrue(self.element("fai1-menu").is_displayed())
        self.assertGreaterEqual(self.rect("#X1")[3], FINGER)
        # A tap anywhere else closes it and does nothing there.
        self.tap("#Label1")
        self.assertFalse(self.element("fai1-menu").is_displayed())

    def test_each_menu_opens_inside_the_screen(self):
        # 補助 would pass the right edge where it opens: it is shifted left.
        for menu in (m["name"] for m in table()["menu"] if not m["parent"]):
            with self.subTest(menu=menu):
                self.tap("#" + menu)
                x, y, width, height = self.rect(f"#{menu}-menu")
                self.assertRectInside([x, y, x + width, y + height], [0, 0, *self.screen], menu)
                self.assertLessEqual(self.driver.execute_script("return document.scrollingElement.scrollWidth"),
                                     self.screen[0], "no sideways scroll")
                self.shot(f"phone{self.screen[0]}-menu-{menu}")
                self.tap("#" + menu)
                self.assertFalse(self.element(menu + "-menu").is_displayed())

    def test_a_box_taller_than_the_screen_keeps_its_caption_on_it(self):
        # A short error box is centred over the form; a tall one fills it
        # but for a margin, its text scrolling inside it from its start, its
        # caption and close box in reach.
        for length in (1, 5000):
            with self.subTest(length=length):
                self.tap("#Edit1")
                self.input.key("a", "Control")
                self.input.insert_text("x" * length)
                self.tap("#Button1")
                self.wait_box()
                self.assert_box_over_the_form()
                got = self.box_geometry()
                for part in ("caption", "close", "ok"):
                    self.assertRectInside(got[part], got["box"], part)
                box, form = got["box"], self.rect("#Form1")
                if length == 1:
                    self.assertAlmostEqual(box[1] + box[3], 2 * form[1] + form[3], delta=1, msg="centred")
                else:
                    self.shot(f"phone{self.screen[0]}-tall-error")
                    self.assertGreater(got["scrollHeight"], got["clientHeight"], "the text scrolls")
                    self.assertGreaterEqual(got["text"][1], got["body"][1], "from its start")
                self.tap("dialog[open] .close")
                self.wait_idle()

    def test_the_information_notice_by_taps_over_the_form(self):
        self.tap("#H1")
        self.tap("#About1")
        self.assertEqual(self.wait_box(), ("noruka", table()["notices"]["about"], False))
        self.assert_box_over_the_form()
        self.shot(f"phone{self.screen[0]}-notice")
        self.tap("dialog[open] .buttons button")
        self.wait_idle()
        self.assertEqual(self.focused(), "Button1")

    def test_the_error_box_by_taps_closed_by_its_close_box(self):
        self.tap("#Edit1")
        self.input.insert_text("x")
        self.tap("#Button1")
        self.assertEqual(self.wait_box()[2], True)
        self.assert_box_over_the_form()
        self.shot(f"phone{self.screen[0]}-error")
        self.tap("dialog[open] .close")
        self.wait_idle()
        self.assertEqual(self.focused(), "Button1")

    def test_both_usage_notices_by_taps(self):
        self.tap("#H1")
        self.tap("#C1")
        self.assertEqual(self.wait_box()[1], table()["notices"]["usage"])
        self.tap("dialog[open] .buttons button")
        WebDriverWait(self.driver, 5).until(lambda d: self.box() and self.box()[1] == table()["notices"]["clearFirst"])
        self.tap("dialog[open] .buttons button")
        self.wait_idle()

    def assert_box_over_the_form(self):
        """The open box lies inside the form's rectangle, its buttons sized
        for a finger."""
        form = self.rect("#Form1")
        box = self.rect("dialog[open]")
        self.assertGreaterEqual(box[0], form[0])
        self.assertGreaterEqual(box[1], form[1])
        self.assertLessEqual(box[0] + box[2], form[0] + form[2] + SLACK)
        self.assertLessEqual(box[1] + box[3], form[1] + form[3] + SLACK)
        self.assertFingerSized("dialog[open] .buttons button")
        self.assertFingerSized("dialog[open] .close")


class SmallPhoneLayout(PhoneLayout):
    screen = (320, 568)


class SmallPhoneUse(PhoneUse):
    screen = (320, 568)


if __name__ == "__main__":
    unittest.main(verbosity=2)
