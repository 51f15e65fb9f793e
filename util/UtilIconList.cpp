/*
 * Keeps square icons of one size and draws them by index. The size has to be set first, since Add
 * refuses without it; Add then keeps the icon's own 32-bit pixels where it can and an icon object
 * otherwise. Draw blends the pixels through one shared bitmap and turns to an icon object, loaded
 * on first need, when blending fails. Clear frees the icons and the blending context but keeps the
 * size, so SetSize succeeds just once in an object's life.
 */
#include "util/UtilIconList.h"

#include "classlib/App.h"
#include "classlib/Gdi.h"
#include "util/UtilDraw.h"
#include "util/UtilIconResource.h"

#include <cstring>

namespace
{
// Dark pixels take the darkened face colour, light ones lighten towards white; black turns white.
COLORREF GreyedPixel(COLORREF pixel, COLORREF base)
{
    const int sum = GetRValue(pixel) + GetGValue(pixel) + GetBValue(pixel);
    if (sum == 0)
        return RGB(255, 255, 255);
    // The three channels add up to at most 3 * 255 = 765, so mid grey (128, 128, 128) gives 384 /
    // 765, about 0.5, and white gives 1.
    return UtilColorLighten(base, sum / 765.0);
}
} // namespace

CUtilIconList::~CUtilIconList()
{
    Clear();
}

BOOL CUtilIconList::SetSize(int px)
{
    if (px <= 0 || m_size != 0 || !m_images.empty())
        return FALSE;
    m_size = px;
    return TRUE;
}

BOOL CUtilIconList::Add(UINT iconId)
{
    if (m_size == 0)
        return FALSE;
    Image image;
    image.id = iconId;
    // Empty pixels are what tells Draw to use the icon object, so ReadPixels must leave them empty
    // whenever it fails.
    if (!ReadPixels(iconId, image.pixels))
    {
        image.icon = LoadIcon(iconId);
        if (!image.icon)
            return FALSE;
    }
    m_images.push_back(std::move(image));
    return TRUE;
}

BOOL CUtilIconList::ReadPixels(UINT iconId, std::vector<std::uint32_t>& pixels) const
{
    HINSTANCE module = AfxGetResourceHandle();
    DWORD size = 0;
    const auto* group =
        static_cast<const UtilGroupIconDirectory*>(UtilResourceData(module, iconId, RT_GROUP_ICON, &size));
    // The first size test makes sure that the count can be read before the second relies on it:
    // three images need 6 + 3 * 14 = 48 bytes.
    if (!group || size < offsetof(UtilGroupIconDirectory, entries) ||
        size < offsetof(UtilGroupIconDirectory, entries) + group->count * sizeof(UtilGroupIconEntry))
        return FALSE;
    const UtilGroupIconEntry* entry = nullptr;
    for (WORD i = 0; i < group->count && !entry; ++i)
    {
        const UtilGroupIconEntry& e = group->entries[i];
        const int width = e.width == 0 ? 256 : e.width, height = e.height == 0 ? 256 : e.height;
        if (width == m_size && height == m_size && e.bitCount == 32)
            entry = &e;
    }
    if (!entry)
        return FALSE;
    const auto* header =
        static_cast<const BITMAPINFOHEADER*>(UtilResourceData(module, entry->id, RT_ICON, &size));
    // The header's height counts the colour rows and the mask rows together, so a 16-pixel icon
    // says 32 there and needs 16 * 16 * 4 = 1024 bytes of colour after the header.
    const size_t pixelCount = static_cast<size_t>(m_size) * m_size;
    // A compressed image, or one of other proportions than its entry says, goes the system's way.
    if (!header || size < sizeof(BITMAPINFOHEADER) || header->biSize < sizeof(BITMAPINFOHEADER) ||
        header->biWidth != m_size || header->biHeight != 2 * m_size || header->biBitCount != 32 ||
        header->biCompression != BI_RGB || size < header->biSize + pixelCount * 4)
        return FALSE;
    const auto* rows = reinterpret_cast<const BYTE*>(header) + header->biSize;
    pixels.resize(pixelCount);
    bool anyAlpha = false;
    for (int row = 0; row < m_size; ++row)
    {
        // Stored bottom row first.
        const BYTE* source = rows + static_cast<size_t>(m_size - 1 - row) * m_size * 4;
        for (int column = 0; column < m_size; ++column, source += 4)
        {
            const unsigned alpha = source[3];
            anyAlpha = anyAlpha || alpha != 0;
            // The bytes are stored as blue, green, red, alpha. AC_SRC_ALPHA expects colours
            // already multiplied by alpha: red 200 at alpha 128 becomes 200 * 128 / 255 = 100.
            pixels[static_cast<size_t>(row) * m_size + column] =
                (alpha << 24) | ((source[2] * alpha / 255) << 16) | ((source[1] * alpha / 255) << 8) |
                (source[0] * alpha / 255);
        }
    }
    // Without alpha the icon's mask says what shows: the system knows.
    if (!anyAlpha)
        pixels.clear();
    return anyAlpha;
}

