// The current calendar and the clock as the tests of the windows set them up.
#pragma once

#include "classlib/Afx.h"

namespace testenv
{
// Replaces the current calendar's calendar.dat with bytes; with load, reads the cycles in again.
void WriteCurrentCycles(LPCSTR bytes, BOOL load);

// Holds the test clock at a time of the given day until the object ends or another day is set.
class TestToday
{
  public:
    TestToday() = default;
    ~TestToday();
    TestToday(const TestToday&) = delete;
    TestToday& operator=(const TestToday&) = delete;

    void Set(const COleDateTime& day, int hour = 10, int minute = 30);

  private:
    COleDateTime m_now;
};
} // namespace testenv
