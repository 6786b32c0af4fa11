// Placeholder until the month computation lands.
#include "sim/month_computation.h"

void computeMonth() {}
