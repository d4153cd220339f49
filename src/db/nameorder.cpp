#include "db/nameorder.h"

#include <QLocale>

namespace nameorder {

QCollator collator()
{
    return QCollator(QLocale(QLocale::Chinese, QLocale::China));
}

} // namespace nameorder
