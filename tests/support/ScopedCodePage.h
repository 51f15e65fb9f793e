// Makes CString respect the lead bytes of another code page for the life of the object.
#pragma once

#include "classlib/String.h"

class ScopedCodePage
{
  public:
    explicit ScopedCodePage(UINT codePage) { CStringOverrideCodePage(codePage); }
    ~ScopedCodePage() { CStringOverrideCodePage(0); }
    ScopedCodePage(const ScopedCodePage&) = delete;
    ScopedCodePage& operator=(const ScopedCodePage&) = delete;
};

// Shift-JIS characters whose trail bytes are a backslash and a vertical bar.
#define SJIS_TRAIL_BACKSLASH "\x95\x5C"
#define SJIS_TRAIL_BAR "\x83\x7C"
