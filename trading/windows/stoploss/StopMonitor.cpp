#include "trading/windows/stoploss/StopMonitor.h"

#include "core/market/MarketCode.h"
#include "core/market/MarketNames.h"
#include "core/market/PriceHelpers.h"
#include "trading/orders/OrderSender.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <cwchar>

namespace {

bool IsLong(const trail_data& item)
{
    return item.side != static_cast<std::uint32_t>(SIDE_SELL);
}

const wchar_t* TargetName(int kind)
{
    switch (kind) {
    case TRAIL_FIRED_LOSS:
        return L"손실목표";
    case TRAIL_FIRED_PROFIT:
        return L"이익목표";
    default:
        return L"　TS목표";
    }
}

double TargetPrice(int kind, const trail_data& item)
{
    return kind == TRAIL_FIRED_LOSS     ? item.loss_price
           : kind == TRAIL_FIRED_PROFIT ? item.profit_price
                                        : item.trail_stop;
}

template <class... A> std::wstring Format(const wchar_t* format, A... args)
{
    wchar_t text[512];
    std::swprintf(text, sizeof text / sizeof text[0], format, args...);
    return text;
}

// "시장가" for a market order, "지정가(price)" for the limit that the mini and stock products send.
std::wstring OrderTypeText(const char* code, const StopFireResult& r)
{
    if (r.priceType == PRICE_TYPE_MARKET)
        return L"시장가";
    return L"지정가(" + traillog::PriceText(code, r.orderPrice) + L")";
}

} // namespace

double ComputeTargetPrice(const char* code, std::uint32_t unit, double base, double amount, bool up)
{
    if (unit == TRAIL_UNIT_TICKS) {
        const int n = static_cast<int>(std::trunc(amount));
        return StepPriceByTicks(code, up ? n : -n, base);
    }
    double raw = 0;
    if (unit == TRAIL_UNIT_PRICE) {
        raw = up ? base + amount : base - amount;
        if (!up && raw < 0)
            raw = 0.01;
    } else {
        raw = base * (up ? 1 + amount / 100 : 1 - amount / 100);
    }
    // Onto the tick grid: the base stepped by the whole ticks between it and the raw result.
    return StepPriceByTicks(code, TickDistance(code, raw, base), base);
}

int EvaluateTargets(const trail_data& item, double price)
{
    const std::int32_t p = PriceToHundredths(price);
    const std::int32_t loss = PriceToHundredths(item.loss_price);
    const std::int32_t profit = PriceToHundredths(item.profit_price);
    const std::int32_t stop = PriceToHundredths(item.trail_stop);
    if (IsLong(item)) {
        if (loss > 0 && p <= loss)
            return TRAIL_FIRED_LOSS;
        if (profit > 0 && p >= profit)
            return TRAIL_FIRED_PROFIT;
        if (item.armed && stop > 0 && p <= stop)
            return TRAIL_FIRED_TRAILING;
    } else {
        if (loss > 0 && p >= loss)
            return TRAIL_FIRED_LOSS;
        if (profit > 0 && p <= profit)
            return TRAIL_FIRED_PROFIT;
        if (item.armed && stop > 0 && p >= stop)
            return TRAIL_FIRED_TRAILING;
    }
    return TRAIL_FIRED_NONE;
}

bool UpdateTrailing(const char* code, trail_data& item, double price)
{
    if (!item.trailing_on)
        return false;
    const std::int32_t p = PriceToHundredths(price);
    const std::int32_t mark = PriceToHundredths(item.water_mark);
    const bool reached = IsLong(item) ? p >= mark : p <= mark;
    if (!reached)
        return false;
    item.water_mark = price;
    item.trail_stop = ComputeTargetPrice(code, item.trail_unit, price, item.trail_distance, !IsLong(item));
    item.armed = 1;
    return true;
}

void StopMonitor::SetOwner(IStopMonitorView* view, std::uint32_t ownerKey)
{
    m_pView = view;
    m_nOwnerKey = ownerKey;
}

