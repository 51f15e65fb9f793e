#include "tests/support/FileOpenRecorder.h"

#include <cstring>

namespace
{
using OpenFn = HANDLE(WINAPI*)(LPCSTR, DWORD, DWORD, LPSECURITY_ATTRIBUTES, DWORD, DWORD, HANDLE);

FileOpenRecorder* s_recorder = nullptr;
OpenFn s_real = nullptr;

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
        auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + entry->OriginalFirstThunk);
        auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + entry->FirstThunk);
        for (; names->u1.AddressOfData != 0; ++names, ++slots)
        {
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
    VirtualProtect(slot, sizeof(void*), PAGE_READWRITE, &old);
    *slot = function;
    VirtualProtect(slot, sizeof(void*), old, &old);
}
} // namespace

FileOpenRecorder::FileOpenRecorder()
{
    m_slot = FindImport("kernel32.dll", "CreateFileA");
    if (m_slot == nullptr)
        return;
    s_recorder = this;
    s_real = reinterpret_cast<OpenFn>(*m_slot);
    m_real = *m_slot;
    Exchange(m_slot, reinterpret_cast<void*>(&Recording));
}

FileOpenRecorder::~FileOpenRecorder()
{
    if (m_slot == nullptr)
        return;
    Exchange(m_slot, m_real);
    s_recorder = nullptr;
}

HANDLE WINAPI FileOpenRecorder::Recording(LPCSTR file, DWORD access, DWORD share,
                                          LPSECURITY_ATTRIBUTES security, DWORD disposition, DWORD flags,
                                          HANDLE model)
{
    const HANDLE opened = s_real(file, access, share, security, disposition, flags, model);
    if (s_recorder == nullptr)
        return opened;
    const DWORD error = GetLastError();
    const char* slash = file != nullptr ? std::strrchr(file, '\\') : nullptr;
    const std::string name = slash != nullptr ? slash + 1 : (file != nullptr ? file : "");
    if (opened == INVALID_HANDLE_VALUE)
        s_recorder->m_misses.push_back(name);
    if (opened != INVALID_HANDLE_VALUE && (access & GENERIC_READ) != 0)
        s_recorder->m_reads.push_back(name);
    if (opened != INVALID_HANDLE_VALUE && (access & GENERIC_WRITE) != 0)
        s_recorder->m_writes.push_back(name);
    SetLastError(error);
    return opened;
}
