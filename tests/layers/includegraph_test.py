#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The layer check finds each kind of breach planted in a copy of the source tree, and passes the
tree as it is.

    includegraph_test.py SOURCE_DIR"""

import shutil
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parent))
import includegraph  # noqa: E402

SOURCE = Path(sys.argv.pop(1)).resolve() if len(sys.argv) > 1 else None

# (file, text appended to it, what the breach report must mention)
PLANTED = [
    ("screen/controls.h", '#include "screen/form1.h"\n', "includes screen/form1.h"),
    ("screen/toolkit.cpp", '#include "lesson/pass.h"\n', "includes lesson/pass.h"),
    ("screen/builder.cpp", "#include <QWidget>\n", "<QWidget>"),
    ("screen/qt/window.cpp", '#include "screen/form1.h"\n', "includes screen/form1.h"),
    ("screen/qt/window.cpp", '#include "screen/spoken.h"\n', "includes screen/spoken.h"),
    ("screen/web/views.cpp", '#include "screen/qt/fonts.h"\n', "includes screen/qt/fonts.h"),
    ("screen/qt/fonts.cpp", "// the speed box is Combo1\n", "Combo1"),
    ("screen/web/page.js", "var quit = byName('end');\n", "end"),
    ("screen/controls.h", "// as Form1 wants\n", "Form1"),
    ("lesson/autorun.cpp", '#include "screen/qt/window.h"\n', "includes screen/qt/window.h"),
    ("screen/web/page.js", "var said = '止まりました。';\n", "words of the lesson"),
    ("screen/qt/window.cpp", 'const char* kSaid = "終わりました";\n', "words of the lesson"),
    ("screen/web/shared.cpp", '#include "screen/web/pump.h"\n', "a circle of includes"),
    ("screen/catalogue.cpp", '#include "lesson/hint3panel.h"\n', "includes lesson/hint3panel.h"),
]


class IncludeGraph(unittest.TestCase):
    def copy(self):
        tmp = Path(tempfile.mkdtemp())
        self.addCleanup(shutil.rmtree, tmp)
        for folder in ("screen", "lesson"):
            shutil.copytree(SOURCE / folder, tmp / folder)
        return tmp

    def test_the_tree_as_it_is_passes(self):
        self.assertEqual(includegraph.check(SOURCE), [])

    def test_each_planted_breach_is_found(self):
        for file, text, mention in PLANTED:
            with self.subTest(file=file, planted=text.strip()):
                tree = self.copy()
                with open(tree / file, "a", encoding="utf-8") as f:
                    f.write(text)
                breaches = includegraph.check(tree)
                # A circle is named by the files' stems.
                named = (file, file.rsplit(".", 1)[0])
                self.assertTrue(any(any(n in b for n in named) and mention in b
                                    for b in breaches), breaches)

    # "end" is a control's name and an ordinary word: as a word it is no breach.
    def test_an_ordinary_word_that_names_a_control_is_no_breach(self):
        tree = self.copy()
        with open(tree / "screen/qt/fonts.cpp", "a", encoding="utf-8") as f:
            f.write("// to the end of the list: v.end()\n")
        self.assertEqual(includegraph.check(tree), [])


if __name__ == "__main__":
    if SOURCE is None:
        sys.exit(__doc__)
    unittest.main()
