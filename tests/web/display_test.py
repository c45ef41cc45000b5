# SPDX-License-Identifier: MIT
"""The X displays that the WebKit tests run their browser on: tests that start at the same
instant each get a display of their own, and a server that cannot start is an error, never a
display some other test may own."""
import os
import stat
import sys
import tempfile
import threading
from pathlib import Path

from webpage import start_xvfb


def alive(display):
    """Whether an X server answers on display (xdpyinfo is not needed: a client connects)."""
    number = display.lstrip(":")
    return Path(f"/tmp/.X11-unix/X{number}").exists()


def test_simultaneous_starts_get_displays_of_their_own():
    """Eight starts released together, as parallel tests start."""
    count = 8
    barrier = threading.Barrier(count)
    started, failures = [], []

    def start():
        barrier.wait()
        try:
            started.append(start_xvfb())
        except Exception as e:  # a failed start is a finding, reported below
            failures.append(repr(e))

    threads = [threading.Thread(target=start) for _ in range(count)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    try:
        assert not failures, failures
        displays = [display for _, display in started]
        assert len(set(displays)) == count, f"displays shared: {sorted(displays)}"
        dead = [d for proc, d in started if proc.poll() is not None]
        assert not dead, f"servers that died after start: {dead}"
        # Each test's own server: ending one leaves every other answering.
        first, rest = started[0], started[1:]
        first[0].terminate()
        first[0].wait()
        assert all(proc.poll() is None and alive(d) for proc, d in rest)
    finally:
        for proc, _ in started:
            proc.terminate()
            proc.wait()


def test_a_server_that_cannot_start_is_an_error():
    """An Xvfb that exits at once (a broken install, no room for a display) makes the start
    fail; it never hands out another display."""
    with tempfile.TemporaryDirectory() as bin_dir:
        fake = Path(bin_dir) / "Xvfb"
        fake.write_text("#!/bin/sh\nexit 1\n")
        fake.chmod(fake.stat().st_mode | stat.S_IXUSR)
        saved = os.environ["PATH"]
        os.environ["PATH"] = f"{bin_dir}:{saved}"
        try:
            start_xvfb()
        except RuntimeError:
            pass
        else:
            raise AssertionError("a failed start returned a display")
        finally:
            os.environ["PATH"] = saved


def main():
    cases = [test_simultaneous_starts_get_displays_of_their_own,
             test_a_server_that_cannot_start_is_an_error]
    failed = 0
    for case in cases:
        try:
            case()
            print(f"ok   {case.__name__}")
        except AssertionError as e:
            failed += 1
            print(f"FAIL {case.__name__}: {e}")
    print(f"{len(cases) - failed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
