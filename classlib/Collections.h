// Growable arrays of strings, pointers and numbers; indexes outside the array
// throw std::out_of_range rather than touch foreign memory.
#pragma once

#include "classlib/Object.h"
#include "classlib/String.h"

#include <stdexcept>
#include <vector>

// Wraps a std::vector in an array interface with signed indexes, and names it for strings,
// pointers and two kinds of numbers. Element access goes through Checked, which rejects negative
// indexes, and then through the vector's own bound check. ARG_TYPE is how elements are passed in:
// strings by reference, the others by value. References to elements become invalid when the array
// grows.
template <class TYPE, class ARG_TYPE> class CVectorArray : public CObject
{
  public:
    INT_PTR GetSize() const { return static_cast<INT_PTR>(m_items.size()); }
    INT_PTR GetCount() const { return GetSize(); }
    // -1 for an empty array, so a loop up to and including this bound runs zero times.
    INT_PTR GetUpperBound() const { return GetSize() - 1; }
    BOOL IsEmpty() const { return m_items.empty(); }

    // growBy is accepted for familiarity; the vector decides its own growth.
    void SetSize(INT_PTR newSize, INT_PTR growBy = -1)
    {
        (void)growBy;
        // Zero or a negative size empties the array; new elements are zero, null or empty strings.
        m_items.resize(newSize > 0 ? static_cast<size_t>(newSize) : 0);
    }

    const TYPE& GetAt(INT_PTR index) const { return m_items.at(Checked(index)); }
    TYPE& GetAt(INT_PTR index) { return m_items.at(Checked(index)); }
    void SetAt(INT_PTR index, ARG_TYPE element) { m_items.at(Checked(index)) = element; }
    TYPE& ElementAt(INT_PTR index) { return m_items.at(Checked(index)); }
    const TYPE& operator[](INT_PTR index) const { return GetAt(index); }
    TYPE& operator[](INT_PTR index) { return GetAt(index); }

    INT_PTR Add(ARG_TYPE element)
    {
        m_items.push_back(element);
        return GetUpperBound();
    }

    // An index past the end first grows the array with empty elements.
    void InsertAt(INT_PTR index, ARG_TYPE element, INT_PTR count = 1)
    {
        // Only negative indexes throw. In an array of 2, inserting at 5 fills 2 to 4 with empty
        // elements and makes the size 6.
        size_t at = Checked(index);
        if (count <= 0)
            return;
        if (at > m_items.size())
            m_items.resize(at);
        m_items.insert(m_items.begin() + at, static_cast<size_t>(count), TYPE(element));
    }

    void RemoveAt(INT_PTR index, INT_PTR count = 1)
    {
        size_t at = Checked(index);
        // A negative count is caught before the cast would make it huge. With 5 elements, removing
        // 2 at index 3 is allowed and removing 3 throws.
        if (count < 0 || at + static_cast<size_t>(count) > m_items.size())
            throw std::out_of_range("CVectorArray::RemoveAt");
        m_items.erase(m_items.begin() + at, m_items.begin() + at + count);
    }

    void RemoveAll() { m_items.clear(); }

    // Returns the index of the first appended element.
    INT_PTR Append(const CVectorArray& source)
    {
        INT_PTR first = GetSize();
        if (&source == this)
        {
            // A vector must not insert a range of its own elements, since growing would invalidate
            // that range.
            std::vector<TYPE> copy(source.m_items);
            m_items.insert(m_items.end(), copy.begin(), copy.end());
        }
        else
            m_items.insert(m_items.end(), source.m_items.begin(), source.m_items.end());
        return first;
    }

    void Copy(const CVectorArray& source)
    {
        if (&source != this)
            m_items = source.m_items;
    }

  private:
    // The upper bound is left to the caller, because InsertAt accepts indexes past the end.
    static size_t Checked(INT_PTR index)
    {
        if (index < 0)
            throw std::out_of_range("negative array index");
        return static_cast<size_t>(index);
    }

    std::vector<TYPE> m_items;
};

class CStringArray : public CVectorArray<CString, const CString&>
{
};

class CPtrArray : public CVectorArray<void*, void*>
{
};

class CDWordArray : public CVectorArray<DWORD, DWORD>
{
};

class CUIntArray : public CVectorArray<UINT, UINT>
{
};
