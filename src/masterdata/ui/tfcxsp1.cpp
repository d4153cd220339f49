/*
 * The product query dialog. The spec routes its action to listMatching, which builds one
 * ProductFilter from the three fields and the stock drop-down. It lists through AQsp1, or through
 * AQkcfx1 in stock mode. Row counts and stock totals reach the caller only through the callback or
 * the view set beforehand; with neither set, the listing still happens.
 */
#include "masterdata/ui/tfcxsp1.h"

#include "app/datamodule.h"
#include "ui/prompt.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

ConditionDialogSpec productQuerySpec()
{
    ConditionDialogSpec s;
    s.objectName = QStringLiteral("TFcxsp1");
    s.conditions = productConditions();
    // The cast holds because this spec is only ever given to a TFcxsp1.
    s.run = [](ConditionDialog& d) { static_cast<TFcxsp1&>(d).listMatching(); };
    return s;
}

} // namespace

TFcxsp1::TFcxsp1(Mode mode, QWidget* parent) : ConditionDialog(productQuerySpec(), parent), m_mode(mode)
{
    Edit1 = edit(QStringLiteral("Edit1"));
    Edit2 = edit(QStringLiteral("Edit2"));
    Edit3 = edit(QStringLiteral("Edit3"));
    ComboBox1 = combo(QStringLiteral("ComboBox1"));
    queryButton = actionButton();
    closeButton = ConditionDialog::closeButton();
}

void TFcxsp1::listMatching()
{
    if (m_mode == Mode::Stock)
        queryStock();
    else
        queryProducts();
}

QString TFcxsp1::ST1() const
{
    return m_mode == Mode::Stock ? QStringLiteral("kc") : QStringLiteral("sp");
}

ProductFilter TFcxsp1::filter() const
{
    ProductFilter f;
    f.lb = Edit1->text();
    f.txm = Edit2->text();
    f.ppgg = Edit3->text();
    // The drop-down index is clamped to 0–3, so -1 (nothing chosen) becomes stock state 0 and no
    // out-of-range enum value is made.
    f.stock = ProductFilter::Stock(qBound(0, ComboBox1->currentIndex(), 3));
    return f;
}

void TFcxsp1::queryProducts()
{
    QueryObject* q = DM1->AQsp1;
    listProductsMatching(*q, filter());
    if (m_rowCount)
        m_rowCount(q->rowCount());
}

void TFcxsp1::queryStock()
{
    QueryObject* q = DM1->AQkcfx1;
    const ProductFilter f = filter();
    // The sums are taken first, with the same filter the listing below uses on the same query.
    const StockSums sums = sumStockMatching(*q, f);
    // No matching row gives empty sums, shown as 0; a sum that overflows shows "溢出".
    const QString quantity = Money::cellText(sums.quantity);
    const QString amount = Money::cellText(sums.amount);
    listProductsMatching(*q, f);
    // A stock-mode dialog without a view still lists, but the totals go nowhere.
    if (m_stockView)
        m_stockView->setStockTotals(quantity, m_stockView->pricesVisible() ? amount : QString());
}
