#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// What `--help` (or `-h`) and `--version` ask for: the text to print on the
// standard output, before any window or display is opened. Any other
// arguments give nothing, and the player starts with them as ever.
std::optional<QString> informationText(const QStringList& arguments);
