// The rules of the warehouse: buying bottles and barrel capacity, and
// bottling registered barrel wine.
#pragma once

#include <cstdint>

// One warehouse worker looks after this many bottles.
constexpr int32_t bottlesPerWarehouseWorker = 15000;

// Buys the whole tens of `entered` bottles. False, and nothing bought, when
// the cash or the warehouse workers do not suffice.
bool buyBottlesFor(int p, int32_t entered);
// Buys `litres` of barrel capacity; false when the cash does not cover it.
bool buyStorageFor(int p, int32_t litres);

// Lots that are in the barrel and registered.
int bottlableLots(int p);

// Why a barrel lot cannot be bottled, in the order checked.
enum class BottlingRefusal { none, tooFewBottles, notRegistered, federweisserTooOld };
BottlingRefusal bottlingRefusal(int p, int l);
// Bottles the whole barrel lot: one bottle per litre, the barrel capacity
// comes back and the still-wine age starts again at 0.
void bottleLot(int p, int l);
