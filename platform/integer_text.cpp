#include "integer_text.h"

#include "app_error.h"

#include <QRegularExpression>

int integerValue(const QString& text)
{
    // \z, not $: a "$" would also let a number end in a line end.
    static const QRegularExpression decimal(QStringLiteral("\\A[+-]?[0-9]+\\z"));
    bool ok = decimal.match(text).hasMatch();
    const int value = ok ? text.toInt(&ok) : 0;
    if (!ok)
        throw AppError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return value;
}
