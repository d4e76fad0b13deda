#pragma once
#include "scenes/Preloader.h"

// The loading screen between the lobby and the table, and the overlay while connecting.
class Preloading : public Preloader {
public:
    Preloading() : Preloader("Preloading") {}
};
