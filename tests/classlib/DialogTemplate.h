// Dialog templates built in memory, so tests need no resources of their own.
#pragma once
#include <windows.h>
#include <vector>

class CDialogTemplate
{
  public:
    CDialogTemplate(DWORD style, short cx, short cy, LPCSTR title = "")
    {
        PutDword(style | DS_SETFONT);
        PutDword(0); // extended style
        m_countAt = m_words.size();
        m_words.push_back(0);
        m_words.insert(m_words.end(), {0, 0, (WORD)cx, (WORD)cy});
        m_words.push_back(0); // no menu
        m_words.push_back(0); // the dialog class
        PutText(title);
        m_words.push_back(8);
        PutText("MS Sans Serif");
    }

    CDialogTemplate& Add(LPCSTR className, LPCSTR text, WORD id, DWORD style, short x, short y, short cx,
                         short cy)
    {
        if (m_words.size() % 2 != 0)
            m_words.push_back(0); // items start on a DWORD boundary
        PutDword(style | WS_CHILD | WS_VISIBLE);
        PutDword(0);
        m_words.insert(m_words.end(), {(WORD)x, (WORD)y, (WORD)cx, (WORD)cy, id});
        PutText(className);
        PutText(text);
        m_words.push_back(0); // no creation data
        ++m_words[m_countAt];
        return *this;
    }

    LPCDLGTEMPLATE Get() const { return reinterpret_cast<LPCDLGTEMPLATE>(m_words.data()); }

  private:
    void PutDword(DWORD value)
    {
        m_words.push_back(LOWORD(value));
        m_words.push_back(HIWORD(value));
    }

    void PutText(LPCSTR text)
    {
        for (; *text != '\0'; ++text)
            m_words.push_back((BYTE)*text);
        m_words.push_back(0);
    }

    std::vector<WORD> m_words;
    size_t m_countAt = 0;
};
