/*
 * Describes the purchase line report over the cgfx table with supplier column ghs, its titles and
 * its labels for stock received and returned.
 */
#include "purchasing/purchasereports.h"

namespace purchasereports {

const linereports::LineReport& report()
{
    // Built once, on the first call. The empty last entry adds no extra aggregate columns, where
    // sales adds cost and margin sums.
    static const linereports::LineReport r{QStringLiteral("cgfx"),
                                           QStringLiteral("ghs"),
                                           QString::fromUtf16(u"厂　商"),
                                           QString::fromUtf16(u"厂商"),
                                           QString::fromUtf16(u"采购入库"),
                                           QString::fromUtf16(u"采购退货"),
                                           QString()};
    return r;
}

} // namespace purchasereports
