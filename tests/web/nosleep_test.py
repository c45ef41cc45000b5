#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The list of functions that Asyncify may leave alone (web/nosleep.py): a small module as
wasm-dis prints it, where each function tells by its name whether it can sleep, and then the
program's own list, against the functions that the lesson's runs pass through while they wait.

    nosleep_test.py [--list build-web/web/nosleep.txt]
"""
import argparse
import subprocess
import sys
import tempfile
from pathlib import Path

NOSLEEP = Path(__file__).resolve().parents[2] / "web" / "nosleep.py"

# $sleep is the sleeping import. A call_indirect of a type reaches the table's functions of
# that type only: $handler (void(i32)) sleeps through a call written on one line, so every
# void(i32) call may; $format's call of an i32(i32) entry reaches $pure_entry alone.
MODULE = r""" (type $i32_=>_none (func (param i32)))
 (type $i32_=>_i32 (func (param i32) (result i32)))
 (import "a" "a" (func $sleep (param i32 f64)))
 (import "a" "b" (func $js_place (param i32)))
 (elem (i32.const 1) $handler $pure_entry $destroy)
 (func $pump (param $0 i32)
  (call $sleep
   (local.get $0)
   (f64.const 0)
  )
 )
 (func $wait
  (call $pump
   (i32.const 0)
  )
 )
 (func $handler (param $0 i32)
  (call $wait)
 )
 (func $destroy (param $0 i32)
  (nop)
 )
 (func $pure_entry (param $0 i32) (result i32)
  (local.get $0)
 )
 (func $deliver\28int\29 (param $0 i32)
  (call_indirect (type $i32_=>_none)
   (local.get $0)
   (i32.load
    (local.get $0)
   )
  )
 )
 (func $format\28char\20const*\29 (param $0 i32) (result i32)
  (call $js_place
   (local.get $0)
  )
  (call_indirect (type $i32_=>_i32)
   (local.get $0)
   (i32.const 2)
  )
 )
 (func $std::vector<int\2c\20int>::size\28\29\20const (param $0 i32) (result i32)
  (local.get $0)
 )
 (func $split\28int\2c\20int\29\2c\20more (param $0 i32)
  (nop)
 )
 (func $Form1::~Form1\28\29.1 (param $0 i32)
  (nop)
 )
 (func $han*ler (param $0 i32)
  (nop)
 )
 (func $for*at\28char\20const*\29 (param $0 i32)
  (nop)
 )
"""

WANT = [
    "destroy",  # in the table, but calls nothing
    "for*at(char const*)",  # as a pattern it matches format(char const*) alone, which cannot sleep
    "format(char const*)",  # its indirect call reaches i32(i32) entries only
    "pure_entry",
]
# Left out: what sleeps (pump, wait, handler, deliver); a name with a comma outside parentheses,
# where the list may be split; one with a dot, which emcc reads as a blank; and a pattern that
# matches "handler". Each of them stays instrumented, which is only larger.


def case_module(failures):
    with tempfile.TemporaryDirectory() as folder:
        wat, out = Path(folder) / "module.wat", Path(folder) / "nosleep.txt"
        wat.write_text(MODULE, encoding="utf-8")
        subprocess.run([sys.executable, NOSLEEP, wat, out, "--sleeps", "sleep"], check=True)
        got = out.read_text(encoding="utf-8").splitlines()
    if got != WANT:
        failures.append(f"module: got {got}, want {WANT}")


def case_unknown_calls(failures):
    """A call the analysis cannot follow, or of a function it did not read, stops the build
    rather than guessing."""
    for what, call, said in (("call_ref", "(call_ref (local.get $0))", "cannot follow"),
                             ("unread callee", "(call $nowhere)", "did not read")):
        with tempfile.TemporaryDirectory() as folder:
            wat, out = Path(folder) / "module.wat", Path(folder) / "nosleep.txt"
            wat.write_text(MODULE.replace("(nop)", call, 1), encoding="utf-8")
            done = subprocess.run([sys.executable, NOSLEEP, wat, out, "--sleeps", "sleep"],
                                  capture_output=True, text=True)
        if done.returncode == 0 or said not in done.stderr:
            failures.append(f"{what}: exit {done.returncode}, {done.stderr.strip()!r}")


# Functions that are on the stack while a run waits, in every build: none may be listed.
ON_THE_STACK = ["Form1::RunAuto(", "Form1::RunManual(", "Form1::Pause(", "Form1::Command1_Click(",
                "Form1::Command2_Click(", "screen::backend::pumpOrWait(", "screen::DoEvents",
                "screen::web::Window::repaintNow(", "screen::web::yieldToDraw(",
                "__original_main", "deliverQueued", "std::__2::__function::__value_func<void ()>::operator()()"]
# And some that never are, which a list that works leaves alone.
NEVER = ["walk::", "hint3::"]


def case_program(failures, listed):
    names = listed.read_text(encoding="utf-8").splitlines()
    for name in names:
        for part in ON_THE_STACK:
            if part in name:
                failures.append(f"program: {name} is listed, but a run waits inside it")
    for part in NEVER:
        if not any(name.startswith(part) for name in names):
            failures.append(f"program: nothing of {part} is listed")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--list", type=Path, help="the program's list, from the web build")
    args = parser.parse_args()
    failures = []
    case_module(failures)
    case_unknown_calls(failures)
    if args.list:
        case_program(failures, args.list)
    for f in failures:
        print("FAIL " + f)
    print(f"{len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
