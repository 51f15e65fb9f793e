// What every test program shares: a temporary program folder, its own registry
// profile and message boxes that never block.
#pragma once
#include "classlib/Afx.h"

#include <vector>

namespace testenv
{
// The folder that stands in for the program's own folder, ending in a backslash.
CString ProgramFolder();

// Makes ProgramFolder() the program's folder again.
void UseDefaultProgramFolder();

// Deletes the application's registry key, so that every setting reads its default.
void ClearSettings();

// Makes the application's calendar what start-up finds before it opens one: no calendar open,
// no cycles.
void ResetCurrentCalendar();

// Records the message boxes shown while it lives and answers them with a fixed result.
class MessageBoxRecorder
{
public:
    explicit MessageBoxRecorder(int answer = IDOK);
    ~MessageBoxRecorder();
    MessageBoxRecorder(const MessageBoxRecorder&) = delete;
    MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

    const std::vector<CString>& Texts() const { return m_texts; }

private:
    std::vector<CString> m_texts;
};
} // namespace testenv
