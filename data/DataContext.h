// The data objects that the whole program shares for the run: the translator and the current
// calendar. Their owner (the application object) hands them over when it is made; every floor from
// here up reaches them through the accessors.
#pragma once

class CTranslator;
class CCalendar;

struct DataContext
{
    CTranslator* translator = nullptr;
    CCalendar* calendar = nullptr;
};

// Hands the shared objects over; they stay in place until the end of the run.
void SetDataContext(const DataContext& context);

CTranslator* GetTranslator();
CCalendar* GetCurrentCalendar();
