// The cycle list of CCalendar and its file calendar.dat: one line of 21 bytes per cycle,
// "YYYY/MM/DD,mm,ll,cc" and CR LF, oldest first, line i at byte i * 21.
#include "data/CalendarStore.h"

#include <stdio.h>
#include <stdlib.h>
#include <time.h>

#include "data/TextIds.h"
#include "util/UtilDate.h"
#include "util/UtilFiles.h"

namespace
{
const LONGLONG kLineBytes = 21;
const int kIndexLast = -1;
const int kIndexBeforeLast = -2;
const int kIndexAppend = -3;
// The built-in text that names a line of calendar.dat that cannot be read.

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

// The line that begins at pos, without its end; CR LF, LF and a lone CR (old Mac editors) each end
// a line. false when nothing is left.
bool NextLine(const std::string& text, size_t& pos, std::string& line)
{
    if (pos >= text.size())
        return false;
    size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string::npos)
        end = text.size();
    line.assign(text, pos, end - pos);
    pos = end;
    if (pos < text.size() && text[pos++] == '\r' && pos < text.size() && text[pos] == '\n')
        ++pos;
    return true;
}

// A line left empty or holding only blanks (an editor's last line) is no cycle and is passed over.
bool IsBlankLine(const std::string& line)
{
    return line.find_first_not_of(" \t") == std::string::npos;
}

// Lenient: one-digit numbers and text after the sixth number are read.
bool ParseLine(const std::string& line, CycleRecord& record)
{
    int year, month, day, mens, luteal, cycle;
    if (sscanf(line.c_str(), "%04d/%02d/%02d,%02d,%02d,%02d", &year, &month, &day, &mens, &luteal, &cycle) !=
        6)
        return false;
    const COleDateTime date(year, month, day, 0, 0, 0);
    if (date.GetStatus() != COleDateTime::valid)
        return false;
    record.start = date;
    record.nMens = mens;
    record.nLuteal = luteal;
    record.nCycle = cycle;
    return true;
}

// Appends the 21-byte line of the cycle; false when its numbers do not fit one.
bool AppendLine(const CycleRecord& record, std::string& text)
{
    if (!FitsLine(record.nMens) || !FitsLine(record.nLuteal) || !FitsLine(record.nCycle))
        return false;
    char line[32];
    snprintf(line, sizeof line, "%04d/%02d/%02d,%02d,%02d,%02d\r\n", record.start.GetYear(),
             record.start.GetMonth(), record.start.GetDay(), record.nMens, record.nLuteal, record.nCycle);
    text += line;
    return true;
}

// The file's cycles as 21-byte lines, blank lines left out, when every other line is readable and
// can be written back.
bool CanonicalText(const std::string& bytes, std::string& canonical)
{
    canonical.clear();
    canonical.reserve(bytes.size());
    size_t pos = 0;
    std::string line;
    CycleRecord record;
    while (NextLine(bytes, pos, line))
        if (!IsBlankLine(line) && (!ParseLine(line, record) || !AppendLine(record, canonical)))
            return false;
    return true;
}

std::string ReadWhole(CFile& file)
{
    std::string bytes(static_cast<size_t>(file.GetLength()), '\0');
    file.SeekToBegin();
    if (!bytes.empty())
        bytes.resize(file.Read(&bytes[0], static_cast<UINT>(bytes.size())));
    return bytes;
}