HICON CUtilIconList::LoadIcon(UINT iconId) const
{
    // Loaded without LR_SHARED, so the list owns the icon and Clear has to destroy it.
    return static_cast<HICON>(::LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(iconId), IMAGE_ICON,
                                           m_size, m_size, LR_CREATEDIBSECTION));
}

BOOL CUtilIconList::Blend(HDC dc, const Image& image, int x, int y) const
{
    if (!m_blendDC)
    {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = m_size;
        // A negative height puts the top row first, the order that ReadPixels writes, so Blend can
        // copy the pixels in one piece.
        info.bmiHeader.biHeight = -m_size;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        m_blendBitmap = ::CreateDIBSection(NULL, &info, DIB_RGB_COLORS, &bits, NULL, 0);
        m_blendDC = m_blendBitmap ? ::CreateCompatibleDC(NULL) : NULL;
        if (!m_blendDC)
        {
            if (m_blendBitmap)
                ::DeleteObject(m_blendBitmap);
            m_blendBitmap = NULL;
            return FALSE;
        }
        m_blendBits = static_cast<std::uint32_t*>(bits);
        m_blendSelection.emplace(m_blendDC, m_blendBitmap);
    }
    ::GdiFlush();
    // The flush above lets batched drawing from the shared bitmap finish before its pixels are
    // overwritten for the next icon.
    std::memcpy(m_blendBits, image.pixels.data(), image.pixels.size() * sizeof(std::uint32_t));
    const BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    return ::GdiAlphaBlend(dc, x, y, m_size, m_size, m_blendDC, 0, 0, m_size, m_size, blend);
}

BOOL CUtilIconList::Draw(CDC* dc, int index, BOOL normal, int x, int y) const
{
    if (!dc || !dc->m_hDC || index < 0 || index >= GetCount())
        return FALSE;
    const Image& image = m_images[index];
    // A device that cannot blend gets the icon object.
    if (image.pixels.empty() || !Blend(dc->m_hDC, image, x, y))
    {
        if (!image.icon)
            image.icon = LoadIcon(image.id);
        if (!image.icon || !::DrawIconEx(dc->m_hDC, x, y, image.icon, m_size, m_size, 0, NULL, DI_NORMAL))
            return FALSE;
    }
    if (!normal)
    {
        // Read after the icon is drawn, so it stands for the background only where the icon leaves
        // its top left corner transparent.
        const COLORREF background = ::GetPixel(dc->m_hDC, x, y);
        const COLORREF base = UtilColorDarken(::GetSysColor(COLOR_BTNFACE), 0.5);
        for (int row = y; row < y + m_size; ++row)
        {
            for (int column = x; column < x + m_size; ++column)
            {
                const COLORREF pixel = ::GetPixel(dc->m_hDC, column, row);
                if (pixel != background)
                    ::SetPixelV(dc->m_hDC, column, row, GreyedPixel(pixel, base));
            }
        }
    }
    return TRUE;
}

void CUtilIconList::Clear()
{
    for (Image& image : m_images)
        if (image.icon)
            ::DestroyIcon(image.icon);
    m_images.clear();
    if (m_blendDC)
    {
        // The selection refers to both the context and the bitmap, so it ends before either is
        // deleted.
        m_blendSelection.reset();
        ::DeleteDC(m_blendDC);
        ::DeleteObject(m_blendBitmap);
        m_blendDC = NULL;
        m_blendBitmap = NULL;
        m_blendBits = nullptr;
    }
}
