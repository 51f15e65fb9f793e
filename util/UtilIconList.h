// Icons of one square size loaded from the program's resources, drawn normally or greyed.
#pragma once

#include <windows.h>

#include "classlib/Gdi.h"

#include <cstdint>
#include <optional>
#include <vector>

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
    int GetCount() const { return static_cast<int>(m_images.size()); }

  private:
    // An icon whose resource holds a 32-bit image of the list's size keeps that image's pixels,
    // premultiplied by their alpha, and is blended from them: making an icon object for each one
    // is slow on some systems. Any other icon is loaded as an icon object.
    struct Image
    {
        UINT id = 0;
        std::vector<std::uint32_t> pixels; // top row first; empty for an icon object
        mutable HICON icon = NULL;
    };

    BOOL ReadPixels(UINT iconId, std::vector<std::uint32_t>& pixels) const;
    HICON LoadIcon(UINT iconId) const;
    BOOL Blend(HDC dc, const Image& image, int x, int y) const;

    int m_size = 0;
    std::vector<Image> m_images;
    // The bitmap that every blend copies its image into, and the context that holds it.
    mutable HDC m_blendDC = NULL;
    mutable HBITMAP m_blendBitmap = NULL;
    mutable std::optional<CScopedSelect> m_blendSelection;
    mutable std::uint32_t* m_blendBits = nullptr;
};
