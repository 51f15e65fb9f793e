/*
 * Passes plain text to and from the system clipboard, opening and closing it within each call.
 */
#include "tests/support/TestClipboard.h"

#include <string.h>

bool PutTextOnClipboard(LPCSTR text)
{
    if (!::OpenClipboard(nullptr))
        return false;
    ::EmptyClipboard();
    const size_t size = strlen(text) + 1;
    // The clipboard requires movable memory and owns the block once it has accepted it, so it is
    // not freed here.
    HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, size);
    memcpy(::GlobalLock(memory), text, size);
    ::GlobalUnlock(memory);
    const bool put = ::SetClipboardData(CF_TEXT, memory) != nullptr;
    ::CloseClipboard();
    return put;
}

std::string ClipboardText()
{
    std::string text;
    if (!::OpenClipboard(nullptr))
        return "(no clipboard)";
    if (HANDLE data = ::GetClipboardData(CF_TEXT))
    {
        // Copied while locked, since the handle belongs to the clipboard.
        text = static_cast<const char*>(::GlobalLock(data));
        ::GlobalUnlock(data);
    }
    ::CloseClipboard();
    return text;
}
