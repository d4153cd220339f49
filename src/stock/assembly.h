#pragma once

#include "db/money.h"
#include "store/refusal.h"

#include <QString>
#include <optional>

class Connection;
class QueryObject;

/// Assembly and split: one whole item made of parts, or broken into them. Each whole item keeps a recipe
/// (a bill of materials) of parts with a coefficient, stored so that the next use finds it again. The two
/// commands differ only in their table, their words and the direction of the stock change.
struct RecipeKind
{
    QString table; ///< "zu" or "chai"
    /// +1: the whole item's stock rises and the parts' fall (assembly); −1 the other way (split).
    int wholeSign = 1;
    QString noWhole;       ///< "组装而成的整件不可为空！"
    QString noQuantity;    ///< "组装数量不可为零！"
    QString noPart;        ///< "组装所需的零件不可为空！"
    QString noCoefficient; ///< "组装系数不可为零！"

    static const RecipeKind& assembly();
    static const RecipeKind& split();
};

/// What the dialog holds when a command runs: the chosen keys (0: none) and the two number texts.
struct RecipeEntry
{
    qint64 wholeId = 0;
    QString quantity = QStringLiteral("1");
    qint64 partId = 0;
    QString coefficient = QStringLiteral("0");
};

namespace recipes {

/// The focus targets of the refusals: the whole item's code, the quantity, the part's code, the
/// coefficient.
inline QString wholeField()
{
    return QStringLiteral("txm1");
}
inline QString quantityField()
{
    return QStringLiteral("quantity");
}
inline QString partField()
{
    return QStringLiteral("txm2");
}
inline QString coefficientField()
{
    return QStringLiteral("coefficient");
}

/// A number text read as a whole number, as the commands read quantity and coefficient. Throws
/// ConversionError for any other text ("1.5").
qint64 wholeNumber(const QString& text);

/// Lists the recipe of a whole item in q: each part's current code, name, unit and stock (`kc`, empty
/// columns for a part that is no longer on file), the coefficient `xs`, the needed quantity `sl` and the
/// part's key `spid2`.
void listRecipe(QueryObject& q, const RecipeKind& k, qint64 wholeId);

/// Rewrites the needed quantity of every recipe row of the whole item as quantity × coefficient, in one
/// transaction. Does nothing for no whole item.
void rewriteNeeded(Connection& c, const RecipeKind& k, qint64 wholeId, Money quantity);

/// "新增": adds the part to the whole item's recipe with quantity × coefficient as its needed quantity.
/// Checks in order: a whole item, a quantity, a part, a part other than the whole item, a coefficient.
/// The same part may be added twice; both rows count. Throws ConversionError for a number that is not whole.
std::optional<Refusal> addPart(Connection& c, const RecipeKind& k, const RecipeEntry& e);

/// "删除": removes the recipe row of the whole item for the part (the first one when there are two).
void removePart(Connection& c, const RecipeKind& k, qint64 wholeId, qint64 partId);

/// "确定组装" / "确定拆分": the whole item's stock changes by the quantity and each part's by its stored
/// needed quantity, the other way, each revalued at its unchanged unit price, in one transaction. A part
/// no longer on file is skipped; stocks may go negative. Checks: a whole item, a quantity, a recipe.
std::optional<Refusal> apply(Connection& c, const RecipeKind& k, const RecipeEntry& e);

} // namespace recipes
