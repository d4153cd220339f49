#pragma once

#include "store/documentkind.h"
#include "store/refusal.h"

#include <QString>

class WorkingLines;

/// The line editor's rules: a line's price and quantity changed in place, its amount (and for sales its
/// cost amount and margin) following. The code, name, unit and cost price of a line never change: to
/// change the product the line is deleted and another added.
namespace lineediting {

/// One mode of the editor: the marker the opening screen passes and the editor's caption.
struct Mode
{
    QString marker; ///< "xsmx", "pfmx", "cgmx", "rkmx"
    QString caption; ///< "修改零售明细", "修改批发明细", "修改采购明细", "修改异动明细"
    QString note;    ///< beside the quantity: "数量＜0：退货", "数量＜0：出库"
    /// A movement line keeps its price (the stock unit price it was entered at): only its quantity changes.
    bool priceEditable = true;
};
/// The mode of the entry screen of a kind.
Mode modeOf(DocKind kind);

/// The line as the editor shows it when it opens: the working set's current line as stored.
struct LineTexts
{
    QString txm;
    QString ppgg;
    QString dw;
    QString jg;
    QString sl;
    QString je;
};
LineTexts currentLine(const WorkingLines& lines);

/// The amount shown while price or quantity are typed: quantity × price in the amount form, a text that
/// is not a number yet counting as 0; "数值超出范围！" when either or the amount is beyond the bound.
QString amountText(const QString& jg, const QString& sl);

/// "保存": price and quantity normalised as numeric entry fields (a lone "-" becomes "0", more than two
/// decimals the amount form); a quantity of 0 is refused with "数量不可为零！". Otherwise the working set's
/// current line, read fresh, gets the quantity, price and amount; a sales line also its cost amount
/// (cost price × quantity, amount form) and margin (amount − cost amount). It is stored at once, whatever
/// its mark, in one transaction. The answer is the texts as the editor should show them.
Checked<LineTexts> save(WorkingLines& lines, const QString& jg, const QString& sl);

} // namespace lineediting
