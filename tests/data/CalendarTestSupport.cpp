/*
 * Runs calendar tests under a pinned clock and lets them build and compare calendar.dat byte for
 * byte. The constructor hands the address of m_now to the clock, so the destructor has to take it
 * back before the members die. CycleBytes and WriteCycleBytes turn a calendar name into its folder
 * path and pass it on to ReadBytes and WriteBytes.
 */
#include "tests/data/CalendarTestSupport.h"

#include <stdio.h>

#include "util/UtilDate.h"

CalendarTest::CalendarTest()
{
    SetToday(2024, 6, 15);
}

CalendarTest::~CalendarTest()
{
    // The message after << is evaluated just on failure, so front() is not called on an empty
    // list.
    EXPECT_TRUE(m_boxes.Texts().empty()) << "a message box of the data: " << m_boxes.Texts().front();
    UtilSetTestNow(NULL);
    testenv::ClearSettings();
}

void CalendarTest::SetToday(int year, int month, int day)
{
    m_now = COleDateTime(year, month, day, 10, 30, 0);
    UtilSetTestNow(&m_now);
}

COleDateTime CalendarTest::Today() const
{
    return MakeDate(m_now.GetYear(), m_now.GetMonth(), m_now.GetDay());
}

CString CalendarTest::CalendarPath(LPCSTR name) const
{
    return m_program.PathOf("Calendars\\") + name;
}

std::string CalendarTest::ReadBytes(LPCSTR path) const
{
    std::string bytes;
    FILE* file = fopen(path, "rb");
    // A file that can't be opened reads as an empty string, the same as an empty file.
    if (file == NULL)
        return bytes;
    char buffer[65536];
    size_t read;
    while ((read = fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.append(buffer, read);
    fclose(file);
    return bytes;
}

void CalendarTest::WriteBytes(LPCSTR path, const std::string& bytes) const
{
    FILE* file = fopen(path, "wb");
    ASSERT_NE(file, (FILE*)NULL) << path;
    fwrite(bytes.data(), 1, bytes.size(), file);
    fclose(file);
}

std::string CalendarTest::CycleBytes(LPCSTR name) const
{
    return ReadBytes(CalendarPath(name) + "\\calendar.dat");
}

void CalendarTest::WriteCycleBytes(LPCSTR name, const std::string& bytes) const
{
    // CreateDirectoryA makes one level at a time, so the parent comes first.
    CreateDirectoryA(m_program.PathOf("Calendars"), NULL);
    CreateDirectoryA(CalendarPath(name), NULL);
    WriteBytes(CalendarPath(name) + "\\calendar.dat", bytes);
}

std::vector<std::string> CalendarTest::Messages() const
{
    std::vector<std::string> texts;
    for (const FileError& error : m_errors)
        texts.push_back(std::string(FileErrorText(error)));
    return texts;
}

COleDateTime MakeDate(int year, int month, int day)
{
    return COleDateTime(year, month, day, 0, 0, 0);
}

std::string DateText(const COleDateTime& date)
{
    if (date.GetStatus() != COleDateTime::valid)
        return "invalid";
    char text[32];
    snprintf(text, sizeof text, "%04d-%02d-%02d", date.GetYear(), date.GetMonth(), date.GetDay());
    // The date fills ten characters, as in 2024-06-15, so a time other than midnight is written
    // from offset 10.
    if (date.GetHour() != 0 || date.GetMinute() != 0 || date.GetSecond() != 0)
        snprintf(text + 10, sizeof text - 10, " %02d:%02d:%02d", date.GetHour(), date.GetMinute(),
                 date.GetSecond());
    return text;
}

std::string CycleLine(int year, int month, int day, int nMens, int nLuteal, int nCycle)
{
    char line[64];
    snprintf(line, sizeof line, "%04d/%02d/%02d,%02d,%02d,%02d\r\n", year, month, day, nMens, nLuteal,
             nCycle);
    return line;
}
