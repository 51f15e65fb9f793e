#include "data/FileError.h"

#include "data/DataContext.h"
#include "data/Translator.h"
#include "util/UtilString.h"

void AddFileError(FileErrors* errors, UINT textId, LPCSTR path, int line)
{
    if (errors != nullptr)
        errors->push_back({textId, path, line});
}

CString FileErrorText(const FileError& error)
{
    // The text may come from a language file: put the path and the number in without treating it
    // as a format, each where the text had its mark.
    const CString text = GetTranslator()->GetString(error.textId);
    const int pathAt = text.Find("%s");
    const int lineAt = text.Find("%d");
    CString shown;
    for (int i = 0; i < text.GetLength(); ++i)
    {
        if (i == pathAt || i == lineAt)
        {
            shown += i == pathAt ? error.path : UtilIntToText(error.line);
            ++i;
            continue;
        }
        shown += text[i];
    }
    return shown;
}
