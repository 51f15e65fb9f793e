/*
 * Parses a saved document with a python3 script that is written next to it, run on the Linux side
 * and deleted afterwards. The script prints one line per part of the document, and that output is
 * the result.
 */
#include "tests/support/TableDocumentReader.h"

#include "tests/support/LinuxSide.h"

#include <windows.h>

#include <cstdio>

namespace
{
// The HTML branch looks for the charset in the raw bytes, since it must be known before they can
// be decoded. Rows are collected while parsing and printed at the end, so the "tr|" lines follow
// all others. An end tag clears the current tag; otherwise the line break after a heading would be
// printed as heading text too.
const char kReaderScript[] = R"(import re, sys, xml.etree.ElementTree as ET
from html.parser import HTMLParser
kind, path = sys.argv[1], sys.argv[2]
data = open(path, 'rb').read()
if kind == 'xml':
    root = ET.fromstring(data)
    for child in root:
        if child.tag == 'day':
            print('day|' + '|'.join('%s=%s' % (c.tag, c.text or '') for c in child))
        else:
            print('%s=%s' % (child.tag, child.text or ''))
else:
    named = re.search(rb'<meta[^>]*charset=([-\w]+)', data, re.I)
    charset = named.group(1).decode('ascii') if named else ''
    print('charset=' + charset)
    class Rows(HTMLParser):
        def __init__(self):
            super().__init__()
            self.rows, self.cell, self.tag = [], None, None
        def handle_starttag(self, tag, attrs):
            self.tag = tag
            if tag == 'tr': self.rows.append([])
            if tag == 'td': self.cell = ''
        def handle_endtag(self, tag):
            self.tag = None
            if tag == 'td':
                self.rows[-1].append(self.cell); self.cell = None
        def handle_data(self, text):
            if self.cell is not None: self.cell += text
            elif self.tag in ('title', 'h1', 'h2'): print('%s=%s' % (self.tag, text))
            elif text.strip(): print('text=' + text)
    parser = Rows()
    parser.feed(data.decode(charset or 'latin-1'))
    parser.close()
    for row in parser.rows: print('tr|' + '|'.join(row))
)";

bool WriteBytes(const CString& path, const char* bytes)
{
    // Binary mode writes the script's line feeds unchanged.
    FILE* file = fopen(path, "wb");
    if (file == nullptr)
        return false;
    const size_t size = strlen(bytes);
    const bool written = fwrite(bytes, 1, size, file) == size;
    // fclose comes first so that the file is closed even after a short write; its result counts
    // because buffered bytes may reach the disk only then.
    return fclose(file) == 0 && written;
}
} // namespace

CString ReadTableDocument(LPCSTR kind, const CString& path)
{
    const CString script = path + ".py";
    if (!WriteBytes(script, kReaderScript))
        return "";
    CString command;
    // The variable makes python3 print UTF-8 whatever the locale is. Any kind but "xml" takes the
    // HTML branch.
    command.Format("PYTHONIOENCODING=utf-8 python3 '%s' %s '%s'", static_cast<LPCSTR>(UnixPath(script)), kind,
                   static_cast<LPCSTR>(UnixPath(path)));
    const CString text = LinuxCommandOutput(command, path);
    ::DeleteFileA(script);
    return text;
}
