#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Finishes the site folder once the program (catchup.js, catchup.wasm) and the icons are in
it: copies the style sheets (as one file), the start-up script, the manifest and the pictures,
names the build by a hash of everything in the folder, and writes index.html and the service
worker with that name and the list of files to keep.

    site.py SITE --index HTML --worker JS --styles CSS... --copy FILE... --pictures SVG...
"""
import argparse
import hashlib
import json
import shutil
from pathlib import Path

# What the page asks for with the build's name (?v=BUILD): its scripts, styles and pictures.
VERSIONED = {".js", ".css", ".wasm", ".svg"}
WRITTEN = {"index.html", "sw.js"}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("site", type=Path)
    parser.add_argument("--index", type=Path, required=True)
    parser.add_argument("--worker", type=Path, required=True)
    parser.add_argument("--styles", type=Path, nargs="+", required=True)
    parser.add_argument("--copy", type=Path, nargs="+", default=[])
    parser.add_argument("--pictures", type=Path, nargs="+", default=[])
    args = parser.parse_args()
    site = args.site

    style = "\n".join(s.read_text(encoding="utf-8").strip() for s in args.styles)
    (site / "catchup.css").write_text(style + "\n", encoding="utf-8")
    for path in args.copy + args.pictures:
        shutil.copyfile(path, site / path.name)

    files = sorted(p.name for p in site.iterdir() if p.is_file() and p.name not in WRITTEN)
    digest = hashlib.sha256()
    for name in files:
        digest.update(name.encode() + b"\0" + (site / name).read_bytes() + b"\0")
    for template in (args.index, args.worker):
        digest.update(template.read_bytes())
    build = digest.hexdigest()[:16]

    index = args.index.read_text(encoding="utf-8")
    index = index.replace("@BUILD@", build)
    index = index.replace("@PICTURES@", " ".join(p.stem for p in args.pictures))
    (site / "index.html").write_text(index, encoding="utf-8")

    keep = ["index.html"] + [
        f"{name}?v={build}" if Path(name).suffix in VERSIONED else name for name in files]
    worker = args.worker.read_text(encoding="utf-8")
    worker = worker.replace("@BUILD@", build).replace("@FILES@", json.dumps(keep, indent=2))
    (site / "sw.js").write_text(worker, encoding="utf-8")


if __name__ == "__main__":
    main()
