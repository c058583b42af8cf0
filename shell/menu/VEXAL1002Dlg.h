#pragma once
// CVEXAL1002Dlg: toolbar set-up. The left grid lists the screens of the user's main menu under
// their headings, the right grid the chosen toolbar items (at most five, in button order). The
// dialog edits a working copy; OK copies it over the saved list the menu window keeps.
#include "controls/mycug/MyCug.h"
#include "platform/framework/Framework.h"
#include "shell/menu/MenuRules.h"

#include <memory>
#include <vector>

class CVEXAL1002Dlg : public CDialog, public IGridOwner {
public:
    enum { IDD = 139 };
    static constexpr int kNumberLength = 4; // the item's screen number text
    static constexpr int kNameLength = 19;  // the item's name, a terminator besides

    explicit CVEXAL1002Dlg(CWnd* parent = nullptr);
    ~CVEXAL1002Dlg() override;

    // The list the menu window keeps and reads; set before DoModal.
    std::vector<menu::ToolbarItem>* m_pSaved = nullptr;
    // 55 administrator, else customer: the menu listed and the reset's defaults.
    int m_nLoginKind = 54;

    MyCug* GetMenuGrid() const { return m_pMenuGrid.get(); }
    MyCug* GetChosenGrid() const { return m_pChosenGrid.get(); }
    const std::vector<menu::ToolbarItem>& GetWorking() const { return m_Working; }

    // The item at a row gets a new name (cut to the record's 19 characters).
    void SetToolbarItemLabel(int row, const wchar_t* text);
    // The reset's five defaults of a login kind.
    static std::vector<menu::ToolbarItem> ResetItems(int loginKind);
    // An item cut to its record's bounds.
    static menu::ToolbarItem Bounded(std::wstring number, std::wstring name);

    // ---- IGridOwner ----
    bool OnGridAction(int gridId, GridAction action, const GridActionCell& cell) override;

    void OnAdd();
    void OnDelete();
    void OnDeleteAll();
    void OnReset();
    void OnTop() { MoveSelected(0, true); }
    void OnUp() { MoveSelected(-1, false); }
    void OnDown() { MoveSelected(1, false); }
    void OnBottom() { MoveSelected(1, true); }
    void OnRename();

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnOK() override;
    void OnDestroy();
    HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);
    LRESULT OnMenuGridDoubleClick(WPARAM, LPARAM);
    LRESULT OnChosenGridDoubleClick(WPARAM, LPARAM);
    LRESULT OnRefreshChosen(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    void FillMenuGrid();
    void ShowChosen();
    // The selected row of the chosen list, or -1.
    int SelectedItem() const;
    // step -1/+1 one place; toEnd: to the first (step 0) or last place.
    void MoveSelected(int step, bool toEnd);
    bool EditorHasFocus() const;

    std::unique_ptr<MyCug> m_pMenuGrid;
    std::unique_ptr<MyCug> m_pChosenGrid;
    std::vector<menu::ToolbarItem> m_Working;
    CBrush m_brTitle;
};
