#include "data/Translator.h"

#include "classlib/App.h"
#include "data/ProductInfo.h"
#include "util/UtilFiles.h"
#include "util/UtilPath.h"
#include "util/UtilShell.h"

#include <string.h>

namespace
{
// A value counts up to 1023 characters.
const DWORD ValueBufferSize = 1024;

const char CommonSection[] = "Common";
const char TranslatorSection[] = "Translator";
const char EnglishLanguage[] = "english";

// Defaults of the translator's name, e-mail address and date of translation.
const LPCSTR translatorInfoDefaults[] = {"Korvane", kProductSupportAddress, "Oct 16 2006"};
const int TranslatorInfoCount = int(sizeof(translatorInfoDefaults) / sizeof(translatorInfoDefaults[0]));

// The language files lie beside the program.
CString LanguageFilePath(LPCSTR language)
{
    CPathParts parts;
    parts.SetName(language);
    parts.SetExt("lng");
    CString path;
    parts.MakePath(path);
    return path;
}

LPCSTR SectionOrCommon(LPCSTR section)
{
    return section && *section ? section : CommonSection;
}

CString TrimKey(LPCSTR key)
{
    CString trimmed(key ? key : "");
    trimmed.Trim(":;., \t\r\n");
    return trimmed;
}

CString MakeKey(LPCSTR prefix, int id)
{
    CString key;
    key.Format("%sID_%d", prefix ? prefix : "", id);
    return TrimKey(key);
}

// The next printf conversion from text on ("%%" is a literal): its start and length, or NULL.
LPCSTR NextConversion(LPCSTR text, size_t& length)
{
    for (; *text; ++text)
    {
        if (*text != '%')
            continue;
        if (text[1] == '%')
        {
            ++text;
            continue;
        }
        length = 1 + strspn(text + 1, "-+ #0123456789.*hlLjztIqw");
        if (text[length])
            ++length;
        return text;
    }
    return nullptr;
}

// TRUE when both texts hold the same conversions, written the same way, in the same order.
bool HasSameConversions(LPCSTR text, LPCSTR reference)
{
    size_t textLength = 0;
    size_t referenceLength = 0;
    for (;;)
    {
        text = NextConversion(text, textLength);
        reference = NextConversion(reference, referenceLength);
        if (!text || !reference)
            return !text && !reference;
        if (textLength != referenceLength || strncmp(text, reference, textLength) != 0)
            return false;
        text += textLength;
        reference += referenceLength;
    }
}
} // namespace

CTranslator::~CTranslator()
{
    ReleaseEnglish();
}

CUtilIniCache& CTranslator::EnglishFile() const
{
    // The program folder is fixed for a run, but tests move it.
    m_english.Open(LanguageFilePath(EnglishLanguage));
    return m_english;
}

BOOL CTranslator::FlushEnglish() const
{
    return m_englishHeld || m_english.Flush();
}

BOOL CTranslator::ReleaseEnglish()
{
    m_englishHeld = false;
    return FlushEnglish();
}

CString CTranslator::ReadLanguageValue(LPCSTR section, LPCSTR key) const
{
    // english.lng is read from memory, which holds what was written to it and is not yet on disk.
    if (m_language.CompareNoCase(EnglishLanguage) == 0)
    {
        CString value;
        EnglishFile().Read(SectionOrCommon(section), key, value);
        return value.Left(int(ValueBufferSize - 1));
    }
    // The file is held in memory and read again when it changed; within a translation it was looked
    // at when the translation began.
    m_languageFile.Open(LanguageFilePath(m_language));
    if (m_batchDepth == 0)
        m_languageFile.Refresh();
    CString value;
    m_languageFile.Read(SectionOrCommon(section), key, value);
    return value.Left(int(ValueBufferSize - 1));
}

BOOL CTranslator::LoadLanguage(LPCSTR name)
{
    if (!name)
        name = "";
    if (m_language.CompareNoCase(name) == 0)
        return FALSE;
    // The name comes from the registry: its file must be a file of its own in the program folder,
    // not a device, a pattern or a file elsewhere. A blank name leaves the translator without one.
    CString trimmed(name);
    trimmed.Trim();
    if (!trimmed.IsEmpty() && !UtilIsOwnFileName(trimmed))
        return FALSE;
    m_language = trimmed;

    // Regenerates english.lng with what a lookup of every text would write, in the same order. The
    // lookups' reads of the language file are left out: their texts would be thrown away, and under
    // Wine they cost more than the writes.
    for (StringId id = 0; id <= StringIdLast; ++id)
    {
        if (LPCSTR english = FindBuiltInText(id))
            WriteEnglish(CommonSection, int(id), english);
    }
    for (int index = 0; index < TranslatorInfoCount; ++index)
        WriteEnglish(TranslatorSection, index, translatorInfoDefaults[index]);
    FlushEnglish();
    return TRUE;
}

CString CTranslator::GetString(StringId id) const
{
    LPCSTR english = FindBuiltInText(id);
    if (!english)
        return CString();
    WriteEnglish(CommonSection, int(id), english);
    CString text = ReadText(CommonSection, int(id), english);
    // Callers format some of these texts with the English placeholders' arguments; a translation
    // with other placeholders would read arguments that were never passed.
    if (!HasSameConversions(text, english))
        return CString(english);
    return text;
}

CString CTranslator::GetTranslatorInfo(int index) const
{
    if (index < 0 || index >= TranslatorInfoCount)
        return CString();
    WriteEnglish(TranslatorSection, index, translatorInfoDefaults[index]);
    return ReadText(TranslatorSection, index, translatorInfoDefaults[index]);
}

CString CTranslator::GetCommandPrompt(UINT commandId) const
{
    StringId id = 0;
    return FindCommandPrompt(commandId, id) ? GetString(id) : CString();
}

CString CTranslator::ReadText(LPCSTR section, int id, LPCSTR defaultText, LPCSTR prefix) const
{
    CString text;
    if (!m_language.IsEmpty())
        text = ReadLanguageValue(section, MakeKey(prefix, id));
    if (text.IsEmpty())
        text = defaultText ? defaultText : "";
    return text;
}

BOOL CTranslator::WriteEnglish(LPCSTR section, int id, LPCSTR text, LPCSTR prefix) const
{
    if (m_language.IsEmpty())
        return FALSE;
    return EnglishFile().Write(SectionOrCommon(section), MakeKey(prefix, id), text);
}

CString CTranslator::ReadProfile(LPCSTR section, LPCSTR key) const
{
    CString trimmedKey = TrimKey(key);
    if (m_language.IsEmpty() || trimmedKey.IsEmpty())
        return CString();
    return ReadLanguageValue(section, trimmedKey);
}

BOOL CTranslator::WriteProfile(LPCSTR section, LPCSTR key, LPCSTR text) const
{
    CString trimmedKey = TrimKey(key);
    if (m_language.IsEmpty() || trimmedKey.IsEmpty())
        return FALSE;
    return EnglishFile().Write(SectionOrCommon(section), trimmedKey, text);
}

void CTranslator::OpenWebSite() const
{
    CWnd* main = AfxGetMainWnd();
    LPCSTR page = m_language.CompareNoCase("russian") == 0 ? kProductWebPageRussian : kProductWebPage;
    UtilShellExecute(main ? main->GetSafeHwnd() : NULL, "open", page, NULL, NULL, SW_SHOW);
}

BOOL CTranslator::GetHelpSuffix(CString& suffix) const
{
    suffix.Empty();
    return TRUE;
}
