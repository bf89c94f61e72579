"""The page served on loopback and opened in a real browser: Debian's headless
Chromium, WebKitGTK (Safari's engine) on an Xvfb display of its own, or
headless Firefox ESR.

Tests drive it with real clicks and typed keys (Selenium through
chromedriver, WebKitWebDriver or, for Firefox, the Marionette bridge of
marionette.py), never by calling into the page's script. Each browser has a
profile of its own, made empty, and each SiteServer a free port.
NORUKA_WEB_ENGINE (chromium, the default, webkit or firefox) chooses the
engine of new_browser().
"""

import contextlib
import functools
import http.server
import json
import os
import shutil
import socketserver
import subprocess
import tempfile
import threading
import unittest

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.support.ui import WebDriverWait
from selenium.webdriver.webkitgtk.service import Service as WebKitService

from support.web.marionette import Bridge

CHROMIUM = "/usr/bin/chromium"
WEBKIT_DRIVER = "/usr/bin/WebKitWebDriver"
MINIBROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"
# The engine of new_browser(): "chromium", "webkit" or "firefox".
ENGINE = os.environ.get("NORUKA_WEB_ENGINE", "chromium")
CHROMEDRIVER = "/usr/bin/chromedriver"
# Chromium will not start its sandbox as root (as CI and the fresh roots run
# the tests), so only there is it turned off; a developer's own account keeps
# the protection while the page runs.
SANDBOX_FLAGS = ("--no-sandbox",) if os.geteuid() == 0 else ()
# What Chromium on an Android phone sends.
PHONE_USER_AGENT = ("Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) "
                    "Chrome/156.0.0.0 Mobile Safari/537.36")


class _QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".js": "text/javascript",
        ".wasm": "application/wasm",
        ".webmanifest": "application/manifest+json",
    }

    def __init__(self, *args, held=None, sent=None, **kwargs):
        self._held = held if held is not None else {}
        self._sent = sent if sent is not None else []
        super().__init__(*args, **kwargs)

    def do_GET(self):
        # A held file is sent once it is let go (or after a minute).
        name = self.path.split("?")[0].lstrip("/")
        gate = self._held.get(name)
        if gate is not None:
            gate.wait(60)
        super().do_GET()
        self._sent.append(name)

    def log_message(self, *args):
        pass


class SiteServer:
    """Python's http.server on 127.0.0.1 and a free port, in a thread."""

    def __init__(self, folder):
        self._held = {}
        # The path of each file asked for, in the order they were sent.
        self.sent = []
        handler = functools.partial(_QuietHandler, directory=str(folder), held=self._held, sent=self.sent)
        socketserver.TCPServer.allow_reuse_address = True
        self._server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.port = self._server.server_address[1]
        self.origin = f"http://127.0.0.1:{self.port}"
        self._thread = threading.Thread(target=self._server.serve_forever, daemon=True)
        self._thread.start()

    @contextlib.contextmanager
    def holding(self, name):
        """Within the block, a request for the file `name` waits; it is sent
        when the block ends."""
        gate = self._held[name] = threading.Event()
        try:
            yield
        finally:
            del self._held[name]
            gate.set()

    def url(self, path="noruka.html"):
        return f"{self.origin}/{path}"

    def stop(self):
        if not self._thread.is_alive():
            return
        self._server.shutdown()
        self._server.server_close()
        self._thread.join()


