/*
 * Builds the stock product chooser: a category tree beside a search row and a grid bound to AQsp1,
 * split by a QSplitter. Typing restarts a ProductSearch, a tree click lists that category, and
 * every show lists all products with the search emptied. 选择, Enter in the search field or grid,
 * and row activation all end in choose(), which flushes any pending search, copies the current row
 * into m_chosen and accepts; the caller then reads chosen().
 */
#include "stock/ui/tfsp3.h"

#include "app/datamodule.h"
#include "masterdata/productrules.h"
#include "masterdata/ui/categorytree.h"
#include "masterdata/ui/productsearch.h"
#include "masterdata/ui/tftjsp1.h"
#include "ui/dbgrid.h"
#include "ui/enterchain.h"
#include "ui/listscreen.h"
#include "ui/prompt.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QString s(const char16_t* t)
{
    return QString::fromUtf16(t);
}

// Shows the stock quantity and stock unit price, but no amount or sale prices.
QVector<GridColumn> chooserColumns()
{
    auto c = [](const char16_t* field, const char16_t* title, int width) {
        return GridColumn{s(field), s(title), width};
    };
    return {c(u"txm", u"编码", 110),     c(u"ppgg", u"商品名称", 200), c(u"dw", u"单位", 43),
            c(u"kcsl", u"库存数量", 70), c(u"kcjg", u"库存单价", 70),  c(u"ms", u"商品描述", 150),
            c(u"bz", u"备注", 120),      c(u"lb", u"类别", 100)};
}

} // namespace

TFsp3::TFsp3(const QString& mode, const QString& title, QWidget* parent) : QDialog(parent), m_mode(mode)
{
    setObjectName(QStringLiteral("TFsp3"));
    setWindowTitle(title);
    resize(760, 420);

    tree = new QTreeWidget(this);
    tree->setHeaderHidden(true);
    search = new QLineEdit(this);
    search->setObjectName(QStringLiteral("search"));
    auto* legend = new QLabel(s(u"录入编码、品名、类别查询"), this);
    legend->setBuddy(search);
    chooseButton = plainButton(s(u"选择"), this);
    addButton = plainButton(s(u"新增"), this);
    closeButton = plainButton(s(u"关闭"), this);
    grid = new DBGrid(this);
    grid->bind(DM1->AQsp1, chooserColumns());

    auto* row = new QHBoxLayout;
    row->addWidget(legend);
    row->addWidget(search, 1);
    row->addWidget(chooseButton);
    row->addWidget(addButton);
    row->addWidget(closeButton);
    auto* right = new QWidget(this);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addLayout(row);
    rightLayout->addWidget(grid, 1);
    auto* split = new QSplitter(this);
    split->addWidget(tree);
    split->addWidget(right);
    split->setStretchFactor(1, 1);
    split->setSizes({150, 610});
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(2, 2, 2, 2);
    top->addWidget(split);

    searcher = new ProductSearch(search, this);
    // Every change of the search text restarts the search; the clears below block this signal so
    // emptying the field starts none.
    connect(search, &QLineEdit::textChanged, searcher, &ProductSearch::restart);
    connect(tree, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { listCategory(item->text(0)); });
    connect(chooseButton, &QPushButton::clicked, this, &TFsp3::choose);
    connect(addButton, &QPushButton::clicked, this, &TFsp3::addProduct);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(grid, &DBGrid::rowActivated, this, &TFsp3::choose);
    // Enter in the search field and in the grid both choose the current row.
    new EnterChain(
        this, {EnterChain::Step{search, [this] { choose(); }}, EnterChain::Step{grid, [this] { choose(); }}});
    // The category tree is filled once, when the dialog is built.
    runCommand(this, [this] { fillCategoryTree(tree); });
}

void TFsp3::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A search still waiting from earlier typing is cancelled before the full list is loaded, so
    // it cannot replace that list afterwards.
    searcher->cancel();
    runCommand(this, [this] {
        // The blocker keeps clear() from restarting the search.
        const QSignalBlocker quiet(search);
        search->clear();
        listProducts(*DM1->AQsp1);
    });
    search->setFocus();
}

void TFsp3::listCategory(const QString& category)
{
    searcher->cancel();
    runCommand(this, [&] {
        const QSignalBlocker quiet(search);
        search->clear();
        listProducts(*DM1->AQsp1, category);
    });
    // Focus moves to the grid so Enter chooses from the category's rows.
    grid->setFocus();
}

void TFsp3::choose()
{
    // The choice is made from the list of what was typed last.
    searcher->flush();
    QueryObject* q = DM1->AQsp1;
    // A closed or empty query, or no current row, refuses the choice and keeps the dialog open.
    if (!q->isOpen() || q->isEmpty() || q->currentRow() < 0) {
        warn(this, s(u"没有商品可选择！"));
        return;
    }
    runCommand(this, [&] {
        // The row is copied before accept(), so chosen() stays valid after the dialog closes and
        // AQsp1 is listed again.
        m_chosen = ChosenProduct{q->text(QStringLiteral("txm")), q->text(QStringLiteral("ppgg")),
                                 q->text(QStringLiteral("dw")), q->money(QStringLiteral("kcsl")),
                                 q->integer(QStringLiteral("id"))};
        accept();
    });
}

void TFsp3::addProduct()
{
    runCommand(this, [this] { openNewProductDialog(this); });
}
