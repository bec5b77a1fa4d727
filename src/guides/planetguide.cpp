#include "guide.h"

int main() { return guides::RunGuide(guides::kPlanetGuide); }
