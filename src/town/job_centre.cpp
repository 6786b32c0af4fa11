// Placeholder: the job centre is not built yet.
#include "town/job_centre.h"

void showJobCentre() {}
