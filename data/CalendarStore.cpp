#include "data/CalendarStore.h"

#include <stdio.h>
#include <time.h>

#include <string>

#include "data/Settings.h"
#include "data/TextIds.h"
#include "util/UtilFiles.h"
#include "util/UtilPath.h"

namespace
{
const char kSection[] = "data";

enum class ItemType
{
    Int,
    Text
};

struct ItemInfo
{
    LPCSTR key;
    ItemType type;
    int defaultValue;
};

const ItemInfo kItems[] = {
    {"nSchedEvery", ItemType::Int, 1},
    {"bCritBefore", ItemType::Int, 1},
    {"nCritBefore", ItemType::Int, 1},
    {"bCrit", ItemType::Int, 1},
    {"bOvulBefore", ItemType::Int, 1},
    {"nOvulBefore", ItemType::Int, 3},
    {"bOvul", ItemType::Int, 1},
    {"nRemindHour", ItemType::Int, 0},
    {"nRemindMin", ItemType::Int, 10},
    {"bRepeat", ItemType::Int, 1},
    {"nRepeatHour", ItemType::Int, 4},
    {"nRepeatMin", ItemType::Int, 0},
    {"bHide", ItemType::Int, 0},
    {"nHideHour", ItemType::Int, 0},
    {"nHideMin", ItemType::Int, 10},
    {"bSound", ItemType::Int, 1},
    {"sSound", ItemType::Text, 0},
    {"bSoundRepeat", ItemType::Int, 0},
    {"nSoundRepeatAs", ItemType::Int, 0},
    {"nSoundTimes", ItemType::Int, 3},
    {"nSoundVolume", ItemType::Int, 0xFFFF},
    {"Action", ItemType::Int, 1},
    {"ActionFiles", ItemType::Text, 0},
    {"sOptName", ItemType::Text, 0},
    {"nOptAge", ItemType::Int, 17},
    {"sOptData", ItemType::Text, 0},
    {"nCervix", ItemType::Int, 0},
    {"nMucus", ItemType::Int, 0},
    {"bInter", ItemType::Int, 0},
    {"bTravel", ItemType::Int, 0},
    {"bExercise", ItemType::Int, 0},
    {"bStress", ItemType::Int, 0},
    {"bOver", ItemType::Int, 0},
    {"bInsom", ItemType::Int, 0},
    {"bDis", ItemType::Int, 0},
    {"sComment", ItemType::Text, 0},
    {"bIrr", ItemType::Int, 0},
    {"bDiz", ItemType::Int, 0},
    {"bSick", ItemType::Int, 0},
    {"bOvulPain", ItemType::Int, 0},
    {"bMensPain", ItemType::Int, 0},
    {"bBreastPain", ItemType::Int, 0},
    {"bBreastSwell", ItemType::Int, 0},
    {"bHyper", ItemType::Int, 0},
    {"bHeight", ItemType::Int, 0},
    {"bAbd", ItemType::Int, 0},
    {"bSex", ItemType::Int, 0},
    {"nOvulTest", ItemType::Int, 0},
    {"nPregTest", ItemType::Int, 0},
    // The defaults of these three are worked out when read (DefaultOf).
    {"nTemper0", ItemType::Int, 0},
    {"nTemper1", ItemType::Int, 0},
    {"nTime", ItemType::Int, 0},
    {"nVagina", ItemType::Int, 0},
    {"bEdited", ItemType::Int, 0},
    {"n9MonPeriod", ItemType::Int, 267},
};
static_assert(sizeof(kItems) / sizeof(kItems[0]) == CalendarItemCount, "one entry per CalendarItem");

const std::string kDefaultFile = "default.dat";
// Days read ahead at most: a month's grid with its neighbours' days.
const LONG kPrefetchDaysMost = 62;
// A folder of a calendar being made that has not changed for this long, in seconds, was left by a
// making cut short.
const DWORD kLeftOverAge = 60;
// How often, and how far apart, moving a folder is tried while a file in it is held open.
const int kMoveTries = 10;
const DWORD kMoveRetryMs = 100;

// The day's file name, or remind.dat's for year, month and day 0.
std::string DayFileName(int year, int month, int day)
{
    if (year == 0 && month == 0 && day == 0)
        return "remind.dat";
    char name[48];
    snprintf(name, sizeof name, "day%04d%02d%02d.dat", year, month, day);
    return name;
}

const ItemInfo* FindItem(CalendarItem item, ItemType type)
{
    const int code = static_cast<int>(item);
    if (code < 0 || code >= CalendarItemCount || kItems[code].type != type)
        return NULL;
    return &kItems[code];
}

// celsius: asked for the unit of the temperature's items only.
template <typename Celsius> int DefaultOf(CalendarItem item, Celsius celsius)
{
    switch (item)
    {
    case CalendarItem::nTemper0:
        return celsius() ? 36 : 98;
    case CalendarItem::nTemper1:
        return celsius() ? 6 : 0;
    case CalendarItem::nTime:
    {
        struct tm measured = {};
        measured.tm_year = 1971 - 1900;
        measured.tm_mon = 2;
        measured.tm_mday = 7;
        measured.tm_hour = 7;
        measured.tm_isdst = -1;
        return static_cast<int>(mktime(&measured));
    }
    default:
        return kItems[static_cast<int>(item)].defaultValue;
    }
}

BOOL IsFolder(LPCSTR path)
{
    const DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

CString CalendarsFolder();

// A name that is a folder of its own, listed (no leading period) and easily told apart (no leading
// blank), whose every file path fits: the longest is a day file's (its temporary copy while it is
// written is shorter).
BOOL IsCalendarName(LPCSTR name)
{
    return UtilIsOwnFileName(name) && name[0] != '.' && name[0] != ' ' &&
           (CalendarsFolder() + "\\" + name + "\\day20240101.dat").GetLength() < MAX_PATH;
}

CString CalendarsFolder()
{
    CPathParts program;
    return program.drive + program.dir + "Calendars";
}
} // namespace

CCalendar::CCalendar() = default;

CCalendar::~CCalendar()
{
    CloseCycleFile();
}

BOOL CCalendar::MakeFolder(LPCSTR path, FileErrors* errors)
{
    if (IsFolder(path) || CreateDirectoryA(path, NULL))
        return TRUE;
    AddFileError(errors, TextId::CannotCreateFolder, path);
    return FALSE;
}

BOOL CCalendar::IsValidName(LPCSTR name)
{
    return IsCalendarName(name);
}

int CCalendar::Open(LPCSTR name, FileErrors* errors)
{
    if (!IsCalendarName(name))
        return 0;
    const CString folder = CalendarsFolder();
    if (!MakeFolder(folder, errors))
        return 0;
    const CString path = folder + "\\" + name;
    if (!MakeFolder(path, errors))
        return 0;
    // What a write cut short left behind would otherwise lie in the folder for good.
    UtilDeleteLeftTempFiles(path);
    m_path = path;
    m_name = name;
    m_unlisted = FALSE;
    return 1;
}

int CCalendar::OpenUnlisted(LPCSTR name, FileErrors* errors)
{
    if (!IsCalendarName(name))
        return 0;
    const CString folder = CalendarsFolder();
    const CString path = folder + "\\." + name;
    if ((path + "\\day20240101.dat").GetLength() >= MAX_PATH || !MakeFolder(folder, errors))
        return 0;
    // No calendar has a name that begins with a period: what is there is this calendar being made by
    // another start of the program, which keeps changing it, or was left by a making cut short.
    WIN32_FILE_ATTRIBUTE_DATA there;
    if (GetFileAttributesExA(path, GetFileExInfoStandard, &there) &&
        UtilIsUntouchedFor(there.ftLastWriteTime, kLeftOverAge))
        UtilShellDelete(path, FALSE);
    if (!CreateDirectoryA(path, NULL))
    {
        if (GetLastError() != ERROR_ALREADY_EXISTS)
            AddFileError(errors, TextId::CannotCreateFolder, path);
        return 0;
    }
    m_path = path;
    m_name = name;
    m_unlisted = TRUE;
    return 1;
}

BOOL CCalendar::MakeListed(FileErrors* errors)
{
    if (!m_unlisted)
        return FALSE;
    const CString path = CalendarsFolder() + "\\" + m_name;
    // The files the folder holds are closed before it moves.
    CloseCycleFile();
    m_itemFiles.SetFolder(CString());
    // A scanner may still hold a file just written for a moment, which keeps its folder from moving.
    for (int tries = 1; !MoveFileA(m_path, path); ++tries)
    {
        const DWORD error = GetLastError();
        if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS)
            return FALSE;
        if (tries == kMoveTries || (error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION))
        {
            AddFileError(errors, TextId::CannotCreateFolder, path);
            return FALSE;
        }
        Sleep(kMoveRetryMs);
    }
    m_path = path;
    m_unlisted = FALSE;
    return TRUE;
}

