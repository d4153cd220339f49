/*
 * Gives the product screens' wiring hook an empty body that connects nothing.
 */
#include "app/wiring.h"

void wireProductScreens(TFmain1&)
{
}
