/*
 * Splits each line of the table into a name and a title at its first tab, keeping file order and
 * skipping empty lines, lines starting with # and lines without a tab.
 */
#include "tests/support/BookChapters.h"

#include <algorithm>
#include <fstream>

std::vector<BookChapter> ReadBookChapters()
{
    // The tests run under Wine, which shows the machine's root as drive Z:.
    std::string path = std::string("Z:") + LUNAVELL_SOURCE_DIR + "/help/book/chapters.tsv";
    std::replace(path.begin(), path.end(), '/', '\\');
    std::ifstream in(path);
    std::vector<BookChapter> rows;
    std::string line;
    while (std::getline(in, line))
    {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const size_t tab = line.find('\t');
        if (line.empty() || line[0] == '#' || tab == std::string::npos)
            continue;
        // Later tabs stay in the title: "a\tb\tc" gives the name "a" and the title "b\tc".
        rows.push_back({line.substr(0, tab), line.substr(tab + 1)});
    }
    return rows;
}