BOOL CCalendar::DeleteUnlisted()
{
    if (!m_unlisted)
        return FALSE;
    CloseCycleFile();
    m_itemFiles.SetFolder(CString());
    const CString path = m_path;
    m_name.Empty();
    m_path.Empty();
    m_unlisted = FALSE;
    return UtilShellDelete(path, FALSE);
}

BOOL CCalendar::GetCalendarList(CStringArray& names)
{
    names.RemoveAll();
    const BOOL searched = UtilListFolders(CalendarsFolder(), names, FALSE);
    // A folder that Open would refuse cannot be a calendar.
    for (INT_PTR i = names.GetSize() - 1; i >= 0; --i)
        if (!IsCalendarName(names[i]))
            names.RemoveAt(i);
    return searched;
}

int CCalendar::DeleteCalendar(LPCSTR name)
{
    if (!IsCalendarName(name) || m_name.CompareNoCase(name) == 0)
        return 0;
    return UtilShellDelete(CalendarsFolder() + "\\" + name, FALSE);
}

int CCalendar::GetDayFilePath(int year, int month, int day, CString& path) const
{
    path.Empty();
    if (!IsOpen())
        return 0;
    path = m_path + "\\" + DayFileName(year, month, day).c_str();
    return 1;
}

int CCalendar::GetDefaultFilePath(CString& path) const
{
    path.Empty();
    if (!IsOpen())
        return 0;
    path = m_path + "\\" + kDefaultFile.c_str();
    return 1;
}

