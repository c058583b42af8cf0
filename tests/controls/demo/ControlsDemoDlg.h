#pragma once
// A dialog that places every small control once, bound from its template as the screens bind
// them: for looking at them and for checking the binding.

#include "controls/buttons/MyWBButton.h"
#include "controls/combo/MCComboBox.h"
#include "controls/combo/MyHistoryCombo.h"
#include "controls/edits/MyEdits.h"
#include "controls/edits/MyNumSpin.h"
#include "controls/edits/ScrollEdit.h"
#include "platform/framework/Dialog.h"

class CControlsDemoDlg : public CDialog {
public:
    explicit CControlsDemoDlg(CWnd* parent = nullptr);
    ~CControlsDemoDlg() override;

    CMCComboBox m_account;
    CMCComboBox m_accountList; // a simple combo: its list always shows, columns and all
    MyNumberEdit m_quantity;
    MyPasswordEdit m_password;
    MyCommaEdit m_amount;
    MyNumSpin m_priceSpin;
    MyHistoryCombo m_history;
    CScrollEdit m_notice;
    MyWBButton m_query, m_chosen, m_ok, m_cancel;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;

private:
    HBITMAP m_strip = nullptr;
};

// A four-state skin strip made in memory (normal, pressed, disabled, focused), rounded by
// key-colour corners.
HBITMAP MakeDemoButtonStrip(int sliceWidth, int height);