void StopMonitor::ChangeAccount(const std::string& account)
{
    std::lock_guard lock(m_Lock);
    m_Account = account;
    m_Items.clear();
}

std::string StopMonitor::Account() const
{
    std::lock_guard lock(m_Lock);
    return m_Account;
}

void StopMonitor::CheckStopsOnTick(std::string_view codeView, double price)
{
    if (!IsMonitoring() || !std::isfinite(price) || price <= 0)
        return;
    const std::string code(codeView.substr(0, std::min(codeView.find('\0'), codeView.size())));
    trail_data fired{};
    std::string account;
    int kind = TRAIL_FIRED_NONE;
    bool moved = false;
    {
        std::lock_guard lock(m_Lock);
        auto it = m_Items.find(code);
        if (it == m_Items.end() || !it->second.active)
            return;
        trail_data& item = it->second;
        if (PriceToHundredths(price) == PriceToHundredths(item.last_price))
            return;
        moved = UpdateTrailing(code.c_str(), item, price);
        kind = EvaluateTargets(item, price);
        if (kind == TRAIL_FIRED_NONE) {
            item.last_price = price;
        } else {
            // Decided and removed under this hold: a second thread with the same tick finds nothing.
            fired = item;
            account = m_Account;
            m_Items.erase(it);
        }
    }
    if (!m_pView)
        return;
    if (kind == TRAIL_FIRED_NONE) {
        if (moved)
            m_pView->ItemChanged(code);
        return;
    }
    const StopFireResult result = FireOrder(kind, code, fired, account, price);
    LogFired(kind, code, fired, account, price, result);
    m_pView->ItemChanged(code);
}

StopFireResult StopMonitor::FireOrder(int kind, const std::string& code, const trail_data& item,
                                      const std::string& account, double price) const
{
    StopFireResult r;
    order_data o{};
    o.owner_key = m_nOwnerKey;
    o.screen_number = kScreenNumber;
    std::snprintf(o.account, sizeof o.account, "%s", account.c_str());
    std::snprintf(o.code, sizeof o.code, "%s", code.c_str());
    const bool sells = IsLong(item);
    o.side = sells ? SIDE_SELL : SIDE_BUY;
    o.quantity = static_cast<std::int32_t>(item.stop_quantity);
    o.order_quantity = o.quantity;
    o.action = ORDER_ACTION_NEW;
    o.condition = ORDER_CONDITION_NORMAL;
    o.stop_flag = 1;
    o.order_source = kind == TRAIL_FIRED_TRAILING ? ORDER_SOURCE_TRAILING : ORDER_SOURCE_LOSS_PROFIT;
    o.price_type = PRICE_TYPE_MARKET;
    o.price = price;
    SetStopOrderPrice(o.code, o, sells, price);
    r.priceType = o.price_type;
    r.orderPrice = o.price;

    if (m_pPositions) {
        if (auto position = m_pPositions->Lookup(account, code);
            position && position->present && !position->rows.empty()) {
            const tag_pk_myposition_list& row = position->rows.back();
            r.positionSide = row.side == SIDE_SELL ? SIDE_SELL : SIDE_BUY;
            r.positionQuantity = row.quantity;
        }
    }
    r.positionMatched = r.positionSide == static_cast<int>(item.side) && r.positionQuantity > 0 &&
                        static_cast<std::uint32_t>(r.positionQuantity) >= item.stop_quantity && item.stop_quantity > 0;
    if (r.positionMatched)
        r.sent = SendOrder(o);
    return r;
}

