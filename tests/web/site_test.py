#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The site edition in one engine (chromium or webkit), served over http://127.0.0.1 by a small
server of the test's own that can also misbehave (files cut short, swapped for another build's,
missing, answered with 503, slow; two builds served in turn): the service worker and visits
with no server, a new build, a bad and a rolling deploy, a damaged or cleared cache, a small
quota, the manifest and icons, strict Content-Security-Policies, and the messages of a page
that cannot start. One browser session; the cases run in order, as one class's visits would (the later ones
find what the earlier ones left in the browser). Prints a line per case and "N passed,
N failed"; fails when a case fails.

    site_test.py --engine chromium|webkit --site build-web/site --page build-web/catchup.html
                 [--port N] [--shots DIR] [CASE...]
"""
import argparse
import json
import math
import re
import base64
import hashlib
import os
import shutil
import subprocess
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
    # The program fails as it starts.
    "broken": {"inject": "window.Module = {preRun: [function() { throw new Error('stop'); }]};"},
    "slow": {"delay": {"catchup.wasm": 2.0}},
    "single": {"csp": STRICT},
    "singleok": {"csp": SINGLE},
    # Each of these has a folder address, so a worker and a cache, of its own.
    "bad": {"cut": {"catchup.wasm": 0.5}},
    "roll": {},
    "tiny": {},
    "nocss": {"status": {"catchup.css": 404}},
    "nopicture": {"status": {"walker-b.svg": 404}},
    "swapped": {},
    "stall": {"inject": "window.Module = {noInitialRun: true};"},
    "trusted": {"csp": STRICT + "; require-trusted-types-for 'script'", "inject": WATCH_JS},
    # A server over plain http to another machine: no worker, and no cache headers.
    "plain": {"inject": "delete Navigator.prototype.serviceWorker;"},
}
SOURCE = Path(__file__).resolve().parents[2]
PICTURES = ("title", "route", "walker-a", "walker-b")

READY_JS = ("return !!document.getElementById('Form1') && "
            "typeof Module._catchup_deepest_pump === 'function'")
PROBLEM_JS = """
var s = document.getElementById('status');
return s ? s.getAttribute('data-problem') : (document.getElementById('Form1') ? 'started' : null);
"""

OUTCOME_JS = PROBLEM_JS.replace(
    "'started'", "(typeof Module._catchup_deepest_pump === 'function' ? 'started' : null)")


class Site:
    """The served copy of the site, the server, and the one browser page."""

    def __init__(self, engine, root, single, port, shots):
        self.root = root
        self.single = single
        self.server = SiteServer(root, VARIANTS, port, {"catchup.html": single})
        self.server.start()
        self.page = Page(engine, "")
        self.driver = engine.driver
        # A visit that never ends fails its case instead of the whole session.
        self.driver.set_page_load_timeout(60)
        self.engine = engine.name
        self.shots = shots

    def visit(self, variant, name=""):
        self.driver.get(self.server.url(variant, name))

    def open_link(self, variant, name=""):
        """The address opened again from elsewhere, not a reload."""
        self.driver.get("about:blank")
        self.visit(variant, name)

    def outcome(self, want=None, timeout=25.0):
        """'started' or the problem the page shows: want, once the page shows it (it may open
        again on its way), or else what it shows at the end of the time; with no want, the
        first of them that holds for a second (the page finds out what is wrong with a file
        by asking for it again)."""
        end = time.time() + timeout
        last, since = None, time.time()
        while time.time() < end:
            try:
                now = self.driver.execute_script(OUTCOME_JS)
            except Exception:  # the page is opening again
                now = None
            if now != last:
                last, since = now, time.time()
            if now and (now == want or (want is None and time.time() - since >= 1)):
                return now
            time.sleep(0.05)
        return last

    def problem_text(self):
        status = self.driver.find_elements("id", "status")
        return status[0].text if status and status[0].is_displayed() else ""

    def notice(self, timeout=20.0):
        """The reason of the line saying that the lesson was not kept, once it shows."""
        try:
            self.page.wait_for("return !!document.getElementById('notice')", timeout)
        except AssertionError:
            return None
        return self.driver.execute_script(
            "return document.getElementById('notice').getAttribute('data-notice')")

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

    def build(self, root=None):
        text = ((root or self.root) / "sw.js").read_text()
        return re.search(r"var BUILD = '(\w+)'", text).group(1)

    def worker_files(self, root=None):
        text = ((root or self.root) / "sw.js").read_text()
        return [entry[0] for entry in json.loads(
            re.search(r"var FILES = (\[.*?\]);", text, re.S).group(1))]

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

    def wait_for_cache(self, build, files, variant="site"):
        want = [[f"catchup {self.server.url(variant)} {build}", files]]
        end = time.time() + 40  # a busy machine's browser can take its time
        while self.scope_caches(variant) != want and time.time() < end:
            time.sleep(0.2)
        return self.scope_caches(variant), want

    def scope_caches(self, variant):
        return [k for k in self.caches() if k[0].startswith(f"catchup {self.server.url(variant)} ")]

    def kept(self, variant):
        """What the caches of a variant's place hold: {cache: {address: SHA-256}}."""
        got = self.result(
            "caches.keys().then(function(keys) {"
            "  return Promise.all(keys.filter(function(k) {"
            "    return k.indexOf(" + json.dumps(f"catchup {self.server.url(variant)} ") + ") === 0; })"
            "  .map(function(k) { return caches.open(k).then(function(c) {"
            "    return c.keys().then(function(requests) { return Promise.all(requests.map("
            "      function(r) { return c.match(r).then(function(m) { return m.arrayBuffer(); })"
            "        .then(function(b) { return crypto.subtle.digest('SHA-256', b); })"
            "        .then(function(d) { return [r.url, btoa(String.fromCharCode.apply(null,"
            "          new Uint8Array(d)))]; }); })); }); })"
            "    .then(function(entries) { return [k, entries]; }); })); })")
        return {k: dict(entries) for k, entries in got}

    def want_kept(self, variant, root):
        """The one cache a variant's place must hold: every file of root's build, as it is."""
        build = self.build(root)
        files = {}
        for name in self.worker_files(root):
            body = (root / name.split("?")[0]).read_bytes()
            files[self.server.url(variant, name)] = sha256(body)
        return {f"catchup {self.server.url(variant)} {build}": files}

    def page_build(self):
        """The build the page is of, and the build its program is of (the mark of rebuild)."""
        return self.driver.execute_script(
            "var s = document.querySelector('script[data-build]');"
            "return [s && s.getAttribute('data-build'), window.catchupBuild || null]")


