#pragma once

#include <QByteArray>

class TSkinEngine;

// The skin pictures drawn for this program, built into it.
QByteArray builtInSkinData();

// Fills the engine's store with them: one change propagation.
void loadBuiltInSkin(TSkinEngine& engine);
