#pragma once
// Base of screen 1104, the points history: template, bound controls, and one hook per user action.
#include "platform/framework/Framework.h"
#include "screenbase/custpane/CustpaneApi.h"

#include <cstdint>

class CUSTPANE_API CUser1104 : public CDialog {
public:
    enum { IDD = 60020 };
    explicit CUser1104(CWnd* parent = nullptr);
    ~CUser1104() override;

    void SetProcessID(UINT key) { m_nProcessID = key; }
    HINSTANCE GetResourceModule() const override;

    // Hooks, in the order the screens rely on.
    virtual void InitControls() = 0;
    virtual void OnScreenClose() = 0;
    virtual void InitGrid() = 0;
    virtual void OnAccountChanged() = 0;
    virtual void OnSearchRequest() = 0;
    virtual void OnNextRequest() = 0;

    UINT m_nProcessID = 0;
    std::int64_t m_tmStart = 0; // the days of the last query triggered by each picker
    std::int64_t m_tmEnd = 0;

    CStatic m_staticLog;
    CDateTimeCtrl m_dtpStart, m_dtpEnd;
    CEdit m_editPoint;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void PostNcDestroy() override;
    void SetCalMaxRange();

    void OnClose();
    void OnBnClickedButtonView() { OnSearchRequest(); }
    void OnBnClickedButtonNext() { OnNextRequest(); }
    void OnCbnSelchangeComboAccount() { OnAccountChanged(); }
    void OnDtnCloseupDatetimepickerStart(NMHDR*, LRESULT* result) { PickerClosed(true, result); }
    void OnDtnCloseupDatetimepickerEnd(NMHDR*, LRESULT* result) { PickerClosed(false, result); }
    void OnDtnDatetimechangeDatetimepicker(NMHDR*, LRESULT* result) { *result = 0; }

    DECLARE_MESSAGE_MAP()

private:
    void PickerClosed(bool start, LRESULT* result);
};
