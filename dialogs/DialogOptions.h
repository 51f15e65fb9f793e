// The Options dialog: four pages of program-wide preferences and the current calendar's private
// data, read at opening and written only on OK.
#pragma once

#include "classlib/PropertySheet.h"
#include "dialogs/DialogOptPages.h"
#include "util/UtilChildSheet.h"
#include "util/UtilDialog.h"

class CDialogOptions : public CUtilDialog
{
  public:
    explicit CDialogOptions(const OptionsActions& actions, CWnd* parent = nullptr);
    ~CDialogOptions() override;

    CDialogOptMain& GetMainPage() { return m_main; }
    CDialogOptPrivate& GetPrivatePage() { return m_private; }
    CDialogOptLang& GetLanguagePage() { return m_lang; }
    CDialogOptOther& GetOtherPage() { return m_other; }
    CPropertySheet& GetSheet() { return m_sheet; }

  protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

  private:
    OptionsActions m_actions;
    CUtilChildSheet m_sheet;
    CDialogOptMain m_main;
    CDialogOptPrivate m_private;
    CDialogOptLang m_lang;
    CDialogOptOther m_other;
};