def sha256(data):
    return base64.b64encode(hashlib.sha256(data).digest()).decode()


def rebuild(folder, mark):
    """What a rebuild with a changed program makes of a site folder: its catchup.js ends with
    window.catchupBuild = mark, and the folder is named and listed again as the build does."""
    program = folder / "catchup.js"
    text = re.sub(r"\nwindow\.catchupBuild = .*\n$", "", program.read_text())
    program.write_text(text + f"\nwindow.catchupBuild = '{mark}';\n")
    web = SOURCE / "web"
    subprocess.run([sys.executable, web / "site.py", folder, "--index", web / "index.html",
                    "--worker", web / "sw.js", "--styles", web / "page.css", web / "status.css",
                    "--copy", web / "boot.js", web / "manifest.webmanifest",
                    "--pictures"] + [SOURCE / "assets" / f"{n}.svg" for n in PICTURES],
                   check=True)


def copy_of(root, mark):
    """Another build of the site, beside it."""
    other = Path(tempfile.mkdtemp(prefix="catchup-site-"))
    shutil.copytree(root, other, dirs_exist_ok=True)
    rebuild(other, mark)
    return other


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
    site.page.drawn()  # a tick just made is on the screen only after the next frame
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
    present = {p.name for p in site.root.iterdir()} - {"sw.js"}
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
    rebuild(site.root, "rebuilt")
    site.open_link("site")
    title_shown(site, c)
    c.eq("build shown on the next visit", site.page_build(), [site.build(), "rebuilt"])
    got, want = site.wait_for_cache(site.build(), len(site.worker_files()))
    c.eq("caches once the new worker has taken over", got, want)
    c.eq("what the cache holds", site.kept("site"), site.want_kept("site", site.root))
    site.server.stop()
    try:
        site.driver.refresh()
        title_shown(site, c)
        c.eq("build shown with no server", site.page_build(), [site.build(), "rebuilt"])
    finally:
        site.server.start()


