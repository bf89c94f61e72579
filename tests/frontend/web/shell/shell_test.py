"""The browser's side of the shared rules: the title from the page's file
name, on the page and both boxes, and the decimal mark from its language.
"""

import os
import shutil
import unittest

from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

from support.web.page_case import PageCase, firefox_only


class Title(PageCase):
    """The title comes from the page's file name by the program's title rule."""

    copy_site = True

    @classmethod
    def prepare_site(cls, folder):
        for name in ("SAMPLE.HTML", "Sample.Tool.html", "ÄRGER.html", "電卓.html"):
            shutil.copy(os.path.join(folder, "noruka.html"), os.path.join(folder, name))

    def test_title_from_the_file_name_on_the_page_and_both_boxes(self):
        for path, title in (("SAMPLE.HTML", "Sample"), ("Sample.Tool.html", "Sample"), ("ÄRGER.html", "Ärger"),
                            ("電卓.html", "電卓"), ("", "noruka"), ("index.html", "noruka")):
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
        self.assertEqual(self.answer("1,5", "Button1", "1"), "2,5")


class KeyBeforeTheFormIsDrawn(PageCase):
    """The page reads the decimal mark once the ready form is drawn (a
    browser's first Intl.NumberFormat is slow); a key that comes before that
    frame still calculates with the language's mark."""

    lang = "de-DE"

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        # A frame that never comes: the page is ready, the form not yet drawn.
        try:
            cls.browser.add_script_on_new_document("window.requestAnimationFrame = () => 0;")
        except unittest.SkipTest:
            cls.tearDownClass()
            raise

    def test_comma_is_the_decimal_mark(self):
        self.assertEqual(self.answer("1,5", "Button1", "1"), "2,5")


@firefox_only("the browser's languages changed while the page is open")
class LanguageChange(PageCase):
    """The decimal mark follows the browser's language when the user changes
    it with the page open."""

    lang = "de-DE"

    def test_the_decimal_mark_follows_a_new_language(self):
        self.assertEqual(self.answer("1,5", "Button1", "1"), "2,5")
        self.click("Button7")  # 消
        self.browser.set_language("ja-JP")
        WebDriverWait(self.driver, 10).until(lambda d: d.execute_script("return navigator.language") == "ja-JP")
        self.assertEqual(self.answer("1.5", "Button1", "1"), "2.5")


class LanguageThatIsNoTag(PageCase):
    """A browser under the C locale reports the language "C", which Intl
    refuses: the page still starts, with the browser's default format."""

    lang = "C"

    def test_the_page_starts_and_calculates(self):
        self.assertEqual(self.driver.execute_script("return navigator.language"), "C")
        self.assertEqual(self.answer("1.5", "Button1", "1"), "2.5")


if __name__ == "__main__":
    unittest.main(verbosity=2)
