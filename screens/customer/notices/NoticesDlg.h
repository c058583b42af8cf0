#pragma once
// Screen 1105: the notices the service publishes, ten a page, by kind and up to a day, and the
// body of the chosen one. It opens after the login, on every kind up to today, and shows the
// newest notice's body. A row chosen in the list asks for its body through the grid services.
#include "controls/edits/ScrollEdit.h"
#include "screenbase/custpane/UserScreens.h"
#include "screenbase/frames/ListScreen.h"

#include "core/net/ReplyRecords.h"

class CUser1105Dlg : public CListScreen<CUser1105> {
public:
    CUser1105Dlg();
    CScrollEdit m_editBody;

    // In the body only the arrow keys act.
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    void InitControls() override;
    void InitGrid() override;
    void OnSearchRequest() override;
    bool SendListPage(std::int64_t day, std::int64_t, std::uint32_t page) override;
    void OnListReply(const ReceivedPacket& reply);
    void OnBodyReply(const ReceivedPacket& reply);
    DECLARE_MESSAGE_MAP()

private:
    int m_nQueryKind = 0; // the kind the list was asked for, which "다음" keeps
};