def server_fails(site, c):
    """Once the lesson is kept, a server that answers with an error, is gone or keeps the page
    waiting past 4 s does not stop the lesson: it opens from the cache, also with a set-up in
    its address."""
    variant = VARIANTS["site"]
    faults = [("503", lambda: variant.update(status={"index.html": 503}),
               lambda: variant.pop("status")),
              ("no server", site.server.stop, site.server.start),
              ("slow server", lambda: variant.update(delay={"index.html": 8}),
               lambda: variant.pop("delay"))]
    for fault, begin, end in faults:
        begin()
        try:
            for name in ("", "?a=50&b=70&delay=3&lake=1000", "index.html?a=50"):
                site.open_link("site", name)
                c.eq(f"{fault}, {name or 'folder'}: outcome", site.outcome("started"), "started")
                c.eq(f"{fault}, {name or 'folder'}: title", site.driver.title, CAPTION)
        finally:
            end()


def only_lesson_addresses(site, c):
    """The worker answers only for the lesson's own page: another document in its folder (or
    below it) comes from the server as it is, late or not at all, never as the lesson."""
    (site.root / "worksheet.txt").write_text("ワークシート\n", encoding="utf-8")
    variant = VARIANTS["site"]
    try:
        variant["delay"] = {"worksheet.txt": 5}
        site.open_link("site", "worksheet.txt")
        c.eq("a slow document",
             site.driver.execute_script("return document.body.innerText").strip(), "ワークシート")
        variant.pop("delay")
        site.server.take_log()
        site.server.stop()
        try:
            for name in ("worksheet.txt", "sub/page.html", "index.html/x", "index.htm"):
                try:
                    site.open_link("site", name)
                except Exception:  # WebKit's WebDriver reports a page that did not load
                    pass
                c.eq(f"{name} with no server: the lesson's page",
                     site.driver.execute_script("return !!document.getElementById('status') || "
                                                "!!document.getElementById('Form1')"), False)
            site.open_link("site", "index.html?a=50&b=70&delay=3&lake=1000")
            c.eq("the lesson with a set-up, no server", site.outcome("started"), "started")
        finally:
            site.server.start()
    finally:
        variant.pop("delay", None)
        (site.root / "worksheet.txt").unlink()


