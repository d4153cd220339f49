/*
 * Holds the one screen host of the run, nullptr until setScreenHost announces one.
 */
#include "ui/screenhost.h"

namespace {

ScreenHost* theHost = nullptr;

} // namespace

ScreenHost* screenHost()
{
    return theHost;
}

void setScreenHost(ScreenHost* host)
{
    theHost = host;
}
