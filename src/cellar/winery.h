// The winery: pressing, Sekt, adulteration and the cellar book.
#pragma once

void showWineryMenu();