def rolling_deploy(site, c):
    """Two builds served in turn from one address, then the new one alone: no visit starts
    with files of two builds (it starts with one, or says what is wrong), the place's one
    cache holds only one build's files, as they are, and once the new build alone is served,
    every visit shows it, with the server and without."""
    # Both builds marked, so that the case also runs alone; the old one deployed an hour
    # before (its page's date is older than the new one's, as the page's check for a newer
    # page expects of a server).
    old = copy_of(site.root, "before")
    hour_ago = time.time() - 3600
    for path in old.iterdir():
        os.utime(path, (hour_ago, hour_ago))
    new = copy_of(old, "next")
    marks = {site.build(old): "before", site.build(new): "next"}
    variant = VARIANTS["roll"]
    try:
        variant["roots"] = [old, new]
        outcomes = []
        for _ in range(12):
            site.open_link("roll")
            outcome = site.outcome()
            outcomes.append(outcome)
            if outcome == "started":
                page, program = site.page_build()
                c.eq("the program of the page's build", marks.get(page), program)
            else:
                c.true(f"a mix said ({outcome})", outcome in ("mismatch", "stalled"))
            for cache, files in site.kept("roll").items():
                c.true("one build a cache", cache.split()[-1] in marks and all(
                    f"?v={cache.split()[-1]}" in url for url in files if "?v=" in url))
        print(f"     two builds in turn: {outcomes.count('started')} of {len(outcomes)} visits "
              f"started, {sorted(set(outcomes))}")
        variant["roots"] = [new]
        for i in range(5):
            site.open_link("roll")
            c.eq(f"new build alone, visit {i + 1}", (site.outcome("started"), site.page_build()),
                 ("started", [site.build(new), "next"]))
        got, want = site.wait_for_cache(site.build(new), len(site.worker_files(new)), "roll")
        c.eq("cache of the new build", got, want)
        c.eq("what it holds", site.kept("roll"), site.want_kept("roll", new))
        site.server.stop()
        try:
            site.open_link("roll")
            c.eq("no server", (site.outcome("started"), site.page_build()),
                 ("started", [site.build(new), "next"]))
        finally:
            site.server.start()
    finally:
        variant.pop("roots", None)
        shutil.rmtree(old, ignore_errors=True)
        shutil.rmtree(new, ignore_errors=True)


def bad_deploy(site, c):
    """A program file cut in half and served as a normal answer: the page says so, nothing is
    kept, and once the right file is back the next visit starts, keeps the whole lesson and
    opens with no server."""
    variant = VARIANTS["bad"]
    site.open_link("bad")
    c.eq("cut program", site.outcome("mismatch"), "mismatch")
    c.true("names the file", "catchup.wasm" in site.problem_text())
    site.shot("site-mismatch")
    c.eq("the worker says it kept nothing", site.notice(), "changed")
    site.shot("site-notice-changed")
    c.eq("nothing kept", site.kept("bad"), {})
    cut = variant.pop("cut")
    try:
        site.open_link("bad")
        c.eq("right file back", site.outcome("started"), "started")
        got, want = site.wait_for_cache(site.build(), len(site.worker_files()), "bad")
        c.eq("cache once the file is right", got, want)
        c.eq("what it holds", site.kept("bad"), site.want_kept("bad", site.root))
        site.server.stop()
        try:
            site.open_link("bad")
            c.eq("no server", site.outcome("started"), "started")
        finally:
            site.server.start()
    finally:
        variant["cut"] = cut


def damaged_cache(site, c):
    """A cache whose copy of the program is wrong, or whose files were all deleted (site data
    cleared, another program on the site): the next visit with the server up mends it, and the
    visit after that opens with no server."""
    build = site.build()
    wasm = site.server.url("site", f"catchup.wasm?v={build}")
    damage = {
        "damaged": "caches.open(" + json.dumps(f"catchup {site.server.url('site')} {build}") +
                   ").then(function(c) { return c.put(" + json.dumps(wasm) + ", new Response("
                   "'not the program', {headers: {'Content-Type': 'application/wasm'}})); })",
        "cleared": "caches.keys().then(function(keys) {"
                   "  return Promise.all(keys.map(function(k) { return caches.delete(k); })); })",
    }
    for what, script in damage.items():
        site.open_link("site")
        site.wait_ready()
        site.result(script)
        site.open_link("site")
        site.outcome()  # this visit may still meet the damage
        got, want = site.wait_for_cache(build, len(site.worker_files()))
        c.eq(f"{what}: cache mended", got, want)
        c.eq(f"{what}: what it holds", site.kept("site"), site.want_kept("site", site.root))
        site.server.stop()
        try:
            site.open_link("site")
            c.eq(f"{what}: no server", site.outcome("started"), "started")
        finally:
            site.server.start()


