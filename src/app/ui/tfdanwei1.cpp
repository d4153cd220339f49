/*
 * Edits the shop's single information row. The constructor lays out ten line edits and loads them
 * from the shop table through fill(), and saveClick() writes them back. An edit's place in edits,
 * its Entry value and its index in columns() all refer to the same entry, so a new entry has to be
 * added to all three in the same order. Loading and saving both run inside runCommand, and a
 * successful save closes the dialog with Accepted.
 */
#include "app/ui/tfdanwei1.h"

#include "app/datamodule.h"
#include "ui/enterchain.h"
#include "ui/prompt.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

const QStringList& TFdanwei1::columns()
{
    // Built once, on the first call. The tenth name belongs to FooterBottom, so the list must stay
    // exactly EntryCount long, or the loops in fill() and saveClick() index past its end.
    static const QStringList c = {QStringLiteral("mczc"), QStringLiteral("mcdy"), QStringLiteral("lxr"),
                                  QStringLiteral("dh"),   QStringLiteral("cz"),   QStringLiteral("dz"),
                                  QStringLiteral("bz1"),  QStringLiteral("bz2"),  QStringLiteral("bz3"),
                                  QStringLiteral("bz4")};
    return c;
}

TFdanwei1::TFdanwei1(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFdanwei1"));
    setWindowTitle(QStringLiteral("填写店铺信息"));
    const QStringList labels = {QStringLiteral("店铺名称"), QStringLiteral("打印抬头"),
                                QStringLiteral("负责人"),   QStringLiteral("电话"),
                                QStringLiteral("传真"),     QStringLiteral("地址"),
                                QStringLiteral("备注1"),    QStringLiteral("备注2")};
    auto* grid = new QGridLayout;
    QVector<QWidget*> chain;
    // The edits are created in Entry order, so Edit1 is ShopName and Edit10 is FooterBottom. The
    // same order feeds the Enter chain.
    for (int i = 0; i < EntryCount; ++i) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
        e->setMinimumWidth(200);
        edits.append(e);
        chain.append(e);
    }
    // Two columns: the eight single entries side by side, then the two footer lines across.
    for (int i = ShopName; i < FooterTop; ++i) {
        // Each row holds two label and edit pairs. Phone (3) lands in row 1, with its label in
        // column 2 and its edit in column 3. Remark2 (7) ends row 3, which leaves rows 4 to 6 for
        // the footer.
        const int row = i / 2;
        const int col = (i % 2) * 2;
        grid->addWidget(new QLabel(labels[i], this), row, col);
        grid->addWidget(edits[i], row, col + 1);
    }
    grid->addWidget(new QLabel(QStringLiteral("销售单据脚注（上下两行）"), this), 4, 0, 1, 4);
    grid->addWidget(edits[FooterTop], 5, 0, 1, 4);
    grid->addWidget(edits[FooterBottom], 6, 0, 1, 4);

    saveButton = plainButton(QStringLiteral("保存"), this);
    closeButton = plainButton(QStringLiteral("关闭"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(saveButton);
    buttons->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    connect(saveButton, &QPushButton::clicked, this, &TFdanwei1::saveClick);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    // Enter moves through all ten edits in turn and saves from the last one.
    new EnterChain(this, chain, [this] { saveClick(); });
    runCommand(this, [this] { fill(); });
}

void TFdanwei1::fill()
{
    // The shop information as stored now, not as the caption last read it.
    QueryObject* t = DM1->ATdanwei1;
    // Uses reopen rather than open, so a table that is already open is read again.
    t->reopen();
    const bool empty = t->isEmpty();
    for (int i = 0; i < EntryCount; ++i)
        edits[i]->setText(empty ? QString() : t->text(columns()[i]));
    edits[ShopName]->setFocus();
}

void TFdanwei1::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    edits[ShopName]->setFocus();
}

void TFdanwei1::saveClick()
{
    runCommand(this, [this] {
        // trimmed() is used only for the test. A name made of spaces counts as empty, but a valid
        // name is stored untrimmed, as typed. Returning from the lambda keeps the dialog open.
        if (edits[ShopName]->text().trimmed().isEmpty()) {
            notice(this, QStringLiteral("店铺名称不可为空！"));
            edits[ShopName]->setFocus();
            return;
        }
        if (edits[PrintHeading]->text().trimmed().isEmpty()) {
            notice(this, QStringLiteral("打印抬头不可为空！"));
            edits[PrintHeading]->setFocus();
            return;
        }
        QueryObject* t = DM1->ATdanwei1;
        if (!t->isOpen())
            t->open();
        // Only the first row is ever written. An empty table gets a new row; otherwise the
        // existing first row is edited in place.
        if (t->isEmpty()) {
            t->append();
        } else {
            t->first();
            t->edit();
        }
        for (int i = 0; i < EntryCount; ++i)
            t->setValue(columns()[i], edits[i]->text());
        t->post();
        accept();
    });
}
