// Placeholder: auctions are scheduled but not held yet.
#include "events/auction.h"

void runVineyardAuction() {}
