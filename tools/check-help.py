#!/usr/bin/env python3
"""Checks the compiled help file against the topics the program opens.

Lists Lunavell.chm with `chmls -n list` and fails when a topic of util/HelpTopics.h or a guide-book
chapter of the navigation pane's article table has no page, when a page has no title, or when a link
of a page (or of the contents and index) names a file that is not in the help file or leads outside it.

Usage: check-help.py LUNAVELL_CHM SOURCE_DIR
"""
import glob
import html
import os
import posixpath
import re
import subprocess
import sys
import tempfile

CONSTANT = re.compile(r'const\s+char\s+kHelp\w*\[\]\s*=\s*"([^"]+)"')
BOOK_TOPIC = re.compile(r'book(?:\\\\|\\|/)(chap\w+)')
TABLE_ROW = re.compile(r"^(?:book[\\/])?(chap\w+)\t")
TITLE = re.compile(r"<title>(.*?)</title>", re.I | re.S)
LINK = re.compile(r'<(?:a|link|img|script|frame|iframe)\b[^>]*?\b(?:href|src)\s*=\s*"([^"]*)"', re.I)
SITEMAP_LOCAL = re.compile(r'<param\s+name="Local"\s+value="([^"]*)"', re.I)
SCHEME = re.compile(r"^[a-z][a-z0-9+.-]*:", re.I)


def listing(chm):
    out = subprocess.run(["chmls", "-n", "list", chm], stdout=subprocess.PIPE,
                         stderr=subprocess.DEVNULL, text=True, check=True).stdout
    return {line.strip().lstrip("/") for line in out.splitlines() if line.startswith("/")}


def program_topics(source):
    with open(os.path.join(source, "util", "HelpTopics.h"), encoding="utf-8") as f:
        topics = set(CONSTANT.findall(f.read()))
    # The article table: in the pane's source, or in the table of chapters beside the book's pages
    # (a row starts with the page's name) that the pane is built from.
    book = set()
    for path in glob.glob(os.path.join(source, "views", "*.cpp")) + glob.glob(os.path.join(source, "views", "*.h")):
        with open(path, encoding="utf-8", errors="replace") as f:
            book.update("book/" + c for c in BOOK_TOPIC.findall(f.read()))
    for path in glob.glob(os.path.join(source, "help", "book", "*.tsv")):
        with open(path, encoding="utf-8", errors="replace") as f:
            for line in f:
                m = TABLE_ROW.match(line)
                if m:
                    book.add("book/" + m.group(1))
    return topics, book


def check_links(text, base, names, where, errors):
    for target in LINK.findall(text) + SITEMAP_LOCAL.findall(text):
        target = html.unescape(target).strip()
        if not target or target.startswith("#"):
            continue
        if SCHEME.match(target) or target.startswith("//") or target.startswith("/"):
            errors.append("%s: link outside the help file: %s" % (where, target))
            continue
        path = posixpath.normpath(posixpath.join(base, target.split("#")[0].split("?")[0]).replace("\\", "/"))
        if path.startswith("../") or path not in names:
            errors.append("%s: broken link: %s" % (where, target))


def main():
    chm, source = sys.argv[1], sys.argv[2]
    errors = []
    names = listing(chm)
    topics, book = program_topics(source)
    if not book:
        errors.append("no guide-book topics found in the article table")
    for topic in sorted(topics | book):
        if topic + ".htm" not in names:
            errors.append("missing topic: %s.htm" % topic)

    with tempfile.TemporaryDirectory(prefix="lunavell-help-check-") as out:
        subprocess.run(["chmls", "extractall", chm, out], stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, check=True)
        for name in sorted(names):
            lower = name.lower()
            if not (lower.endswith(".htm") or lower.endswith(".html") or lower.endswith(".hhc")
                    or lower.endswith(".hhk")):
                continue
            path = os.path.join(out, name)
            if not os.path.isfile(path):
                errors.append("%s: listed but cannot be read" % name)
                continue
            with open(path, encoding="utf-8", errors="replace") as f:
                text = f.read()
            if lower.endswith((".htm", ".html")):
                m = TITLE.search(text)
                if not m or not " ".join(html.unescape(m.group(1)).split()):
                    errors.append("%s: page without a title" % name)
                check_links(text, posixpath.dirname(name), names, name, errors)
            else:
                check_links(text, "", names, name, errors)

    for e in errors:
        print("check-help: " + e)
    if errors:
        sys.exit(1)
    print("check-help: %d topics and %d chapters present, every page titled, every link inside"
          % (len(topics), len(book)))


if __name__ == "__main__":
    main()
