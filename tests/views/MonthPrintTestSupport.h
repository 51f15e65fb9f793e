// A printer that records the calls of a month printout; the job or a page can be made to fail.
#pragma once

#include <string>

#include "views/MonthPrintJob.h"

class RecordingPrintDevice : public CMonthPrintDevice
{
  public:
    enum Failure
    {
        None,
        Job,
        Page,
    };
    explicit RecordingPrintDevice(CDC* dc, Failure failure = None) : CMonthPrintDevice(dc), m_failure(failure)
    {
    }
    std::string calls;

    int StartDoc(LPCSTR) override { return Call("StartDoc ", m_failure == Job ? -1 : 1); }
    int StartPage() override { return Call("StartPage ", m_failure == Page ? -1 : 1); }
    int EndPage() override { return Call("EndPage ", 1); }
    int EndDoc() override { return Call("EndDoc ", 1); }
    int AbortDoc() override { return Call("AbortDoc ", 1); }

  private:
    int Call(const char* name, int result)
    {
        calls += name;
        return result;
    }
    Failure m_failure;
};
