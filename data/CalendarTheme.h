// The theme store: which preset is current, and its items read and written one at a time.
#pragma once

#include <windows.h>

#include "classlib/Collections.h"
#include "classlib/Object.h"
#include "classlib/String.h"
#include "data/FileError.h"
#include "util/UtilIniTable.h"

// The items of a theme, each spelled as its key in the preset file. An item is its element's
// first item plus the offset of the attribute.
// clang-format off
enum ThemeItem
{
    CaptionName, CaptionBold, CaptionItalic, CaptionSize, CaptionColor, CaptionBack, CaptionBorder,
    CaptionRound, CaptionBackStyle, CaptionBorderStyle, CaptionGaps,
    WeekDaysName, WeekDaysBold, WeekDaysItalic, WeekDaysSize, WeekDaysColor, WeekDaysBack, WeekDaysBorder,
    WeekDaysRound, WeekDaysBackStyle, WeekDaysBorderStyle, WeekDaysGaps,
    BackBack, BackBorder, BackBackStyle, BackBorderStyle, BackGaps,
    ActName, ActBold, ActItalic, ActSize, ActColor, ActBack, ActBorder,
    ActRound, ActBackStyle, ActBorderStyle, ActGaps,
    InactName, InactBold, InactItalic, InactSize, InactColor, InactBack, InactBorder,
    InactRound, InactBackStyle, InactBorderStyle, InactGaps,
    CycleName, CycleBold, CycleItalic, CycleSize, CycleColor, CycleBack, CycleBorder,
    CycleRound, CycleBackStyle, CycleBorderStyle, CycleGaps,
    BeforeName, BeforeBold, BeforeItalic, BeforeSize, BeforeColor, BeforeBack, BeforeBorder,
    BeforeRound, BeforeBackStyle, BeforeBorderStyle, BeforeGaps,
    CritName, CritBold, CritItalic, CritSize, CritColor, CritBack, CritBorder,
    CritRound, CritBackStyle, CritBorderStyle, CritGaps,
    OvulName, OvulBold, OvulItalic, OvulSize, OvulColor, OvulBack, OvulBorder,
    OvulRound, OvulBackStyle, OvulBorderStyle, OvulGaps,
    SafeName, SafeBold, SafeItalic, SafeSize, SafeColor, SafeBack, SafeBorder,
    SafeRound, SafeBackStyle, SafeBorderStyle, SafeGaps,
    BoyShow, BoyBack, BoyBorder, BoyGaps, BoyChar, BoySize, BoyFont, BoyBackStyle, BoyBorderStyle,
    GirlShow, GirlBack, GirlBorder, GirlGaps, GirlChar, GirlSize, GirlFont, GirlBackStyle, GirlBorderStyle,
    EditedShow, EditedBack, EditedBorder, EditedGaps, EditedChar, EditedSize, EditedFont, EditedBackStyle,
    EditedBorderStyle,
    InterShow, InterBack, InterBorder, InterGaps, InterChar, InterSize, InterFont, InterBackStyle,
    InterBorderStyle,
    ThemeItemCount
};
// clang-format on

// The elements as the theme editor's pages address them. Safe comes last here although its items
// lie between those of Ovul and Boy.
enum class ThemeElement
{
    Caption = 1,
    WeekDays,
    Back,
    Act,
    Inact,
    Cycle,
    Before,
    Crit,
    Ovul,
    Boy,
    Girl,
    Edited,
    Inter,
    Safe,
};

// The element's first item, or -1 for a code that is no element.
int GetThemeElementFirstItem(ThemeElement element);

class CCalendarTheme : public CObject
{
  public:
    CCalendarTheme() = default;
    ~CCalendarTheme() override;

    // A name the store opens: a file of its own in the presets folder, whose path fits.
    static BOOL IsValidName(LPCSTR name);
    // Makes the named preset current; its file need not exist. Creates the presets folder when
    // missing; a folder that cannot be made is added to errors, for the caller to report.
    BOOL Open(LPCSTR name, FileErrors* errors = nullptr);
    const CString& GetName() const { return m_name; }
    // Names of all preset files that the store opens, sorted ignoring case; TRUE when there is at
    // least one.
    BOOL GetThemeList(CStringArray& names) const;
    BOOL GetFilePath(CString& path) const;

    // Reads give the built-in default for a missing preset, file or key; an item of the other kind
    // gives 0 or an empty text. Writes go to the current preset's file at once.
    CString GetFontName(ThemeItem item) const;
    BOOL SetFontName(ThemeItem item, LPCSTR name);
    int GetInt(ThemeItem item) const;
    BOOL SetInt(ThemeItem item, int value);
    // Writes the built-in value of every item into the current preset's file in one write; FALSE when
    // no preset is current or the file cannot be written.
    BOOL SaveDefaults();

    // Between these the preset file is read once, at the first read, and reads come from what it
    // held then: a painter reads a hundred items at a time. Batches nest.
    void BeginBatch() const;
    void EndBatch() const;

    // Between these, writes change the current preset's file in memory only, and the end puts the
    // whole file in its place at once (a temporary file beside it replaces it): a save that fails
    // half-way leaves the preset as it was. Reads meanwhile give what the file holds; a write into
    // another preset is refused. EndWriteBatch gives FALSE when no preset was current or the file
    // could not be written.
    void BeginWriteBatch();
    BOOL EndWriteBatch();

  private:
    // The preset file's table while a batch reads it, loaded on first use.
    const CUtilIniTable* BatchTable() const;
    BOOL WriteItem(LPCSTR path, LPCSTR key, LPCSTR value);

    CString m_name;
    CString m_folder;
    mutable int m_batchDepth = 0;
    mutable bool m_batchLoaded = false;
    mutable CUtilIniTable m_batchTable;
    bool m_writing = false;
    bool m_writeChanged = false;
    CString m_writePath;
    CUtilIniTable m_writeTable;
};

// Reads of the theme in one go for the life of the object.
class CCalendarThemeBatch
{
  public:
    explicit CCalendarThemeBatch(const CCalendarTheme& theme) : m_theme(theme) { m_theme.BeginBatch(); }
    ~CCalendarThemeBatch() { m_theme.EndBatch(); }
    CCalendarThemeBatch(const CCalendarThemeBatch&) = delete;
    CCalendarThemeBatch& operator=(const CCalendarThemeBatch&) = delete;

  private:
    const CCalendarTheme& m_theme;
};
