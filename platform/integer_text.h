#pragma once

#include <QString>

// A whole number as the runtime converts one: decimal digits with an optional
// sign and nothing around them, within 32 bits. Throws AppError
// "'<text>' is not a valid integer value" otherwise.
int integerValue(const QString& text);
