"""Regenerates every process picture: runs each tools/pictures/*.py from the repository root.

    python3 tools/make_pictures.py          # all pictures into data/
    python3 tools/make_pictures.py demo     # only tools/pictures/demo.py

Each picture script imports tools/wmf.py (see its docstring) and writes data/<NAME>.wmf.
"""

import glob
import os
import runpy
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)


def main(names):
    sys.path.insert(0, HERE)
    os.chdir(ROOT)
    scripts = sorted(glob.glob(os.path.join(HERE, "pictures", "*.py")))
    if names:
        scripts = [s for s in scripts if os.path.splitext(os.path.basename(s))[0] in names]
    failed = 0
    for script in scripts:
        try:
            runpy.run_path(script, run_name="__main__")
            print("ok    ", os.path.relpath(script, ROOT))
        except Exception as e:  # report and go on with the others
            failed += 1
            print("FAILED", os.path.relpath(script, ROOT), e)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
