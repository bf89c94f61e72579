"""The form on the page: keys, displays, the notice and error boxes, the tab
order, the menu bar, every control against the form's table.
"""

import unittest

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.color import Color
from selenium.webdriver.support.ui import WebDriverWait

from support.web.browser import ENGINE, Input
from support.web.page_case import PageCase, chromium_only, table, utf16

NOT_A_NUMBER = "' は浮動小数点数ではありません"
ANSWER_ZERO_DIVISOR = "答えなんて出ないッス！消してやり直しッス！"

# A text with lone surrogates, as the module must receive it: each lone one
# U+FFFD, a pair kept.
LONE_SURROGATES = [
    ("high at the start", "\ud80045", "\ufffd45"),
    ("low in the middle", "4\udfff5", "4\ufffd5"),
    ("high at the end", "45\udbff", "45\ufffd"),
    ("low before high", "4\udc00\ud8005", "4\ufffd\ufffd5"),
    ("a pair", "4\U0001f6005", "4\U0001f6005"),
]
# The code units of an element's text property in the page (the driver's
# JSON would replace a lone surrogate).
UNITS = "const s = arguments[0][arguments[1]]; return Array.from({length: s.length}, (_, i) => s.charCodeAt(i));"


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

    def test_enter_with_a_modifier_presses_nothing(self):
        self.type_into_entry("2")
        self.click("Button1")  # + 2
        self.keys("3")
        self.click("Button5")  # 5, the focus on 答
        for held in ((Keys.SHIFT,), (Keys.CONTROL,), (Keys.ALT,), (Keys.SHIFT, Keys.CONTROL),
                     (Keys.CONTROL, Keys.ALT), (Keys.SHIFT, Keys.ALT)):
            with self.subTest(held=held):
                self.keys(*held, Keys.ENTER)
                self.assertEqual((self.entry(), self.focused(), self.box()), ("5", "Button5", None))
        self.keys(Keys.ENTER)
        self.assertEqual(self.entry(), "7", "plain Enter presses 答 once: 5 + 2")

    def paste(self, text):
        """Pastes the text into the focused display. Firefox's clipboard
        keeps a text as written, lone surrogates too, and hands a page's own
        paste event no data: there the clipboard and Ctrl+V. Chromium's
        clipboard makes a text well-formed itself, and WebKit's driver grants
        no clipboard: there a paste event that carries the text, as the
        browser's own does."""
        if ENGINE == "firefox":
            self.browser.allow_clipboard(self.server.origin)
            self.driver.execute_script("return navigator.clipboard.writeText(String.fromCharCode(...arguments[0]))",
                                       utf16(text))
            self.keys(Keys.CONTROL, "v")
        else:
            self.driver.execute_script("""
                const data = new DataTransfer();
                data.setData('text/plain', String.fromCharCode(...arguments[0]));
                document.activeElement.dispatchEvent(
                    new ClipboardEvent('paste', {clipboardData: data, bubbles: true, cancelable: true}));""",
                                       utf16(text))

    def test_lone_surrogates_reach_the_module_as_replacement_characters(self):
        # Both ways of making a text well-formed: the browser's own
        # String.prototype.toWellFormed, and the replacement where it has none.
        for way in ("toWellFormed", "replacement"):
            if way == "replacement":
                self.driver.execute_script("delete String.prototype.toWellFormed")
            for name, text, received in LONE_SURROGATES:
                with self.subTest(way=way, text=name, through="paste"):
                    self.click("Edit1")
                    self.keys(Keys.CONTROL, "a")
                    self.paste(text)
                    self.assertEqual(self.driver.execute_script(UNITS, self.element("Edit1"), "value"),
                                     utf16(received))
                with self.subTest(way=way, text=name, through="a key"):
                    self.set_entry_text(text)
                    self.click("Button1")
                    self.wait_box()
                    shown = self.driver.execute_script(
                        UNITS, self.driver.find_element(By.CSS_SELECTOR, "dialog[open] .text"), "textContent")
                    self.assertEqual(shown, utf16("'" + received + NOT_A_NUMBER + "."))
                    self.keys(Keys.ESCAPE)
                    self.wait_idle()

    def test_a_box_taller_than_the_viewport_keeps_its_caption_in_it(self):
        # A short box is centred on the page; a tall one fills the viewport
        # but for a margin, its text scrolling inside it from its start.
        for length in (1, 5000):
            with self.subTest(length=length):
                self.set_entry_text("x" * length)
                self.click("Button1")
                self.wait_box()
                got = self.box_geometry()
                for part in ("box", "caption", "close", "ok"):
                    self.assertRectInside(got[part], got["viewport"], part)
                box, viewport = got["box"], got["viewport"]
                if length == 1:
                    self.assertAlmostEqual(box[1] + box[3], viewport[3], delta=1, msg="centred")
                    self.assertEqual(got["scrollHeight"], got["clientHeight"])
                else:
                    self.assertGreater(got["scrollHeight"], got["clientHeight"], "the text scrolls")
                    self.assertGreaterEqual(got["text"][1], got["body"][1], "from its start")
                # Its close box takes a click.
                self.driver.find_element(By.CSS_SELECTOR, "dialog[open] .close").click()
                self.wait_idle()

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
        for _ in table()["tabStops"]:
            self.keys(Keys.TAB)
            order.append(self.focused())
        self.assertEqual(order, table()["tabStops"] + [table()["tabStops"][0]])
        self.keys(Keys.SHIFT, Keys.TAB)
        self.assertEqual(self.focused(), table()["tabStops"][-1])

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
        self.browser.allow_clipboard(self.server.origin)
        self.type_into_entry("")
        self.driver.execute_script("return navigator.clipboard.writeText('12\\r\\n34')")
        self.keys(Keys.CONTROL, "v")
        self.assertEqual(self.entry(), "12")


