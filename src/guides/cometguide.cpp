#include "guide.h"

int main() { return guides::RunGuide(guides::kCometGuide); }
