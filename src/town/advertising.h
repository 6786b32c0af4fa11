// The advertising office: seven media, one booking of each a month, raising
// the selling prices of every lot in the markets a medium reaches.
#pragma once

#include <cstdint>

constexpr int32_t maxAdvertisingUnits = 99999;

// n units of medium k at player p's price of the month; wide enough for the
// largest order at the highest price.
int64_t advertisingCost(int p, int k, int32_t n);
// The raise of a booking in percent, G = (n div D) * M, drawing D then M.
int32_t drawAdvertisingRaise(int k, int32_t n);
// Cuts G so that the raises of the turn stay within 100 percent and adds it
// to the turn's sum; returns the raise to apply.
int32_t capAdvertisingRaise(int32_t raise);
// Raises the prices medium k reaches, of every lot of p, by `raise` percent.
void raiseLotPrices(int p, int k, int32_t raise);

enum class Booking { booked, tooExpensive, nothing };
// Books n units of medium k: refuses when the cost exceeds the cash, books
// nothing for n = 0; otherwise pays, marks the medium and raises the prices.
Booking bookAdvertising(int p, int k, int32_t n);
