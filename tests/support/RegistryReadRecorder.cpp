/*
 * Counts registry reads by noting the value name of each intercepted call in the live object and
 * then passing the call on to the real function. The object and the real function's address sit in
 * file-wide pointers, since the API's signature has no room for an object; so one recorder lives
 * at a time.
 */
#include "tests/support/RegistryReadRecorder.h"

namespace
{
using QueryFn = LONG(WINAPI*)(HKEY, LPCSTR, LPDWORD, LPDWORD, LPBYTE, LPDWORD);

RegistryReadRecorder* s_recorder = nullptr;
QueryFn s_real = nullptr;
} // namespace

RegistryReadRecorder::RegistryReadRecorder()
    : m_patch("advapi32.dll", "RegQueryValueExA", reinterpret_cast<void*>(&Recording))
{
    if (!m_patch.Installed())
        return;
    s_recorder = this;
    s_real = reinterpret_cast<QueryFn>(m_patch.Original());
}

RegistryReadRecorder::~RegistryReadRecorder()
{
    // s_real keeps its value, because m_patch is destroyed only after this body.
    if (m_patch.Installed())
        s_recorder = nullptr;
}

int RegistryReadRecorder::CountOf(LPCSTR name) const
{
    int count = 0;
    // lstrcmpiA ignores case, as registry value names do: reads of "Item0" and "ITEM0" both count.
    for (const std::string& read : m_names)
        count += lstrcmpiA(read.c_str(), name) == 0 ? 1 : 0;
    return count;
}

LONG WINAPI RegistryReadRecorder::Recording(HKEY key, LPCSTR name, LPDWORD reserved, LPDWORD type,
                                            LPBYTE data, LPDWORD size)
{
    if (s_recorder != nullptr)
        s_recorder->m_names.push_back(name != nullptr ? name : "");
    return s_real(key, name, reserved, type, data, size);
}
