// The job centre: hiring and dismissing staff.
#pragma once

void showJobCentre();
