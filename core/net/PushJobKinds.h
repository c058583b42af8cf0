#pragma once
// The kind a real-time push carries into a screen's intake, named for the record its bytes hold.
// The receive code picks it, the intakes and their drains switch on it; a job's kind and its
// bytes always agree, so a drain reads the record the kind names. Win32-free.

// Pushes 171 and 174: the depth (the ask and bid levels). The option board calls it a leg's quote.
inline constexpr int kPushJobDepth = 1;
// Push 172: trade ticks.
inline constexpr int kPushJobTicks = 2;
// Push 173: the price (last, open, high, low, volume). The option board reads it as the futures quote.
inline constexpr int kPushJobPrice = 3;
// Push 59: a position update of an account.
inline constexpr int kPushJobPosition = 7;
// Push 159: the board records of one month.
inline constexpr int kPushJobBoard = 8;
