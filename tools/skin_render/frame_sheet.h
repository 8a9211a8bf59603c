#pragma once

#include <QImage>

class TSkinGraphics;

// Every picture of the store, its strip cut into numbered frames, enlarged.
QImage frameSheet(const TSkinGraphics& store, int scale);
