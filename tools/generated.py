"""Writes generated files, or checks that the committed ones equal what their generators make.

    from generated import modules, regenerate
    paths, check = modules(folder, sys.argv[1:])    # names given, or all; "--check"
    sys.exit(regenerate(paths, target_of, produce, check))

modules lists folder/<name>.py, leaving out those that start with "_"; paths are the generator modules; target_of(path) names the file a module makes; produce(path)
returns its content (str is written as text with "\\n" line ends, bytes as they are). A module
that fails is reported and the others go on. Returns 1 when any failed, differs or is missing.
"""

import glob
import importlib
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def modules(folder, args):
    check = "--check" in args
    names = [a for a in args if not a.startswith("--")]
    paths = sorted(p for p in glob.glob(os.path.join(folder, "*.py")) if not os.path.basename(p).startswith("_"))
    if names:
        paths = [p for p in paths if os.path.splitext(os.path.basename(p))[0] in names]
    return paths, check


def load_module(path):
    """The generator module at path; its folder goes on the import path, its file name is its name."""
    folder = os.path.dirname(os.path.abspath(path))
    if folder not in sys.path:
        sys.path.insert(0, folder)
    return importlib.import_module(os.path.splitext(os.path.basename(path))[0])


def _read(path, binary):
    if not os.path.exists(path):
        return None
    with open(path, "rb" if binary else "r") as f:
        return f.read()


def regenerate(paths, target_of, produce, check):
    failed = 0
    for path in paths:
        stem = os.path.splitext(os.path.basename(path))[0]
        target = target_of(path)
        try:
            content = produce(path)
        except Exception as e:  # report and go on with the others
            failed += 1
            print("FAILED ", stem, e)
            continue
        binary = isinstance(content, bytes)
        if check:
            old = _read(target, binary)
            same = old == content
            failed += 0 if same else 1
            print("same   " if same else ("DIFFERS" if old is not None else "MISSING"), os.path.relpath(target, ROOT))
        else:
            os.makedirs(os.path.dirname(target), exist_ok=True)
            with open(target, "wb" if binary else "w", **({} if binary else {"newline": "\n"})) as f:
                f.write(content)
            print("wrote  ", os.path.relpath(target, ROOT))
    return 1 if failed else 0
