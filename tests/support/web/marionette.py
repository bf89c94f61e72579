"""Firefox for Selenium without geckodriver, which Debian does not package:
headless Firefox with Marionette on, and a small W3C WebDriver server on
127.0.0.1 that passes each command Selenium sends on to Marionette.

Marionette's commands are the W3C commands by name (WebDriver:Navigate,
WebDriver:FindElement, …) with the request's body, and the route's element
or property as named parameters, as their arguments; a reply is
[1, id, error, result]. What the bridge adds is the routes, the error's HTTP
status, and the browser's life: a profile of its own, made empty, whose
preferences keep Firefox off the network, and the process group killed and
the profile removed at the end, however the test ended. What Marionette
does not offer (the network log, a script before the page's own) comes
through the session's WebDriver BiDi WebSocket.
"""

import contextlib
import http.server
import json
import os
import re
import shutil
import signal
import socket
import subprocess
import tempfile
import threading
import time

import websocket

FIREFOX = "/usr/bin/firefox-esr"

# What a new profile does by itself that a test must not: ask the network
# for updates, telemetry, safe browsing lists, remote settings, add-ons,
# captive portal and connectivity checks, DNS over HTTPS and prefetching;
# show first-run and welcome pages; offer to be the default browser.
# Marionette's own recommended preferences come on top, once it runs.
PREFERENCES = {
    "marionette.port": 0,  # a free port, written to MarionetteActivePort
    "devtools.console.stdout.content": True,  # Firefox.console()
    "remote.prefs.recommended": True,
    "app.update.disabledForTesting": True,
    "app.update.auto": False,
    "app.normandy.enabled": False,
    "app.shield.optoutstudies.enabled": False,
    "browser.aboutwelcome.enabled": False,
    "browser.discovery.enabled": False,
    "browser.newtabpage.enabled": False,
    "browser.region.network.url": "",
    "browser.region.update.enabled": False,
    "browser.safebrowsing.blockedURIs.enabled": False,
    "browser.safebrowsing.downloads.enabled": False,
    "browser.safebrowsing.malware.enabled": False,
    "browser.safebrowsing.phishing.enabled": False,
    "browser.safebrowsing.provider.google4.updateURL": "",
    "browser.safebrowsing.provider.mozilla.updateURL": "",
    "browser.search.update": False,
    "browser.shell.checkDefaultBrowser": False,
    "browser.startup.homepage": "about:blank",
    "browser.startup.homepage_override.mstone": "ignore",
    "browser.startup.page": 0,
    "browser.tabs.warnOnClose": False,
    "captivedetect.canonicalURL": "",
    "datareporting.healthreport.uploadEnabled": False,
    "datareporting.policy.dataSubmissionEnabled": False,
    "datareporting.usage.uploadEnabled": False,
    "extensions.blocklist.enabled": False,
    "extensions.getAddons.cache.enabled": False,
    "extensions.systemAddon.update.enabled": False,
    "extensions.update.enabled": False,
    "geo.provider.network.url": "",
    "media.gmp-manager.updateEnabled": False,
    "media.gmp-manager.url": "",
    "network.captive-portal-service.enabled": False,
    "network.connectivity-service.enabled": False,
    "network.dns.disablePrefetch": True,
    "network.http.speculative-parallel-limit": 0,
    "network.prefetch-next": False,
    "network.proxy.type": 0,
    "network.trr.mode": 5,
    # Taken only with MOZ_DISABLE_NONLOCAL_CONNECTIONS (below) in a release.
    "services.settings.server": "data:,#remote-settings-dummy/v1",
    "toolkit.telemetry.archive.enabled": False,
    "toolkit.telemetry.enabled": False,
    "toolkit.telemetry.server": "",
    "toolkit.telemetry.unified": False,
    "toolkit.startup.max_resumed_crashes": -1,
}

