#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the page's shell: the template with its style sheet and the four SVG pictures
inlined as data URLs, so that the page needs no other file."""
import base64
import json
import sys
from pathlib import Path

template, style, out, *pictures = sys.argv[1:]
urls = {}
for path in map(Path, pictures):
    data = base64.b64encode(path.read_bytes()).decode("ascii")
    urls[path.stem] = "data:image/svg+xml;base64," + data
page = Path(template).read_text(encoding="utf-8")
page = page.replace("@STYLE@", Path(style).read_text(encoding="utf-8").strip())
page = page.replace("@PICTURES@", json.dumps(urls, separators=(",", ":")))
Path(out).write_text(page, encoding="utf-8")
