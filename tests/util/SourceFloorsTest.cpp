// The floors of the source tree: classlib < util < data < dialogs < views < app. A file includes its
// own floor and those below; where a lower floor needs a higher one, the higher one hands it a
// function or a message. The intro viewer is a program of its own and stands apart.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace
{
const char* const kFloors[] = {"classlib", "util", "data", "dialogs", "views", "app"};
const char kApart[] = "intro";
// The helpers that the intro viewer carries: their sources are built into it as well.
const char* const kIntroViewerHelpers[] = {"util/UtilPath.h", "util/UtilDialogUnits.h"};

// The floor of a folder from 0 up; -1 for a folder that is no floor (res, intro, the system's).
int FloorOf(const std::string& folder)
{
    for (int i = 0; i < static_cast<int>(sizeof kFloors / sizeof kFloors[0]); ++i)
        if (folder == kFloors[i])
            return i;
    return -1;
}

std::string FirstFolder(const std::string& path)
{
    const size_t slash = path.find('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// The source tree that this program was built from, as the system names it (Wine shows the
// machine's root as drive Z:).
std::string SourceRoot()
{
    std::string root = LUNAVELL_SOURCE_DIR;
    if (!root.empty() && root[0] == '/')
        root = "Z:" + root;
    std::replace(root.begin(), root.end(), '/', '\\');
    return root;
}

bool IsSourceFile(const std::string& name)
{
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos)
        return false;
    const std::string ext = name.substr(dot);
    return ext == ".h" || ext == ".cpp";
}

// The source files of a folder and its subfolders, relative to the root with "/" between names.
void CollectSources(const std::string& root, const std::string& folder, std::vector<std::string>& files)
{
    WIN32_FIND_DATAA entry;
    std::string pattern = root + "\\" + folder + "\\*";
    std::replace(pattern.begin() + root.size(), pattern.end(), '/', '\\');
    HANDLE search = ::FindFirstFileA(pattern.c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do
    {
        const std::string name = entry.cFileName;
        if (name == "." || name == "..")
            continue;
        if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            CollectSources(root, folder + "/" + name, files);
        else if (IsSourceFile(name))
            files.push_back(folder + "/" + name);
    } while (::FindNextFileA(search, &entry));
    ::FindClose(search);
}

std::vector<std::string> IncludesOf(const std::string& root, const std::string& file)
{
    std::string path = root + "\\" + file;
    std::replace(path.begin() + root.size(), path.end(), '/', '\\');
    std::ifstream in(path);
    static const std::regex include(R"(^\s*#\s*include\s*["<]([^">]+)[">])");
    std::vector<std::string> includes;
    std::string line;
    std::smatch match;
    while (std::getline(in, line))
        if (std::regex_search(line, match, include))
            includes.push_back(match[1]);
    return includes;
}

// Whether a file of the one folder may include a file of the other.
bool MayInclude(const std::string& from, const std::string& to)
{
    // The system's headers have no folder.
    if (from == kApart || to == kApart)
        return from == to || to == kFloors[0] || to.empty();
    const int target = FloorOf(to);
    return target < 0 || target <= FloorOf(from);
}

bool IsIntroViewerHelper(const std::string& folder, const std::string& included)
{
    return folder == kApart && std::find(std::begin(kIntroViewerHelpers), std::end(kIntroViewerHelpers),
                                         included) != std::end(kIntroViewerHelpers);
}

// Every include of the tree that reaches up, as "file -> included file".
std::set<std::string> WaysUp(const std::string& root, std::vector<std::string>& emptyFolders)
{
    std::vector<std::string> folders(std::begin(kFloors), std::end(kFloors));
    folders.push_back(kApart);
    std::set<std::string> found;
    for (const std::string& folder : folders)
    {
        std::vector<std::string> files;
        CollectSources(root, folder, files);
        if (files.empty() && folder != kApart)
            emptyFolders.push_back(folder);
        for (const std::string& file : files)
            for (const std::string& included : IncludesOf(root, file))
                if (!IsIntroViewerHelper(folder, included) && !MayInclude(folder, FirstFolder(included)))
                    found.insert(file + " -> " + included);
    }
    return found;
}

std::string Lines(const std::vector<std::string>& items)
{
    std::string text;
    for (const std::string& item : items)
        text += "  " + item + "\n";
    return text;
}
} // namespace

TEST(SourceFloors, RuleKnowsTheOrderAndTheIntroViewer)
{
    EXPECT_TRUE(MayInclude("views", "data"));
    EXPECT_TRUE(MayInclude("util", "util"));
    EXPECT_TRUE(MayInclude("data", "res"));
    EXPECT_FALSE(MayInclude("dialogs", "views"));
    EXPECT_FALSE(MayInclude("classlib", "util"));
    EXPECT_FALSE(MayInclude("data", "app")) << "the application's accessors too";
    EXPECT_TRUE(MayInclude("intro", "classlib"));
    EXPECT_FALSE(MayInclude("intro", "util"));
    EXPECT_TRUE(MayInclude("intro", "")) << "the system's headers";
    EXPECT_FALSE(MayInclude("intro", "res"));
    EXPECT_FALSE(MayInclude("app", "intro"));
}

TEST(SourceFloors, NoFileIncludesAHigherFloor)
{
    const std::string root = SourceRoot();
    std::vector<std::string> emptyFolders;
    const std::set<std::string> found = WaysUp(root, emptyFolders);
    ASSERT_TRUE(emptyFolders.empty()) << "no sources found under " << root << " in:\n" << Lines(emptyFolders);

    const std::vector<std::string> up(found.begin(), found.end());
    EXPECT_TRUE(up.empty()) << "includes of a higher floor; hand the lower floor a function or send it "
                               "a message instead:\n"
                            << Lines(up);
}