# The W3C routes Selenium uses: (method, path under /session/<id>, Marionette
# command, names of the path's parts as Marionette's parameters).
_ROUTES = [
    ("DELETE", "", "WebDriver:DeleteSession", ()),
    ("GET", "/timeouts", "WebDriver:GetTimeouts", ()),
    ("POST", "/timeouts", "WebDriver:SetTimeouts", ()),
    ("POST", "/url", "WebDriver:Navigate", ()),
    ("GET", "/url", "WebDriver:GetCurrentURL", ()),
    ("POST", "/back", "WebDriver:Back", ()),
    ("POST", "/forward", "WebDriver:Forward", ()),
    ("POST", "/refresh", "WebDriver:Refresh", ()),
    ("GET", "/title", "WebDriver:GetTitle", ()),
    ("GET", "/source", "WebDriver:GetPageSource", ()),
    ("GET", "/window", "WebDriver:GetWindowHandle", ()),
    ("GET", "/window/handles", "WebDriver:GetWindowHandles", ()),
    ("POST", "/window", "WebDriver:SwitchToWindow", ()),
    ("DELETE", "/window", "WebDriver:CloseWindow", ()),
    ("GET", "/window/rect", "WebDriver:GetWindowRect", ()),
    ("POST", "/window/rect", "WebDriver:SetWindowRect", ()),
    ("POST", "/frame", "WebDriver:SwitchToFrame", ()),
    ("POST", "/frame/parent", "WebDriver:SwitchToParentFrame", ()),
    ("POST", "/element", "WebDriver:FindElement", ()),
    ("POST", "/elements", "WebDriver:FindElements", ()),
    ("GET", "/element/active", "WebDriver:GetActiveElement", ()),
    ("POST", "/element/([^/]+)/element", "WebDriver:FindElement", ("element",)),
    ("POST", "/element/([^/]+)/elements", "WebDriver:FindElements", ("element",)),
    ("GET", "/element/([^/]+)/selected", "WebDriver:IsElementSelected", ("id",)),
    ("GET", "/element/([^/]+)/enabled", "WebDriver:IsElementEnabled", ("id",)),
    ("GET", "/element/([^/]+)/displayed", "WebDriver:IsElementDisplayed", ("id",)),
    ("GET", "/element/([^/]+)/attribute/([^/]+)", "WebDriver:GetElementAttribute", ("id", "name")),
    ("GET", "/element/([^/]+)/property/([^/]+)", "WebDriver:GetElementProperty", ("id", "name")),
    ("GET", "/element/([^/]+)/css/([^/]+)", "WebDriver:GetElementCSSValue", ("id", "propertyName")),
    ("GET", "/element/([^/]+)/text", "WebDriver:GetElementText", ("id",)),
    ("GET", "/element/([^/]+)/name", "WebDriver:GetElementTagName", ("id",)),
    ("GET", "/element/([^/]+)/rect", "WebDriver:GetElementRect", ("id",)),
    ("GET", "/element/([^/]+)/computedrole", "WebDriver:GetComputedRole", ("id",)),
    ("GET", "/element/([^/]+)/computedlabel", "WebDriver:GetComputedLabel", ("id",)),
    ("POST", "/element/([^/]+)/click", "WebDriver:ElementClick", ("id",)),
    ("POST", "/element/([^/]+)/clear", "WebDriver:ElementClear", ("id",)),
    ("POST", "/element/([^/]+)/value", "WebDriver:ElementSendKeys", ("id",)),
    ("GET", "/element/([^/]+)/screenshot", "WebDriver:TakeScreenshot", ("id",)),
    ("POST", "/execute/sync", "WebDriver:ExecuteScript", ()),
    ("POST", "/execute/async", "WebDriver:ExecuteAsyncScript", ()),
    ("POST", "/actions", "WebDriver:PerformActions", ()),
    ("DELETE", "/actions", "WebDriver:ReleaseActions", ()),
    ("GET", "/screenshot", "WebDriver:TakeScreenshot", ()),
    ("POST", "/alert/accept", "WebDriver:AcceptAlert", ()),
    ("POST", "/alert/dismiss", "WebDriver:DismissAlert", ()),
    ("GET", "/alert/text", "WebDriver:GetAlertText", ()),
]
_ROUTES = [(method, re.compile("/session/[^/]+" + path + "$"), command, names)
           for method, path, command, names in _ROUTES]