void StopMonitor::LogFired(int kind, const std::string& code, const trail_data& item, const std::string& account,
                           double price, const StopFireResult& r) const
{
    const std::wstring wAccount = traillog::Widen(account), wCode = traillog::Widen(code);
    const std::wstring type = OrderTypeText(code.c_str(), r);
    const std::wstring head =
        Format(L"계좌[%ls], 종목[%ls], 구분[%ls], 유형[%ls], 목표[%ls], 목표가[%10.2lf], 현재가[%10.2lf], "
               L"스탑수량[%4d]",
               wAccount.c_str(), wCode.c_str(), traillog::SideText(item.side).c_str(), type.c_str(), TargetName(kind),
               TargetPrice(kind, item), price, static_cast<int>(item.stop_quantity));
    if (r.sent) {
        m_pView->WriteTrailLog(L"트레일발동▶ " + head);
    } else {
        const std::wstring realSide =
            r.positionSide ? traillog::SideText(static_cast<std::uint32_t>(r.positionSide)) : L"없음";
        m_pView->WriteTrailLog(
            L"트레일실패＠ " + head +
            Format(L", 실구분[%ls], 실수량[%4d]", realSide.c_str(), static_cast<int>(r.positionQuantity)));
    }
    if (!r.positionMatched)
        return;
    // The order log tells what was sent, or that nothing was when the sender refused.
    const char* cCode = code.c_str();
    const std::wstring target = Format(kind == TRAIL_FIRED_LOSS     ? L"손실목표(%ls)"
                                       : kind == TRAIL_FIRED_PROFIT ? L"이익목표(%ls)"
                                                                    : L"TS목표(%ls)",
                                       traillog::PriceText(cCode, TargetPrice(kind, item)).c_str());
    const std::wstring what =
        Format(L"종목(%ls), 구분(%ls), 수량(%ls)", ShortCode(cCode).c_str(), IsLong(item) ? L"매도" : L"매수",
               FormatIntWithCommas(static_cast<std::int32_t>(item.stop_quantity)).c_str());
    const std::wstring stamp = L"[" + m_pView->ServerClock() + L"] ";
    if (r.sent)
        m_pView->AddOrderLog(
            stamp + target + L"에 감지되어 다음의 " + what + L"으로 " + type + L" 주문접수 하였습니다.", false);
    else
        m_pView->AddOrderLog(
            stamp + target + L"에 감지되었으나 " + what + L"의 " + type + L" 주문은 전송되지 않았습니다.", true);
}

trail_data StopMonitor::GetItem(const std::string& code) const
{
    std::lock_guard lock(m_Lock);
    auto it = m_Items.find(code);
    return it == m_Items.end() ? trail_data{} : it->second;
}

bool StopMonitor::HasItem(const std::string& code) const
{
    std::lock_guard lock(m_Lock);
    return m_Items.count(code) != 0;
}

void StopMonitor::StoreItem(const std::string& code, const trail_data& item)
{
    {
        std::lock_guard lock(m_Lock);
        m_Items[code] = item;
    }
    if (m_pView)
        m_pView->ItemChanged(code);
}

void StopMonitor::RemoveItem(const std::string& code)
{
    {
        std::lock_guard lock(m_Lock);
        m_Items.erase(code);
    }
    if (m_pView)
        m_pView->ItemChanged(code);
}

bool StopMonitor::ActivateItem(const std::string& code)
{
    {
        std::lock_guard lock(m_Lock);
        auto it = m_Items.find(code);
        if (it == m_Items.end() || it->second.stop_quantity == 0 || it->second.active)
            return false;
        it->second.active = 1;
    }
    if (m_pView)
        m_pView->ItemChanged(code);
    return true;
}

void StopMonitor::SuspendItem(const std::string& code)
{
    {
        std::lock_guard lock(m_Lock);
        auto it = m_Items.find(code);
        if (it == m_Items.end())
            return;
        it->second.active = 0;
        it->second.last_price = 0.0;
    }
    if (m_pView)
        m_pView->ItemChanged(code);
}

void StopMonitor::DeactivateAll()
{
    std::vector<std::string> codes;
    {
        std::lock_guard lock(m_Lock);
        for (auto& [code, item] : m_Items)
            if (item.stop_quantity > 0) {
                item.active = 0;
                item.last_price = 0.0;
                codes.push_back(code);
            }
    }
    if (m_pView)
        for (const auto& code : codes)
            m_pView->ItemChanged(code);
}

