/*
 * Builds the operator list dialog: a grid bound to the shared AQyhsz1 query, showing names and
 * stored passwords. Its buttons open the operator dialog to add or change, delete the current
 * operator, or open the permission dialog. Those dialogs are made on the stack and run modally
 * through prompt().exec. Change and delete act on the query's current row, so both refuse when the
 * query is closed or empty.
 */
#include "admin/ui/tfyhsz1.h"

#include "admin/ui/tfquanxian1.h"
#include "admin/ui/tftjyh1.h"
#include "app/datamodule.h"
#include "app/operators.h"
#include "ui/dbgrid.h"
#include "ui/enterchain.h"
#include "ui/prompt.h"
#include "ui/shell.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Turns a UTF-16 literal into a QString for the Chinese captions.
QString s(const char16_t* t)
{
    return QString::fromUtf16(t);
}

} // namespace

TFyhsz1::TFyhsz1(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFyhsz1"));
    setWindowTitle(s(u"操作员设置"));
    addButton = plainButton(s(u"新增"), this);
    changeButton = plainButton(s(u"修改"), this);
    deleteButton = plainButton(s(u"删除"), this);
    permissionsButton = plainButton(s(u"权限"), this);
    closeButton = plainButton(s(u"关闭"), this);
    grid = new DBGrid(this);

    auto* buttons = new QHBoxLayout;
    // Five buttons in the dialog's 292 pixels: each as wide as its caption needs, not the style's usual
    // button width.
    for (QPushButton* b : {addButton, changeButton, deleteButton, permissionsButton, closeButton}) {
        // Caption width plus 16 pixels: a caption 28 pixels wide gets a minimum of 44.
        b->setMinimumWidth(b->fontMetrics().horizontalAdvance(b->text()) + 16);
        b->setSizePolicy(QSizePolicy::Preferred, b->sizePolicy().verticalPolicy());
        buttons->addWidget(b);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(grid, 1);
    resize(292, 300);

    connect(addButton, &QPushButton::clicked, this, &TFyhsz1::addClick);
    connect(changeButton, &QPushButton::clicked, this, &TFyhsz1::changeClick);
    connect(deleteButton, &QPushButton::clicked, this, &TFyhsz1::deleteClick);
    connect(permissionsButton, &QPushButton::clicked, this, &TFyhsz1::permissionsClick);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    // Activating a grid row opens the same password change as the Change button.
    connect(grid, &DBGrid::rowActivated, this, &TFyhsz1::changeClick);

    // The query is filled before the grid binds to it. The name column is 150 pixels wide and the
    // password column 108.
    runCommand(this, [] { operators::listAll(*DM1->AQyhsz1); });
    grid->bind(DM1->AQyhsz1, {GridColumn{QStringLiteral("yhmc"), s(u"用户名称"), 150},
                              GridColumn{QStringLiteral("yhmm"), s(u"用户密码"), 108}});
}

void TFyhsz1::addClick()
{
    TFtjyh1 dialog(this);
    // The mode must be set before exec, since the dialog's heading, and so its mode, is empty
    // until then.
    dialog.prepareAddOperator();
    prompt().exec(&dialog);
}

void TFyhsz1::changeClick()
{
    QueryObject* q = DM1->AQyhsz1;
    if (!q->isOpen() || q->isEmpty()) {
        warn(this, s(u"没有操作员可修改！"));
        return;
    }
    TFtjyh1 dialog(this);
    dialog.prepareChangeOperator(q->text(QStringLiteral("yhmc")));
    prompt().exec(&dialog);
}

void TFyhsz1::deleteClick()
{
    QueryObject* q = DM1->AQyhsz1;
    if (!q->isOpen() || q->isEmpty()) {
        warn(this, s(u"没有操作员可删除！"));
        return;
    }
    if (auto r = operators::checkDelete(q->text(QStringLiteral("yhmc")))) {
        showRefusal(this, *r);
        return;
    }
    // Refusals are checked before the question, so an operator that cannot be deleted is never
    // asked about.
    if (!confirm(this, s(u"确实要删除此操作员吗？")))
        return;
    // The name is read from the current row into a local, which the command below uses for the
    // removal.
    const QString name = q->text(QStringLiteral("yhmc"));
    runCommand(this, [q, &name] {
        operators::remove(shell::session(), name);
        // Taken out of the list as it is no longer stored.
        q->refreshCurrent();
    });
}

void TFyhsz1::permissionsClick()
{
    TFquanxian1 dialog(this);
    prompt().exec(&dialog);
}
