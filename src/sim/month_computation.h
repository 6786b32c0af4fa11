// The shared month computation, run before the first turn of every month.
#pragma once

void computeMonth();