std::vector<std::string> StopMonitor::PruneItems(const std::map<std::string, tag_pk_myposition_list>& positions)
{
    std::vector<std::string> removed;
    std::lock_guard lock(m_Lock);
    for (auto it = m_Items.begin(); it != m_Items.end();) {
        auto p = positions.find(it->first);
        const bool gone = p == positions.end() || p->second.quantity <= 0;
        const bool changed =
            !gone && ((p->second.side == SIDE_SELL ? SIDE_SELL : SIDE_BUY) != static_cast<int>(it->second.side) ||
                      static_cast<std::uint32_t>(p->second.quantity) < it->second.stop_quantity);
        if (gone || changed) {
            removed.push_back(it->first);
            it = m_Items.erase(it);
        } else {
            ++it;
        }
    }
    return removed;
}

void StopMonitor::ClearAll()
{
    std::lock_guard lock(m_Lock);
    m_Items.clear();
}

std::size_t StopMonitor::Count() const
{
    std::lock_guard lock(m_Lock);
    return m_Items.size();
}

std::string StopMonitor::CodeList() const
{
    std::lock_guard lock(m_Lock);
    std::string list;
    for (const auto& [code, item] : m_Items)
        list += (list.empty() ? "" : "|") + code;
    return list;
}

namespace traillog {

std::wstring Widen(std::string_view text)
{
    // Account numbers and codes are ASCII.
    return std::wstring(text.begin(), text.end());
}

std::wstring SideText(std::uint32_t side)
{
    return side == static_cast<std::uint32_t>(SIDE_SELL) ? L"매도" : L"매수";
}

std::wstring UnitText(std::uint32_t unit)
{
    return unit == TRAIL_UNIT_PRICE ? L"가격" : unit == TRAIL_UNIT_PERCENT ? L"　 %" : L"　틱";
}

std::wstring PriceText(const char* code, double price)
{
    std::wstring out;
    FormatPrice(code, out, PriceToUnits(code, price));
    return out;
}

std::wstring Start(const std::string& account, const std::string& codes)
{
    return L"트레일시작□ 계좌[" + Widen(account) + L"], 종목[" + Widen(codes) + L"]";
}

std::wstring Stop(const std::string& account)
{
    return L"트레일중지■ 계좌[" + Widen(account) + L"]";
}

std::wstring Settings(const std::string& account, const std::string& code, const trail_data& item)
{
    return L"트레일일반▷ " +
           Format(L"계좌[%ls], 종목[%ls], 구분[%ls], 단가[%10.2lf], 수량[%4d], 스탑단위[%ls], 손실목표[%10.2lf], "
                  L"이익목표[%10.2lf], 트레일단위[%ls], TS시작[%10.2lf], TS목표[%10.2lf], 스탑수량[%4d]",
                  Widen(account).c_str(), Widen(code).c_str(), SideText(item.side).c_str(), item.entry_price,
                  static_cast<int>(item.quantity), UnitText(item.loss_unit).c_str(), item.loss_price, item.profit_price,
                  UnitText(item.trail_unit).c_str(), item.water_mark, item.trail_stop,
                  static_cast<int>(item.stop_quantity));
}

std::wstring Suspended(const std::string& account, const std::string& code)
{
    return L"트레일일반▷ 계좌[" + Widen(account) + L"], 종목[" + Widen(code) + L"] 중지(편집)";
}

std::wstring AccountChanged(const std::string& from, const std::string& to)
{
    return L"트레일제거＃ 계좌번호변경: " + Widen(from) + L" → " + Widen(to);
}

std::wstring ScreenClosed()
{
    return L"트레일제거＃ 스탑로스/트레일링종료";
}

std::wstring Line(int hour, int minute, int second, int millisecond, int serverHour, int serverMinute, int serverSecond,
                  const std::wstring& text)
{
    return Format(L"[%02d:%02d:%02d.%03d] 서버시각[%02d:%02d:%02d] ", hour, minute, second, millisecond, serverHour,
                  serverMinute, serverSecond) +
           text + L"\r\n";
}

} // namespace traillog
