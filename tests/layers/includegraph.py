#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Checks the layers of the source tree: the toolkit knows no form, a backend builds on the
toolkit alone, and the form and the lesson reach no backend.

    includegraph.py SOURCE_DIR

The toolkit is the files listed in TOOLKIT; a backend is each folder under screen/; the form is
the other files at the top of screen/, and the lesson is lesson/. A toolkit or backend file may
include (by a quoted name) only toolkit headers and, for a backend, headers of its own folder;
it names neither the form nor any of its controls, which are read from the form's header. The
toolkit includes no Qt or emscripten header; the form and the lesson include no backend header,
and the form includes no lesson header: the lesson builds on the form, never the other way.
A backend holds no sentence of the lesson (no hiragana outside its comments: the form and the
lesson hand their words over), and the files of one folder include each other in no circle (a
header and its .cpp count as one). Prints each breach and exits 1 if there is one."""

import re
import sys
from pathlib import Path

TOOLKIT = {"screen/backend.h", "screen/builder.h", "screen/builder.cpp", "screen/controls.h",
           "screen/controls.cpp", "screen/toolkit.h", "screen/toolkit.cpp"}
FORM_HEADER = "screen/form1.h"
SOURCES = ("*.h", "*.cpp", "*.js")
# Control names that are also ordinary words of C++ or English ("the end", v.end()) count only
# when they stand as a quoted name.
ORDINARY_WORDS = {"end"}

QUOTED_INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
COMMENT = re.compile(r"//[^\n]*|/\*.*?\*/", re.S)
HIRAGANA = re.compile(r"[\u3041-\u309f]+")
ANGLED_INCLUDE = re.compile(r'^\s*#\s*include\s+<([^>]+)>', re.M)


def files(root, folder, recurse):
    base = root / folder
    for pattern in SOURCES:
        yield from (base.rglob(pattern) if recurse else base.glob(pattern))


def form_names(root):
    """The form's class name and the names of its controls, as its header declares them."""
    text = (root / FORM_HEADER).read_text(encoding="utf-8")
    names = set(re.findall(r"^class (\w+)", text, re.M))
    for declared in re.findall(r"^\s*screen::\w+ ([\w, ]+);", text, re.M):
        names.update(n.strip() for n in declared.split(","))
    return names


def name_pattern(name):
    if name in ORDINARY_WORDS:
        return re.compile(r"""["']%s["']""" % re.escape(name))
    return re.compile(r"\b%s\b" % re.escape(name))


def resolve(root, including, included):
    """The included file's path from the source root: project paths as they stand, other names
    beside the file that includes them."""
    if (root / included).exists() or included.startswith(("screen/", "lesson/", "app/")):
        return included
    return (including.parent / included).relative_to(root).as_posix()


def circles(root, sources):
    """Each circle of includes among the files of one folder, as a list of their stems."""
    edges = {}
    for path in sources:
        rel = path.relative_to(root)
        unit = (rel.parent.as_posix(), path.stem)
        for included in QUOTED_INCLUDE.findall(path.read_text(encoding="utf-8")):
            target = Path(resolve(root, path, included))
            if target.parent.as_posix() == unit[0] and target.stem != unit[1]:
                edges.setdefault(unit, set()).add((unit[0], target.stem))
    found, seen = [], set()

    def walk(unit, trail):
        for nxt in sorted(edges.get(unit, ())):
            if nxt in trail:
                loop = trail[trail.index(nxt):]
                key = frozenset(loop)
                if key not in seen:
                    seen.add(key)
                    found.append([u[0] + "/" + u[1] for u in loop + [nxt]])
            else:
                walk(nxt, trail + [nxt])

    for unit in sorted(edges):
        walk(unit, [unit])
    return found


def check(root):
    breaches = []
    names = {n: name_pattern(n) for n in form_names(root)}
    if len(names) < 2:
        breaches.append(f"{FORM_HEADER}: no controls found; the check would pass on anything")
    backends = sorted(p.name for p in (root / "screen").iterdir() if p.is_dir())

    def layer_of(rel):
        if rel in TOOLKIT:
            return "toolkit"
        parts = rel.split("/")
        if parts[0] == "screen" and len(parts) == 3 and parts[1] in backends:
            return "backend:" + parts[1]
        if parts[0] == "screen" and len(parts) == 2:
            return "form"
        if parts[0] == "lesson":
            return "lesson"
        return "other"

    sources = [*files(root, "screen", True), *files(root, "lesson", False)]
    for path in sorted(sources):
        rel = path.relative_to(root).as_posix()
        layer = layer_of(rel)
        text = path.read_text(encoding="utf-8")
        for included in QUOTED_INCLUDE.findall(text):
            target = layer_of(resolve(root, path, included))
            allowed = {
                "toolkit": {"toolkit"},
                "form": {"toolkit", "form"},
                "lesson": {"toolkit", "form", "lesson"},
            }.get(layer, {"toolkit", layer})
            if target not in allowed:
                breaches.append(f"{rel}: a {layer.split(':')[0]} file includes {included}")
        if layer == "toolkit":
            for included in ANGLED_INCLUDE.findall(text):
                if included.startswith(("Q", "emscripten")):
                    breaches.append(f"{rel}: the toolkit includes <{included}>")
        if layer == "toolkit" or layer.startswith("backend:"):
            for name, pattern in names.items():
                for match in pattern.finditer(text):
                    line = text.count("\n", 0, match.start()) + 1
                    breaches.append(f"{rel}:{line}: names the form's {name}")
        if layer.startswith("backend:"):
            words = HIRAGANA.findall(COMMENT.sub("", text))
            if words:
                breaches.append(f"{rel}: holds words of the lesson ({'…'.join(words[:3])}…)")
    for loop in circles(root, sources):
        breaches.append("a circle of includes: " + " → ".join(loop))
    return breaches


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    breaches = check(Path(sys.argv[1]).resolve())
    for b in breaches:
        print(b)
    return 1 if breaches else 0


if __name__ == "__main__":
    sys.exit(main())
