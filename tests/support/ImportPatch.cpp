/*
 * Redirects a function by overwriting its slot in the import address table of the running
 * program's own module. FindImport walks the table to the slot; the constructor keeps the address
 * found there and stores the replacement, and the destructor puts the kept address back. Calls
 * from other modules, or through GetProcAddress, do not pass this slot and still reach the system.
 */
#include "tests/support/ImportPatch.h"

#include <cstring>

namespace
{
void** FindImport(LPCSTR dll, LPCSTR function)
{
    BYTE* base = reinterpret_cast<BYTE*>(GetModuleHandleA(nullptr));
    const IMAGE_NT_HEADERS* nt =
        reinterpret_cast<const IMAGE_NT_HEADERS*>(base + reinterpret_cast<IMAGE_DOS_HEADER*>(base)->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    for (auto* entry = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress); entry->Name;
         ++entry)
    {
        if (lstrcmpiA(reinterpret_cast<LPCSTR>(base + entry->Name), dll) != 0)
            continue;
        // The two arrays run in parallel. The loader overwrites the FirstThunk entries with
        // addresses, so the names must be read from OriginalFirstThunk, and the same index gives
        // the slot.
        auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + entry->OriginalFirstThunk);
        auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + entry->FirstThunk);
        for (; names->u1.AddressOfData != 0; ++names, ++slots)
        {
            // An import by ordinal carries no name to compare.
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal))
                continue;
            auto* byName = reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            if (std::strcmp(reinterpret_cast<LPCSTR>(byName->Name), function) == 0)
                return reinterpret_cast<void**>(&slots->u1.Function);
        }
    }
    return nullptr;
}

void Exchange(void** slot, void* function)
{
    DWORD old = 0;
    // The table may lie in read-only memory, where the store would fault; the earlier protection
    // is put back afterwards.
    VirtualProtect(slot, sizeof(void*), PAGE_READWRITE, &old);
    *slot = function;
    VirtualProtect(slot, sizeof(void*), old, &old);
}
} // namespace

ImportPatch::ImportPatch(LPCSTR dll, LPCSTR function, void* replacement)
{
    m_slot = FindImport(dll, function);
    if (m_slot == nullptr)
        return;
    m_original = *m_slot;
    Exchange(m_slot, replacement);
}

ImportPatch::~ImportPatch()
{
    if (m_slot != nullptr)
        Exchange(m_slot, m_original);
}
