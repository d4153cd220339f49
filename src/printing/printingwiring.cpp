#include "app/wiring.h"

void wirePrintingScreens(TFmain1&)
{
}
