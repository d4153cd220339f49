#include "masterdata/ui/tfsp1.h"

#include "app/datamodule.h"
#include "app/ui/dbgrid.h"
#include "app/ui/prompt.h"
#include "masterdata/productrules.h"
#include "masterdata/ui/tfcxsp1.h"
#include "masterdata/ui/tftjsp1.h"
#include "printing/printfill.h"
#include "printing/ui/tfdypreview1.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QVector<GridColumn> productColumns()
{
    auto c = [](const char16_t* field, const char16_t* title, int width) {
        return GridColumn{QString::fromUtf16(field), QString::fromUtf16(title), width};
    };
    return {c(u"txm", u"编码", 110),     c(u"ppgg", u"商品名称", 230), c(u"dw", u"单位", 43),
            c(u"jj", u"采购单价", 70),   c(u"xjpf", u"批发单价", 70),  c(u"xjls", u"零售单价", 70),
            c(u"kcsl", u"库存数量", 70), c(u"kcjg", u"库存单价", 70),  c(u"kcje", u"库存金额", 70),
            c(u"slt", u"数量提成", 70),  c(u"jet", u"金额提成", 70),   c(u"ms", u"商品描述", 200),
            c(u"bz", u"备注", 150),      c(u"lb", u"类别", 120)};
}

} // namespace

TFsp1::TFsp1(QWidget* parent) : ChildForm(parent)
{
    setObjectName(QStringLiteral("TFsp1"));
    setWindowTitle(QStringLiteral("商品资料"));
    resize(792, 473);

    auto button = [this](const QString& text) {
        auto* b = new QToolButton(this);
        b->setText(text);
        b->setAutoRaise(true);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        return b;
    };
    addButton = button(QStringLiteral("新增"));
    changeButton = button(QStringLiteral("修改"));
    deleteButton = button(QStringLiteral("删除"));
    queryButton = button(QStringLiteral("查询"));
    printButton = button(QStringLiteral("打印"));
    closeButton = button(QStringLiteral("关闭"));
    HJ = new QLabel(this);

    auto* bar = new QHBoxLayout;
    for (QToolButton* b : {addButton, changeButton, deleteButton, queryButton, printButton, closeButton})
        bar->addWidget(b);
    bar->addStretch();
    bar->addWidget(HJ);

    tree = new QTreeWidget(this);
    tree->setHeaderHidden(true);
    grid = new DBGrid(this);
    grid->bind(DM1->AQsp1, productColumns());
    auto* split = new QSplitter(this);
    split->addWidget(tree);
    split->addWidget(grid);
    split->setStretchFactor(1, 1);
    split->setSizes({160, 632});

    auto* v = new QVBoxLayout(this);
    v->addLayout(bar);
    v->addWidget(split, 1);

    popup = new QMenu(this);
    popup->addAction(QStringLiteral("删除"), this, [this] { runCommand(this, [this] { deleteProduct(); }); });
    popup->addAction(QStringLiteral("批量生成拼音码"), this,
                     [this] { runCommand(this, [this] { generateCodes(); }); });
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { popup->popup(grid->viewport()->mapToGlobal(pos)); });

    connect(addButton, &QToolButton::clicked, this, [this] { runCommand(this, [this] { addProducts(); }); });
    connect(changeButton, &QToolButton::clicked, this,
            [this] { runCommand(this, [this] { changeProduct(); }); });
    connect(deleteButton, &QToolButton::clicked, this,
            [this] { runCommand(this, [this] { deleteProduct(); }); });
    connect(queryButton, &QToolButton::clicked, this,
            [this] { runCommand(this, [this] { queryProducts(); }); });
    connect(printButton, &QToolButton::clicked, this,
            [this] { runCommand(this, [this] { printProducts(); }); });
    connect(closeButton, &QToolButton::clicked, this, &ChildForm::closeForm);
    connect(grid, &DBGrid::rowActivated, this, [this] { runCommand(this, [this] { changeProduct(); }); });
    connect(tree, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { runCommand(this, [&] { listCategory(item->text(0)); }); });

    runCommand(this, [this] { buildTree(); });
}

