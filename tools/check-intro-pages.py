#!/usr/bin/env python3
"""Checks the intro viewer's pages before they are copied beside it: the five files exist, each is
well formed (every element closed in order), holds no script and names only files of its own folder
that exist."""
import html.parser
import os
import sys
import urllib.parse

PAGES = ["index.htm"] + ["index%d.htm" % n for n in range(1, 5)]
VOID = {"meta", "br", "img", "hr", "link", "input", "col", "area", "base", "wbr"}
REFERENCES = {"href", "src", "background", "action", "data", "codebase", "cite", "poster"}
FORBIDDEN = {"script", "object", "embed", "applet", "iframe", "frame", "form", "base"}


class PageChecker(html.parser.HTMLParser):
    def __init__(self, folder):
        super().__init__(convert_charrefs=True)
        self.folder = folder
        self.open = []
        self.errors = []

    def where(self):
        return "line %d" % self.getpos()[0]

    def handle_starttag(self, tag, attrs):
        self.check_element(tag, attrs)
        if tag not in VOID:
            self.open.append(tag)

    def handle_startendtag(self, tag, attrs):
        self.check_element(tag, attrs)

    def handle_endtag(self, tag):
        if tag in VOID:
            return
        if not self.open or self.open[-1] != tag:
            self.errors.append("%s: </%s> closes %s" % (self.where(), tag, self.open[-1] if self.open else "nothing"))
            return
        self.open.pop()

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
        if parts.scheme or parts.netloc or value.startswith(("/", "\\")) or ".." in value:
            self.errors.append("%s: %s is not a file of the pages' folder" % (self.where(), value))
            return
        if parts.path and not os.path.isfile(os.path.join(self.folder, parts.path)):
            self.errors.append("%s: %s does not exist" % (self.where(), value))


def check(folder):
    errors = []
    for page in PAGES:
        path = os.path.join(folder, page)
        if not os.path.isfile(path):
            errors.append("%s: missing" % page)
            continue
        with open(path, encoding="cp1252") as f:
            text = f.read()
        if "url(" in text.lower() or "@import" in text.lower():
            errors.append("%s: a style that fetches something" % page)
        checker = PageChecker(folder)
        checker.feed(text)
        checker.close()
        if checker.open:
            checker.errors.append("end: <%s> is never closed" % "> <".join(checker.open))
        errors += ["%s: %s" % (page, e) for e in checker.errors]
    return errors


if __name__ == "__main__":
    problems = check(sys.argv[1])
    for problem in problems:
        print("intro pages: " + problem, file=sys.stderr)
    sys.exit(1 if problems else 0)
