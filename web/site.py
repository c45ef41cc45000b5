#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Finishes the site folder once the program (catchup.js, catchup.wasm) and the icons are in
it: copies the style sheets (as one file), the start-up script, the manifest and the pictures,
names the build by a hash of everything in the folder, and writes index.html and the service
worker with that name and with the size and SHA-256 of every file, which the page and the
worker check what they receive against.

    site.py SITE --index HTML --worker JS --styles CSS... --copy FILE... --pictures SVG...
"""
import argparse
import base64
import hashlib
import json
import re
import shutil
from pathlib import Path

# What the page asks for with the build's name (?v=BUILD): its scripts, styles and pictures.
VERSIONED = {".js", ".css", ".wasm", ".svg"}
WRITTEN = {"index.html", "sw.js"}


def sha256(data):
    return base64.b64encode(hashlib.sha256(data).digest()).decode("ascii")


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
    hashes = {name: sha256((site / name).read_bytes()) for name in files}

    # @SRI name@: the file's hash as an integrity attribute takes it, so that the page starts
    # only with files of its own build.
    index = args.index.read_text(encoding="utf-8")
    index = index.replace("@BUILD@", build)
    index = index.replace("@PICTURES@", " ".join(p.stem for p in args.pictures))
    index = re.sub(r"@SRI ([\w.-]+)@", lambda m: "sha256-" + hashes[m.group(1)], index)
    (site / "index.html").write_bytes(index.encode("utf-8"))
    hashes["index.html"] = sha256((site / "index.html").read_bytes())

    keep = [[f"{name}?v={build}" if Path(name).suffix in VERSIONED else name,
             (site / name).stat().st_size, hashes[name]] for name in ["index.html"] + files]
    listed = "[\n" + ",\n".join("  " + json.dumps(entry) for entry in keep) + "\n]"
    worker = args.worker.read_text(encoding="utf-8")
    worker = worker.replace("@BUILD@", build).replace("@FILES@", listed)
    (site / "sw.js").write_text(worker, encoding="utf-8")


if __name__ == "__main__":
    main()
