// Placeholder: inspections are scheduled but not held yet.
#include "events/inspection.h"

void runWineInspection() {}
