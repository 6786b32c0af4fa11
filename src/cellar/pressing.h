// The rules of the winery: pressing grapes into a new barrel lot and turning
// a bottled lot into Sekt. The screens in pressing_screens.cpp ask and show; these
// functions change the state.
#pragma once

#include <cstdint>

// Why grapes of a variety cannot be pressed, in the order the press checks.
enum class PressRefusal { none, noGrapes, cellarFull };
PressRefusal pressRefusal(int p, int v);

// Litres per 100 kg, drawn fresh for every pressing: ripe 75..80, overripe
// 60..65, both 65..75; noble rot takes 0..5 more. An unknown harvest kind
// yields nothing (and draws nothing for the kind).
int32_t drawYieldPer100(uint8_t harvestKind, uint8_t nobleRot);
// The must of variety v in litres at the drawn yield, truncated.
int32_t drawMustLitres(int p, int v);

// Presses `amount` litres of variety v into the first free slot and consumes
// the grapes (all of them, also when only part fitted) and the capacity.
// Returns the slot, or 0 when nothing was pressed: no free slot, or an amount
// of 0 (a few kilograms), which leaves the grapes where they are.
int pressMust(int p, int v, int32_t amount);

// A lot is offered for Sekt only when it is bottled, priced and not yet Sekt.
bool sektOffered(int p, int l);
// (litres div 100) x the month's cost per 100 litres.
int32_t sektCost(int p, int l);
// Makes lot l into Sekt when the cash covers the cost (equal is enough):
// charged as fees, 10 points. False, and nothing changed, otherwise.
bool makeSektOf(int p, int l);
