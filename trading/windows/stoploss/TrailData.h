#pragma once
// trail_data: one watch item of the stop-loss screen, keyed by the full instrument code. The
// settings dialog writes it, the monitor keeps it and the tick check changes it. Its layout is
// fixed (the settings of a watch are told in this shape), so it is packed and its size checked.
#include <cstddef>
#include <cstdint>

// Units of the entered amounts.
inline constexpr std::uint32_t TRAIL_UNIT_TICKS = 0;
inline constexpr std::uint32_t TRAIL_UNIT_PRICE = 1;
inline constexpr std::uint32_t TRAIL_UNIT_PERCENT = 2;

// What fired a watch.
inline constexpr int TRAIL_FIRED_NONE = 0;
inline constexpr int TRAIL_FIRED_LOSS = 1;
inline constexpr int TRAIL_FIRED_PROFIT = 2;
inline constexpr int TRAIL_FIRED_TRAILING = 3;

#pragma pack(push, 1)
struct trail_data {
    std::uint32_t stop_loss_on;   // " 스탑로스": the loss and profit prices are set only with it
    std::uint32_t loss_on;        // " 손실목표"
    std::uint32_t profit_on;      // " 이익목표"
    std::uint32_t trailing_on;    // " 트레일링스탑 (TS)"
    std::uint32_t trail_start_on; // " TS시작"
    std::uint32_t loss_unit;      // TRAIL_UNIT_*
    std::uint32_t trail_unit;
    std::uint8_t zero1[4];
    double loss_amount; // as entered, in its unit
    double profit_amount;
    double trail_start_amount; // "TS시작"
    double trail_distance;     // "TS목표"
    std::uint32_t side;        // of the position: 61 short ("매도"), 62 long ("매수")
    std::uint32_t quantity;    // the position's lots when the watch was set
    double entry_price;        // "매매단가"
    double last_price;         // last price the tick check saw; 0.0 after a reset
    double loss_price;         // 0.0: none
    double profit_price;
    double water_mark;           // highest price seen for a long, lowest for a short
    double trail_stop;           // 0.0: none
    std::uint32_t stop_quantity; // lots to close when a target fires ("스탑수량")
    std::uint8_t armed;          // the price has reached the water mark
    std::uint8_t active;         // "감시"; 0 shows "중지"
    std::uint8_t zero2[2];
};
#pragma pack(pop)

static_assert(sizeof(trail_data) == 128);
static_assert(offsetof(trail_data, loss_amount) == 32 && offsetof(trail_data, side) == 64);
static_assert(offsetof(trail_data, entry_price) == 72 && offsetof(trail_data, last_price) == 80);
static_assert(offsetof(trail_data, water_mark) == 104 && offsetof(trail_data, trail_stop) == 112);
static_assert(offsetof(trail_data, stop_quantity) == 120 && offsetof(trail_data, armed) == 124);
static_assert(offsetof(trail_data, active) == 125);
