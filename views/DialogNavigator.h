// The navigation pane at the left of the main window: the list of the four views and the daily
// article from the guide book.
#pragma once

#include "classlib/Afx.h"
#include "util/UtilHeldControls.h"
#include "util/UtilLabels.h"
#include "util/UtilListBoxIcons.h"
#include "util/UtilUxTheme.h"

// The views of the main window; also the rows of the pane's list.
enum ViewPageIndex
{
    ViewMonth = 0,
    ViewHalfYear = 1,
    ViewDayByDay = 2,
    ViewChart = 3,
};

class CDialogNavigator : public CDialog
{
  public:
    static constexpr int ArticleCount = 68;

    CDialogNavigator();
    ~CDialogNavigator() override;

    BOOL CreatePane(CWnd* parent);

    void SetModernStyle(BOOL modern);
    // While held, the article's label and link stay hidden and draw themselves into the pane's
    // picture; released, they show over the same picture.
    void HoldControls(BOOL hold);
    // The text of list row 0..3; "" for any other row or without a window.
    CString GetViewName(int row) const;

    // The article a start shows for the stored number, and the number it stores for the next start.
    static int ArticleToShow(int stored, int& next);
    static LPCSTR ArticleTitle(int index);
    static LPCSTR ArticleTopic(int index);

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;

  protected:
    afx_msg void OnViewSelChange();
    afx_msg void OnArticleClick();
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

  private:
    CUtilListBoxIcons m_views;
    CUtilStaticColored m_articleLabel;
    CUtilLink m_articleLink;
    CUtilHeldControls m_held;
    int m_article = 0;
    HACCEL m_accel = nullptr;
    BOOL m_modern = TRUE;
    CUtilUxTheme m_uxTheme;
};
