// The translator: built-in English texts, language files and english.lng.
#pragma once

#include "classlib/Object.h"
#include "classlib/String.h"

#include <windows.h>

// Number of a translatable text; only some numbers have a built-in text.
typedef UINT StringId;

const StringId StringIdLast = 4700;

// Default of the translator's e-mail address: the maker's support address.
extern const char TranslatorSupportAddress[];

class CTranslator : public CObject
{
  public:
    CTranslator() = default;
    ~CTranslator() override;

    // Makes the language current and writes every built-in text into english.lng.
    // FALSE, with nothing changed, for the current name in any case.
    BOOL LoadLanguage(LPCSTR name);

    // The current language's text, else the built-in one; empty for a number without one.
    CString GetString(StringId id) const;
    // Item 0, 1 or 2 of the "Translator" section: name, e-mail address, date.
    CString GetTranslatorInfo(int index) const;
    // Status-bar prompt of a menu or toolbar command; empty for other commands.
    CString GetCommandPrompt(UINT commandId) const;

    CString ReadText(LPCSTR section, int id, LPCSTR defaultText, LPCSTR prefix = "") const;
    BOOL WriteEnglish(LPCSTR section, int id, LPCSTR text, LPCSTR prefix = "") const;
    CString ReadProfile(LPCSTR section, LPCSTR key) const;
    BOOL WriteProfile(LPCSTR section, LPCSTR key, LPCSTR text) const;

    const CString& GetLanguageName() const { return m_language; }

  private:
    // Defined with the tables in StringTable.cpp and CommandPrompts.cpp.
    static LPCSTR FindBuiltInText(StringId id);
    static BOOL FindCommandPrompt(UINT commandId, StringId& id);

    CString m_language;
};
