/*
 * Gives the party screens' wiring hook an empty body that connects nothing.
 */
#include "app/wiring.h"

void wirePartyScreens(TFmain1&)
{
}
