/*
 * Reads the shop print information from the current session's database.
 */
#include "ui/shopinfo.h"

#include "ui/shell.h"

ShopPrintInfo currentShopPrintInfo()
{
    return shopPrintInfo(shell::session().db());
}
