#!/usr/bin/env python3
"""Compiles the help sources into Lunavell.chm with chmcmd (Debian's fp-utils).

Every file under the source folder goes into the help file, so new pages join by being there.
The contents follow the links of overview.htm, then the other pages by title, then the guide book's
chapters in order; the index lists every page by title.

Usage: build-help.py SOURCE_DIR OUTPUT_CHM
"""
import html
import os
import re
import shutil
import subprocess
import sys
import tempfile

TITLE = re.compile(r"<title>(.*?)</title>", re.I | re.S)
HREF = re.compile(r'<a\s[^>]*href="([^"#:]+\.htm)"', re.I)


def page_title(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        m = TITLE.search(f.read())
    return html.unescape(" ".join(m.group(1).split())) if m else ""


def natural_key(name):
    return [int(t) if t.isdigit() else t for t in re.split(r"(\d+)", name)]


def sitemap_item(name, local):
    # The contents and index files are read as the system's code page: plain ASCII with references.
    text = html.escape(name).encode("ascii", "xmlcharrefreplace").decode("ascii")
    return ('<LI><OBJECT type="text/sitemap"><param name="Name" value="%s">'
            '<param name="Local" value="%s"></OBJECT>\n' % (text, local))


def sitemap(body):
    return ('<!DOCTYPE HTML PUBLIC "-//IETF//DTD HTML//EN">\n<HTML><HEAD></HEAD><BODY>\n'
            '<OBJECT type="text/site properties"><param name="ImageType" value="Folder"></OBJECT>\n'
            "<UL>\n%s</UL>\n</BODY></HTML>\n" % body)


def contents(pages, titles, source):
    top = [p for p in pages if "/" not in p]
    book = sorted((p for p in pages if p.startswith("book/")), key=natural_key)
    order = []
    if "overview.htm" in top:
        order.append("overview.htm")
        with open(os.path.join(source, "overview.htm"), encoding="utf-8") as f:
            for link in HREF.findall(f.read()):
                if link in top and link not in order:
                    order.append(link)
    order += sorted((p for p in top if p not in order), key=lambda p: titles[p].lower())
    body = "".join(sitemap_item(titles[p], p) for p in order)
    if book:
        # The book is named by its contents page, as the Help menu names it.
        first = "book/index.htm" if "book/index.htm" in book else book[0]
        body += sitemap_item(titles[first], first) + "<UL>\n"
        body += "".join(sitemap_item(titles[p], p) for p in book if p != "book/index.htm")
        body += "</UL>\n"
    return sitemap(body)


def index(pages, titles):
    ordered = sorted(pages, key=lambda p: (titles[p].lower(), p))
    return sitemap("".join(sitemap_item(titles[p], p) for p in ordered))


def main():
    source, output = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    files = []
    for root, _, names in os.walk(source):
        for n in names:
            files.append(os.path.relpath(os.path.join(root, n), source).replace(os.sep, "/"))
    files.sort(key=natural_key)
    pages = [f for f in files if f.endswith(".htm")]
    titles = {p: page_title(os.path.join(source, p)) or p for p in pages}

    with tempfile.TemporaryDirectory(prefix="lunavell-help-") as stage:
        for f in files:
            os.makedirs(os.path.dirname(os.path.join(stage, f)), exist_ok=True)
            shutil.copyfile(os.path.join(source, f), os.path.join(stage, f))
        with open(os.path.join(stage, "Lunavell.hhc"), "w", encoding="ascii") as f:
            f.write(contents(pages, titles, source))
        with open(os.path.join(stage, "Lunavell.hhk"), "w", encoding="ascii") as f:
            f.write(index(pages, titles))
        with open(os.path.join(stage, "Lunavell.hhp"), "w", encoding="ascii") as f:
            f.write("[OPTIONS]\nCompatibility=1.1 or later\nCompiled file=Lunavell.chm\n"
                    "Contents file=Lunavell.hhc\nIndex file=Lunavell.hhk\nDefault topic=overview.htm\n"
                    "Display compile progress=No\nFull-text search=Yes\n"
                    "Language=0x409 English (United States)\nTitle=Lunavell Help\n\n[FILES]\n")
            f.write("".join(name.replace("/", "\\") + "\n" for name in files))
        run = subprocess.run(["chmcmd", "--no-html-scan", "Lunavell.hhp"], cwd=stage,
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        made = os.path.join(stage, "Lunavell.chm")
        if run.returncode != 0 or not os.path.exists(made):
            sys.stderr.write(run.stdout)
            sys.exit("build-help: chmcmd failed")
        shutil.move(made, output)


if __name__ == "__main__":
    main()
