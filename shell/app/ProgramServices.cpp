#include "shell/app/ProgramServices.h"

#include "core/global/Global.h"
#include "core/net/MyIOCPC.h"
#include "core/net/ScreenRegistry.h"
#include "platform/framework/Exception.h"

#include <memory>

namespace {

std::unique_ptr<CScreenGridServices> g_gridServices;

std::uint32_t Key(int requesterKey)
{
    return static_cast<std::uint32_t>(requesterKey);
}

} // namespace

HWND CScreenGridServices::FindScreenWindow(int requesterKey)
{
    HWND wnd = nullptr;
    m_registry.WithOpenScreen(Key(requesterKey), [&](CProcessControl& entry) { wnd = entry.GetScreenHwnd(); });
    return wnd;
}

IGridOwner* CScreenGridServices::FindScreenOwner(int requesterKey)
{
    IGridOwner* owner = nullptr;
    m_registry.WithOpenScreen(Key(requesterKey),
                              [&](CProcessControl& entry) { owner = dynamic_cast<IGridOwner*>(entry.m_pDialog); });
    return owner;
}

void CScreenGridServices::AskNoticeDetail(int requesterKey, int noticeNo)
{
    auto detail = KeyedRequest<notice_detail_req>(Key(requesterKey));
    detail.notice = static_cast<std::uint32_t>(noticeNo);
    m_client.Send(detail);
}

void CScreenGridServices::AskLosscutDetail(int requesterKey, const std::string& account)
{
    m_client.Send(AccountRequest<losscut_list2_req>(Key(requesterKey), account));
}

void CScreenGridServices::AskAccountDetail(int requesterKey, const std::string& account)
{
    m_client.Send(AccountRequest<admin_account_query_req>(Key(requesterKey), account));
}

void CScreenGridServices::SetWindowTitle(HWND wnd, const std::wstring& text)
{
    if (wnd)
        ::SetWindowTitle(wnd, text.c_str());
}

int CScreenGridServices::AskYesNo(HWND owner, const std::wstring& text, const std::wstring& caption)
{
    return ScreenMessageBox(owner, text.c_str(), caption.c_str(), MB_YESNO | MB_ICONQUESTION);
}

void InstallProgramServices(CGlobal& global)
{
    SetGridServices(nullptr);
    g_gridServices = std::make_unique<CScreenGridServices>(global, global.m_Client);
    SetGridServices(g_gridServices.get());
    AfxSetExceptionSink([&global](const CString& what) {
        global.WriteLog(L"exception in a window procedure: " + std::wstring(what.GetString()));
    });
}

void RemoveProgramServices()
{
    AfxSetExceptionSink(nullptr);
    SetGridServices(nullptr);
    g_gridServices.reset();
}
