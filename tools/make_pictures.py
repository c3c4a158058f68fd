"""Regenerates every process picture from tools/pictures/*.py into data/.

    python3 tools/make_pictures.py            # all pictures into data/
    python3 tools/make_pictures.py PSH        # only tools/pictures/PSH.py
    python3 tools/make_pictures.py --check    # compare with the files in data/, write nothing

Each picture script defines NAME (its file in data/) and build() (a tools/wmf.py Wmf), drawn
with the shared kit tools/pictures/_kit.py; run alone it writes its own file. Modules that
start with "_" are not pictures.
"""

import glob
import os
import runpy
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
PICTURES = os.path.join(HERE, "pictures")
DATA = os.path.join(ROOT, "data")


def scripts(names):
    found = sorted(s for s in glob.glob(os.path.join(PICTURES, "*.py"))
                   if not os.path.basename(s).startswith("_"))
    if names:
        found = [s for s in found if os.path.splitext(os.path.basename(s))[0] in names]
    return found


def main(argv):
    check = "--check" in argv
    names = [a for a in argv if a != "--check"]
    sys.path.insert(0, PICTURES)
    failed = 0
    chosen = scripts(names)
    if names and len(chosen) != len(names):
        print("no picture script for some of", names)
        failed += 1
    for script in chosen:
        rel = os.path.relpath(script, ROOT)
        try:
            module = runpy.run_path(script, run_name="picture")
            data = module["build"]().data()
            target = os.path.join(DATA, module["NAME"])
            if check:
                with open(target, "rb") as f:
                    same = f.read() == data
                if not same:
                    failed += 1
                print("ok    " if same else "DIFFERS", rel, "->", os.path.relpath(target, ROOT))
            else:
                with open(target, "wb") as f:
                    f.write(data)
                print("ok    ", rel, "->", os.path.relpath(target, ROOT))
        except Exception as e:  # report and go on with the others
            failed += 1
            print("FAILED", rel, e)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