void TFsp1::buildTree()
{
    tree->clear();
    const QIcon rootIcon = style()->standardIcon(QStyle::SP_DriveHDIcon);
    QIcon nodeIcon;
    nodeIcon.addPixmap(style()->standardPixmap(QStyle::SP_DirClosedIcon), QIcon::Normal);
    nodeIcon.addPixmap(style()->standardPixmap(QStyle::SP_DirOpenIcon), QIcon::Selected);
    auto* root = new QTreeWidgetItem(tree, {allCategories()});
    root->setIcon(0, rootIcon);
    QueryObject* q = DM1->AQlb1;
    q->clearSql();
    q->add(QStringLiteral("select*from lb"));
    q->open();
    for (q->first(); !q->eof(); q->next()) {
        auto* item = new QTreeWidgetItem(root, {q->text(QStringLiteral("lb"))});
        item->setIcon(0, nodeIcon);
    }
    q->close();
    root->setExpanded(true);
}

void TFsp1::showEvent(QShowEvent* e)
{
    ChildForm::showEvent(e);
    if (!m_listed) {
        m_listed = true;
        runCommand(this, [this] { listAll(); });
    }
}

void TFsp1::formClosing()
{
    DM1->AQsp1->close();
}

void TFsp1::listAll()
{
    QueryObject* q = DM1->AQsp1;
    q->clearSql();
    q->add(QStringLiteral("SELECT * FROM sp"));
    q->add(QStringLiteral("order by ppgg"));
    q->open();
    refreshCount();
}

void TFsp1::listCategory(const QString& category)
{
    QueryObject* q = DM1->AQsp1;
    q->clearSql();
    q->add(QStringLiteral("select * from sp"));
    if (category != allCategories())
        q->add(QStringLiteral("where lb=?"), category);
    q->add(QStringLiteral("order by ppgg"));
    q->open();
    refreshCount();
}

void TFsp1::refreshCount()
{
    HJ->setText(QStringLiteral("记录数：") + QString::number(DM1->AQsp1->rowCount()));
}

bool TFsp1::guardOpen()
{
    if (DM1->AQsp1->isOpen())
        return true;
    warn(this, QStringLiteral("数据表未打开，请先查询！"));
    return false;
}

void TFsp1::addProducts()
{
    // The row count stays as it was; new products join the list at once.
    openNewProductDialog(this);
}

void TFsp1::changeProduct()
{
    if (!guardOpen())
        return;
    if (DM1->AQsp1->isEmpty()) {
        warn(this, QStringLiteral("没有商品可修改！"));
        return;
    }
    TFtjsp1 dialog(TFtjsp1::Mode::Change, this);
    dialog.fillFrom(*DM1->AQsp1);
    prompt().exec(&dialog);
}

void TFsp1::deleteProduct()
{
    if (!guardOpen())
        return;
    if (DM1->AQsp1->isEmpty()) {
        warn(this, QStringLiteral("没有商品可删除！"));
        return;
    }
    if (!confirm(this, QStringLiteral("确定要删除此商品么？\n\n一旦删除，对应的库存资料也会删除")))
        return;
    // Only the product row goes; documents and bills of materials keep what they recorded.
    DM1->AQsp1->deleteCurrent();
    refreshCount();
}

void TFsp1::queryProducts()
{
    TFcxsp1 dialog(TFcxsp1::Mode::Products, this);
    dialog.setRowCountTarget([this](int) { refreshCount(); });
    prompt().exec(&dialog);
}

void TFsp1::printProducts()
{
    if (!guardOpen())
        return;
    TablePrintData print;
    print.titleSuffix = QStringLiteral("商品资料表");
    print.rows = std::make_shared<QueryRows>(DM1->AQsp1);
    previewLayout(fillTable(QStringLiteral("TFdysp1"), currentShopPrintInfo(), print), this);
}

void TFsp1::generateCodes()
{
    if (!guardOpen())
        return;
    generatePinyinCodes(*DM1->AQsp1);
}
