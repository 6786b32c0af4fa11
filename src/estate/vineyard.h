// The vineyard: vines, grapes and the harvest.
#pragma once

void showVineyard();
