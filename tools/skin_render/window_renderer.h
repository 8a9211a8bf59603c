#pragma once

#include <QImage>
#include <QStringList>

class TSkinEngine;

// Builds one of the player's skinned windows from the engine, puts its
// controls into the given states (CONTROL=STATE) and grabs it; outside the
// window's shape the picture is transparent. Unknown names: std::runtime_error.
QImage renderWindow(TSkinEngine& engine, const QString& window, const QStringList& states, int scale);