class StartUp(PageCase):
    """Until the module runs, the form takes no input: a number typed or a key
    clicked then would be lost, or reach the calculator out of order."""

    def setUp(self):
        self.browser.console()  # the case opens the page itself

    def test_the_form_takes_input_only_once_the_module_runs(self):
        with self.server.holding("noruka-core.wasm"):
            # Not driver.get, which waits for the held module too.
            self.driver.execute_script("location.href = arguments[0]", self.server.url())
            WebDriverWait(self.driver, 10).until(lambda d: d.execute_script(
                "return document.readyState !== 'loading' && document.getElementById('client') !== null"))
            # Input at the controls' places: a driver's click on an element
            # refuses one that takes no input.
            self.press_at("Edit1")
            ActionChains(self.driver).send_keys("7").perform()
            self.press_at("Button1")
            self.assertEqual((self.entry(), self.memory()), ("0", "0"))
            self.assertNotIn(self.focused(), ("Edit1", "Button1"))
            self.assertFalse(self.driver.execute_script("return document.documentElement.hasAttribute('data-ready')"))
        self.browser.wait_ready()
        self.assertEqual(self.focused(), "Button1")
        self.type_into_entry("7")
        self.click("Button1")
        self.assertEqual(self.entry(), "7")


class Menu(PageCase):
    def test_about_by_keyboard(self):
        self.alt("z")
        self.assertEqual(self.focused(), "About1")
        self.shot("menu")
        self.keys("y")
        self.assertEqual(self.wait_box(), ("noruka", table()["notices"]["about"], False))
        self.keys(Keys.ENTER)
        self.wait_idle()
        self.assertEqual(self.focused(), "Button1")

    def test_usage_shows_two_notices_one_after_the_other(self):
        self.alt("z")
        self.keys("z")
        self.assertEqual(self.wait_box()[1], table()["notices"]["usage"])
        # By its close box; the second notice follows all the same.
        self.driver.find_element(By.CSS_SELECTOR, "dialog[open] .close").click()
        WebDriverWait(self.driver, 5).until(lambda d: self.box() and self.box()[1] == table()["notices"]["clearFirst"])
        self.keys(Keys.ESCAPE)
        self.wait_idle()

    @chromium_only("keys of another keyboard layout (its input events)")
    def test_access_keys_are_the_letters_the_keyboard_writes(self):
        # A German keyboard swaps Y and Z: the key labelled Z is where a US
        # keyboard has Y (KeyboardEvent.code "KeyY"). As on the desktop, the
        # letter on the key chooses.
        german = Input(self.driver)
        german.key("y", "Alt", code="KeyZ")
        self.assertEqual(self.focused(), "X1")
        self.keys(Keys.ESCAPE)
        german.key("z", "Alt", code="KeyY")
        self.assertEqual(self.focused(), "About1")
        german.key("z", code="KeyY")
        self.assertEqual(self.wait_box()[1], table()["notices"]["usage"])

    def test_menu_by_mouse(self):
        self.click("H1")
        self.click("About1")
        self.assertEqual(self.wait_box()[1], table()["notices"]["about"])
        self.keys(Keys.ENTER)
        self.wait_idle()
        self.assertEqual(self.focused(), "Button1", "the focus returns where it was before the menu")

    def test_exit_ends_the_calculator(self):
        self.alt("y")
        self.assertEqual(self.focused(), "X1")
        self.keys("z")
        self.assertFalse(self.element("Form1").is_displayed())
        self.assertTrue(self.element("ended").is_displayed())

    def test_the_focus_returns_where_it_was_when_the_menu_was_opened(self):
        # Each step a user's: keys, Alt and a letter, a click; "box" closes
        # the box a menu command opened.
        cases = [
            ("Alt+Z from 消, Escape", [("click", "Button7"), ("alt", "z"), ("keys", Keys.ESCAPE)], "Button7"),
            ("Alt+Y from the entry, Escape", [("click", "Edit1"), ("alt", "y"), ("keys", Keys.ESCAPE)], "Edit1"),
            ("F10, Escape", [("keys", Keys.F10), ("keys", Keys.ESCAPE)], "Button1"),
            # Tab leaves the menu bar: the menu is opened from 引 then.
            ("F10, Tab, Tab, Alt+Z, Escape",
             [("keys", Keys.F10), ("keys", Keys.TAB), ("keys", Keys.TAB), ("alt", "z"), ("keys", Keys.ESCAPE)],
             "Button2"),
            ("F10, a click on 消, Alt+Y, Escape",
             [("keys", Keys.F10), ("click", "Button7"), ("alt", "y"), ("keys", Keys.ESCAPE)], "Button7"),
            ("F10, Tab, the menu by mouse, Escape",
             [("keys", Keys.F10), ("keys", Keys.TAB), ("click", "H1"), ("keys", Keys.ESCAPE)], "Button1"),
            ("Alt+Z, Y from 消, the notice closed", [("click", "Button7"), ("alt", "z"), ("keys", "y"), ("box",)],
             "Button7"),
            ("F10, Tab, Tab, 型式情報 by mouse, the notice closed",
             [("keys", Keys.F10), ("keys", Keys.TAB), ("keys", Keys.TAB), ("click", "H1"), ("click", "About1"),
              ("box",)], "Button2"),
        ]
        for name, steps, want in cases:
            with self.subTest(case=name):
                self.browser.open(self.server.url())
                for step, *arguments in steps:
                    if step == "click":
                        self.click(*arguments)
                    elif step == "alt":
                        self.alt(*arguments)
                    elif step == "keys":
                        self.keys(*arguments)
                    else:
                        self.wait_box()
                        self.keys(Keys.ENTER)
                        self.wait_idle()
                self.assertEqual(self.focused(), want)
                self.assertFalse(self.element("H1-menu").is_displayed() or self.element("fai1-menu").is_displayed())

    def test_each_menu_opens_inside_the_viewport(self):
        # As the window is, and narrower than the form with 補助 open: a
        # menu that would pass the right edge is shifted left.
        size = self.driver.get_window_size()
        self.addCleanup(self.driver.set_window_size, size["width"], size["height"])
        for width in (None, 170):
            if width:
                self.driver.set_window_size(width, size["height"])
            for menu in (m["name"] for m in table()["menu"] if not m["parent"]):
                with self.subTest(width=width, menu=menu):
                    if width and self.driver.execute_script("return innerWidth") != width:
                        self.skipTest(f"the window is no narrower than {self.driver.get_window_size()['width']}")
                    self.click(menu)
                    got = self.driver.execute_script("""
                        const r = document.getElementById(arguments[0]).getBoundingClientRect();
                        return [[r.left, r.top, r.right, r.bottom],
                                [0, 0, document.documentElement.clientWidth, innerHeight],
                                document.scrollingElement.scrollWidth, innerWidth]""", menu + "-menu")
                    self.assertRectInside(got[0], got[1], menu)
                    self.assertLessEqual(got[2], got[3], "no sideways scroll")
                    self.keys(Keys.ESCAPE)

    def test_captions_carry_their_access_keys(self):
        for item in table()["menu"]:
            self.assertEqual(self.element(item["name"]).get_attribute("textContent"),
                             item["caption"].replace("&", ""))


