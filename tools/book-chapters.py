#!/usr/bin/env python3
"""The guide book's one table of chapters (help/book/chapters.tsv) and its two users.

  book-chapters.py include TABLE OUTPUT  writes the C++ rows {title, help topic} of the navigation pane
  book-chapters.py check FOLDER          checks the book's pages against the table: each row has its
                                         page, titled (<title> and <h1>) as the table says, well formed,
                                         linking only to pages of the book that exist
"""
import html
import html.parser
import os
import re
import sys
import urllib.parse

TABLE = "chapters.tsv"
FILE_NAME = re.compile(r"^chap[0-9]+[a-z]?$")
VOID = {"meta", "br", "img", "hr", "link", "input", "col", "area", "base", "wbr"}
REFERENCES = {"href", "src", "background", "action", "data", "codebase", "cite", "poster"}
FORBIDDEN = {"script", "object", "embed", "applet", "iframe", "frame", "form", "base"}


def read_table(path):
    """The rows (file name, title) in order; raises ValueError on a malformed table."""
    rows = []
    with open(path, encoding="ascii") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\r\n")
            if not line or line.startswith("#"):
                continue
            fields = line.split("\t")
            if len(fields) != 2 or not FILE_NAME.match(fields[0]) or not fields[1].strip():
                raise ValueError("%s line %d: expected 'chapN<TAB>title'" % (path, number))
            if fields[1] != fields[1].strip() or any(c in fields[1] for c in '"\\<>&'):
                raise ValueError("%s line %d: a title of plain text without \" \\ < > &" % (path, number))
            rows.append((fields[0], fields[1]))
    names = [name for name, _ in rows]
    duplicates = sorted({name for name in names if names.count(name) > 1})
    if duplicates:
        raise ValueError("%s: %s listed twice" % (path, ", ".join(duplicates)))
    return rows


def write_include(table, output):
    rows = read_table(table)
    lines = ["// Made from %s by tools/book-chapters.py; edit the table, not this file." % TABLE,
             "constexpr int kBookChapterCount = %d;" % len(rows),
             "const Article kBookChapters[kBookChapterCount] = {"]
    lines += ['    {"%s", "book\\\\%s"},' % (title, name) for name, title in rows]
    lines.append("};")
    text = "\n".join(lines) + "\n"
    # Unchanged output keeps its time stamp, so nothing is compiled again for nothing.
    if os.path.isfile(output):
        with open(output, encoding="ascii") as f:
            if f.read() == text:
                return
    with open(output, "w", encoding="ascii", newline="\n") as f:
        f.write(text)


class PageChecker(html.parser.HTMLParser):
    def __init__(self, folder):
        super().__init__(convert_charrefs=True)
        self.folder = folder
        self.open = []
        self.errors = []
        self.texts = {"title": [], "h1": []}
        self.collecting = None

    def where(self):
        return "line %d" % self.getpos()[0]

    def handle_starttag(self, tag, attrs):
        self.check_element(tag, attrs)
        if tag in self.texts:
            self.collecting = tag
            self.texts[tag].append("")
        if tag not in VOID:
            self.open.append(tag)

    def handle_startendtag(self, tag, attrs):
        self.check_element(tag, attrs)

    def handle_endtag(self, tag):
        if tag == self.collecting:
            self.collecting = None
        if tag in VOID:
            return
        if not self.open or self.open[-1] != tag:
            self.errors.append("%s: </%s> closes %s" % (self.where(), tag, self.open[-1] if self.open else "nothing"))
            return
        self.open.pop()

    def handle_data(self, data):
        if self.collecting:
            self.texts[self.collecting][-1] += data

    def check_element(self, tag, attrs):
        if tag in FORBIDDEN:
            self.errors.append("%s: <%s> is not allowed" % (self.where(), tag))
        for name, value in attrs:
            if name.startswith("on"):
                self.errors.append("%s: script attribute %s" % (self.where(), name))
            if name in REFERENCES and value is not None:
                self.check_reference(value)
            if name == "style" and value and "url(" in value.lower():
                self.errors.append("%s: a style that fetches something" % self.where())

    def check_reference(self, value):
        parts = urllib.parse.urlsplit(value)
        if parts.scheme or parts.netloc or value.startswith(("/", "\\")) or "\\" in value or ".." in value:
            self.errors.append("%s: %s leaves the book" % (self.where(), value))
            return
        if parts.path and not os.path.isfile(os.path.join(self.folder, parts.path)):
            self.errors.append("%s: %s does not exist" % (self.where(), value))


def one_text(checker, tag):
    found = checker.texts[tag]
    return " ".join(found[0].split()) if len(found) == 1 else None


def check_page(folder, page, title):
    path = os.path.join(folder, page)
    if not os.path.isfile(path):
        return ["missing"]
    with open(path, "rb") as f:
        raw = f.read()
    try:
        text = raw.decode("ascii")
    except UnicodeDecodeError:
        return ["not plain ASCII text (write other characters as entities)"]
    errors = []
    if "url(" in text.lower() or "@import" in text.lower():
        errors.append("a style that fetches something")
    checker = PageChecker(folder)
    checker.feed(text)
    checker.close()
    if checker.open:
        checker.errors.append("end: <%s> is never closed" % "> <".join(checker.open))
    errors += checker.errors
    if title is not None:
        for tag in ("title", "h1"):
            shown = one_text(checker, tag)
            if shown != title:
                errors.append("<%s> is %r, the table says %r" % (tag, shown, title))
    return errors


def check(folder):
    try:
        rows = read_table(os.path.join(folder, TABLE))
    except (OSError, ValueError) as e:
        return [str(e)]
    errors = []
    for name, title in rows:
        errors += ["%s.htm: %s" % (name, e) for e in check_page(folder, name + ".htm", title)]
    listed = {name + ".htm" for name, _ in rows}
    for page in sorted(os.listdir(folder)):
        if page.endswith(".htm") and page not in listed:
            errors += ["%s: %s" % (page, e) for e in check_page(folder, page, None)]
    return errors


if __name__ == "__main__":
    if len(sys.argv) == 4 and sys.argv[1] == "include":
        try:
            write_include(sys.argv[2], sys.argv[3])
        except (OSError, ValueError) as e:
            print("book chapters: %s" % e, file=sys.stderr)
            sys.exit(1)
        sys.exit(0)
    if len(sys.argv) == 3 and sys.argv[1] == "check":
        problems = check(sys.argv[2])
        for problem in problems:
            print("book: " + problem, file=sys.stderr)
        sys.exit(1 if problems else 0)
    print(__doc__, file=sys.stderr)
    sys.exit(2)
