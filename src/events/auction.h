// The vineyard auction of the region gs.auctionRegion.
#pragma once

void runVineyardAuction();
