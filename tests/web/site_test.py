#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The site edition in one engine (chromium or webkit), served over http://127.0.0.1 by a small
server of the test's own: the service worker and visits with no server, a new build, the
manifest and icons, a strict Content-Security-Policy, and the messages of a page that cannot
start. One browser session; the cases run in order, as one class's visits would (the later ones
find what the earlier ones left in the browser). Prints a line per case and "N passed,
N failed"; fails when a case fails.

    site_test.py --engine chromium|webkit --site build-web/site --page build-web/catchup.html
                 [--port N] [--shots DIR] [CASE...]
"""
import argparse
import json
import math
import re
import shutil
import sys
import tempfile
import time
from pathlib import Path

from page_test import CAPTION, ENDED, PARKING, run_table, run_to_end, start
from siteserver import SiteServer
from webpage import Engine, Page

STRICT = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'"
# What the single file needs: its scripts, styles and pictures are inside it.
SINGLE = ("default-src 'self'; script-src 'self' 'unsafe-inline' 'wasm-unsafe-eval'; "
          "style-src 'self' 'unsafe-inline'; img-src 'self' data:")

# Loaded before the page's own scripts: records policy violations, and whether the program was
# compiled while it streamed in.
WATCH_JS = """
window.catchupViolations = [];
document.addEventListener('securitypolicyviolation', function(e) {
  catchupViolations.push(e.violatedDirective + ' ' + e.blockedURI);
});
window.catchupStreamed = [];
var streaming = WebAssembly.instantiateStreaming;
WebAssembly.instantiateStreaming = function() {
  var compiled = streaming.apply(WebAssembly, arguments);
  compiled.then(function() { catchupStreamed.push('ok'); },
                function(e) { catchupStreamed.push(String(e)); });
  return compiled;
};
"""

VARIANTS = {
    "site": {},
    "strict": {"csp": STRICT, "inject": WATCH_JS},
    "selfonly": {"csp": "default-src 'self'"},
    "nowasm": {"inject": "delete window.WebAssembly;"},
    # The program fails as it starts: in the site its file, in the single file its code.
    "broken": {"replace": {"catchup.js": "throw new Error('the program stops here');"},
               "inject": "window.Module = {preRun: [function() { throw new Error('stop'); }]};"},
    "slow": {"delay": {"catchup.wasm": 2.0}},
    "single": {"csp": STRICT},
    "singleok": {"csp": SINGLE},
}

READY_JS = ("return !!document.getElementById('Form1') && "
            "typeof Module._catchup_deepest_pump === 'function'")
PROBLEM_JS = """
var s = document.getElementById('status');
return s ? s.getAttribute('data-problem') : (document.getElementById('Form1') ? 'started' : null);
"""


class Site:
    """The served copy of the site, the server, and the one browser page."""

    def __init__(self, engine, root, port, shots):
        self.root = root
        self.server = SiteServer(root, VARIANTS, port)
        self.server.start()
        self.page = Page(engine, "")
        self.driver = engine.driver
        self.engine = engine.name
        self.shots = shots

    def visit(self, variant, name=""):
        self.driver.get(self.server.url(variant, name))

    def wait_ready(self):
        self.page.wait_for(READY_JS)

    def shot(self, name):
        if self.shots:
            self.page.screenshot(f"{self.shots}/{name}-{self.engine}.png")

    def result(self, expression, timeout=20.0):
        """The value of a promise computed in the page."""
        self.driver.execute_script(
            "window.catchupResult = undefined; Promise.resolve().then(function() {"
            "  return " + expression + "; }).then("
            "  function(v) { window.catchupResult = {value: v}; },"
            "  function(e) { window.catchupResult = {error: String(e)}; });")
        self.page.wait_for("return window.catchupResult !== undefined", timeout)
        got = self.driver.execute_script("return window.catchupResult")
        if "error" in got:
            raise AssertionError(f"{expression}: {got['error']}")
        return got["value"]

    def build(self):
        return re.search(r"var BUILD = '(\w+)'", (self.root / "sw.js").read_text()).group(1)

    def worker_files(self):
        text = (self.root / "sw.js").read_text()
        return json.loads(re.search(r"var FILES = (\[.*?\]);", text, re.S).group(1))

    def caches(self):
        """The caches of the site's scope, with the number of entries in each."""
        return self.result(
            "caches.keys().then(function(keys) {"
            "  return Promise.all(keys.map(function(k) {"
            "    return caches.open(k).then(function(c) { return c.keys(); })"
            "      .then(function(r) { return [k, r.length]; }); })); })")

    def controlled(self):
        return self.driver.execute_script(
            "return !!(navigator.serviceWorker && navigator.serviceWorker.controller)")

    def wait_for_cache(self, build, files):
        want = [[f"catchup {self.server.url('site')} {build}", files]]
        end = time.time() + 20
        while self.caches() != want and time.time() < end:
            time.sleep(0.2)
        return self.caches(), want


