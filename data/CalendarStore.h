// The current calendar: a folder beside the program holding the cycles (calendar.dat), one INI
// file per day with data, the default day (default.dat) and the calendar's options (remind.dat).
#pragma once

#include <string>
#include <vector>

#include <windows.h>

#include "classlib/Collections.h"
#include "classlib/DateTime.h"
#include "classlib/File.h"
#include "classlib/Object.h"
#include "classlib/String.h"
#include "data/CalendarItem.h"
#include "data/CalendarItemFiles.h"
#include "data/CycleRecord.h"
#include "data/FileError.h"

class CCalendar : public CObject
{
  public:
    CCalendar();
    ~CCalendar() override;
    CCalendar(const CCalendar&) = delete;
    CCalendar& operator=(const CCalendar&) = delete;

    // Folders (CalendarStore.cpp). A name that could not safely be a folder of its own is refused. A
    // folder that cannot be made is added to errors, for the caller to report.
    int Open(LPCSTR name, FileErrors* errors = nullptr);
    // Whether Open would take the name: a folder of its own whose files' paths all fit.
    static BOOL IsValidName(LPCSTR name);
    BOOL GetCalendarList(CStringArray& names);
    int DeleteCalendar(LPCSTR name);
    // A calendar made where no listing shows it and no name opens it, listed only once it is whole:
    // OpenUnlisted opens it in a new folder beside the calendars (the name with a period before it; one
    // left by a making cut short, unchanged for a minute, goes first), a folder that cannot be made
    // added to errors; 0, and nothing added, while another start of the program makes it there.
    // MakeListed moves it into its place under its name and opens it there: FALSE, with nothing moved,
    // when a calendar of the name is there already or the folder cannot be moved (then added to
    // errors). DeleteUnlisted deletes it, and nothing else, and leaves no calendar open.
    int OpenUnlisted(LPCSTR name, FileErrors* errors = nullptr);
    BOOL MakeListed(FileErrors* errors = nullptr);
    BOOL DeleteUnlisted();
    const CString& GetName() const { return m_name; }
    // The calendar's folder, without a trailing backslash; empty while none is open.
    const CString& GetPath() const { return m_path; }

    // Items; year, month and day all 0 address the calendar as a whole. Each file is parsed once
    // while it stays unchanged on disk; see also CCalendarBatch.
    int GetInt(CalendarItem item, int year, int month, int day) const;
    int SetInt(CalendarItem item, int value, int year, int month, int day, BOOL writeDefault);
    CString GetString(CalendarItem item, int year, int month, int day) const;
    int SetString(CalendarItem item, LPCSTR text, int year, int month, int day, BOOL writeDefault);

    // Lists which day files the years of these days have and reads those of the days on a second
    // thread, while the caller goes on; the first reads use what it found.
    void PrefetchDays(const COleDateTime& first, const COleDateTime& last) const;

    int GetDayFilePath(int year, int month, int day, CString& path) const;
    int GetDefaultFilePath(CString& path) const;
    int GetCycleFilePath(CString& path) const;

    // Cycles (CycleModel.cpp). Index 0 and up from the oldest; -1 the last, -2 the one before;
    // SetCycle also takes -3, which appends.
    // A file that cannot be written or read, or a line that cannot be read, is added to errors.
    BOOL Load(const COleDateTime* demoStart, FileErrors* errors = nullptr);
    int GetCycleCount() const { return static_cast<int>(m_cycles.size()); }
    int GetCycle(int index, COleDateTime& start, int& nMens, int& nLuteal, int& nCycle) const;
    int SetCycle(int index, const COleDateTime* start, int nMens, int nLuteal, int nCycle);
    // The rows become cycles 0, 1, 2 ... and the cycles stored after them stay, all in one replace
    // of the file: FALSE, with the file and the list as they were, when a row does not fit a line,
    // a stored line cannot be read or the file cannot be written.
    BOOL ReplaceCycles(const std::vector<CycleRecord>& rows);
    int GetFirstCycleStart(COleDateTime& start) const;
    void FreeCycles();
    BOOL OpenCycleFile();
    BOOL ReadCycle(COleDateTime& start, int& nMens, int& nLuteal, int& nCycle);
    int CloseCycleFile();

  private:
    BOOL IsOpen() const { return !m_name.IsEmpty() && !m_path.IsEmpty(); }
    // The folder exists or was created; otherwise the error is added.
    static BOOL MakeFolder(LPCSTR path, FileErrors* errors);
    friend class CCalendarBatch;
    // The table an item is read from: the day file's when it exists, else default.dat's.
    const CUtilIniTable& ReadTableOf(int year, int month, int day) const;
    // Whether temperatures are in degrees Celsius, which the built-in default of a day's temperature
    // follows: read at every use, inside a batch once.
    bool IsCelsius() const;
    int WriteItem(LPCSTR key, LPCSTR text, int year, int month, int day, BOOL writeDefault);
    // Appends the cycles due up to today; FALSE when they could not be written.
    BOOL PredictCycles(bool demonstration);
    // Writes the lines at the index in one go; a file read leniently is made canonical first.
    BOOL WriteCycleLines(int index, const std::vector<CycleRecord>& records);

    CString m_name;
    CString m_path;
    // Opened by OpenUnlisted and not yet listed.
    BOOL m_unlisted = FALSE;
    mutable CCalendarItemFiles m_itemFiles;
    mutable bool m_celsius = false;
    // The batch in which m_celsius was read, or 0.
    mutable unsigned long long m_celsiusBatch = 0;
    std::vector<CycleRecord> m_cycles;
    CStdioFile m_cycleFile;
    BOOL m_cycleFileOpen = FALSE;
    // Set by ReadCycle when it stopped at the end of the file rather than at a bad line.
    BOOL m_cycleFileAtEnd = FALSE;
    // The open file's text, read at the first ReadCycle, and where the next line begins.
    std::string m_cycleText;
    BOOL m_cycleTextRead = FALSE;
    size_t m_cycleTextPos = 0;
    // The number, from 1, of the line ReadCycle took last.
    size_t m_cycleLine = 0;
};

// Groups item reads and writes of the current calendar: while the batch lasts, each file is checked
// against the disk once, the temperature unit of the built-in defaults is read once, and the writes to
// each file are held and written once, by Commit or at the end of the batch. Inside a batch SetInt and
// SetString give non-zero when the change is held.
class CCalendarBatch
{
  public:
    explicit CCalendarBatch(const CCalendar& calendar) : m_files(calendar.m_itemFiles)
    {
        m_files.BeginBatch();
    }
    ~CCalendarBatch() { m_files.EndBatch(); }
    CCalendarBatch(const CCalendarBatch&) = delete;
    CCalendarBatch& operator=(const CCalendarBatch&) = delete;

    // Writes what is held; FALSE when a file could not be written (it keeps its old content), each
    // such file added to errors.
    BOOL Commit(FileErrors* errors = nullptr) { return m_files.Commit(errors); }

  private:
    CCalendarItemFiles& m_files;
};
