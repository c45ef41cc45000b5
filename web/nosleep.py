#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Lists the functions of a WebAssembly program that can never be on the stack while it sleeps,
one a line, for Asyncify's remove-list: Asyncify then leaves them as they are, smaller and
faster. The program is read as wasm-dis prints it (with its function names), linked without
Asyncify from the same objects.

A function can sleep when it calls a sleeping import, or a function that can sleep; an indirect
call can reach only the table's functions of the call's own type (any other traps), so it is
followed to those. A name that the linker's list syntax cannot carry is left out: that
function stays instrumented, which is always safe.

    nosleep.py PROGRAM.wat OUT --sleeps catchup_sleep catchup_end
"""
import argparse
import collections
import re
import sys

# wasm-dis writes a name's blanks and brackets as escapes (\20, \28, \29): a name ends at the
# first blank or bracket.
NAME = r"\$([^\s()]+)"
TYPE = re.compile(r" \(type " + NAME + r" \(func(.*)\)\)$")
IMPORT = re.compile(r' \(import "[^"]*" "[^"]*" \(func ' + NAME + r"(.*)\)\)$")
ELEM = re.compile(r" \(elem .*?\)((?: \$[^\s()]+)+)\)$")
FUNC = re.compile(r" \(func " + NAME + "(.*)$")
CALL = re.compile(r"\((?:return_)?call " + NAME)
CALL_INDIRECT = re.compile(r"\((?:return_)?call_indirect (?:\$[^\s()]+ )?\(type " + NAME + r"\)")


def signature(text):
    """The parameter and result types of a function's head, as one string."""
    text = text.split("(local")[0]
    params = re.findall(r"\(param (?:\$\S+ )?([^)]*)\)", text)
    results = re.findall(r"\(result ([^)]*)\)", text)
    return " ".join(params) + " -> " + " ".join(results)


def read(lines):
    """The module's functions (name: signature, direct callees, indirect call types, defined),
    and the table's functions."""
    types, funcs, table, current = {}, {}, [], None
    for line in lines:
        if m := TYPE.match(line):
            types[m[1]] = signature(m[2])
        elif m := IMPORT.match(line):
            funcs[m[1]] = (signature(m[2]), set(), set(), False)
        elif m := ELEM.match(line):
            table += re.findall(NAME, m[1])
        elif m := FUNC.match(line):
            current = m[1]
            funcs[current] = (signature(m[2]), set(), set(), True)
        elif current:
            funcs[current][1].update(CALL.findall(line))
            funcs[current][2].update(types[t] for t in CALL_INDIRECT.findall(line))
            if "call_ref" in line or ("call_indirect" in line and not CALL_INDIRECT.search(line)):
                sys.exit(f"nosleep.py: a call it cannot follow: {line.strip()}")
    return funcs, table


def sleepers(funcs, table, sleeps):
    """Every function from which a call chain reaches one of the sleeping imports."""
    by_type = collections.defaultdict(set)
    for name in table:
        by_type[funcs[name][0]].add(name)
    callers = collections.defaultdict(set)
    for name, (_, direct, indirect, _) in funcs.items():
        for callee in direct:
            callers[callee].add(name)
        for kind in indirect:
            for callee in by_type[kind]:
                callers[callee].add(name)
    found, todo = set(sleeps), list(sleeps)
    while todo:
        for caller in callers[todo.pop()]:
            if caller not in found:
                found.add(caller)
                todo.append(caller)
    return found


def unescape(name):
    return re.sub(r"\\([0-9a-f]{2})", lambda m: chr(int(m[1], 16)), name)


def listable(name, sleeping):
    """emcc reads '.', '#' and '?' in a list as other characters; binaryen reads '*' as any
    text (a name with one goes in only when it matches no function that can sleep) and splits
    the list at commas outside parentheses."""
    if re.search(r"[.#?\n]", name):
        return False
    if "*" in name:
        pattern = re.compile(".*".join(map(re.escape, name.split("*"))))
        if any(pattern.fullmatch(s) for s in sleeping):
            return False
    depth = 0
    for c in name:
        depth += {"(": 1, ")": -1}.get(c, 0)
        if c == "," and depth == 0:
            return False
    return True


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("wat")
    parser.add_argument("out")
    parser.add_argument("--sleeps", nargs="+", required=True)
    args = parser.parse_args()
    with open(args.wat, encoding="utf-8") as wat:
        funcs, table = read(wat.read().splitlines())
    missing = [s for s in args.sleeps if s not in funcs]
    if missing:
        sys.exit(f"nosleep.py: the program has no {', '.join(missing)}")
    unknown = sorted({c for f in funcs.values() for c in f[1] if c not in funcs})
    if unknown:
        sys.exit(f"nosleep.py: calls of functions it did not read: {', '.join(unknown[:5])}")
    can = sleepers(funcs, table, args.sleeps)
    names = sorted(unescape(n) for n, f in funcs.items() if f[3] and n not in can)
    sleeping = [unescape(n) for n in can]
    with open(args.out, "w", encoding="utf-8") as out:
        out.writelines(n + "\n" for n in names if listable(n, sleeping))


if __name__ == "__main__":
    main()
