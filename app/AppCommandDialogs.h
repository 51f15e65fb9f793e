// The modal dialogs that the application's commands run, one function each, so that tests can
// answer in the user's place.
#pragma once
#include <functional>

#include <windows.h>

#include "classlib/String.h"

struct NewCalendarInfo;
enum class SettingId : int;

struct AppCommandDialogs
{
    // The new-calendar wizard: TRUE and the values when it ended with Finish.
    std::function<BOOL(NewCalendarInfo& info)> newCalendar;
    // IDOK and the chosen calendar's name.
    std::function<INT_PTR(CString& selected)> selectCalendar;
    std::function<INT_PTR()> updateCalendar;
    std::function<INT_PTR()> deleteCalendar;
    std::function<INT_PTR()> duplicateCalendar;
    // The password prompt of a guarded place (its guard setting): IDOK lets the user in; it closes by
    // itself with no password stored.
    std::function<INT_PTR(SettingId guard)> password;
    std::function<INT_PTR()> note;
    std::function<INT_PTR()> reminderSettings;
    std::function<INT_PTR()> editTheme;
    std::function<INT_PTR()> statistics;
    std::function<INT_PTR()> childbirth;
    std::function<INT_PTR()> gender;
    std::function<INT_PTR()> dateCalculator;
    std::function<INT_PTR()> changePassword;
    std::function<INT_PTR()> options;
    std::function<INT_PTR()> tipOfTheDay;
    std::function<INT_PTR()> feedback;
    std::function<INT_PTR()> about;
    // The welcome pages of the first start, page 1 to 4: the page's result.
    std::function<INT_PTR(int page)> welcome;
};

// The dialogs in use; tests replace entries and put the real ones back with ResetCommandDialogs.
AppCommandDialogs& GetCommandDialogs();
void ResetCommandDialogs();
