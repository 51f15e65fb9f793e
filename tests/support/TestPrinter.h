// A printer that the tests put in the place of the application's, so that printouts run and fail
// where the tests want them to, with or without a printer on the machine.
#pragma once

#include <string>

#include "util/UtilPrint.h"

// While it lives, every printout opens this printer: none at all, a page in memory that accepts
// every call, or the default printer. Each call of a job is recorded.
class ScopedTestPrinter
{
  public:
    enum Kind
    {
        None,
        Memory,
        Default,
    };
    explicit ScopedTestPrinter(Kind kind = Memory);
    ~ScopedTestPrinter();
    ScopedTestPrinter(const ScopedTestPrinter&) = delete;
    ScopedTestPrinter& operator=(const ScopedTestPrinter&) = delete;

    // The calls in their order, each followed by a blank: "StartDoc StartPage EndPage EndDoc ".
    std::string calls;
    int pagesStarted = 0;
    // The page, from 1, whose start fails; 0 for none.
    int failingPage = 0;

  private:
    class CRecordingPrinter;
    Kind m_kind;
};