class Layout(PageCase):
    def test_every_control_at_its_table_rectangle(self):
        origin = self.driver.execute_script("return document.getElementById('client').getBoundingClientRect()")
        panel = self.driver.execute_script("return document.getElementById('Panel1').getBoundingClientRect()")
        for control in table()["controls"]:
            with self.subTest(control=control["name"]):
                rect = self.driver.execute_script(
                    "return arguments[0].getBoundingClientRect()", self.element(control["name"]))
                base = origin if control["parent"] == "Form1" else panel
                got = [rect["x"] - base["x"], rect["y"] - base["y"], rect["width"], rect["height"]]
                self.assertEqual(got, control["rect"])

    def test_fonts_colours_and_accessible_names(self):
        client = self.element("client")
        # Compared as colours: Chromium writes rgba(…, 1), WebKit rgb(…).
        self.assertEqual(Color.from_string(client.value_of_css_property("background-color")),
                         Color(*table()["colour"]))
        for control in table()["controls"]:
            with self.subTest(control=control["name"]):
                element = self.element(control["name"])
                self.assertEqual(element.value_of_css_property("font-size"), f"{control['fontHeight']}px")
                self.assertEqual(element.value_of_css_property("font-style"),
                                 "italic" if control["italic"] else "normal")
                self.assertEqual(element.value_of_css_property("font-weight"), "700" if control["bold"] else "400")
                if control["red"]:
                    self.assertEqual(Color.from_string(element.value_of_css_property("color")), Color(255, 0, 0))
                if control["accessibleName"]:
                    self.assertEqual(element.accessible_name, control["accessibleName"])
                    described = element.get_attribute("aria-describedby")
                    self.assertEqual(self.element(described).get_attribute("textContent"),
                                     control["accessibleDescription"])
                if control["name"].startswith(("Button", "Label1")):
                    # The rendered text (WebKit's driver reads no text from
                    # the label, which its box clips).
                    self.assertEqual(element.get_property("innerText"), control["text"])

    @chromium_only("the accessibility tree")
    def test_accessibility_tree_names_and_describes_every_key_and_display(self):
        self.driver.execute_cdp_cmd("Accessibility.enable", {})
        nodes = self.driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
        described = {}
        for node in nodes:
            name = node.get("name", {}).get("value")
            if name and not node.get("ignored"):
                described[name] = (node.get("role", {}).get("value"), node.get("description", {}).get("value"))
        for control in table()["controls"]:
            if not control["accessibleName"]:
                continue
            with self.subTest(control=control["name"]):
                role = "button" if control["name"].startswith("Button") else "textbox"
                self.assertEqual(described.get(control["accessibleName"]), (role, control["accessibleDescription"]))



