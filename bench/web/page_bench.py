#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Measures the page in headless Chromium: its size, the time from opening the file to the
title screen drawn, wall time over the sum of pauses of whole automatic runs, and the CPU that
the browser's processes use while a run pauses at "20" (plain and under the third hint's
panel, with the least that a board changing at every step costs in this browser beside it) and
while a manual run waits. Prints one line per figure; asserts nothing.

    page_bench.py build-web/catchup.html [--rounds N]

The CPU of a run, of the bare page and of the run under the third hint's panel are measured in
turn, N times (3 unless told), and each ratio is given as the median of the N rounds': a machine
that other work loads shifts a single round by a third.
"""
import argparse
import statistics
import os
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tests" / "web"))
from webpage import Engine, Page  # noqa: E402

# Records when the title screen has been drawn: the form and its pictures are there, decoded,
# and a frame with them has been produced.
DRAWN_JS = """
window.catchupDrawn = new Promise(function(resolve) {
  function poll() {
    var form = document.getElementById('Form1');
    if (!form) return setTimeout(poll, 0);
    Promise.all(Array.prototype.map.call(form.querySelectorAll('img[src]'),
                                         function(i) { return i.decode().catch(function() {}); }))
      .then(function() {
        requestAnimationFrame(function() {
          requestAnimationFrame(function() { resolve(performance.now()); });
        });
      });
  }
  poll();
});
"""

# Times a run from the page's side: from the click's input to the run button's handler
# enabling the manual-run button again.
TIME_RUN_JS = """
window.catchupRun = {};
var post = CatchupPage.post, enabled = CatchupPage.enabled;
var run = CatchupPage.elements.indexOf(document.getElementById('Command1'));
var manual = CatchupPage.elements.indexOf(document.getElementById('Command2'));
CatchupPage.post = function(kind, i) {
  if (kind === CatchupPage.CLICK && i === run) catchupRun.start = performance.now();
  return post.apply(CatchupPage, arguments);
};
CatchupPage.enabled = function(i, on) {
  if (i === manual && on && catchupRun.start) catchupRun.end = performance.now();
  return enabled.apply(CatchupPage, arguments);
};
"""


def cpu_seconds(profile):
    """CPU time of every process of the browser session (by its profile folder)."""
    total = 0.0
    tick = os.sysconf("SC_CLK_TCK")
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            cmdline = Path(f"/proc/{pid}/cmdline").read_bytes()
            if profile.encode() not in cmdline:
                continue
            fields = Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()
            total += (int(fields[11]) + int(fields[12])) / tick
        except (FileNotFoundError, ProcessLookupError, PermissionError):
            continue
    return total


def cpu_share(engine, seconds):
    before, began = cpu_seconds(engine.profile), time.time()
    time.sleep(seconds)
    return (cpu_seconds(engine.profile) - before) / (time.time() - began)


# The floor of the browser itself: a bare page that moves two boxes of a figure's size every
# 20 ms, as a run at "20" moves the figures, and the same page standing still. The board
# variant also writes a line of text where the board's live line is and grows two lines where
# the graph's are, at every step: the least that a board changing so costs in this browser.
BARE_PAGE = """data:text/html;charset=utf-8,<!doctype html><body style="margin:0;font:18px sans-serif">
<div style="position:relative;width:950px;height:519px">
<div id="t" style="position:absolute;left:20px;top:148px;width:900px;height:21px;white-space:pre"></div>
<div id="l1" style="position:absolute;left:752px;top:378px;height:3px;background:%23b40;transform-origin:0 1px"></div>
<div id="l2" style="position:absolute;left:752px;top:378px;height:3px;background:%2306a;transform-origin:0 1px"></div>
<div id="a" style="position:absolute;left:67px;top:181px;width:29px;height:49px;background:red"></div>
<div id="b" style="position:absolute;left:67px;top:181px;width:29px;height:49px;background:blue"></div>
</div><script>var x = 67, n = 0, moving = MOVING, board = BOARD; function step() { x = x > 850 ? 67 : x + 2.7;
document.getElementById('a').style.left = x + 'px'; document.getElementById('b').style.left = x + 3 + 'px';
if (board) { n = (n + 1) % 290; document.getElementById('t').textContent = 'Bさんが出発してから ' +
  (n / 10).toFixed(1) + ' 分：Aさん ' + 6 * n + ' m、Bさん ' + 7 * n + ' m、差 ' + n + ' m';
  [['l1', 0.28], ['l2', 0.33]].forEach(function(l) { var s = document.getElementById(l[0]).style;
    s.width = Math.hypot(0.56 * n, l[1] * n) + 'px'; s.transform = 'rotate(' + Math.atan2(-l[1], 0.56) + 'rad)'; }); }
if (moving) setTimeout(step, 20); } step();</script>"""


def bare_share(engine, moving, board=False):
    engine.driver.get(BARE_PAGE.replace("MOVING", "true" if moving else "false")
                      .replace("BOARD", "true" if board else "false"))
    time.sleep(1)
    return cpu_share(engine, 3)


def start(page, speed):
    page.click("syoki")
    page.wait_for("return document.getElementById('Form1').offsetWidth === 950")
    page.set_speed(speed)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("page")
    parser.add_argument("--rounds", type=int, default=3)
    args = parser.parse_args()
    path = Path(args.page).resolve()
    print(f"page size: {path.stat().st_size} bytes")
    engine = Engine("chromium")
    try:
        page = Page(engine, path.as_uri())
        driver = engine.driver
        driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": DRAWN_JS})
        drawn = []
        for _ in range(10):
            driver.get(page.url)
            drawn.append(driver.execute_async_script(
                "var done = arguments[0]; window.catchupDrawn.then(done);"))
        drawn.sort()
        print(f"open to title screen drawn: median {drawn[5]:.0f} ms, "
              f"min {drawn[0]:.0f} ms, max {drawn[-1]:.0f} ms (10 loads)")

        for speed, runs in (("20", args.rounds), ("10", 2), ("01", 5)):
            ratios = []
            for _ in range(runs):
                page.open()
                start(page, speed)
                driver.execute_script(TIME_RUN_JS)
                page.click("Command1")
                page.wait_for("return !!catchupRun.end", timeout=120)
                wall = driver.execute_script("return catchupRun.end - catchupRun.start")
                ratios.append(wall / (290 * int(speed)))
            print(f"run at \"{speed}\": wall / sum of pauses = "
                  + ", ".join(f"{r:.3f}" for r in ratios))

        # Each round: a plain run, the bare page, then the same run under the third hint's
        # panel, which follows it at every step; the panel's cost is the median of the rounds'
        # ratios of the two runs, measured one after the other.
        rounds = []
        for _ in range(args.rounds):
            page.open()
            start(page, "20")
            page.click("Command1")
            time.sleep(0.5)
            plain = cpu_share(engine, 3)
            bare = bare_share(engine, True)
            page.open()
            start(page, "20")
            page.click("Check4")
            page.click("Command1")
            time.sleep(0.5)
            rounds.append((plain, bare, cpu_share(engine, 3), bare_share(engine, True, True)))
        run = statistics.median(r for r, _, _, _ in rounds)
        print(f"CPU while a run pauses at \"20\": {100 * run:.1f} % of a core "
              f"(all the browser's processes); a bare page moving two boxes every 20 ms: "
              f"{100 * statistics.median(b for _, b, _, _ in rounds):.1f} %; ratio "
              f"{statistics.median(r / b for r, b, _, _ in rounds):.2f} (median of "
              + ", ".join(f"{r / b:.2f}" for r, b, _, _ in rounds) + ")")
        print(f"CPU while a run pauses at \"20\" under the third hint's panel: "
              f"{100 * statistics.median(p for _, _, p, _ in rounds):.1f} % of a core; over the "
              f"plain run: {statistics.median(p / r for r, _, p, _ in rounds):.2f} (median of "
              + ", ".join(f"{p / r:.2f}" for r, _, p, _ in rounds) + ")")
        print(f"the bare page also writing a line of text and growing two lines every 20 ms: "
              f"{100 * statistics.median(f for _, _, _, f in rounds):.1f} %; over the bare page: "
              f"{statistics.median(f / b for _, b, _, f in rounds):.2f} (median of "
              + ", ".join(f"{f / b:.2f}" for _, b, _, f in rounds) + ")")
        page.open()
        start(page, "20")
        page.click("Command2")
        time.sleep(1.5)  # the unloaded page's run has died down
        wait = cpu_share(engine, 3)
        still = bare_share(engine, False)
        print(f"CPU while a manual run waits: {100 * wait:.1f} % of a core; "
              f"the bare page standing still: {100 * still:.1f} %")
    finally:
        engine.close()


if __name__ == "__main__":
    main()
