#pragma once

#include <QString>

class DocumentScreen;

/// What a document screen shows for a product found by its code.
struct ShownProduct
{
    QString txm;
    QString ppgg;
    QString jg;   ///< the kind's price
    QString kcsl; ///< the stock
};

/// The code field of a shown document screen of any kind, on a database that has the product `found`:
/// that code fills name, price and stock; an unknown code clears them; a code that two rows share (one code
/// kept in two units, added here) fills nothing, and Enter in the code then opens the product picker on just
/// those two rows, whose choice adds a line. No lookup changes what the shared product list holds.
void expectCodeLookup(DocumentScreen& screen, const ShownProduct& found);