def small_quota(site, c):
    """Under a storage quota too small for the lesson (Chromium's DevTools can set one;
    WebDriver cannot in WebKit), the lesson runs and a line says that it is not kept."""
    if site.engine != "chromium":
        return
    origin = site.server.base
    site.driver.execute_cdp_cmd("Storage.overrideQuotaForOrigin",
                                {"origin": origin, "quotaSize": 20000})
    try:
        site.open_link("tiny")
        c.eq("started", site.outcome("started"), "started")
        c.eq("notice", site.notice(), "quota")
        site.shot("site-notice-quota")
        # The line takes its own row: the form is fitted above it, and takes the whole view
        # again once the line is closed.
        form_and_line = ("var f = document.getElementById('Form1').getBoundingClientRect();"
                         "var n = document.getElementById('notice');"
                         "return [f.bottom, n ? n.getBoundingClientRect().top : innerHeight];")
        now = "(function() {" + form_and_line + "})()"
        try:
            site.page.wait_for(f"var b = {now}; return b[0] <= b[1] + 0.5;", 5)
        except AssertionError:
            pass
        form_bottom, line_top = site.driver.execute_script(form_and_line)
        c.true(f"the form ({form_bottom:.0f}) ends above the line ({line_top:.0f})",
               form_bottom <= line_top + 0.5)
        site.driver.execute_script("document.querySelector('#notice button').click()")
        try:
            site.page.wait_for(f"return {now}[0] > {form_bottom + 10};", 5)
        except AssertionError:
            pass
        grown = site.driver.execute_script(form_and_line)[0]
        c.true(f"closed: the form grows back ({form_bottom:.0f} -> {grown:.0f})",
               grown > form_bottom + 10)
        c.eq("nothing kept", site.kept("tiny"), {})
    finally:
        site.driver.execute_cdp_cmd("Storage.overrideQuotaForOrigin", {"origin": origin})


def missing_file(site, c):
    """A file missing on the server on the first visit (the style sheet, a picture): the page
    says which, over the lesson, and the worker that it kept nothing."""
    for variant, name in (("nocss", "catchup.css"), ("nopicture", "walker-b.svg")):
        site.open_link(variant)
        c.eq(f"{name}: problem", site.outcome("missing"), "missing")
        c.true(f"{name}: named", name in site.problem_text())
        c.true(f"{name}: message shown over the page", site.driver.execute_script(
            "var r = document.getElementById('problem').getBoundingClientRect();"
            "return r.width === innerWidth && r.height === innerHeight"))
        site.shot(f"site-missing-{variant}")
        c.eq(f"{name}: notice", site.notice(), "missing")
        c.eq(f"{name}: nothing kept", site.kept(variant), {})
    site.shot("site-notice-missing")


def mixed_files(site, c):
    """A program file of another build in place of the page's own stops the start with a
    message; a start that goes quiet (the program loaded, its form never built) says so after
    a bounded time."""
    other = copy_of(site.root, "other")
    try:
        VARIANTS["swapped"]["replace"] = {"catchup.js": (other / "catchup.js").read_bytes()}
        site.open_link("swapped")
        c.eq("another build's program", site.outcome("mismatch"), "mismatch")
        c.true("names the file", "catchup.js" in site.problem_text())
    finally:
        VARIANTS["swapped"].pop("replace")
        shutil.rmtree(other, ignore_errors=True)
    began = time.time()
    site.open_link("stall")
    c.eq("a start that goes quiet", site.outcome("stalled", timeout=30), "stalled")
    took = time.time() - began
    c.true(f"said within 10 to 20 s ({took:.1f} s)", 10 <= took < 20)
    site.shot("site-stalled")


