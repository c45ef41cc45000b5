#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The site's icons, each cut to a small palette, still look like the program's icon as it was
drawn at that size: over a grey backdrop no pixel is far off and on the whole they differ by
less than a shade. A palette too small for the drawing or a wrong icon fails.

    icons_test.py --site build-web/site --drawn build-web/web/icons
"""
import argparse
import sys
from pathlib import Path

from PIL import Image, ImageChops

MEAN = 2.0  # of 255, over pixels and channels: 64 colours come to 0.2 to 1.6, 16 to 6.2
MOST = 64  # of one channel, at an edge: 64 colours come to 61 at most, 16 to 102


def flat(path):
    image = Image.open(path).convert("RGBA")
    return Image.alpha_composite(Image.new("RGBA", image.size, (128, 128, 128, 255)),
                                 image).convert("RGB")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", type=Path, required=True)
    parser.add_argument("--drawn", type=Path, required=True)
    args = parser.parse_args()
    drawn = sorted(args.drawn.glob("*.png"))
    failed = 0 if drawn else 1
    for path in drawn:
        want, got = flat(path), flat(args.site / path.name)
        if want.size != got.size:
            print(f"FAIL {path.name}: {got.size}, drawn {want.size}")
            failed += 1
            continue
        bands = [b for pixel in ImageChops.difference(want, got).getdata() for b in pixel]
        mean, most = sum(bands) / len(bands), max(bands)
        ok = mean < MEAN and most <= MOST
        failed += not ok
        print(f"{'ok  ' if ok else 'FAIL'} {path.name}: {(args.site / path.name).stat().st_size} "
              f"bytes, mean difference {mean:.3f}, largest {most}")
    print(f"{len(drawn) - failed} passed, {failed} failed" if drawn else "no icons drawn")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