def whole_run_at_zero(site, c):
    start(site.page)
    site.page.set_speed("0")
    run_to_end(site.page)
    s = site.page.state()
    c.place(s, "Picture2", 850, 181)
    c.place(s, "Picture3", 886, 181)
    for name, ends in PARKING.items():
        c.line(s, name, ends)
    c.enabled(s, ["Command2", "Check1", "Check3"])


def title_shown(site, c):
    site.wait_ready()
    s = site.page.state()
    c.eq("title", site.driver.title, CAPTION)
    c.eq("start caption", s["syoki"]["text"], "スタート")
    c.true("title illustration shown", s["form"]["backdrop"])
    c.eq("status line left", site.driver.execute_script(PROBLEM_JS), "started")


# The tick's stroke in the 11 px inside a check box (a polyline 2 px wide).
TICK = [(1.5, 5.5), (4.5, 8.5), (9.5, 2.0)]
BOX_JS = """
var r = document.querySelector('#' + arguments[0] + ' input').getBoundingClientRect();
return [r.left, r.top, r.width / 13];
"""


def to_stroke(x, y):
    """How far a point is from the tick's stroke line, and from its nearer end (where the
    stroke stops square, through the middle of a pixel)."""
    line = min(math.dist((x, y), (ax + t * (bx - ax), ay + t * (by - ay)))
               for (ax, ay), (bx, by) in zip(TICK, TICK[1:])
               for t in [max(0.0, min(1.0, ((x - ax) * (bx - ax) + (y - ay) * (by - ay)) /
                                          math.dist((ax, ay), (bx, by)) ** 2))])
    return line, min(math.dist((x, y), TICK[0]), math.dist((x, y), TICK[-1]))


def box_pixels(site, name):
    """Each pixel inside the check box: how far its centre is from the tick's stroke and from
    its ends, and its grey (0 black, 255 white)."""
    left, top, k = site.driver.execute_script(BOX_JS, name)
    image = site.page.screenshot()
    pixels = []
    for j in range(11):
        for i in range(11):
            x, y = i + 0.5, j + 0.5
            grey = sum(image.getpixel((int(left + (1 + x) * k), int(top + (1 + y) * k)))) / 3
            pixels.append(to_stroke(x, y) + (grey,))
    return pixels


def tick_drawn(site, c, name="Check1"):
    """Ticking the box draws the tick, in the screen's pixels: dark along the stroke, light
    away from it, where the box was all light before."""
    c.eq(f"{name} pixels not light before the tick",
         [i for i, (_, _, grey) in enumerate(box_pixels(site, name)) if grey <= 200], [])
    site.page.click(name)
    c.eq(f"{name} ticked", site.page.state()[name]["value"], 1)
    pixels = box_pixels(site, name)
    site.shot(f"tick-{name}")
    c.eq("pixels not dark on the stroke",
         [i for i, (line, end, grey) in enumerate(pixels) if line <= 0.5 and end >= 1 and
          grey >= 100], [])
    c.eq("pixels not light away from it",
         [i for i, (line, _, grey) in enumerate(pixels) if line >= 1.8 and grey <= 200], [])


# ---- the cases, in order ---------------------------------------------------------------------

def first_visit(site, c):
    """The first visit shows the lesson, and its service worker keeps every file of the site;
    the next visit is under the worker's control. Nothing asked for is missing (no
    /favicon.ico either)."""
    site.server.take_log()
    site.visit("site")
    title_shown(site, c)
    got, want = site.wait_for_cache(site.build(), len(site.worker_files()))
    c.eq("caches after the first visit", got, want)
    site.driver.refresh()
    title_shown(site, c)
    c.true("the service worker controls the second visit", site.controlled())
    log = site.server.take_log()
    c.eq("missing files", [e for e in log if e[2] >= 400], [])
    c.true("the program was sent", ("site", "catchup.wasm", 200) in [e[:3] for e in log])
    listed = {name.split("?")[0] for name in site.worker_files()}
    present = {p.name for p in site.root.iterdir()} - {"sw.js", "catchup.html"}
    c.eq("files the worker keeps", listed, present)


def offline(site, c):
    """With the server gone, the lesson opens from the cache and a whole run ends right; the
    quit then leaves the tab alone (it has pages to go back to, so closing would fail)."""
    site.server.take_log()
    site.server.stop()
    try:
        site.visit("site")  # a second page in the tab's history
        title_shown(site, c)
        site.shot("site-offline")
        whole_run_at_zero(site, c)
        site.driver.execute_script(
            "window.catchupCloses = 0; var close = window.close;"
            "window.close = function() { ++catchupCloses; close.call(window); };")
        site.page.click("end")
        c.eq("ended", site.page.ended(), [False, ENDED])
        c.eq("window.close tried", site.driver.execute_script("return catchupCloses"), 0)
    finally:
        site.server.start()
    c.eq("nothing reached the server", site.server.take_log(), [])


