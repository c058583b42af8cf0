#pragma once
// Base of screen 1109, the notice entry: template, bound controls, and one hook per user action.
#include "platform/framework/Framework.h"
#include "screenbase/admpane/AdmpaneApi.h"

#include <cstdint>

class ADMPANE_API CAdmin1109 : public CDialog {
public:
    enum { IDD = 5858 };
    explicit CAdmin1109(CWnd* parent = nullptr);
    ~CAdmin1109() override;

    void SetProcessID(UINT key) { m_nProcessID = key; }
    HINSTANCE GetResourceModule() const override;

    // Hooks, in the order the screens rely on.
    virtual void InitControls() = 0;
    virtual void OnScreenClose() = 0;
    virtual void InitGrid() = 0;
    virtual void OnSearchRequest() = 0;
    virtual void OnNextRequest() = 0;
    virtual void OnButtonInsert() = 0;
    virtual void OnButtonUpdate() = 0;
    virtual void OnButtonDelete() = 0;
    virtual void OnButtonClear() = 0;
    virtual void OnRadioInsert1() = 0;
    virtual void OnRadioInsert2() = 0;
    virtual void OnRadioInsert3() = 0;

    UINT m_nProcessID = 0;
    std::int64_t m_tmNotice = 0; // the day of the last query triggered by picker 60520
    int m_nNoticeKind = 0;       // 0 all, 1 notices, 2 market news, 3 urgent messages

    CStatic m_staticLog;
    CDateTimeCtrl m_dtpNotice;
    CButton m_btnAll, m_radioInsert1, m_radioInsert2, m_radioInsert3, m_btn9949, m_btn9950, m_btn9951;
    CEdit m_editContent;
    CComboBox m_comboKind;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void PostNcDestroy() override;
    void SetCalMaxRange();

    void OnClose();
    void OnBnClickedButtonView() { OnSearchRequest(); }
    void OnBnClickedButtonNext() { OnNextRequest(); }
    void OnBnClickedButtonInsert() { OnButtonInsert(); }
    void OnBnClickedButtonUpdate() { OnButtonUpdate(); }
    void OnBnClickedButtonDelete() { OnButtonDelete(); }
    void OnBnClickedButtonClear() { OnButtonClear(); }
    void OnBnClickedRadioInsert1() { OnRadioInsert1(); }
    void OnBnClickedRadioInsert2() { OnRadioInsert2(); }
    void OnBnClickedRadioInsert3() { OnRadioInsert3(); }
    void OnBnClickedKindAll() { SearchKind(0); }
    void OnBnClickedKindNotice() { SearchKind(1); }
    void OnBnClickedKindMarket() { SearchKind(2); }
    void OnBnClickedKindUrgent() { SearchKind(3); }
    void OnDtnCloseupDatetimepickerNotice(NMHDR* nm, LRESULT* result);
    void OnDtnDatetimechangeDatetimepickerNotice(NMHDR*, LRESULT* result) { *result = 0; }

    DECLARE_MESSAGE_MAP()

private:
    void SearchKind(int kind);
};