int CCalendar::GetCycleFilePath(CString& path) const
{
    path.Empty();
    if (!IsOpen())
        return 0;
    path = m_path + "\\calendar.dat";
    return 1;
}

void CCalendar::PrefetchDays(const COleDateTime& first, const COleDateTime& last) const
{
    if (!IsOpen() || first.GetStatus() != COleDateTime::valid || last.GetStatus() != COleDateTime::valid)
        return;
    const LONG days = (last - first).GetDays();
    std::vector<std::string> names;
    for (LONG i = 0; i <= days && i < kPrefetchDaysMost; ++i)
    {
        const COleDateTime day = first + COleDateTimeSpan(i, 0, 0, 0);
        names.push_back(DayFileName(day.GetYear(), day.GetMonth(), day.GetDay()));
    }
    m_itemFiles.SetFolder(m_path);
    m_itemFiles.PrefetchDayFiles(names);
}

const CUtilIniTable& CCalendar::ReadTableOf(int year, int month, int day) const
{
    static const CUtilIniTable nothing;
    if (!IsOpen())
        return nothing;
    m_itemFiles.SetFolder(m_path);
    return m_itemFiles.Read(DayFileName(year, month, day), kDefaultFile);
}

int CCalendar::WriteItem(LPCSTR key, LPCSTR text, int year, int month, int day, BOOL writeDefault)
{
    if (!IsOpen() || text == NULL)
        return 0;
    m_itemFiles.SetFolder(m_path);
    return m_itemFiles.Write(writeDefault ? kDefaultFile : DayFileName(year, month, day), kSection, key,
                             text);
}

int CCalendar::GetInt(CalendarItem item, int year, int month, int day) const
{
    const ItemInfo* info = FindItem(item, ItemType::Int);
    if (info == NULL)
        return 0;
    int value;
    // The default may read a setting: only when it is needed.
    if (ReadTableOf(year, month, day).LookUpInt(kSection, info->key, value))
        return value;
    return DefaultOf(item, [this] { return IsCelsius(); });
}

bool CCalendar::IsCelsius() const
{
    // Asking the registry for every day without a temperature of its own would take most of the time
    // of a reader of many such days.
    const unsigned long long batch = m_itemFiles.Batch();
    if (batch == 0 || batch != m_celsiusBatch)
    {
        m_celsius = ReadSettingInt(SettingId::TemperCel) != 0;
        m_celsiusBatch = batch;
    }
    return m_celsius;
}

int CCalendar::SetInt(CalendarItem item, int value, int year, int month, int day, BOOL writeDefault)
{
    const ItemInfo* info = FindItem(item, ItemType::Int);
    if (info == NULL)
        return 0;
    char text[16];
    snprintf(text, sizeof text, "%d", value);
    return WriteItem(info->key, text, year, month, day, writeDefault);
}

CString CCalendar::GetString(CalendarItem item, int year, int month, int day) const
{
    const ItemInfo* info = FindItem(item, ItemType::Text);
    if (info == NULL)
        return CString();
    CString text = ReadTableOf(year, month, day).GetString(kSection, info->key, "");
    if (item == CalendarItem::sSound && text.IsEmpty())
    {
        CPathParts sound;
        sound.SetName("spring");
        sound.SetExt("wav");
        sound.MakePath(text);
    }
    return text;
}

int CCalendar::SetString(CalendarItem item, LPCSTR text, int year, int month, int day, BOOL writeDefault)
{
    const ItemInfo* info = FindItem(item, ItemType::Text);
    if (info == NULL)
        return 0;
    return WriteItem(info->key, text, year, month, day, writeDefault);
}