def quit_closes_its_window(site, c):
    """A tab opened for the lesson (a link to it clicked in another page) closes when the
    lesson is quit."""
    handles = site.driver.window_handles
    site.driver.execute_script(
        "var a = document.createElement('a'); a.id = 'lesson-link'; a.target = '_blank';"
        "a.href = arguments[0]; a.textContent = 'lesson';"
        "a.style.cssText = 'position:fixed;left:0;top:0;z-index:9999;background:#fff';"
        "document.body.appendChild(a);", site.server.url("site"))
    site.driver.find_element("id", "lesson-link").click()
    end = time.time() + 10
    while len(site.driver.window_handles) == len(handles) and time.time() < end:
        time.sleep(0.1)
    opened = [h for h in site.driver.window_handles if h not in handles]
    c.eq("windows opened", len(opened), 1)
    if not opened:
        return
    try:
        site.driver.switch_to.window(opened[0])
        title_shown(site, c)
        start(site.page)
        x, y, w, h = site.page.place("end")
        site.page.click_at(x + w / 2, y + h / 2)
        end = time.time() + 10
        while opened[0] in site.driver.window_handles and time.time() < end:
            time.sleep(0.1)
        c.true("the opened window closed", opened[0] not in site.driver.window_handles)
    finally:
        if opened[0] in site.driver.window_handles:
            site.driver.close()
        site.driver.switch_to.window(handles[0])


def new_build(site, c):
    """A rebuild on the server (a changed program, so a new build name) shows on the next
    visit, replaces the old cache, and is what opens with no server afterwards."""
    old = site.build()
    new = "f" * len(old)
    for name in ("index.html", "sw.js"):
        path = site.root / name
        path.write_text(path.read_text().replace(old, new))
    program = site.root / "catchup.js"
    program.write_text(program.read_text() + "\nwindow.catchupBuild = 'rebuilt';\n")
    marker = "return window.catchupBuild || 'old'"
    site.visit("site")
    title_shown(site, c)
    c.eq("build shown on the next visit", site.driver.execute_script(marker), "rebuilt")
    got, want = site.wait_for_cache(new, len(site.worker_files()))
    c.eq("caches once the new worker has taken over", got, want)
    site.server.stop()
    try:
        site.driver.refresh()
        title_shown(site, c)
        c.eq("build shown with no server", site.driver.execute_script(marker), "rebuilt")
    finally:
        site.server.start()


ICONS_JS = """
return fetch('manifest.webmanifest').then(function(r) { return r.json(); }).then(function(m) {
  var links = ['icon', 'apple-touch-icon'].map(function(rel) {
    return {src: document.querySelector('link[rel="' + rel + '"]').getAttribute('href'),
            rel: rel};
  });
  return Promise.all(m.icons.concat(links).map(function(icon) {
    return new Promise(function(resolve) {
      var img = new Image();
      img.onload = function() {
        resolve([icon.src, icon.purpose || icon.rel, img.naturalWidth + 'x' + img.naturalHeight]);
      };
      img.onerror = function() { resolve([icon.src, 'missing']); };
      img.src = icon.src;
    });
  })).then(function(icons) {
    return {name: m.name, short_name: m.short_name, lang: m.lang, display: m.display,
            icons: icons};
  });
})
"""


def manifest_and_icons(site, c):
    """The manifest names the lesson in Japanese and its icons are there at their sizes; in
    Chromium the site can be installed."""
    site.visit("site")
    site.wait_ready()
    got = site.result("(function() {" + ICONS_JS + "})()")
    c.eq("manifest", {k: got[k] for k in ("name", "short_name", "lang", "display")},
         {"name": "１次方程式の利用", "short_name": "１次方程式の利用", "lang": "ja",
          "display": "standalone"})
    c.eq("icons", sorted(got["icons"]), sorted([
        ["icon-192.png", "any", "192x192"], ["icon-512.png", "any", "512x512"],
        ["icon-maskable-512.png", "maskable", "512x512"], ["favicon.png", "icon", "32x32"],
        ["apple-touch-icon.png", "apple-touch-icon", "180x180"]]))
    if site.engine == "chromium":
        errors = site.driver.execute_cdp_cmd("Page.getInstallabilityErrors", {})
        c.eq("installability errors", errors.get("installabilityErrors"), [])
        manifest = site.driver.execute_cdp_cmd("Page.getAppManifest", {})
        c.eq("manifest errors", manifest.get("errors"), [])


