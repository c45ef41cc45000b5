# SPDX-License-Identifier: MIT
"""Drives the page in a real browser through WebDriver, as a user would: pointer clicks at
places of the form, key presses and typed text, then reads the controls from the page (in form
pixels) and colours from screenshots. Chromium runs headless; WebKit (WebKitWebDriver with
its MiniBrowser) runs in a private Xvfb display."""
import io
import os
import shutil
import subprocess
import tempfile
import time

from PIL import Image
from selenium import webdriver
from selenium.common.exceptions import WebDriverException
from selenium.webdriver.chrome.service import Service as ChromeService
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.actions.pointer_input import PointerInput
from selenium.webdriver.common.actions import interaction

MINIBROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"

# Every control's state in form pixels: the element's own place, whether it and its parents are
# shown, enabled, its caption, text or tick, and a line's end points.
STATE_JS = """
var form = document.getElementById('Form1');
if (!form) return null;
var out = {};
Array.prototype.forEach.call(form.children, function visit(el) {
  if (!el.id) return;
  var field = el.querySelector('input') || el;
  var shown = true;
  for (var e = el; e && e !== form; e = e.parentElement) if (e.hidden) shown = false;
  var moved = el.shift || {x: 0, y: 0};  // a picture box moved by its layer
  var s = {left: parseFloat(el.style.left) + moved.x, top: parseFloat(el.style.top) + moved.y,
           width: parseFloat(el.style.width), height: parseFloat(el.style.height),
           shown: shown, enabled: !field.disabled};
  if (el.classList.contains('button') || el.classList.contains('label')) s.text = el.textContent;
  if (el.classList.contains('check')) { s.text = el.textContent; s.value = field.checked ? 1 : 0; }
  if (el.classList.contains('text') || el.classList.contains('combo')) s.text = field.value;
  if (el.classList.contains('line')) {
    s.x1 = +el.dataset.x1; s.y1 = +el.dataset.y1; s.x2 = +el.dataset.x2; s.y2 = +el.dataset.y2;
  }
  out[el.id] = s;
  Array.prototype.forEach.call(el.children, visit);
});
out.form = {width: form.offsetWidth, height: form.offsetHeight,
            backdrop: !form.querySelector('.backdrop').hidden,
            focus: document.activeElement && (document.activeElement.id ||
                   document.activeElement.parentElement.id),
            deepest: Module._catchup_deepest_pump()};
return out;
"""


# place(id): the control's box in form pixels, its parents' places added; a picture box moved by
# its layer counts its move.
PLACE_JS = """
function place(id) {
  var f = document.getElementById('Form1'), el = document.getElementById(id), x = 0, y = 0;
  for (var e = el; e && e !== f; e = e.parentElement) {
    var moved = e.shift || {x: 0, y: 0};
    x += (parseFloat(e.style.left) || 0) + moved.x;
    y += (parseFloat(e.style.top) || 0) + moved.y;
  }
  return [x, y, parseFloat(el.style.width), parseFloat(el.style.height)];
}
"""


class Engine:
    """One browser session for a whole table of cases."""

    def __init__(self, name, width=950, height=519, prefs=None, chromium_args=()):
        """prefs: Chromium's preferences to start with (its settings page's); chromium_args:
        more of its command line."""
        if name not in ("chromium", "webkit"):
            raise ValueError(name)
        self.name = name
        self.xvfb = None
        self.profile = None
        # The WebDriver client picks its driver's port by closing a socket on a free one, which
        # another test starting at the same moment may take first: a start that fails so is
        # tried again with a new port, a new profile and a new display.
        for attempt in range(3):
            try:
                self.driver = self._start(width, height, prefs, chromium_args)
                break
            except (WebDriverException, OSError):
                self._stop_own()
                if attempt == 2:
                    raise
        self.resize_view(width, height)

    def _start(self, width, height, prefs, chromium_args):
        if self.name == "chromium":
            options = webdriver.ChromeOptions()
            options.binary_location = shutil.which("chromium") or "/usr/bin/chromium"
            for arg in ("--headless=new", "--no-sandbox", "--disable-gpu",
                        "--disable-dev-shm-usage", "--force-device-scale-factor=1",
                        "--hide-scrollbars", f"--window-size={width},{height}",
                        "--allow-file-access-from-files"):
                options.add_argument(arg)
            for arg in chromium_args:
                options.add_argument(arg)
            if prefs:
                options.add_experimental_option("prefs", prefs)
            self.profile = tempfile.mkdtemp(prefix="catchup-chromium-")
            options.add_argument(f"--user-data-dir={self.profile}")
            service = ChromeService(executable_path=shutil.which("chromedriver"))
            return webdriver.Chrome(options=options, service=service)
        self.xvfb, display = start_xvfb()
        os.environ["DISPLAY"] = display
        options = webdriver.WebKitGTKOptions()
        options.binary_location = MINIBROWSER
        options.add_argument("--automation")
        return webdriver.WebKitGTK(executable_path=shutil.which("WebKitWebDriver"),
                                   options=options)

    def resize_view(self, width, height):
        """Makes the page's view (not the window) width × height."""
        for _ in range(3):
            inner = self.driver.execute_script("return [innerWidth, innerHeight]")
            if inner == [width, height]:
                return
            rect = self.driver.get_window_rect()
            self.driver.set_window_rect(width=rect["width"] + width - inner[0],
                                        height=rect["height"] + height - inner[1])
            time.sleep(0.2)

    def close(self):
        try:
            self.driver.quit()
        finally:
            self._stop_own()

    def _stop_own(self):
        """Ends this engine's own X server and removes its own profile, nothing else."""
        if self.xvfb:
            self.xvfb.terminate()
            self.xvfb.wait()
            self.xvfb = None
        if self.profile:
            shutil.rmtree(self.profile, ignore_errors=True)
            self.profile = None


