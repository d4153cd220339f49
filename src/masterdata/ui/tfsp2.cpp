/*
 * A non-modal product picker shared by the document screens. One TFsp2 is kept among the main
 * window's child windows, or a single loose one when there is no main window. serve points it at a
 * screen and its pick target and shows only that document kind's price column. Typed text is
 * searched through ProductSearch after a pause, while category clicks, listAll and listCode cancel
 * that search and list directly. choose flushes any waiting search, hands AQsp1's current row to
 * documententry::chooseProduct, then restores the row position for the next choice.
 */
#include "masterdata/ui/tfsp2.h"

#include "app/datamodule.h"
#include "masterdata/productrules.h"
#include "masterdata/ui/categorytree.h"
#include "masterdata/ui/productsearch.h"
#include "masterdata/ui/tftjsp1.h"
#include "store/documententry.h"
#include "store/workinglines.h"
#include "ui/childform.h"
#include "ui/dbgrid.h"
#include "ui/enterchain.h"
#include "ui/listscreen.h"
#include "ui/prompt.h"
#include "ui/shell.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <stdexcept>

namespace {

QString s(const char16_t* t)
{
    return QString::fromUtf16(t);
}

/// The price columns, one per mode: the column of the product a new line's price comes from.
const char16_t* const priceFields[] = {u"jj", u"xjpf", u"xjls", u"kcjg"};

QVector<GridColumn> pickerColumns(const QString& priceField)
{
    auto c = [](const char16_t* field, const char16_t* title, int width) {
        return GridColumn{s(field), s(title), width};
    };
    QVector<GridColumn> cols = {
        c(u"txm", u"编码", 110),     c(u"ppgg", u"商品名称", 230), c(u"dw", u"单位", 53),
        c(u"kcsl", u"库存数量", 70), c(u"jj", u"采购单价", 70),    c(u"xjpf", u"批发单价", 70),
        c(u"xjls", u"零售单价", 70), c(u"kcjg", u"库存单价", 70),  c(u"ms", u"商品描述", 200),
        c(u"bz", u"备注", 150),      c(u"lb", u"类别", 120)};
    // Of the four price columns, only the one named by priceField stays visible. With an empty
    // name, as at construction, all four are hidden until serve sets the kind's column; other
    // columns keep their visibility.
    for (GridColumn& col : cols)
        for (const char16_t* p : priceFields)
            if (col.field == s(p))
                col.visible = col.field == priceField;
    return cols;
}

/// The picker when no main window holds it (a document screen shown on its own).
QPointer<TFsp2> loosePicker;

} // namespace

TFsp2::TFsp2(QWidget* parent) : ChildForm(parent)
{
    setObjectName(QStringLiteral("TFsp2"));
    setWindowTitle(s(u"选择商品资料"));
    resize(732, 420);

    tree = new QTreeWidget(this);
    tree->setHeaderHidden(true);
    search = new QLineEdit(this);
    search->setObjectName(QStringLiteral("search"));
    auto* searchLabel = new QLabel(s(u"录入编码、品名、类别查询"), this);
    searchLabel->setBuddy(search);
    chooseButton = plainButton(s(u"选择"), this);
    addButton = plainButton(s(u"新增"), this);
    closeButton = plainButton(s(u"关闭"), this);
    grid = new DBGrid(this);
    // Bound with no price column until serve chooses one.
    grid->bind(DM1->AQsp1, pickerColumns(QString()));

    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(searchLabel);
    searchRow->addWidget(search, 1);
    searchRow->addWidget(chooseButton);
    searchRow->addWidget(addButton);
    searchRow->addWidget(closeButton);
    auto* right = new QWidget(this);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addLayout(searchRow);
    rightLayout->addWidget(grid, 1);
    auto* split = new QSplitter(this);
    split->addWidget(tree);
    split->addWidget(right);
    split->setStretchFactor(1, 1);
    split->setSizes({160, 572});
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(2, 2, 2, 2);
    top->addWidget(split);

    searcher = new ProductSearch(search, this);
    // textEdited, not textChanged, so clearing the field from code does not start a search.
    connect(search, &QLineEdit::textEdited, searcher, &ProductSearch::restart);
    connect(tree, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { listCategory(item->text(0)); });
    connect(chooseButton, &QPushButton::clicked, this, &TFsp2::choose);
    connect(addButton, &QPushButton::clicked, this, &TFsp2::addProduct);
    connect(closeButton, &QPushButton::clicked, this, &TFsp2::closeForm);
    connect(grid, &DBGrid::rowActivated, this, &TFsp2::choose);
    new EnterChain(
        this, {EnterChain::Step{search, [this] { choose(); }}, EnterChain::Step{grid, [this] { choose(); }}});

    // The tree and the first listing run through runCommand with the picker as the owner of any
    // failure.
    runCommand(this, [this] {
        fillCategoryTree(tree);
        listAll();
    });
    search->setFocus();
}