def trusted_types(site, c):
    """Under a policy that requires Trusted Types for scripts, the worker is registered (the
    second visit is under its control, the lesson is kept) and no rule is broken."""
    site.open_link("trusted")
    title_shown(site, c)
    got, want = site.wait_for_cache(site.build(), len(site.worker_files()) + 1, "trusted")
    c.eq("kept, the test's script with it", got, want)
    site.driver.refresh()
    title_shown(site, c)
    c.true("the service worker controls the second visit", site.controlled())
    c.eq("policy violations", site.driver.execute_script("return catchupViolations"), [])
    # Chromium holds to the policy here: a plain address is refused. (WebKit takes it: its
    # Trusted Types do not cover the worker's registration.)
    if site.engine == "chromium":
        c.eq("a plain address", site.result(
            "(function() { try { return navigator.serviceWorker.register('sw.js?plain')"
            "  .then(function() { return 'taken'; }, function(e) { return e.name; }); }"
            "  catch (e) { return e.name; } })()"), "TypeError")


def no_cache_headers(site, c):
    """A server that sends Last-Modified and no Cache-Control, with no worker (plain http to
    another machine): after a new build the next visit (the link opened again) shows it; the
    single file likewise. The browser's copies are a day old, so it would take them as fresh
    for hours without asking."""
    day_ago = time.time() - 86400
    folder = copy_of(site.root, "before")
    single = site.single.read_text(encoding="utf-8")
    variant = VARIANTS["plain"]
    try:
        variant["roots"] = [folder]
        for path in list(folder.iterdir()) + [site.single]:
            os.utime(path, (day_ago, day_ago))
        site.open_link("plain")
        title_shown(site, c)
        c.eq("no worker", site.driver.execute_script("return 'serviceWorker' in navigator"),
             False)
        site.open_link("singleok", "catchup.html")
        title_shown(site, c)
        rebuild(folder, "after")
        site.single.write_text(single.replace(
            "</body>", "<script>window.catchupBuild = 'after';</script>\n</body>"),
            encoding="utf-8")
        for name, address in (("site", ("plain", "")), ("single file", ("singleok",
                                                                      "catchup.html"))):
            site.open_link(*address)
            try:
                site.page.wait_for("return window.catchupBuild === 'after'", 10)
            except AssertionError:
                pass
            title_shown(site, c)
            c.eq(f"{name}: the new build on the next visit",
                 site.driver.execute_script("return window.catchupBuild || null"), "after")
    finally:
        variant.pop("roots", None)
        site.single.write_text(single, encoding="utf-8")
        shutil.rmtree(folder, ignore_errors=True)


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
    # Its icon is inside it: no /favicon.ico; the page itself is asked for again, to see
    # whether the server has a newer one. (Workers of earlier cases may still be busy.)
    asked = {e[:2] for e in site.server.take_log() if e[0] not in VARIANTS or "single" in e[0]}
    c.eq("asked for", asked, {("single", "catchup.html"), ("singleok", "catchup.html")})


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


CASES = [first_visit, offline, quit_closes_its_window, server_fails, only_lesson_addresses,
         new_build, rolling_deploy, bad_deploy, damaged_cache, small_quota, missing_file,
         mixed_files, trusted_types, no_cache_headers, manifest_and_icons, strict_policy,
         cannot_start, loading, single_file, no_script]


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
    single = Path(tempfile.mkdtemp(prefix="catchup-single-")) / "catchup.html"
    shutil.copyfile(args.page, single)
    if args.shots:
        Path(args.shots).mkdir(parents=True, exist_ok=True)
    # A case's lesson page that the tab leaves for the next case stays alive in Chromium's
    # back-forward cache with a request of its worker's still open, and a worker with an open
    # request keeps the next build's worker waiting: each case starts from pages that are gone.
    engine = Engine(args.engine, chromium_args=["--disable-features=BackForwardCache"])
    site = None
    passed = failed = 0
    try:
        site = Site(engine, root, single, args.port, args.shots)
        passed, failed = run_table(cases, lambda case, c: case(site, c))
    finally:
        if site:
            site.server.stop()
        engine.close()
        shutil.rmtree(root, ignore_errors=True)
        shutil.rmtree(single.parent, ignore_errors=True)
    print(f"{args.engine}: {passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
