// Wine registration at the town hall: which lots may be registered, the fees
// and the rules of every quality class.
#pragma once

#include <cstdint>

struct WineLot;

// Shown in the list: unregistered barrel wine, not empty, at least a month old.
bool listedForRegistration(const WineLot& lot);
// The screen row (0-based) of slot l among the listed lots of player p, or -1
// when l is not listed.
int registrationRow(int p, int l);
// Whether the number entry opens the legal or the illegal class dialog.
bool mayRegisterLegally(const WineLot& lot);
bool mayRegisterIllegally(const WineLot& lot);

// Fee per 100 litres: the month's fee of class c, or the illegal fee, which
// grows with the lot's size and its adulteration.
int32_t legalFeePer100(int c);
int32_t illegalFeePer100(const WineLot& lot);
// The fee for the lot's full hundreds of litres.
int32_t registrationTotal(const WineLot& lot, int32_t feePer100);
// Whether the dialog refuses for lack of cash before anything is paid.
bool tooLittleCashForFee(int p, int32_t total, int32_t feePer100, bool legal);

// The rules of class c (1..9) for lot l of player p in the current month.
bool classRulesHold(int p, const WineLot& lot, int c, bool legal);
// Pays the fee (kept whatever the outcome), checks the class rules and, when
// they hold, gives the lot class c and its drawn quality points; a legal
// registration also earns score. True when the wine was registered.
bool registerLot(int p, int l, int c, bool legal, int32_t total);
