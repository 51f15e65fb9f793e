// Icons of one square size loaded from the program's resources, drawn normally or greyed.
#pragma once

#include <windows.h>

#include <vector>

class CDC;

class CUtilIconList
{
  public:
    CUtilIconList() = default;
    ~CUtilIconList();
    CUtilIconList(const CUtilIconList&) = delete;
    CUtilIconList& operator=(const CUtilIconList&) = delete;

    // Once only, and only while the list is empty.
    BOOL SetSize(int px);
    BOOL Add(UINT iconId);
    // Greyed (normal FALSE) recolours every pixel of the square that differs from its top left one.
    BOOL Draw(CDC* dc, int index, BOOL normal, int x, int y) const;
    void Clear();

    int GetSize() const { return m_size; }
    int GetCount() const { return static_cast<int>(m_icons.size()); }

  private:
    int m_size = 0;
    std::vector<HICON> m_icons;
};
