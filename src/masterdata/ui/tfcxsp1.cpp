#include "masterdata/ui/tfcxsp1.h"
#include "app/ui/enterchain.h"

#include "app/datamodule.h"
#include "app/ui/prompt.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFcxsp1::TFcxsp1(Mode mode, QWidget* parent) : QDialog(parent), m_mode(mode)
{
    setObjectName(QStringLiteral("TFcxsp1"));
    setWindowTitle(QStringLiteral("按条件查询"));

    Edit1 = new QLineEdit(this);
    Edit2 = new QLineEdit(this);
    Edit3 = new QLineEdit(this);
    ComboBox1 = new QComboBox(this);
    ComboBox1->addItems({QStringLiteral("全部"), QStringLiteral("库存＞0"), QStringLiteral("库存＝0"),
                         QStringLiteral("库存＜0")});
    ComboBox1->setCurrentIndex(0);
    queryButton = plainButton(QStringLiteral("查询"), this);
    closeButton = plainButton(QStringLiteral("关闭"), this);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("商品类别"), Edit1);
    form->addRow(QStringLiteral("商品编码"), Edit2);
    form->addRow(QStringLiteral("商品名称"), Edit3);
    form->addRow(QStringLiteral("库存数量"), ComboBox1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(queryButton);
    buttons->addWidget(closeButton);
    auto* v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addLayout(buttons);

    connect(queryButton, &QPushButton::clicked, this, [this] { runCommand(this, [this] { query(); }); });
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    new EnterChain(this, QVector<QWidget*>{Edit1, Edit2, Edit3, ComboBox1},
                   [this] { runCommand(this, [this] { query(); }); });
    Edit1->setFocus();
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

void TFcxsp1::query()
{
    if (m_mode == Mode::Stock)
        queryStock();
    else
        queryProducts();
    accept();
}

void TFcxsp1::queryProducts()
{
    QueryObject* q = DM1->AQsp1;
    q->clearSql();
    q->add(QStringLiteral("SELECT * FROM sp"));
    addProductFilter(*q, filter());
    q->add(QStringLiteral("order by ppgg"));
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
    // No matching row gives empty sums, shown as 0.
    const QString quantity = Money::fromVariant(q->valueAt(0, 0)).toTotal();
    const QString amount = Money::fromVariant(q->valueAt(0, 1)).toTotal();

    q->clearSql();
    q->add(QStringLiteral("SELECT * FROM sp"));
    addProductFilter(*q, f);
    q->add(QStringLiteral("order by ppgg"));
    q->open();
    if (m_stockView)
        m_stockView->setStockTotals(quantity, m_stockView->pricesVisible() ? amount : QString());
}
