/*
 * Builds, on the first call only, one static line-report description over the posted movement
 * lines `rkfx`, and returns a reference to that same object on every call.
 */
#include "stock/movementreports.h"

namespace movementreports {

const linereports::LineReport& report()
{
    static const linereports::LineReport r{QStringLiteral("rkfx"),
                                           QStringLiteral("lx"),
                                           QString::fromUtf16(u"原　因"),
                                           QString::fromUtf16(u"异动原因"),
                                           QString::fromUtf16(u"异动入库"),
                                           QString::fromUtf16(u"异动出库"),
                                           QString()};
    return r;
}

} // namespace movementreports
