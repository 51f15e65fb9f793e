// The common frame of the program's dialogs: a header icon in the top left corner, a light gradient
// band along the bottom and a help corner (a help icon and a "Help" link) that opens the dialog's
// topic in the program's help file, as does the release of F1 anywhere in the dialog.
#pragma once

#include <windows.h>

#include "classlib/Dialog.h"
#include "classlib/Rect.h"
#include "classlib/String.h"
#include "util/UtilIconList.h"
#include "util/UtilLabels.h"

// The control id of the help link.
const UINT kUtilDialogHelpLinkId = 0xFFF0;

class CUtilDialog : public CDialog
{
  public:
    CUtilDialog(UINT templateId, CWnd* parent);
    ~CUtilDialog() override;

    // From the derived dialog's OnInitDialog, after the base's. -1 for an icon id means none; without
    // a help icon the dialog has no help, whatever the topic. FALSE when the dialog has no window, or
    // after an icon that cannot be loaded ended the dialog; OnInitDialog then returns that result.
    BOOL InitHelp(int headerIconId, int helpIconId, LPCSTR topic);
    // Opens the topic; nothing when the dialog has none.
    void ShowHelp();

    // Opens a topic of the program's help file. The application hands its opener over at start-up;
    // until then help opens nothing. Gives the opener it replaces.
    typedef void (*HelpOpener)(LPCSTR topic);
    static HelpOpener SetHelpOpener(HelpOpener opener);
    // Opens a topic through the opener handed over; nothing before.
    static void OpenHelpTopic(LPCSTR topic);

    BOOL PreTranslateMessage(MSG* msg) override;

  protected:
    // Paints the frame; a dialog that paints more has its own handler call PaintFrame first.
    afx_msg void OnPaint();
    void PaintFrame(CDC* dc);
    afx_msg BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnDestroy();

    DECLARE_MESSAGE_MAP()

  private:
    // Ends a modal run, destroys a modeless dialog: ending alone would leave it alive and hidden.
    void Abandon();

    CUtilIconList m_headerIcons; // one 32-pixel icon, or none
    CUtilIconList m_helpIcons;   // one 24-pixel icon, or none
    CUtilLink m_helpLink;
    CString m_helpTopic; // without extension; empty: no help
    CRect m_helpRect;    // in client coordinates, set by every paint
    HCURSOR m_handCursor = NULL;
};

// The band's gradient, lighter towards the top, under a darker line along its top edge.
void UtilPaintBand(CDC* dc, LPCRECT rect);