@chromium_only("the accessibility tree")
class Announcements(PageCase):
    """After each key and menu command a screen reader hears the entry
    display's new text, and the memory display's where it changed, once:
    also when the focus stays on the key."""

    def setUp(self):
        super().setUp()
        self.driver.execute_cdp_cmd("Accessibility.enable", {})

    def live_region(self):
        """The polite live region as the accessibility tree has it: its
        properties and, for each line in it, (text, DOM node)."""
        nodes = self.driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
        by_id = {node["nodeId"]: node for node in nodes}
        regions = [n for n in nodes if n.get("role", {}).get("value") == "status" and not n.get("ignored")]
        self.assertEqual(len(regions), 1)
        region = regions[0]
        properties = {p["name"]: p["value"].get("value") for p in region.get("properties", [])}

        def texts(node):
            if node.get("role", {}).get("value") == "StaticText":
                yield node["name"]["value"], node.get("backendDOMNodeId")
            for child in node.get("childIds", []):
                yield from texts(by_id[child])

        return properties, list(texts(region))

    def heard_after(self, key, *, want):
        self.click(key)
        self.wait_idle()
        properties, lines = self.live_region()
        self.assertEqual((properties.get("live"), properties.get("atomic")), ("polite", True))
        self.assertEqual([text for text, _ in lines], [want], f"after {key}")
        return lines[0][1]

    def test_each_key_is_heard_once(self):
        self.assertEqual(self.live_region()[1], [], "nothing before the first key")
        self.type_into_entry("12")
        self.heard_after("Button1", want="12")  # 足
        self.keys("3")
        first = self.heard_after("Button5", want="15")  # 答
        second = self.heard_after("Button5", want="27")  # 12 + 15
        self.assertNotEqual(first, second)
        self.type_into_entry("7.5")
        self.heard_after("Button8", want="7.5、メモリー表示 7.5")  # 記
        self.heard_after("Button7", want="0")  # 消
        self.heard_after("Button9", want="7.5")  # 出
        self.heard_after("Button10", want="7.5、メモリー表示 0")  # 忘

    def test_the_same_text_again_is_heard_again(self):
        first = self.heard_after("Button7", want="0")
        # A new line in the region, which a screen reader reads anew.
        self.assertNotEqual(self.heard_after("Button7", want="0"), first)

    def test_a_menu_command_is_heard_after_its_box(self):
        self.type_into_entry("4")
        self.click("Button8")
        self.alt("z")
        self.keys("y")
        self.wait_box()
        self.keys(Keys.ENTER)
        self.wait_idle()
        self.assertEqual([t for t, _ in self.live_region()[1]], ["4"])


@chromium_only("the accessibility tree")
class Landmarks(PageCase):
    def test_the_form_is_the_main_region_named_by_a_heading(self):
        in_main = self.driver.execute_script(
            "const main = document.querySelector('main');"
            " return [document.querySelectorAll('main').length, main.contains(document.getElementById('Form1')),"
            " main.querySelector('h1').textContent]")
        self.assertEqual(in_main, [1, True, "ノルカ"])
        self.driver.execute_cdp_cmd("Accessibility.enable", {})
        nodes = self.driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
        roles = {(n.get("role", {}).get("value"), n.get("name", {}).get("value")) for n in nodes
                 if not n.get("ignored")}
        self.assertIn(("heading", "ノルカ"), roles)
        self.assertIn(("main", ""), roles)
        self.assertIn(("menubar", ""), roles)

    def test_description_and_colour_scheme(self):
        meta = self.driver.execute_script(
            "return [document.querySelector('meta[name=description]')?.content,"
            " document.querySelector('meta[name=color-scheme]')?.content,"
            " getComputedStyle(document.documentElement).colorScheme]")
        self.assertTrue(meta[0])
        self.assertEqual(meta[1:], ["light", "light"])


if __name__ == "__main__":
    unittest.main(verbosity=2)
