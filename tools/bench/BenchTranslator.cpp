// Times the translator: a dialog of 50 controls created and translated, beside the same dialog
// created alone; loading a language with a damaged 5 MB english.lng, beside one read of that file.
// Run by hand: tools/wine-run.sh build/BenchTranslator.exe
#include <stdio.h>

#include <string>

#include <windows.h>

#include "tools/bench/BenchSupport.h"

#include "classlib/Afx.h"
#include "data/Translator.h"
#include "tests/classlib/DialogTemplate.h"
#include "util/UtilFiles.h"
#include "util/UtilPath.h"

namespace
{
void WriteBytes(const std::string& path, const std::string& bytes)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
    DWORD written = 0;
    WriteFile(file, bytes.data(), DWORD(bytes.size()), &written, NULL);
    CloseHandle(file);
}

// 20 buttons, 25 statics and 5 check boxes, each with a text of its own.
CDialogTemplate FiftyControls()
{
    CDialogTemplate tpl(WS_POPUP | WS_CAPTION, 400, 300, "Fifty controls");
    for (int i = 0; i < 50; ++i)
    {
        char text[32];
        snprintf(text, sizeof text, "Control number %d", i);
        const short x = short(5 + (i % 5) * 78);
        const short y = short(5 + (i / 5) * 28);
        if (i < 20)
            tpl.Add("Button", text, WORD(1000 + i), BS_PUSHBUTTON, x, y, 75, 14);
        else if (i < 45)
            tpl.Add("Static", text, WORD(1000 + i), SS_LEFT, x, y, 75, 10);
        else
            tpl.Add("Button", text, WORD(1000 + i), BS_AUTOCHECKBOX, x, y, 75, 10);
    }
    return tpl;
}

// Milliseconds per dialog over runs: the creation alone, and the translation alone.
void TimeDialog(CTranslator* translator, const CDialogTemplate& tpl, int runs, double& creating,
                double& translating)
{
    creating = 0;
    translating = 0;
    for (int i = 0; i < runs; ++i)
    {
        CDialog dialog;
        double start = Seconds();
        dialog.CreateIndirect(tpl.Get());
        creating += Seconds() - start;
        start = Seconds();
        if (translator)
            translator->TranslateWindow(TRUE, TRUE, &dialog, 300);
        translating += Seconds() - start;
        dialog.DestroyWindow();
    }
    creating = creating / runs * 1000;
    translating = translating / runs * 1000;
}

void BenchDialog(const std::string& folder)
{
    std::string german = "[DialogID_300]\r\nID_0=Fuenfzig\r\n";
    for (int i = 0; i < 50; i += 2)
        german += "ID_" + std::to_string(1000 + i) + "=Element " + std::to_string(i) + "\r\n";
    WriteBytes(folder + "\\german.lng", german);

    const CDialogTemplate tpl = FiftyControls();
    const int runs = 50;
    double creating = 0;
    double translating = 0;
    TimeDialog(nullptr, tpl, 5, creating, translating); // the first windows of a run cost more
    for (const char* language : {"german", "english"})
    {
        CTranslator translator;
        translator.LoadLanguage(language);
        double firstCreating = 0;
        double first = 0;
        TimeDialog(&translator, tpl, 1, firstCreating, first);
        TimeDialog(&translator, tpl, runs, creating, translating);
        printf("dialog of 50 controls in %s: %.2f ms creating it (floor), %.2f ms translating it "
               "(the first time, which writes english.lng: %.2f ms)\n",
               language, creating, translating, first);
    }
}

// A 5 MB english.lng whose first 4 MB are binary bytes, then many sections of a long run, then
// a "Common" section that lacks most texts: every load has to write it.
std::string DamagedEnglishFile()
{
    std::string bytes;
    unsigned seed = 12345;
    while (bytes.size() < 4 * 1024 * 1024)
    {
        seed = seed * 1103515245u + 12345u;
        const char c = char(seed >> 16);
        bytes += c == '[' ? ' ' : c;
    }
    for (int section = 0; bytes.size() < 5 * 1024 * 1024; ++section)
    {
        bytes += "\r\n[DialogID_" + std::to_string(section) + "]\r\n";
        for (int key = 0; key < 20; ++key)
            bytes += "ID_" + std::to_string(key) + "=Some English text of a control\r\n";
    }
    bytes += "[Common]\r\nID_0=Dragon\r\nID_80=Damaged\r\n";
    return bytes;
}

void BenchLoadLanguage(const std::string& folder)
{
    const std::string path = folder + "\\english.lng";
    const std::string damaged = DamagedEnglishFile();
    const int runs = 5;
    double reading = 0;
    double loading = 0;
    double loadingIntact = 0;
    for (int i = 0; i < runs; ++i)
    {
        WriteBytes(path, damaged);
        double start = Seconds();
        HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
        std::string read(damaged.size(), '\0');
        DWORD got = 0;
        ReadFile(file, &read[0], DWORD(read.size()), &got, NULL);
        CloseHandle(file);
        reading += Seconds() - start;

        start = Seconds();
        {
            CTranslator translator;
            translator.LoadLanguage("russian");
        }
        loading += Seconds() - start;

        // The file now holds every built-in text: nothing is written.
        start = Seconds();
        {
            CTranslator translator;
            translator.LoadLanguage("russian");
        }
        loadingIntact += Seconds() - start;
    }
    printf("LoadLanguage with a damaged english.lng of %.1f MB: %.0f ms reading the file once (floor), "
           "%.0f ms loading and rewriting it, %.0f ms loading it when it lacks nothing\n",
           damaged.size() / 1048576.0, reading / runs * 1000, loading / runs * 1000,
           loadingIntact / runs * 1000);
}
} // namespace

int main()
{
    const std::string folder = static_cast<LPCSTR>(MakeBenchProgramFolder());
    BenchDialog(folder);
    BenchLoadLanguage(folder);
    UtilOverrideProgramPath(NULL);
    UtilShellDelete(folder.c_str(), FALSE);
    return 0;
}