// Reads the opened file whole, closes it and gives its canonical text; false, the file let go, when
// it cannot be read or a line cannot be taken.
bool ReadCanonicalAndClose(CFile& file, std::string& canonical)
{
    std::string bytes;
    try
    {
        bytes = ReadWhole(file);
        file.Close();
    }
    catch (CFileException* error)
    {
        error->Delete();
        file.Abort();
        return false;
    }
    return CanonicalText(bytes, canonical);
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
    if (!IsOpen() || start == NULL || start->GetStatus() != COleDateTime::valid || index < kIndexAppend)
        return 0;
    CycleRecord record;
    record.start = *start;
    record.nMens = nMens;
    record.nLuteal = nLuteal;
    record.nCycle = nCycle;
    if (!WriteCycleLines(index, std::vector<CycleRecord>(1, record)))
        return 0;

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

BOOL CCalendar::WriteCycleLines(int index, const std::vector<CycleRecord>& records)
{
    std::string lines;
    for (const CycleRecord& record : records)
        if (!AppendLine(record, lines))
            return FALSE;
    CString path;
    GetCycleFilePath(path);
    CFile file;
    // Opened for writing as well: a file that cannot be written is refused before anything is made.
    if (!file.Open(path,
                   CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite | CFile::typeBinary))
        return FALSE;
    // Lines are addressed at fixed offsets: a file the reader took leniently is first made
    // canonical. Behind a line that cannot be read nothing is rewritten, so that the lines after it
    // are never lost.
    std::string canonical;
    if (!ReadCanonicalAndClose(file, canonical))
        return FALSE;
    const LONGLONG length = static_cast<LONGLONG>(canonical.size());
    LONGLONG position;
    if (index == kIndexAppend)
        position = length;
    else if (index == kIndexLast)
        position = length - kLineBytes;
    else if (index == kIndexBeforeLast)
        position = length - 2 * kLineBytes;
    else
        position = static_cast<LONGLONG>(index) * kLineBytes;
    // Past the end would leave a gap of zero bytes that no later load could read past.
    if (position < 0 || position > length)
        return FALSE;
    // The whole file is put in place at once: a write cut short (a full disk, a killed program)
    // leaves the old file, never a torn line that would stop every later load.
    canonical.replace(static_cast<size_t>(position), lines.size(), lines);
    return UtilReplaceFileBytes(path, canonical.data(), canonical.size());
}

void CCalendar::FreeCycles()
{
    m_cycles.clear();
}

BOOL CCalendar::OpenCycleFile()
{
    CloseCycleFile();
    m_cycleFileAtEnd = FALSE;
    m_cycleText.clear();
    m_cycleTextRead = FALSE;
    m_cycleTextPos = 0;
    m_cycleLine = 0;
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
    if (!m_cycleTextRead)
    {
        // Read at once: the lines are split here, since a lone CR ends one too.
        try
        {
            m_cycleText = ReadWhole(m_cycleFile);
        }
        catch (CFileException* error)
        {
            // Not even the first line could be read.
            error->Delete();
            m_cycleLine = 1;
            return FALSE;
        }
        m_cycleTextRead = TRUE;
    }
    std::string line;
    do
    {
        if (!NextLine(m_cycleText, m_cycleTextPos, line))
        {
            m_cycleFileAtEnd = TRUE;
            return FALSE;
        }
        ++m_cycleLine;
    } while (IsBlankLine(line));
    CycleRecord record;
    if (!ParseLine(line, record))
        return FALSE;
    start = record.start;
    nMens = record.nMens;
    nLuteal = record.nLuteal;
    nCycle = record.nCycle;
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
    std::string().swap(m_cycleText);
    return 1;
}

BOOL CCalendar::Load(const COleDateTime* demoStart, FileErrors* errors)
{
    const bool demonstration = demoStart != NULL;
    COleDateTime seed = UtilGetToday();
    if (demonstration && demoStart->GetStatus() == COleDateTime::valid)
        seed = *demoStart;

    CString path;
    GetCycleFilePath(path);
    if (FileSize(path) < 1 && !SetCycle(kIndexAppend, &seed, 3, 14, 28))
    {
        AddFileError(errors, TextId::CannotSaveFile, path);
        return FALSE;
    }
    FreeCycles();
    if (!OpenCycleFile())
    {
        AddFileError(errors, TextId::CannotOpenFile, path);
        return GetCycleCount() > 0;
    }
    CycleRecord record;
    while (ReadCycle(record.start, record.nMens, record.nLuteal, record.nCycle))
        m_cycles.push_back(record);
    const BOOL readWholeFile = m_cycleFileAtEnd;
    const size_t unreadLine = m_cycleLine;
    CloseCycleFile();
    // The cycles from that line on are missing from every view until the line is put right: say
    // where it is.
    if (!readWholeFile)
        AddFileError(errors, TextId::CannotReadLine, path, static_cast<int>(unreadLine));

    srand(static_cast<unsigned>(time(NULL)));
    // Behind an unreadable line a predicted cycle would be appended again at every load and the
    // lines after it would never be read: predict only from a file read to its end.
    if (readWholeFile && !PredictCycles(demonstration))
    {
        AddFileError(errors, TextId::CannotSaveFile, path);
        return FALSE;
    }
    return GetCycleCount() > 0;
}

BOOL CCalendar::PredictCycles(bool demonstration)
{
    CycleRecord next;
    GetCycle(kIndexLast, next.start, next.nMens, next.nLuteal, next.nCycle);
    // A length below one day would never reach today.
    if (next.nCycle < 1 || !UtilDateAddDays(next.start, next.nCycle))
        return TRUE;
    const COleDateTime today = UtilGetToday();
    std::vector<CycleRecord> predicted;
    while (today >= next.start)
    {
        if (demonstration)
        {
            next.nMens = 3;
            next.nLuteal = 14;
            next.nCycle = 28 + rand() % 2;
        }
        predicted.push_back(next);
        if (!UtilDateAddDays(next.start, next.nCycle))
            break;
    }
    // All of them in one write: a calendar started long ago may need hundreds of thousands.
    if (predicted.empty())
        return TRUE;
    if (!WriteCycleLines(kIndexAppend, predicted))
        return FALSE;
    m_cycles.insert(m_cycles.end(), predicted.begin(), predicted.end());
    return TRUE;
}

BOOL CCalendar::ReplaceCycles(const std::vector<CycleRecord>& rows)
{
    if (!IsOpen())
        return FALSE;
    std::string lines;
    for (const CycleRecord& row : rows)
        if (row.start.GetStatus() != COleDateTime::valid || !AppendLine(row, lines))
            return FALSE;
    CString path;
    GetCycleFilePath(path);
    std::string canonical;
    if (UtilFileExists(path))
    {
        CFile file;
        if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary) ||
            !ReadCanonicalAndClose(file, canonical))
            return FALSE;
    }
    if (canonical.size() > lines.size())
        lines.append(canonical, lines.size(), std::string::npos);
    if (!UtilReplaceFileBytes(path, lines.data(), lines.size()))
        return FALSE;
    // The list follows the file: the rows, then the stored cycles after them.
    std::vector<CycleRecord> cycles(rows);
    size_t pos = rows.size() * static_cast<size_t>(kLineBytes);
    std::string line;
    CycleRecord record;
    while (NextLine(lines, pos, line) && ParseLine(line, record))
        cycles.push_back(record);
    m_cycles.swap(cycles);
    return TRUE;
}
