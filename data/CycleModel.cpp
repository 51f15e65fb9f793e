// The cycle list of CCalendar and its file calendar.dat: one line of 21 bytes per cycle,
// "YYYY/MM/DD,mm,ll,cc" and CR LF, oldest first, line i at byte i * 21.
#include "data/CalendarStore.h"

#include <stdio.h>
#include <stdlib.h>
#include <time.h>

#include "util/UtilDate.h"

namespace
{
const LONGLONG kLineBytes = 21;
const int kIndexLast = -1;
const int kIndexBeforeLast = -2;
const int kIndexAppend = -3;

// -1 when the file is missing.
LONGLONG FileSize(LPCSTR path)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (path[0] == '\0' || !GetFileAttributesExA(path, GetFileExInfoStandard, &data))
        return -1;
    return (static_cast<LONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

// Two digits keep every line 21 bytes long.
bool FitsLine(int number)
{
    return number >= 0 && number <= 99;
}

void StripLineEnd(CString& line)
{
    int length = line.GetLength();
    while (length > 0 && (line[length - 1] == '\n' || line[length - 1] == '\r'))
        --length;
    line = line.Left(length);
}
} // namespace

int CCalendar::GetCycle(int index, COleDateTime& start, int& nMens, int& nLuteal, int& nCycle) const
{
    if (!IsOpen())
        return 0;
    const int count = GetCycleCount();
    int found = -1;
    if (index >= 0 && index < count)
        found = index;
    else if (index == kIndexLast && count >= 1)
        found = count - 1;
    else if (index == kIndexBeforeLast && count >= 2)
        found = count - 2;
    if (found < 0)
    {
        // Callers extrapolate from what comes back.
        if (count == 0)
        {
            start = UtilGetToday();
            nMens = 3;
            nLuteal = 14;
            nCycle = 28;
        }
        else
        {
            const CycleRecord& last = m_cycles.back();
            start = last.start;
            nMens = last.nMens;
            nLuteal = last.nLuteal;
            nCycle = last.nCycle;
        }
        return 0;
    }
    const CycleRecord& record = m_cycles[found];
    start = record.start;
    nMens = record.nMens;
    nLuteal = record.nLuteal;
    nCycle = record.nCycle;
    return 1;
}

int CCalendar::GetFirstCycleStart(COleDateTime& start) const
{
    if (!IsOpen())
        return 0;
    int nMens, nLuteal, nCycle;
    return GetCycle(0, start, nMens, nLuteal, nCycle);
}

int CCalendar::SetCycle(int index, const COleDateTime* start, int nMens, int nLuteal, int nCycle)
{
    if (!IsOpen() || start == NULL || start->GetStatus() != COleDateTime::valid)
        return 0;
    if (!FitsLine(nMens) || !FitsLine(nLuteal) || !FitsLine(nCycle) || index < kIndexAppend)
        return 0;
    CString path;
    GetCycleFilePath(path);
    CStdioFile file;
    // Binary, with the CR LF written here: the bytes are those of a text-mode write, and the
    // offsets are plain byte offsets.
    if (!file.Open(path,
                   CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite | CFile::typeBinary))
        return 0;
    try
    {
        // A last line without its line end gets it first, so that a new line is never glued to it
        // and the offsets from the end stay right.
        LPCSTR lineEnd = "";
        const LONGLONG oldLength = static_cast<LONGLONG>(file.GetLength());
        if (oldLength > 0)
        {
            char lastByte = 0;
            file.Seek(oldLength - 1, CFile::begin);
            file.Read(&lastByte, 1);
            if (lastByte == '\r')
                lineEnd = "\n";
            else if (lastByte != '\n')
                lineEnd = "\r\n";
        }
        const LONGLONG length = oldLength + static_cast<LONGLONG>(strlen(lineEnd));
        LONGLONG position;
        if (index == kIndexAppend)
            position = length;
        else if (index == kIndexLast)
            position = length - kLineBytes;
        else if (index == kIndexBeforeLast)
            position = length - 2 * kLineBytes;
        else
            position = index * kLineBytes;
        if (position < 0)
        {
            file.Close();
            return 0;
        }
        if (lineEnd[0] != '\0')
        {
            file.SeekToEnd();
            file.Write(lineEnd, static_cast<UINT>(strlen(lineEnd)));
        }
        CString line;
        line.Format("%04d/%02d/%02d,%02d,%02d,%02d\r\n", start->GetYear(), start->GetMonth(), start->GetDay(),
                    nMens, nLuteal, nCycle);
        file.Seek(position, CFile::begin);
        file.Write(static_cast<LPCSTR>(line), static_cast<UINT>(line.GetLength()));
        file.Close();
    }
    catch (CFileException* error)
    {
        error->Delete();
        file.Abort();
        return 0;
    }

    CycleRecord record;
    record.start = *start;
    record.nMens = nMens;
    record.nLuteal = nLuteal;
    record.nCycle = nCycle;
    const int count = GetCycleCount();
    if (index == kIndexAppend)
        m_cycles.push_back(record);
    else if (index == kIndexLast && count >= 1)
        m_cycles[count - 1] = record;
    else if (index == kIndexBeforeLast && count >= 2)
        m_cycles[count - 2] = record;
    else if (index >= 0 && index < count)
        m_cycles[index] = record;
    return 1;
}

void CCalendar::FreeCycles()
{
    m_cycles.clear();
}

BOOL CCalendar::OpenCycleFile()
{
    CloseCycleFile();
    m_cycleFileAtEnd = FALSE;
    if (!IsOpen())
        return FALSE;
    CString path;
    GetCycleFilePath(path);
    m_cycleFileOpen = m_cycleFile.Open(path, CFile::modeCreate | CFile::modeNoTruncate |
                                                 CFile::modeReadWrite | CFile::typeBinary);
    return m_cycleFileOpen;
}

BOOL CCalendar::ReadCycle(COleDateTime& start, int& nMens, int& nLuteal, int& nCycle)
{
    if (!IsOpen() || !m_cycleFileOpen)
        return FALSE;
    CString line;
    BOOL read = FALSE;
    try
    {
        read = m_cycleFile.ReadString(line);
    }
    catch (CFileException* error)
    {
        error->Delete();
        return FALSE;
    }
    if (!read)
    {
        m_cycleFileAtEnd = TRUE;
        return FALSE;
    }
    StripLineEnd(line);
    if (line.IsEmpty())
        return FALSE;
    int year, month, day, mens, luteal, cycle;
    if (sscanf(line, "%04d/%02d/%02d,%02d,%02d,%02d", &year, &month, &day, &mens, &luteal, &cycle) != 6)
        return FALSE;
    const COleDateTime date(year, month, day, 0, 0, 0);
    if (date.GetStatus() != COleDateTime::valid)
        return FALSE;
    start = date;
    nMens = mens;
    nLuteal = luteal;
    nCycle = cycle;
    return TRUE;
}

int CCalendar::CloseCycleFile()
{
    if (m_cycleFileOpen)
    {
        try
        {
            m_cycleFile.Close();
        }
        catch (CFileException* error)
        {
            error->Delete();
            m_cycleFile.Abort();
        }
        m_cycleFileOpen = FALSE;
    }
    return 1;
}

BOOL CCalendar::Load(const COleDateTime* demoStart)
{
    const bool demonstration = demoStart != NULL;
    COleDateTime seed = UtilGetToday();
    if (demonstration && demoStart->GetStatus() == COleDateTime::valid)
        seed = *demoStart;

    CString path;
    GetCycleFilePath(path);
    if (FileSize(path) < 1 && !SetCycle(kIndexAppend, &seed, 3, 14, 28))
    {
        ShowFileError(600, path);
        return FALSE;
    }
    FreeCycles();
    if (!OpenCycleFile())
    {
        ShowFileError(590, path);
        return GetCycleCount() > 0;
    }
    CycleRecord record;
    while (ReadCycle(record.start, record.nMens, record.nLuteal, record.nCycle))
        m_cycles.push_back(record);
    const BOOL readWholeFile = m_cycleFileAtEnd;
    CloseCycleFile();

    srand(static_cast<unsigned>(time(NULL)));
    // Behind an unreadable line a predicted cycle would be appended again at every load and the
    // lines after it would never be read: predict only from a file read to its end.
    if (readWholeFile)
        PredictCycles(demonstration);
    return GetCycleCount() > 0;
}

void CCalendar::PredictCycles(bool demonstration)
{
    COleDateTime next;
    int nMens, nLuteal, nCycle;
    GetCycle(kIndexLast, next, nMens, nLuteal, nCycle);
    // A length below one day would never reach today.
    if (nCycle < 1 || !UtilDateAddDays(next, nCycle))
        return;
    const COleDateTime today = UtilGetToday();
    while (today >= next)
    {
        if (demonstration)
        {
            nMens = 3;
            nLuteal = 14;
            nCycle = 28 + rand() % 2;
        }
        // A cycle that cannot be written must not leave a gap before the ones after it.
        if (!SetCycle(kIndexAppend, &next, nMens, nLuteal, nCycle) || !UtilDateAddDays(next, nCycle))
            return;
    }
}