# The HTTP status of each W3C error (any other: 500).
_STATUS = {
    "invalid argument": 400, "element click intercepted": 400, "element not interactable": 400,
    "invalid element state": 400, "invalid selector": 400, "invalid session id": 404,
    "no such alert": 404, "no such element": 404, "no such frame": 404, "no such window": 404,
    "stale element reference": 404, "detached shadow root": 404, "no such shadow root": 404,
    "unknown command": 404, "timeout": 500, "script timeout": 500,
}


class MarionetteError(Exception):
    def __init__(self, error):
        super().__init__(error.get("message", ""))
        self.error = error


class Firefox:
    """Headless Firefox with a fresh profile and Marionette on a free port,
    and one connection to it."""

    def __init__(self, preferences=None):
        self.profile = tempfile.mkdtemp(prefix="noruka-firefox-")
        self._messages = []
        self._lock_output = threading.Lock()
        self._process = None
        self._socket = None
        self._lock = threading.Lock()
        self._next_id = 0
        try:
            self._start({**PREFERENCES, **(preferences or {})})
        except BaseException:
            self.close()
            raise

    def _start(self, preferences):
        with open(os.path.join(self.profile, "user.js"), "w", encoding="utf-8") as file:
            for name, value in preferences.items():
                file.write(f"user_pref({json.dumps(name)}, {json.dumps(value)});\n")
        # MOZ_DISABLE_NONLOCAL_CONNECTIONS: Firefox refuses any connection
        # but to loopback, whatever a preference above misses.
        environment = {**os.environ, "MOZ_HEADLESS": "1", "MOZ_CRASHREPORTER_DISABLE": "1",
                       "MOZ_DISABLE_AUTO_SAFE_MODE": "1", "MOZ_DISABLE_NONLOCAL_CONNECTIONS": "1"}
        self._process = subprocess.Popen(
            # --remote-allow-system-access: set_preference runs in Firefox's own
            # context; --remote-debugging-port: WebDriver BiDi, for the network
            # log, on a free port.
            # setpriv: Firefox goes when the test's process goes, even by
            # SIGKILL (a ctest timeout); its content processes follow it.
            ["setpriv", "--pdeathsig", "KILL", FIREFOX, "--headless", "--marionette",
             "--remote-allow-system-access", "--remote-debugging-port=0", "--no-remote", "--new-instance",
             "--profile", self.profile, "about:blank"],
            env=environment, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
            start_new_session=True)
        for stream in (self._process.stdout, self._process.stderr):
            threading.Thread(target=self._read_output, args=(stream,), daemon=True).start()
        port_file = os.path.join(self.profile, "MarionetteActivePort")
        deadline = time.monotonic() + 60
        while True:
            if self._process.poll() is not None:
                raise RuntimeError(f"Firefox ended on start with {self._process.returncode}")
            with contextlib.suppress(OSError, ValueError):
                with open(port_file, encoding="ascii") as file:
                    port = int(file.read().strip())
                self._socket = socket.create_connection(("127.0.0.1", port), timeout=120)
                break
            if time.monotonic() > deadline:
                raise RuntimeError("Marionette did not start within a minute")
            time.sleep(0.05)
        self._read()  # the greeting: {"applicationType": "gecko", "marionetteProtocol": 3}

    def _read_output(self, stream):
        # A page's console.error and console.warn come on standard output
        # (devtools.console.stdout.content), what a page's script left
        # unhandled on standard error, "JavaScript error: <url>, line …";
        # Firefox's own scripts are chrome: or resource: URLs.
        for line in stream:
            text = line.decode(errors="replace").rstrip("\n")
            for prefix, level in (("console.error: ", "SEVERE"), ("console.warn: ", "WARNING"),
                                  ("JavaScript error: http", "SEVERE")):
                if text.startswith(prefix):
                    with self._lock_output:
                        self._messages.append((level, text))
        stream.close()

    def console(self):
        """What the pages put on the console since the last call: (level,
        message), the levels as Chromium names them."""
        with self._lock_output:
            messages, self._messages = self._messages, []
        return messages

    def _read(self):
        length = b""
        while not length.endswith(b":"):
            byte = self._socket.recv(1)
            if not byte:
                raise ConnectionError("Marionette closed the connection")
            length += byte
        size = int(length[:-1])
        data = bytearray()
        while len(data) < size:
            chunk = self._socket.recv(size - len(data))
            if not chunk:
                raise ConnectionError("Marionette closed the connection")
            data += chunk
        return json.loads(data)

    def command(self, name, parameters=None):
        """The command's result; its error raised as MarionetteError."""
        with self._lock:
            self._next_id += 1
            message = json.dumps([0, self._next_id, name, parameters or {}]).encode()
            self._socket.sendall(str(len(message)).encode() + b":" + message)
            while True:
                kind, reply_id, error, result = self._read()
                if kind == 1 and reply_id == self._next_id:
                    break
        if error:
            raise MarionetteError(error)
        return result

    def set_preference(self, name, value):
        """Sets a string preference while Firefox runs, as its settings page
        does (within the session)."""
        self.command("Marionette:SetContext", {"value": "chrome"})
        try:
            self.command("WebDriver:ExecuteScript", {
                "script": "Services.prefs.setStringPref(arguments[0], arguments[1])", "args": [name, value]})
        finally:
            self.command("Marionette:SetContext", {"value": "content"})

    def quit(self):
        """Asks Firefox to quit, within the session."""
        with contextlib.suppress(Exception):
            self._socket.settimeout(10)
            self.command("Marionette:Quit", {"flags": ["eForceQuit"]})

    def close(self):
        """Ends Firefox and whatever it started, and removes the profile."""
        if self._socket is not None:
            with contextlib.suppress(OSError):
                self._socket.close()
            self._socket = None
        if self._process is not None:
            for stop, wait in ((signal.SIGTERM, 10), (signal.SIGKILL, None)):
                with contextlib.suppress(ProcessLookupError):
                    os.killpg(self._process.pid, stop)
                with contextlib.suppress(subprocess.TimeoutExpired):
                    self._process.wait(wait)
                    break
            # Its content processes, in the same group, once the parent is gone.
            with contextlib.suppress(ProcessLookupError):
                os.killpg(self._process.pid, signal.SIGKILL)
            self._process = None
        shutil.rmtree(self.profile, ignore_errors=True)


