// Placeholder until the monthly report lands.
#include "events/monthly_report.h"

void showMonthlyReport() {}
