// The underworld: the three actions a player hires agents for, and the same
// actions done by the computer competitor in slot 4 against a strong player.
#pragma once

#include <cstdint>

constexpr int32_t underworldEntryFee = 50000;
constexpr int16_t firstSabotageMonth = 7;
constexpr int32_t agentCreditAllowed = 10000;

enum class UnderworldRefusal { none, tooEarly, titleTooLow, noMoney };
UnderworldRefusal underworldRefusal(int p);

// The agent's fee as charged: cut to the cash plus 10000 DM.
int32_t chargedAgentFee(int p, int32_t asked);
// The victim's resistance, drawn: warehouse staff against poisoning and
// falsification, harvest helpers against devastation.
int32_t drawWarehouseResistance(int v);
int32_t drawHarvestResistance(int v);
// Strengths for fee A against resistance R: lots reached (0..20) and the
// devastation in percent (0..100). With nobody on guard (R = 0) any fee
// above 0 reaches the full strength.
int32_t poisonedLots(int32_t fee, int32_t resistance);
int32_t forgedLots(int32_t fee, int32_t resistance);
int32_t devastationPercent(int32_t fee, int32_t resistance);

// The effects on victim v. `saboteur` is the acting player whose own vines
// may suffer with the victim's when both farm one region, or 0 for none.
void poisonLots(int v, int32_t lots);
void devastate(int v, int32_t percent, int saboteur);
void forgeLots(int v, int32_t lots);
// e div 10 points to whichever of p and v has fewer (p when equal).
void awardSabotagePoints(int p, int v, int32_t effectiveness);
