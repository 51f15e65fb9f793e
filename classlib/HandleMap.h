// Per-thread maps from system handles to the class library's objects.
//
// Permanent entries are objects that own or subclass their handle (added by
// Attach, removed by Detach). Temporary entries are wrappers made on demand by
// FromHandle for handles nobody attached; they are deleted by
// AfxDeleteTempMaps (called at idle), after their handle was taken away so
// that their destructors leave the system object alone.
#pragma once
#include <windows.h>
#include <memory>
#include <unordered_map>

// TBase is the class that declares the handle member (a base of TObject).
template <class TObject, class TBase, class THandle, THandle TBase::*HandleMember> class CHandleMap
{
  public:
    TObject* LookupPermanent(THandle h) const
    {
        auto it = m_permanent.find(h);
        return it == m_permanent.end() ? nullptr : it->second;
    }

    void SetPermanent(THandle h, TObject* object) { m_permanent[h] = object; }
    void RemoveHandle(THandle h) { m_permanent.erase(h); }

    // The permanent object of h, else a temporary wrapper made by create().
    template <class TCreate> TObject* FromHandle(THandle h, TCreate create)
    {
        if (h == nullptr)
            return nullptr;
        if (TObject* object = LookupPermanent(h))
            return object;
        auto it = m_temporary.find(h);
        if (it != m_temporary.end())
            return it->second.get();
        std::unique_ptr<TObject> object(create());
        static_cast<TBase*>(object.get())->*HandleMember = h;
        TObject* result = object.get();
        m_temporary.emplace(h, std::move(object));
        return result;
    }

    template <class TFunction> void ForEachPermanent(TFunction function) const
    {
        for (const auto& entry : m_permanent)
            function(entry.first, entry.second);
    }

    void DeleteTemporary()
    {
        for (auto& entry : m_temporary)
            static_cast<TBase*>(entry.second.get())->*HandleMember = nullptr;
        m_temporary.clear();
    }

    ~CHandleMap() { DeleteTemporary(); }

  private:
    std::unordered_map<THandle, TObject*> m_permanent;
    std::unordered_map<THandle, std::unique_ptr<TObject>> m_temporary;
};

// Deletes every temporary wrapper of this thread (windows, menus, device
// contexts and GDI objects). Pointers returned by FromHandle-style calls are
// valid until then only.
void AfxDeleteTempMaps();
