// Wine lots for tests: Lot(variety, litres) and then only what the test
// needs, as in Lot(riesling, 500).quality(kabinett).stored(inBottle).aged(6).
#pragma once

#include <cstdint>

#include "state/game_state.h"

class Lot {
 public:
  Lot(uint8_t variety, int32_t litres) {
    wine_.variety = variety;
    wine_.litres = litres;
  }
  explicit Lot(const WineLot& wine) : wine_(wine) {}
  Lot& quality(uint8_t qualityClass) {
    wine_.qualityClass = qualityClass;
    return *this;
  }
  Lot& stored(uint8_t storageKind) {
    wine_.storageKind = storageKind;
    return *this;
  }
  Lot& aged(int16_t months) {
    wine_.ageMonths = months;
    return *this;
  }
  // Sparkling (as Sekt is), `months` in the Sekt cellar.
  Lot& sparkling(int16_t months) {
    wine_.sparkling = 1;
    wine_.sparklingAgeMonths = months;
    return *this;
  }
  Lot& must(uint8_t oechsle, uint8_t harvestKind = harvestRipe) {
    wine_.oechsle = oechsle;
    wine_.harvestKind = harvestKind;
    return *this;
  }
  Lot& points(uint8_t qualityPoints) {
    wine_.qualityPoints = qualityPoints;
    return *this;
  }
  // White for Riesling .. Silvaner, red for the others.
  Lot& colourOfVariety() {
    wine_.colour = wine_.variety <= silvaner ? whiteWine : redWine;
    return *this;
  }
  Lot& adulterated(uint8_t kind, uint8_t degree) {
    wine_.adulterationKind = kind;
    wine_.adulterationDegree = degree;
    return *this;
  }
  Lot& priced(int16_t home) {
    wine_.priceHome = home;
    return *this;
  }
  operator WineLot() const { return wine_; }  // NOLINT: a builder reads as its lot

 private:
  WineLot wine_;
};

// Player 1's grapes of variety v, read and waiting for the press.
inline void readyGrapes(int v, int32_t kg, uint8_t oechsle, uint8_t harvestKind = harvestRipe,
                        uint8_t nobleRot = 0) {
  gs.grapeKg[v][1] = kg;
  gs.grapesReady[v][1] = 1;
  gs.grapeOechsle[v][1] = oechsle;
  gs.grapeHarvestKind[v][1] = harvestKind;
  gs.grapeNobleRot[v][1] = nobleRot;
}

// A barrel of freshly read, ripe wine: what the registration office lists.
inline WineLot barrelWine(uint8_t variety, int32_t litres, uint8_t oechsle, int16_t age) {
  return Lot(variety, litres).stored(inBarrel).aged(age).must(oechsle);
}

// A lot of a class in the barrel or the bottle; Sekt is sparkling, with
// `sparklingAge` months in the Sekt cellar.
inline WineLot storedLot(uint8_t variety, int32_t litres, uint8_t qualityClass, uint8_t storageKind,
                         int16_t age, int16_t sparklingAge = 0) {
  WineLot l = Lot(variety, litres).quality(qualityClass).stored(storageKind).aged(age);
  l.sparkling = qualityClass == sekt ? 1 : 0;
  l.sparklingAgeMonths = sparklingAge;
  return l;
}
