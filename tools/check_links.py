"""Checks that every link in the README and the pages under docs/ resolves.

    python3 tools/check_links.py [--check] [files...]

Without files: README.md and every .md file under docs/. A relative link must name a file or
folder that exists (relative to the page that holds it); a "#anchor", alone or after a page,
must name a heading of that page (anchors as GitHub makes them: lower case, punctuation dropped,
spaces as hyphens, "-1", "-2" ... for repeats) or an explicit <a id> / <a name>. Links to web
addresses are not followed. Code blocks and code spans are not read. Prints each broken link
with its page and line; returns 1 when there is one. ("--check" is accepted for symmetry with
the generators' checks; the script only ever checks.)
"""

import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

LINK = re.compile(r"!?\[(?:[^\[\]]|\[[^\[\]]*\])*\]\(\s*<?([^)\s>]*)>?(?:\s+\"[^\"]*\")?\s*\)")
REFERENCE = re.compile(r"^\s{0,3}\[[^\]]+\]:\s*<?(\S+?)>?(?:\s+.*)?$")
HEADING = re.compile(r"^\s{0,3}(#{1,6})\s+(.*?)\s*#*\s*$")
EXPLICIT = re.compile(r"<a\s+(?:id|name)=\"([^\"]+)\"", re.IGNORECASE)
FENCE = re.compile(r"^\s{0,3}(```|~~~)")
EXTERNAL = re.compile(r"^[a-zA-Z][a-zA-Z0-9+.-]*:")


def pages(args):
    names = [a for a in args if not a.startswith("--")]
    if names:
        return [os.path.abspath(n) for n in names]
    found = [os.path.join(ROOT, "README.md")]
    for folder, _, files in os.walk(os.path.join(ROOT, "docs")):
        found += [os.path.join(folder, f) for f in sorted(files) if f.endswith(".md")]
    return sorted(found)


def prose_lines(text):
    """(line number, line) outside fenced code blocks, with code spans blanked."""
    inside = indented = False
    previous = ""
    for number, line in enumerate(text.splitlines(), 1):
        if FENCE.match(line):
            inside = not inside
            continue
        # An indented code block starts after a blank line (a list item's next line does not).
        indented = line.startswith("    ") and (indented or not previous.strip())
        previous = line
        if inside or indented:
            continue
        yield number, re.sub(r"`[^`]*`", lambda m: " " * len(m.group(0)), line)


def slug(heading):
    """The anchor GitHub gives a heading."""
    text = re.sub(r"!?\[([^\]]*)\]\([^)]*\)", r"\1", heading)   # a link: its text
    text = re.sub(r"<[^>]+>", "", text)                          # inline HTML
    text = text.replace("`", "").replace("*", "")
    text = text.strip().lower()
    text = "".join(c for c in text if c.isalnum() or c in " -_")
    return text.replace(" ", "-")


def anchors(path, cache={}):
    if path not in cache:
        with open(path, encoding="utf-8") as f:
            text = f.read()
        found, seen = set(), {}
        inside = False
        for line in text.splitlines():
            if FENCE.match(line):
                inside = not inside
                continue
            if inside:
                continue
            m = HEADING.match(line)
            if m:
                base = slug(m.group(2))
                n = seen.get(base, 0)
                seen[base] = n + 1
                found.add(base if n == 0 else f"{base}-{n}")
            found.update(EXPLICIT.findall(line))
        cache[path] = found
    return cache[path]


def targets(text):
    for number, line in prose_lines(text):
        for m in LINK.finditer(line):
            yield number, m.group(1)
        m = REFERENCE.match(line)
        if m:
            yield number, m.group(1)


def broken_links(page):
    with open(page, encoding="utf-8") as f:
        text = f.read()
    for number, target in targets(text):
        if not target or EXTERNAL.match(target):
            continue
        path, _, anchor = target.partition("#")
        resolved = os.path.normpath(os.path.join(os.path.dirname(page), path)) if path else page
        if not os.path.exists(resolved):
            yield number, target, "no such file"
            continue
        if not os.path.realpath(resolved).startswith(ROOT + os.sep) and os.path.realpath(resolved) != ROOT:
            yield number, target, "outside the repository"
            continue
        if anchor:
            if not resolved.endswith(".md") or os.path.isdir(resolved):
                yield number, target, "an anchor into a page that is not Markdown"
            elif anchor not in anchors(resolved):
                yield number, target, "no such heading"


def main(args):
    failed = 0
    checked = pages(args)
    for page in checked:
        for number, target, why in broken_links(page):
            print(f"{os.path.relpath(page, ROOT)}:{number}: {target}: {why}")
            failed += 1
    if failed:
        print(f"{failed} broken link(s)")
        return 1
    print(f"links resolve in {len(checked)} page(s)")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
