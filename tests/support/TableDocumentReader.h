// The day tables' saved documents read back by python3's own XML and HTML parsers, which run on the
// Linux side.
#pragma once

#include "classlib/String.h"

// One line per part of the document, in UTF-8:
// - "xml": "title=", "name=", "age=", "data=" with the element's text, and per day
//   "day|tag=text|tag=text..." in the order of the elements;
// - "htm": "charset=" with the character set that the page names (empty when none; the page is then
//   read as ISO8859-1), "title=", "h1=", "h2=", "text=" for every other text outside the table, and
//   per row "tr|cell|cell...".
// Empty when the parser refused the document or python3 could not be run.
CString ReadTableDocument(LPCSTR kind, const CString& path);