def strict_policy(site, c):
    """Under the strict policy the lesson starts, compiled while it streams in, breaks no
    rule, and a whole run ends right."""
    site.visit("strict")
    title_shown(site, c)
    whole_run_at_zero(site, c)
    tick_drawn(site, c)
    c.eq("policy violations", site.driver.execute_script("return catchupViolations"), [])
    c.eq("compiled while streaming", site.driver.execute_script("return catchupStreamed"),
         ["ok"])


def cannot_start(site, c):
    """A page that cannot start says why, in words, instead of staying blank: the site, and
    the single file where it can run a script of its own."""
    for variant, name, want in (("selfonly", "", "policy"), ("nowasm", "", "nowasm"),
                                ("broken", "", "error"), ("nowasm", "catchup.html", "nowasm"),
                                ("broken", "catchup.html", "error")):
        site.visit(variant, name)
        variant = variant + (" (single file)" if name else "")
        try:
            site.page.wait_for(f"return (function() {{{PROBLEM_JS}}})() === '{want}'", timeout=10)
        except AssertionError:
            pass
        c.eq(f"{variant}: problem", site.driver.execute_script(PROBLEM_JS), want)
        status = site.driver.find_elements("id", "status")
        c.true(f"{variant}: message shown",
               status and status[0].is_displayed() and len(status[0].text) > 20)
        if variant in ("selfonly", "nowasm"):
            site.shot(f"site-{variant}")


def loading(site, c):
    """While the program is on its way, the page says that it is loading."""
    site.visit("slow")
    status = site.driver.find_elements("id", "status")
    c.true("loading line shown", status and status[0].is_displayed())
    c.eq("loading line", status and status[0].text, "読み込んでいます…")
    site.shot("site-loading")
    title_shown(site, c)


def single_file(site, c):
    """The single file served under the strict policy (no inline script or style) shows its
    static words at once; under the policy it needs, it works."""
    site.server.take_log()
    site.visit("single", "catchup.html")
    time.sleep(1)
    c.eq("started under the strict policy", site.driver.execute_script(PROBLEM_JS), None)
    hint = site.driver.find_elements("id", "later")
    c.true("hint shown", hint and hint[0].is_displayed() and len(hint[0].text) > 20)
    site.shot("single-blocked")
    site.visit("singleok", "catchup.html")
    title_shown(site, c)
    whole_run_at_zero(site, c)
    tick_drawn(site, c)
    # Its icon is inside it: no /favicon.ico. (Workers of earlier cases may still be busy.)
    asked = [e[:3] for e in site.server.take_log() if e[0] not in VARIANTS or "single" in e[0]]
    c.eq("asked for", asked, [("single", "catchup.html", 200), ("singleok", "catchup.html", 200)])


def no_script(site, c):
    """With scripts turned off (Chromium's DevTools can; WebDriver cannot in WebKit), the page
    says that it needs them, and neither that it is loading nor the hint for blocked ones."""
    if site.engine != "chromium":
        return
    site.driver.execute_cdp_cmd("Emulation.setScriptExecutionDisabled", {"value": True})
    try:
        site.visit("site", "?no-script")
        shown = {(e.get_attribute("id") or "noscript"): e.is_displayed()
                 for e in site.driver.find_elements("css selector", "#status p")}
        c.eq("lines shown", shown, {"loading": False, "later": False, "noscript": True})
    finally:
        site.driver.execute_cdp_cmd("Emulation.setScriptExecutionDisabled", {"value": False})


CASES = [first_visit, offline, quit_closes_its_window, new_build, manifest_and_icons,
         strict_policy, cannot_start, loading, single_file, no_script]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--engine", required=True, choices=["chromium", "webkit"])
    parser.add_argument("--site", required=True)
    parser.add_argument("--page", required=True)
    parser.add_argument("--port", type=int, default=0, help="0: a free port")
    parser.add_argument("--shots")
    parser.add_argument("cases", nargs="*")
    args = parser.parse_args()
    cases = [k for k in CASES if not args.cases or k.__name__ in args.cases]
    # A copy, since one case rebuilds it.
    root = Path(tempfile.mkdtemp(prefix="catchup-site-"))
    shutil.copytree(args.site, root, dirs_exist_ok=True)
    shutil.copyfile(args.page, root / "catchup.html")
    engine = Engine(args.engine)
    site = None
    passed = failed = 0
    try:
        site = Site(engine, root, args.port, args.shots)
        passed, failed = run_table(cases, lambda case, c: case(site, c))
    finally:
        if site:
            site.server.stop()
        engine.close()
        shutil.rmtree(root, ignore_errors=True)
    print(f"{args.engine}: {passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