void TFsp2::serve(QWidget* screen, ProductPickTarget& target)
{
    const DocumentKind& kind = target.pickedLines().kind();
    m_mode = kind.pickerMode;
    m_screen = screen;
    m_target = &target;
    // Only the column set changes; the current listing and position stay.
    grid->queryModel()->setColumns(pickerColumns(kind.offerPrice));
}

void TFsp2::listAll()
{
    // The waiting search is cancelled first; otherwise its timer would later replace this listing
    // with results for the old text.
    searcher->cancel();
    search->clear();
    listProducts(*DM1->AQsp1);
}

void TFsp2::listCode(const QString& txm)
{
    searcher->cancel();
    search->clear();
    // Lists the rows for the code given, after dropping any typed search as listAll does.
    documententry::listCodeRows(*DM1->AQsp1, txm);
}

void TFsp2::listCategory(const QString& category)
{
    searcher->cancel();
    runCommand(this, [&] {
        search->clear();
        listProducts(*DM1->AQsp1, category);
    });
    // Focus goes to the grid, so Enter chooses from the category just listed.
    grid->setFocus();
}

void TFsp2::choose()
{
    // The document screens close the picker as they close, so a choice always has its screen.
    if (!m_screen || !m_target)
        return;
    // The choice is made from the list of what was typed last.
    searcher->flush();
    runCommand(this, [this] {
        // The row is noted before choosing and restored afterwards, only if it still falls within
        // the current row count.
        const int row = DM1->AQsp1->currentRow();
        if (auto r = documententry::chooseProduct(m_target->pickedLines(), *DM1->AQsp1)) {
            // A refusal is shown over the picker, and the target is not told of any pick.
            showRefusal(this, *r);
            return;
        }
        m_target->productPicked();
        // The list and its position stay for the next choice.
        if (row >= 0 && row < DM1->AQsp1->rowCount())
            DM1->AQsp1->moveTo(row);
    });
}

void TFsp2::addProduct()
{
    runCommand(this, [this] { openNewProductDialog(this); });
}

TFsp2* openProductPicker(QWidget* screen, ProductPickTarget& target)
{
    TFsp2* picker = nullptr;
    if (ChildWindows* shown = shell::childWindows()) {
        ChildWindows& windows = *shown;
        // isNew is decided before open, since afterwards the picker exists either way.
        const bool isNew = !windows.find<TFsp2>();
        picker = windows.open<TFsp2>();
        // Beside the screen it fills, so that the lines it adds show; a picker the clerk put away from
        // the screen stays where it is.
        const auto* sub = picker->parentWidget();
        const auto* other = screen ? screen->parentWidget() : nullptr;
        // A new picker is always placed beside the screen; an existing one only when its
        // sub-window overlaps the screen's sub-window.
        if (isNew || (sub && other && sub->geometry().intersects(other->geometry())))
            windows.placeBeside(picker, screen);
    } else {
        if (!loosePicker) {
            loosePicker = new TFsp2();
            // The loose picker has no parent and is shown once; later calls only raise it.
            loosePicker->show();
        }
        picker = loosePicker;
        picker->raise();
    }
    // Every call points the picker at the asking screen again, so the screen that opened it last
    // receives the choices.
    picker->serve(screen, target);
    return picker;
}

TFsp2* productPicker()
{
    if (ChildWindows* windows = shell::childWindows())
        return windows->find<TFsp2>();
    // Without child windows, the loose picker, which is null when none is open.
    return loosePicker;
}

void closeProductPicker()
{
    // With no picker open there is nothing to close.
    if (TFsp2* p = productPicker())
        p->closeForm();
}