def start_xvfb():
    """Starts an Xvfb of this test's own: the server picks a display that no other server holds
    (-displayfd) and writes its number once it listens. A server that fails to start is an
    error, never a reason to use a display some other process may own."""
    read, write = os.pipe()
    try:
        proc = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24",
                                 "-nolisten", "tcp"], pass_fds=(write,),
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    finally:
        os.close(write)
    with os.fdopen(read) as pipe:  # the line comes when the server is ready, or EOF if it died
        number = pipe.readline().strip()
    if not number.isdigit():
        proc.kill()
        proc.wait()
        raise RuntimeError("Xvfb did not start (apt-get install xvfb)")
    return proc, f":{number}"


class Page:
    """The lesson page in one engine."""

    def __init__(self, engine, url):
        self.engine = engine
        self.driver = engine.driver
        self.url = url

    def open(self):
        self.driver.get(self.url)
        self.wait_for("return !!document.getElementById('Form1') && "
                      "typeof Module._catchup_deepest_pump === 'function'")
        self.driver.execute_script(
            "window.catchupErrors = [];"
            "window.addEventListener('error', function(e) { catchupErrors.push(e.message); });")

    def wait_for(self, script, timeout=20.0, *args):
        end = time.time() + timeout
        while True:
            if self.driver.execute_script(script, *args):
                return
            if time.time() > end:
                raise AssertionError("timed out waiting for: " + script)
            time.sleep(0.02)

    def state(self):
        return self.driver.execute_script(STATE_JS)

    def errors(self):
        return self.driver.execute_script("return window.catchupErrors || []")

    def ended(self):
        return self.driver.execute_script(
            "var e = document.getElementById('ended');"
            "return [!!document.getElementById('Form1'), e ? e.textContent : null]")

    # Form pixels to view pixels: the form is scaled as a whole and placed in the view.
    def to_view(self, x, y):
        r = self.driver.execute_script(
            "var f = document.getElementById('Form1');"
            "if (!f) return [0, 0, 1];"  # the lesson has ended: view pixels
            "var r = f.getBoundingClientRect();"
            "return [r.left, r.top, r.width / f.offsetWidth];")
        return r[0] + x * r[2], r[1] + y * r[2], r[2]

    def place(self, name):
        """The control's box in form pixels, its parents' places added."""
        return self.driver.execute_script(PLACE_JS + "return place(arguments[0]);", name)

    def click_at(self, x, y, pointer="mouse"):
        vx, vy, _ = self.to_view(x, y)
        builder = ActionBuilder(self.driver, mouse=PointerInput(
            interaction.POINTER_TOUCH if pointer == "touch" else interaction.POINTER_MOUSE,
            pointer))
        builder.pointer_action.move_to_location(int(vx), int(vy))
        builder.pointer_action.pointer_down()
        builder.pointer_action.pointer_up()
        builder.perform()

    def click(self, name, pointer="mouse"):
        x, y, w, h = self.place(name)
        self.click_at(x + w / 2, y + h / 2, pointer)
        self.settle()

    def keys(self, *keys):
        ActionChains(self.driver).send_keys(*keys).perform()
        self.settle()

    def settle(self, timeout=20.0):
        """Waits until the pump has taken every input queued so far (a handler that starts a
        run has begun it; one that does not has ended)."""
        self.wait_for("return CatchupPage.ended || "
                      "Module._catchup_inputs_taken() === CatchupPage.posted", timeout)

    def drawn(self):
        """Waits until the page has drawn what changed (two animation frames)."""
        self.driver.execute_async_script(
            "var done = arguments[0]; requestAnimationFrame(function() {"
            "  requestAnimationFrame(function() { done(); }); });")

    def set_speed(self, text):
        """Clicks into the speed box, selects its text and types another in its place."""
        x, y, w, h = self.place("Combo1")
        self.click_at(x + 8, y + h / 2)
        self.driver.execute_script("document.querySelector('#Combo1 input').select()")
        self.keys(text if text else "\ue003")  # Backspace clears the selection

    def screenshot(self, path=None):
        png = self.driver.get_screenshot_as_png()
        if path:
            with open(path, "wb") as f:
                f.write(png)
        return Image.open(io.BytesIO(png)).convert("RGB")

    def pixel(self, image, x, y):
        vx, vy, _ = self.to_view(x + 0.5, y + 0.5)
        return image.getpixel((int(vx), int(vy)))
