// Yearly accounts, bankruptcy and promotion.
#pragma once

void showYearlyAccounts();
bool isBankrupt(int p);
void handleBankruptcy();
void checkPromotion();
