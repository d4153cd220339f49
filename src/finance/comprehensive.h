#pragma once

#include "db/money.h"

#include <QDate>
#include <QString>
#include <QVariantList>
#include <QVector>
#include <array>
#include <optional>
#include <utility>

class QueryObject;

/// The comprehensive statistics: seventeen key totals of the shop on one page, for all time or for a
/// date range. The current stock is always all of it; every other figure follows the range, and the
/// document and money figures count only audited rows. Every figure is an exact sum; a sum over no rows
/// is 0.
namespace comprehensive {

/// The figures in the order they are shown and printed.
enum Figure {
    Cgsl, ///< purchase quantity, Σ `cgfx.sl`
    Cgje, ///< purchase amount, Σ `cgfx.je`
    Xssl, ///< sales quantity, Σ `xsfx.sl`
    Xsje, ///< sales amount, Σ `xsfx.je`
    Rksl, ///< movement quantity, Σ `rkfx.sl`
    Rkje, ///< movement amount, Σ `rkfx.je`
    Kcsl, ///< stock quantity, Σ `sp.kcsl`
    Kcje, ///< stock amount, Σ `sp.kcje`
    Yf,   ///< payable on audited purchases, Σ `cgglz.yfe`
    Sf,   ///< paid on them, Σ `cgglz.sfe`
    Qk1,  ///< their debt, Σ `cgglz.qk`
    Ys,   ///< receivable on audited sales, Σ `xsglz.yse`
    Ss,   ///< received on them, Σ `xsglz.sse`
    Qk2,  ///< their debt, Σ `xsglz.qk`
    Fk,   ///< audited payments, Σ `fkfx.je`
    Sk,   ///< audited receipts, Σ `skfx.je`
    Sz,   ///< other income less other expense, Σ `szfx.se` − Σ `szfx.ze`
    FigureCount
};
/// Each figure, or nothing when its total cannot be formed (it overflows the money type): the screen shows
/// "溢出" there and the other figures as they are.
using Figures = std::array<std::optional<Money>, FigureCount>;

/// The screen field of a figure, "cgsl" .. "sz".
QString fieldName(Figure f);
/// The screen caption, "采购数量:" .. "其他收支:" (half-width colon).
QString caption(Figure f);

using Range = std::optional<std::pair<QDate, QDate>>;

/// One statement of the computation: its columns go to figures in order; for other income and expense
/// the two columns are taken away from each other into one figure.
struct Statement
{
    QString sql;
    QVariantList values;
    QVector<Figure> figures;
    bool difference = false;
};

/// The nine statements, in the order they run.
QVector<Statement> statements(const Range& range);

/// Runs the statements one after another through q (closed again afterwards) and writes each figure
/// into `into` as soon as its statement is read, so a failing statement (thrown as DatabaseError) leaves
/// the figures before it computed.
void compute(QueryObject& q, const Range& range, Figures& into);

} // namespace comprehensive
