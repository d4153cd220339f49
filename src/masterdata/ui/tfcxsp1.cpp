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
    f.stock = ProductFilter::Stock(qBound(0, ComboBox1->currentIndex(), 3));
    return f;
}

void TFcxsp1::queryProducts()
{
    QueryObject* q = DM1->AQsp1;
    q->clearSql();
    q->add(QStringLiteral("SELECT * FROM sp"));
    addProductFilter(*q, filter());
    q->add(QStringLiteral("order by ppgg collate zh"));
    q->open();
    if (m_rowCount)
        m_rowCount(q->rowCount());
}

void TFcxsp1::queryStock()
{
    QueryObject* q = DM1->AQkcfx1;
    const ProductFilter f = filter();
    q->clearSql();
    q->add(QStringLiteral("SELECT sum(kcsl),sum(kcje) FROM sp"));
    addProductFilter(*q, f);
    q->open();
    // No matching row gives empty sums, shown as 0; a sum that overflows shows "溢出".
    const QString quantity = Money::cellText(q->valueAt(0, 0));
    const QString amount = Money::cellText(q->valueAt(0, 1));

    q->clearSql();
    q->add(QStringLiteral("SELECT * FROM sp"));
    addProductFilter(*q, f);
    q->add(QStringLiteral("order by ppgg collate zh"));
    q->open();
    if (m_stockView)
        m_stockView->setStockTotals(quantity, m_stockView->pricesVisible() ? amount : QString());
}
