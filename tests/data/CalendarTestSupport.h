// Shared pieces of the calendar tests: a program folder of their own, a fixed clock, the errors the
// calendar gives back, default settings and byte-exact file access.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/CalendarStore.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestEnvironment.h"

class CalendarTest : public testing::Test
{
  protected:
    CalendarTest();
    ~CalendarTest() override;

    // The clock of the test: its date at 10:30:00.
    void SetToday(int year, int month, int day);
    COleDateTime Today() const;

    // The calendar's folder in the program folder.
    CString CalendarPath(LPCSTR name) const;
    std::string ReadBytes(LPCSTR path) const;
    void WriteBytes(LPCSTR path, const std::string& bytes) const;
    std::string CycleBytes(LPCSTR name) const;
    void WriteCycleBytes(LPCSTR name, const std::string& bytes) const;

    // The texts of the errors given back into m_errors since the test began, as the window that
    // asked shows them.
    std::vector<std::string> Messages() const;

    // The calendar shows no message box itself: it gives its errors back to the caller.
    testenv::MessageBoxRecorder m_boxes;
    FileErrors m_errors;
    TestProgramFolder m_program;
    CCalendar m_calendar;

  private:
    COleDateTime m_now;
};

COleDateTime MakeDate(int year, int month, int day);
std::string DateText(const COleDateTime& date);
// The line calendar.dat holds for a cycle.
std::string CycleLine(int year, int month, int day, int nMens, int nLuteal, int nCycle);