class _Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def _reply(self, status, value):
        body = json.dumps({"value": value}).encode()
        self.send_response(status)
        self.send_header("Content-Type", "application/json; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def _handle(self, method):
        length = int(self.headers.get("Content-Length") or 0)
        body = json.loads(self.rfile.read(length) or b"{}") if length else {}
        path = self.path.split("?")[0].rstrip("/")
        bridge = self.server.bridge
        try:
            if method == "GET" and path == "/status":
                return self._reply(200, {"ready": bridge.session is None, "message": ""})
            if method == "POST" and path == "/session":
                return self._reply(200, bridge.new_session(body))
            for route_method, pattern, command, names in _ROUTES:
                match = pattern.match(path)
                if route_method == method and match:
                    parameters = {**body, **dict(zip(names, match.groups()))}
                    return self._reply(200, bridge.run(command, parameters))
            self._reply(404, {"error": "unknown command", "message": f"{method} {path}", "stacktrace": ""})
        except MarionetteError as failure:
            self._reply(_STATUS.get(failure.error.get("error"), 500), failure.error)
        except Exception as failure:  # the bridge's own fault, as the driver reports one
            self._reply(500, {"error": "unknown error", "message": repr(failure), "stacktrace": ""})

    def do_GET(self):
        self._handle("GET")

    def do_POST(self):
        self._handle("POST")

    def do_DELETE(self):
        self._handle("DELETE")


class Bridge:
    """The W3C WebDriver server for one Firefox, on 127.0.0.1 and a free port
    (`url`), for Selenium's webdriver.Remote. `preferences` are set in the
    profile before Firefox starts."""

    def __init__(self, preferences=None):
        self.session = None
        self._bidi_url = None
        self._bidi = None
        self._bidi_id = 0
        self._logging = False
        self.firefox = Firefox(preferences)
        try:
            self._server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), _Handler)
        except BaseException:
            self.firefox.close()
            raise
        self._server.bridge = self
        self._server.daemon_threads = True
        self.url = f"http://127.0.0.1:{self._server.server_address[1]}"
        self._thread = threading.Thread(target=self._server.serve_forever, daemon=True)
        self._thread.start()

    def new_session(self, body):
        # Marionette takes the capabilities themselves: the first alternative
        # with what all must match, without what only names the browser; and
        # the session's WebDriver BiDi address, kept for _bidi_call().
        requested = body.get("capabilities", {})
        capabilities = {**(requested.get("firstMatch") or [{}])[0], **requested.get("alwaysMatch", {})}
        for name in ("browserName", "moz:firefoxOptions", "moz:debuggerAddress"):
            capabilities.pop(name, None)
        result = self.firefox.command("WebDriver:NewSession", {**capabilities, "webSocketUrl": True})
        self._bidi_url = result["capabilities"].pop("webSocketUrl", None)
        self.session = result["sessionId"]
        return result

    def requests(self):
        """The URLs the pages asked for since the last call, through WebDriver
        BiDi's network events; the first call starts the log."""
        if not self._logging:
            self._bidi_call("session.subscribe", {"events": ["network.beforeRequestSent"]})
            self._logging = True
            return []
        return [event["params"]["request"]["url"] for event in self._bidi_call("session.status", {})
                if event.get("method") == "network.beforeRequestSent"]

    def add_script_on_new_document(self, source):
        """Runs the script in every document from now on, before its own."""
        self._bidi_call("script.addPreloadScript", {"functionDeclaration": f"() => {{ {source} }}"})

    def _bidi_call(self, method, parameters):
        """The events that came before the command's reply: the reply to a
        command sent now follows every event Firefox sent before it."""
        if self._bidi is None:
            self._bidi = websocket.create_connection(self._bidi_url, timeout=30, suppress_origin=True)
        self._bidi_id += 1
        self._bidi.send(json.dumps({"id": self._bidi_id, "method": method, "params": parameters}))
        events = []
        while True:
            message = json.loads(self._bidi.recv())
            if message.get("type") == "event":
                events.append(message)
            elif message.get("id") == self._bidi_id:
                if message.get("type") == "error":
                    raise MarionetteError(message)
                return events

    def run(self, command, parameters):
        if command == "WebDriver:DeleteSession":
            # The session's end is the browser's: Marionette quits only
            # within a session.
            self.firefox.quit()
            self.session = None
            return None
        result = self.firefox.command(command, parameters)
        # Marionette wraps a plain value as {"value": …}; an object (a rectangle,
        # the timeouts) it sends as it is.
        if isinstance(result, dict) and set(result) == {"value"}:
            return result["value"]
        return result if result != {} else None

    def close(self):
        if self._bidi is not None:
            with contextlib.suppress(Exception):
                self._bidi.close()
        self._server.shutdown()
        self._server.server_close()
        self._thread.join()
        self.firefox.close()
