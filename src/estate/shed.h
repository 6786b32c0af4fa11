// The shed: harvest machines, maintenance and fertiliser.
#pragma once

void showShed();
