// The guide book's table of chapters as the source tree holds it, read independently of the program.
#pragma once

#include <string>
#include <vector>

struct BookChapter
{
    std::string name; // the page's file name without ".htm"
    std::string title;
};

// The rows of help/book/chapters.tsv in order; empty when the table cannot be read.
std::vector<BookChapter> ReadBookChapters();
