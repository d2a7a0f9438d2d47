/*
 * Uses the system locale, or the default locale when the system reports C, and compares ignoring
 * case.
 */
#include "history/TypeCollation.h"

#include <QLocale>

QCollator typeCollator() {
    QLocale locale = QLocale::system();
    if (locale.language() == QLocale::C)
        locale = QLocale();
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}
