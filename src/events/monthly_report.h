// The monthly report that opens each turn.
#pragma once

void showMonthlyReport();
