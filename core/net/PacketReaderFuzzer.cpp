// Feeds arbitrary bytes to the receive-side readers, the reply-record readers and the frame decoder.
#include "core/net/LadderPushes.h"
#include "core/net/PacketCatalogue.h"
#include "core/net/PacketFields.h"
#include "core/net/PacketRecords.h"
#include "core/net/ReplyRecords.h"
#include "platform/wirelink/FrameCodec.h"

#include <cstddef>
#include <cstdint>

namespace {

// Copies every row out (a row past the packet's end would trip the sanitizer in the copy).
template <class Row> std::size_t TouchRows(const std::optional<StartupListReply<Row>>& reply)
{
    if (!reply)
        return 0;
    std::size_t sum = reply->key;
    for (std::size_t i = 0; i < reply->rows.size(); ++i) {
        const Row row = reply->rows[i];
        sum += reinterpret_cast<const std::uint8_t*>(&row)[sizeof(Row) - 1];
    }
    return sum + reply->rows.ToVector().size();
}

// The administrator lists: every row the reader hands out is copied and its last byte read.
template <class Row> std::size_t TouchAdminRows(const std::uint8_t* data, std::size_t size)
{
    auto list = ReadAdminList<Row>(data, size);
    if (!list)
        return 0;
    std::size_t sum = list->result + list->count;
    for (std::size_t i = 0; i < list->rows.size(); ++i) {
        const Row row = list->rows[i];
        sum += reinterpret_cast<const std::uint8_t*>(&row)[sizeof(Row) - 1];
    }
    return sum;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    volatile std::size_t sink = 0;
    if (auto type = ReadAt<std::uint32_t>(data, size, 0)) {
        sink = sink + static_cast<std::size_t>(FindReceiveRoute(*type).target);
        sink = sink + MaxReceivedSize(*type);
    }
    for (std::size_t row : {std::size_t(0), std::size_t(1), std::size_t(55), std::size_t(81), std::size_t(294)}) {
        if (auto n = CheckStartupList(data, size, row))
            sink = sink + static_cast<std::size_t>(*n);
        if (auto list = CheckListReply(data, size, row); list && list->count > 0) {
            // Touch the last byte of the last row: out of bounds would trip the sanitizer.
            sink = sink + list->rows[std::size_t(list->count) * row - 1];
        }
    }
    sink = sink + TouchRows(ReadAccountListReply(data, size));
    sink = sink + TouchRows(ReadMasterCodeReply(data, size));
    sink = sink + TouchRows(ReadOwnOrdersReply(data, size));
    if (auto notice = ReadNoticeAlarm(data, size))
        sink = sink + FieldLength(notice->title, sizeof notice->title + 1) +
               FieldLength(notice->content, sizeof notice->content + 1);
    if (auto r = ReadAccountAuthReply(data, size))
        sink = sink + FieldLength(r->account, sizeof r->account) + static_cast<std::size_t>(r->result);
    if (auto r = ReadLadderCodeQueryReply(data, size))
        sink = sink + FieldLength(r->code, sizeof r->code);
    if (auto r = ReadOrderReply(data, size))
        sink = sink + FieldLength(r->message, sizeof r->message) + FieldLength(r->order_number, sizeof r->order_number);
    if (auto r = ReadOrderEventPush(data, size))
        sink = sink + FieldLength(r->time, sizeof r->time) + static_cast<std::size_t>(r->event);
    if (auto r = ReadPositionReply(data, size))
        for (const auto& row : r->rows)
            sink = sink + FieldLength(row.code, sizeof row.code) + static_cast<std::size_t>(row.quantity);
    if (auto code = ReadPushCodeView(data, size))
        sink = sink + (code->empty() ? 0 : static_cast<unsigned char>(code->back()));
    if (auto head = ReadTradeHead(data, static_cast<std::uint32_t>(size)))
        sink = sink + head->code.size() + static_cast<std::size_t>(head->quantity.value_or(0));
    if (auto quote = ReadStripQuote(data, static_cast<std::uint32_t>(size)))
        sink = sink + quote->code.size() + quote->openInterest;
    if (auto b = ReadOptionBoardPush(data, size); b && !b->rows.empty())
        sink = sink + b->rows[b->rows.size() - 1].volume + FieldLength(b->rows[0].code, sizeof b->rows[0].code);
    if (auto r = ReadOptionBoardReply(data, size))
        sink = sink + r->days_to_expiry;
    if (auto r = ReadMiniOrderQueryReply(data, size))
        sink = sink + r->option_months;
    if (auto r = ReadCodePriceReply(data, size))
        sink = sink + FieldLength(r->code, sizeof r->code);
    if (auto r = ReadLadderCodeQueryReply(data, size))
        sink = sink + (LadderCodeQueryPrice(*r) > 0);
    // Customer service replies.
    for (bool overseas : {false, true}) {
        if (auto r = ReadCollateralReply(data, size, overseas))
            for (const auto& row : r->rows)
                sink = sink + FieldLength(row.code, sizeof row.code) + static_cast<std::size_t>(row.side);
        if (auto r = ReadPeriodPnlReply(data, size, overseas))
            for (const auto& row : r->rows)
                sink = sink + FieldLength(row.date, sizeof row.date) + static_cast<std::size_t>(row.commission);
    }
    if (auto r = ReadCloseAccountQueryReply(data, size))
        sink = sink + FieldLength(r->holder, sizeof r->holder) + static_cast<std::size_t>(r->points);
    if (auto r = ReadCloseAccountApplyReply(data, size))
        sink = sink + FieldLength(r->message, sizeof r->message) + static_cast<std::size_t>(r->result);
    if (auto r = ReadWithdrawReply(data, size))
        sink = sink + FieldLength(r->record.message, sizeof r->record.message) + (r->info ? 1u : 0u);
    if (auto r = ReadDepositApplyReply(data, size))
        sink = sink + static_cast<std::size_t>(*r);
    if (auto r = ReadDepositHistoryReply(data, size))
        for (const auto& row : r->rows)
            sink = sink + FieldLength(row.processed, sizeof row.processed) + static_cast<std::size_t>(row.state);
    if (auto r = ReadWithdrawHistoryReply(data, size))
        for (const auto& row : r->rows)
            sink = sink + FieldLength(row.description, sizeof row.description) + static_cast<std::size_t>(row.fee);
    if (auto r = ReadFillsByTimeReply(data, size))
        for (const auto& row : r->rows)
            sink = sink + FieldLength(row.note, sizeof row.note) + static_cast<std::size_t>(row.side);
    // ---- product and lots changes, password changes ----
    if (auto r = ReadProductLotsQueryReply(data, size))
        sink =
            sink + FieldLength(r->message, sizeof r->message) + static_cast<std::size_t>(ProductLotsLimit(*r, r->kind));
    if (auto r = ReadProductLotsChangeReply(data, size))
        sink = sink + FieldLength(r->message, sizeof r->message) + static_cast<std::size_t>(r->result);
    if (auto r = ReadProductLotsHistoryReply(data, size))
        for (const auto& row : r->rows)
            sink = sink + FieldLength(row.state, sizeof row.state) + static_cast<std::size_t>(row.new_lots);
    if (auto r = ReadPasswordChangeReply(data, size))
        sink = sink + r->errors;
    // ---- customer information and the postal-code lookup ----
    if (auto r = ReadCustomerInfoReply(data, size))
        sink = sink + FieldLength(r->address_detail, sizeof r->address_detail) +
               FieldLength(r->resident2, sizeof r->resident2) + r->sms;
    if (auto r = ReadCustomerInfoUpdateReply(data, size))
        sink = sink + static_cast<std::size_t>(r->result);
    if (auto r = ReadZipcodeReply(data, size))
        for (const auto& row : r->rows)
            sink = sink + FieldLength(row.address_rest, sizeof row.address_rest) + FieldLength(row.post_code, 8);
    // ---- end of customer information ----
    // ---- administrator back office ----
    sink = sink + TouchAdminRows<tag_pk_admin_list_data>(data, size);
    sink = sink + TouchAdminRows<tag_pk_admin_deposit_list>(data, size);
    sink = sink + TouchAdminRows<tag_pk_admin_withdraw_list>(data, size);
    if (auto r = ReadAdminRecord<admin_deposit_update_reply>(data, size))
        sink = sink + AdminText(r->message).size() + AdminText(r->processed).size();
    if (auto r = ReadAdminRecord<admin_withdraw_update_reply>(data, size))
        sink = sink + AdminText(r->transferred).size();
    sink = sink + TouchAdminRows<tag_pk_notice_list_data>(data, size);
    sink = sink + TouchAdminRows<tag_pka1108alistdata>(data, size);
    sink = sink + TouchAdminRows<tag_pka1108blistdata>(data, size);
    sink = sink + TouchAdminRows<tag_pk_vaccount_row_data>(data, size);
    sink = sink + TouchAdminRows<tag_pka1106listdata>(data, size);
    sink = sink + TouchAdminRows<tag_pk_bank_list_data>(data, size);
    if (auto r = ReadAdminRecord<notice_detail_reply>(data, size))
        sink = sink + AdminText(r->body).size();
    if (auto r = ReadAdminRecord<admin_account_info_reply>(data, size))
        sink = sink + AdminText(r->owner_name).size() + AdminText(r->losscut_order_time).size();
    if (auto r = ReadAdminRecord<admin_customer_action_reply>(data, size))
        sink = sink + AdminText(r->account).size() + r->points;
    if (auto r = ReadAdminRecord<admin_password_change_reply>(data, size))
        sink = sink + r->errors;
    // ---- end of the administrator back office ----
    // ---- administrator risk views ----
    sink = sink + TouchAdminRows<tag_pk_all_accounts_status_row>(data, size);
    sink = sink + TouchAdminRows<tag_pk_all_accounts_status_os_row>(data, size);
    sink = sink + TouchAdminRows<tag_pk_admin_cash_list_row>(data, size);
    if (auto r = ReadAdminViewReply(data, size))
        sink = sink + r->text.size() + r->read;
    // ---- points, exchange rates and notices of the customer screens ----
    if (auto r = ReadPointQueryReply(data, size))
        sink = sink + FieldLength(r->message, sizeof r->message) + static_cast<std::size_t>(r->points);
    if (auto r = ReadPointExchangeReply(data, size))
        sink = sink + FieldLength(r->message, sizeof r->message) + static_cast<std::size_t>(r->result);
    for (bool overseas : {false, true})
        if (auto r = ReadPointHistoryReply(data, size, overseas))
            for (const auto& row : r->rows)
                sink = sink + FieldLength(row.date, sizeof row.date) + row.groups.size() +
                       static_cast<std::size_t>(row.points);
    if (auto r = ReadExchangeRateReply(data, size))
        for (const auto& row : r->rows)
            sink = sink + FieldLength(row.currency, sizeof row.currency) + static_cast<std::size_t>(row.market);
    if (auto r = ReadNoticeListReply(data, size))
        for (const auto& row : r->rows)
            sink = sink + FieldLength(row.title, sizeof row.title) + row.number;
    if (auto r = ReadNoticeDetailReply(data, size))
        sink = sink + r->text.size() + r->result;
    // ---- end of the points, exchange rates and notices ----
    // ---- open positions, parent accounts and deposit valuations ----
    sink = sink + TouchAdminRows<tag_pkscalistdata>(data, size);
    sink = sink + TouchAdminRows<parent_position_row>(data, size);
    sink = sink + TouchAdminRows<open_position_account_row>(data, size);
    sink = sink + TouchAdminRows<open_position_account_os_row>(data, size);
    sink = sink + TouchAdminRows<deposit_valuation_row>(data, size);
    if (auto r = ReadAdminAccountQueryReply(data, size))
        for (std::size_t i = 0; i < r->rows.size(); ++i)
            sink = sink + AdminText(r->rows[i].code).size() + static_cast<std::size_t>(r->rows[i].quantity);
    // ---- end of open positions ----
    if (auto r = ReadChartBarsReply(data, size))
        for (const auto& row : r->rows)
            sink =
                sink + FieldLength(row.day, sizeof row.day) + row.volume + static_cast<std::size_t>(row.high > row.low);
    if (auto r = ReadFillsReply(data, size))
        for (const auto& row : r->rows)
            sink = sink + FieldLength(row.time, sizeof row.time) + static_cast<std::size_t>(row.quantity);
    // ---- loss-cut monitor ----
    sink = sink + TouchAdminRows<LosscutAccountRow>(data, size);
    if (auto r = ReadLosscutDetailReply(data, size)) {
        sink = sink + FieldLength(r->head.opened, sizeof r->head.opened);
        for (const auto& p : r->positions)
            sink = sink + FieldLength(p.code, sizeof p.code) + static_cast<std::size_t>(p.quantity);
        for (const auto& f : r->fills)
            sink = sink + FieldLength(f.time, sizeof f.time) + static_cast<std::size_t>(f.side);
    }
    if (auto t = ReadServerTime(data, size))
        sink = sink + static_cast<std::size_t>(*t);
    sink = sink + ReadText(data, size, offsetof(realtime_push_header, code), 13).size();
    if (auto code = ReadPushCode(data, size))
        sink = sink + code->size();
    sink = sink + ReadText(data, size, size / 2, 64).size();
    const auto length = static_cast<std::uint32_t>(size);
    if (auto d = ReadDepthPush(data, length))
        sink = sink + static_cast<std::size_t>(d->levels) + static_cast<std::size_t>(d->askQuantity[d->levels - 1]);
    if (auto p = ReadPricePush(data, length))
        sink = sink + static_cast<std::size_t>(p->volume);
    static TradePush trades;
    if (ReadTradePush(data, length, trades) && trades.entries > 0)
        sink = sink + trades.entry[trades.entries - 1].side;
    char field[13];
    PutText(field, std::string_view(reinterpret_cast<const char*>(data), size));

    wirelink::FrameDecoder decoder(8, 4096);
    decoder.Feed(data, size, [&](std::vector<std::uint8_t>&& packet) { sink = sink + packet.size(); });
    (void)sink;
    return 0;
}
