// The credit texts of the start-up screens.
#pragma once

#include <string>

// "    I D E E", "  G R A F I K" and the contributors beneath them.
void drawCreditNames();
// The centred block: programmer, the maker's notice and the version, whose
// y differs between the credits (200) and the new-game question (195).
void drawCreditBlock(int versionY);

extern const char* const makerNotice;