class Browser:
    """Headless Chromium with an empty profile, or the `profile` folder given
    (kept at the end); `lang` sets navigator.language. With `phone`, a
    (width, height) in CSS pixels, it plays a phone of that screen through
    chromedriver's mobile emulation: 3 device pixels to a CSS pixel, touch
    events and a coarse pointer, a phone's user agent."""

    def __init__(self, lang="ja-JP", width=400, height=400, profile=None, phone=None):
        self._own_profile = profile is None
        self.profile = tempfile.mkdtemp(prefix="noruka-chromium-") if profile is None else profile
        options = webdriver.ChromeOptions()
        options.binary_location = CHROMIUM
        for flag in (
            "--headless=new", "--disable-gpu", "--disable-quic", "--no-first-run",
            "--disable-background-networking", "--disable-component-update", "--disable-sync",
            "--disable-dev-shm-usage", f"--user-data-dir={self.profile}", f"--lang={lang}",
            f"--window-size={width},{height}", "--force-device-scale-factor=1", *SANDBOX_FLAGS,
        ):
            options.add_argument(flag)
        options.add_experimental_option("prefs", {"intl.accept_languages": lang})
        if phone:
            options.add_experimental_option("mobileEmulation", {
                "deviceMetrics": {"width": phone[0], "height": phone[1], "pixelRatio": 3.0, "touch": True},
                "userAgent": PHONE_USER_AGENT})
        options.set_capability("goog:loggingPrefs", {"browser": "ALL", "performance": "ALL"})
        self.driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
        self.driver.set_page_load_timeout(30)

    def open(self, url):
        """Opens the page and waits until it is ready for a key."""
        self.driver.get(url)
        self.wait_ready()

    def wait_ready(self):
        WebDriverWait(self.driver, 20).until(
            lambda d: d.execute_script("return document.documentElement.hasAttribute('data-ready')"))

    def console(self):
        """What reached the console since the last call: (level, message)."""
        return [(entry["level"], entry["message"]) for entry in self.driver.get_log("browser")]

    def allow_clipboard(self, origin):
        """Lets the page at `origin` write the clipboard from a script."""
        self.driver.execute_cdp_cmd("Browser.grantPermissions", {
            "origin": origin, "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})

    def add_script_on_new_document(self, source):
        """Runs the script in every document from now on, before its own."""
        self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": source})

    def requests(self):
        """The URLs the page asked for since the last call."""
        urls = []
        for entry in self.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message["method"] == "Network.requestWillBeSent":
                urls.append(message["params"]["request"]["url"])
        return urls

    def quit(self):
        with contextlib.suppress(Exception):
            self.driver.quit()
        if self._own_profile:
            shutil.rmtree(self.profile, ignore_errors=True)


class WebKitBrowser(Browser):
    """WebKitGTK's MiniBrowser, driven by WebKitWebDriver, on an Xvfb display
    of its own. The browser's language comes from the locale, as it does for
    a desktop user: the one `lang` names is compiled for it alone (localedef
    into a folder of its own, LOCPATH), so the machine needs none installed.
    It has no DevTools protocol: what a test reads through it (the console,
    the requests, the accessibility tree) is Chromium's alone."""

    def __init__(self, lang="ja-JP", width=400, height=400):
        name = lang.replace("-", "_")
        self._locales = tempfile.mkdtemp(prefix="noruka-locales-")
        subprocess.run(["localedef", "-i", name, "-f", "UTF-8", os.path.join(self._locales, name + ".UTF-8")],
                       check=True, capture_output=True)
        self._xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        display = self._xvfb.stdout.readline().decode().strip()
        self._xvfb.stdout.close()
        locale = name + ".UTF-8"
        environment = {**os.environ, "DISPLAY": ":" + display, "LOCPATH": self._locales, "LANG": locale,
                       "LANGUAGE": name, "LC_ALL": locale, "GDK_BACKEND": "x11",
                       "WEBKIT_DISABLE_COMPOSITING_MODE": "1"}
        environment.pop("WAYLAND_DISPLAY", None)
        options = webdriver.WebKitGTKOptions()
        options.binary_location = MINIBROWSER
        options.add_argument("--automation")
        # The driver is started here and the session opened through it, as
        # a remote one: Selenium's WebKitGTK class takes the driver's path
        # as executable_path in 4.8 (Debian 12) and only inside a Service in
        # 4.24 (Debian 13), while a Service started by hand and
        # webdriver.Remote are the same in both. The driver, and the browser
        # it starts, take the Service's environment.
        self._service = WebKitService(WEBKIT_DRIVER, env=environment)
        try:
            self._service.start()
            self.driver = webdriver.Remote(command_executor=self._service.service_url, options=options)
        except Exception:
            self._service.stop()
            self._xvfb.terminate()
            raise
        self.driver.set_window_size(width, height)
        self.driver.set_page_load_timeout(30)

    def console(self):
        return []

    def allow_clipboard(self, origin):
        raise unittest.SkipTest("Chromium and Firefox only: the clipboard's permission")

    def requests(self):
        raise unittest.SkipTest("Chromium and Firefox only: the network log")

    def add_script_on_new_document(self, source):
        raise unittest.SkipTest("Chromium and Firefox only: a script before the page's own")

    def quit(self):
        with contextlib.suppress(Exception):
            self.driver.quit()
        self._service.stop()
        self._xvfb.terminate()
        self._xvfb.wait()
        shutil.rmtree(self._locales, ignore_errors=True)


class FirefoxBrowser(Browser):
    """Headless Firefox ESR through the Marionette bridge, with an empty
    profile of its own; `lang` is the language it asks pages in, which
    navigator.language reports. Of the console it reads the page's errors
    and warnings as Firefox prints them; the network log and scripts before
    the page's own go through WebDriver BiDi."""

    def __init__(self, lang="ja-JP", width=400, height=400):
        # The clipboard as a test's script may write it without a click
        # first (allow_clipboard), a preference Firefox has for its tests.
        self.bridge = Bridge({"intl.accept_languages": lang, "intl.locale.requested": lang,
                              "dom.events.testing.asyncClipboard": True})
        try:
            self.driver = webdriver.Remote(command_executor=self.bridge.url, options=webdriver.FirefoxOptions())
            self.driver.set_window_size(width, height)
            self.driver.set_page_load_timeout(30)
        except BaseException:
            self.bridge.close()
            raise

    def console(self):
        return self.bridge.firefox.console()

    def allow_clipboard(self, origin):
        pass  # the profile's preference allows it

    def requests(self):
        return self.bridge.requests()

    def add_script_on_new_document(self, source):
        self.bridge.add_script_on_new_document(source)

    def set_language(self, lang):
        """Changes the languages pages are asked in, as the settings page does."""
        self.bridge.firefox.set_preference("intl.accept_languages", lang)

    def quit(self):
        with contextlib.suppress(Exception):
            self.driver.quit()
        self.bridge.close()


def new_browser(lang="ja-JP"):
    """A browser of the engine NORUKA_WEB_ENGINE names (chromium by default)."""
    return {"webkit": WebKitBrowser, "firefox": FirefoxBrowser}.get(ENGINE, Browser)(lang=lang)


def form_table(program, emulator):
    """The form's table as the shared C++ holds it (tests/support/web/FormTableJson)."""
    output = subprocess.run([*emulator, program], check=True, capture_output=True, text=True).stdout
    return json.loads(output)


class Input:
    """Real mouse and keyboard input through the DevTools protocol: the same
    events a driver's click and keys send, without its waits, for a test
    that plays thousands of steps."""

    _MODIFIERS = {"Alt": 1, "Control": 2, "Shift": 8}
    # key: (code, Windows key code, text)
    _KEYS = {
        "Enter": ("Enter", 13, "\r"),
        "Backspace": ("Backspace", 8, ""),
        "Escape": ("Escape", 27, ""),
        "Tab": ("Tab", 9, ""),
    }

    def __init__(self, driver):
        self.driver = driver
        self._rects = {}  # the form's controls stay where they are

    def click(self, element_id):
        rect = self._rects.get(element_id)
        if rect is None:
            rect = self._rects[element_id] = self.driver.execute_script(
                "return document.getElementById(arguments[0]).getBoundingClientRect()", element_id)
        x, y = rect["x"] + rect["width"] / 2, rect["y"] + rect["height"] / 2
        for kind in ("mousePressed", "mouseReleased"):
            self.driver.execute_cdp_cmd("Input.dispatchMouseEvent",
                                        {"type": kind, "x": x, "y": y, "button": "left", "clickCount": 1})

    def tap(self, selector):
        """A finger's tap at the middle of the element the CSS selector finds
        first, as a touch screen sends it: touch events, then the tap's mouse
        events and click."""
        # Returns once the page has had the tap's click, which the browser
        # sends after the touch has ended.
        rect = self.driver.execute_script("""
            window.norukaTapped = false;
            document.addEventListener('click', () => { window.norukaTapped = true; }, {capture: true, once: true});
            return document.querySelector(arguments[0]).getBoundingClientRect()""", selector)
        point = {"x": rect["x"] + rect["width"] / 2, "y": rect["y"] + rect["height"] / 2}
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [point]})
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
        WebDriverWait(self.driver, 10).until(lambda d: d.execute_script("return window.norukaTapped"))

    def insert_text(self, text):
        """Text as a phone's keyboard commits it, all at once."""
        self.driver.execute_cdp_cmd("Input.insertText", {"text": text})

    def key(self, key, *modifiers, code=None):
        """A named key (Enter, Backspace, …) or a letter, with modifiers held;
        `code`, the key's place, for a letter a layout other than the US one
        writes there."""
        if key in self._KEYS:
            code, key_code, text = self._KEYS[key]
        else:
            code, key_code, text = code or "Key" + key.upper(), ord(key.upper()), key
        mask = sum(self._MODIFIERS[m] for m in modifiers)
        if mask & ~self._MODIFIERS["Shift"]:
            text = ""  # a shortcut types nothing
        down = {"type": "keyDown" if text else "rawKeyDown", "key": key, "code": code,
                "windowsVirtualKeyCode": key_code, "modifiers": mask}
        if text:
            down["text"] = text
        self.driver.execute_cdp_cmd("Input.dispatchKeyEvent", down)
        self.driver.execute_cdp_cmd("Input.dispatchKeyEvent", {
            "type": "keyUp", "key": key, "code": code, "windowsVirtualKeyCode": key_code, "modifiers": mask})

    def type(self, text):
        """Each character as a key press that carries it."""
        for character in text:
            self.driver.execute_cdp_cmd("Input.dispatchKeyEvent", {"type": "keyDown", "text": character,
                                                                   "key": character})
            self.driver.execute_cdp_cmd("Input.dispatchKeyEvent", {"type": "keyUp", "key": character})
