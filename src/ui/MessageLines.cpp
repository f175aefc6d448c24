/*
 * Rewrites carriage returns, paired or alone, as line feeds. Pairs go first, so "\r\n" gives one
 * break, not two.
 */
#include "ui/MessageLines.h"

namespace ui {

QString MessageLines(const QString& text) {
    QString lines = text;
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return lines;
}

} // namespace ui
