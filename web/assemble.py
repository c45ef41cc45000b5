#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the single page's shell: the template with its style sheets, the start-up script, the
icon and the four SVG pictures inlined (the pictures and the icon as data URLs), so that the
page needs no other file.

    assemble.py TEMPLATE OUT --styles CSS... --boot JS --icon PNG --pictures SVG...
"""
import argparse
import base64
import json
from pathlib import Path


def data_url(path, kind):
    return f"data:{kind};base64," + base64.b64encode(Path(path).read_bytes()).decode("ascii")


parser = argparse.ArgumentParser()
parser.add_argument("template")
parser.add_argument("out")
parser.add_argument("--styles", nargs="+", required=True)
parser.add_argument("--boot", required=True)
parser.add_argument("--icon", required=True)
parser.add_argument("--pictures", nargs="+", required=True)
args = parser.parse_args()

urls = {Path(p).stem: data_url(p, "image/svg+xml") for p in args.pictures}
style = "\n".join(Path(s).read_text(encoding="utf-8").strip() for s in args.styles)
page = Path(args.template).read_text(encoding="utf-8")
page = page.replace("@STYLE@", style)
page = page.replace("@BOOT@", Path(args.boot).read_text(encoding="utf-8").strip())
page = page.replace("@ICON@", data_url(args.icon, "image/png"))
page = page.replace("@PICTURES@", json.dumps(urls, separators=(",", ":")))
Path(args.out).write_text(page, encoding="utf-8")
