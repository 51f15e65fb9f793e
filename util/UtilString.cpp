/*
 * Edits, trims and splits texts and sorts string arrays without regard to case. The split passes
 * each piece through the blank trimmer, whose result tells whether anything is left of it. The
 * sort consists of repeated passes of the neighbour swap, whose result tells whether another pass
 * is needed.
 */
#include "util/UtilString.h"

#include <cstring>

namespace
{
bool IsBlank(char c)
{
    // The cast keeps bytes from 0x80 up, negative in a signed char, from counting as blanks.
    return static_cast<BYTE>(c) <= ' ';
}
} // namespace

BOOL UtilStrRemoveChars(CString& text, LPCSTR chars)
{
    if (text.IsEmpty() || chars == NULL)
        return FALSE;
    // CString's spans compare whole characters, so a trail byte never matches a character of the set.
    CString kept;
    CString rest = text;
    bool removed = false;
    // Removing "-" from "a-b--c" keeps "a", "b" and "c" in three rounds and gives "abc".
    while (!rest.IsEmpty())
    {
        const CString keep = rest.SpanExcluding(chars);
        const int dropped = rest.Mid(keep.GetLength()).SpanIncluding(chars).GetLength();
        // A round without progress would repeat forever; what is left in rest is put back below.
        if (keep.IsEmpty() && dropped == 0)
            break;
        kept += keep;
        removed = removed || dropped > 0;
        rest = rest.Mid(keep.GetLength() + dropped);
    }
    if (removed)
        text = kept + rest;
    return removed;
}

BOOL UtilStrTrimBlanks(CString& text)
{
    if (text.IsEmpty())
        return FALSE;
    LPCSTR s = text;
    const int length = text.GetLength();
    int first = 0;
    while (first < length && IsBlank(s[first]))
        ++first;
    int end = length;
    // The character at first is known not to be blank, so the scan stops after it. For an
    // all-blank text first equals length and the result is empty.
    while (end > first + 1 && IsBlank(s[end - 1]))
        --end;
    if (first > 0 || end < length)
        text = text.Mid(first, end - first);
    return !text.IsEmpty();
}

BOOL UtilStrSplit(LPCSTR text, LPCSTR delimiter, BOOL keepEmpty, CStringArray& pieces)
{
    pieces.RemoveAll();
    const CString source(text ? text : "");
    if (source.IsEmpty())
        return FALSE;
    const int delimiterLength = delimiter ? static_cast<int>(std::strlen(delimiter)) : 0;
    int position = 0;
    for (;;)
    {
        const int found = delimiterLength > 0 ? source.Find(delimiter, position) : -1;
        CString piece = found < 0 ? source.Mid(position) : source.Mid(position, found - position);
        if (UtilStrTrimBlanks(piece) || keepEmpty)
            pieces.Add(piece);
        if (found < 0)
            break;
        // "a, ,b" split at the comma gives "a" and "b", with an empty piece between them only for
        // keepEmpty.
        position = found + delimiterLength;
    }
    return pieces.GetSize() > 0;
}

BOOL UtilStrSwapIfGreater(CStringArray& array, int index)
{
    if (index < 0 || index + 1 >= array.GetSize())
        return FALSE;
    if (array[index].CompareNoCase(array[index + 1]) <= 0)
        return FALSE;
    const CString first = array[index];
    array[index] = array[index + 1];
    array[index + 1] = first;
    return TRUE;
}

void UtilStrArraySortNoCase(CStringArray& array)
{
    // Exchanging only neighbours that are strictly greater keeps equal texts in order.
    bool exchanged = true;
    // A pass without an exchange proves the order and ends the loop: "c", "B", "a" takes three
    // passes.
    while (exchanged)
    {
        exchanged = false;
        for (int i = 0; i + 1 < array.GetSize(); ++i)
        {
            if (UtilStrSwapIfGreater(array, i))
                exchanged = true;
        }
    }
}

void UtilStrCleanLabel(CString& text, BOOL lowerCase)
{
    if (text.IsEmpty())
        return;
    text.TrimLeft(' ');
    text.TrimRight(" :");
    // Only the first ampersand goes: " &Name : " is "&Name" by now and becomes "Name".
    const int ampersand = text.Find('&');
    if (ampersand >= 0)
        text.Delete(ampersand);
    if (lowerCase)
        text.MakeLower();
}

CString UtilIntToText(int number)
{
    CString text;
    text.Format("%d", number);
    return text;
}
