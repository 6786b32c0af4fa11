// The warehouse: bottles, barrel space and bottling.
#pragma once

void showWarehouse();
