/*
 * Builds the operator dialog, whose mode is simply the text of the heading label ST1. The three
 * prepare methods set that text, relabel the password entries and decide whether the name can be
 * edited. saveClick compares ST1's text with the three mode names and runs the matching save
 * inside runCommand. Adding validates through operators::checkNew and stores through the shared
 * AQyhsz1 query. Changing another operator's password goes through operators::changePassword for
 * that query's current row. Changing one's own password compares the old one with the stored row
 * and writes the new one directly.
 */
#include "admin/ui/tftjyh1.h"

#include "app/datamodule.h"
#include "app/operators.h"
#include "ui/enterchain.h"
#include "ui/prompt.h"
#include "ui/shell.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFtjyh1::TFtjyh1(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFtjyh1"));
    ST1 = new QLabel(this);
    QFont big = ST1->font();
    // The heading is four points larger and bold, since it names the mode.
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    ST1->setFont(big);
    ST1->setAlignment(Qt::AlignCenter);
    ST3 = new QLabel(QStringLiteral("用户密码"), this);
    ST4 = new QLabel(QStringLiteral("密码确认"), this);
    Edit1 = new QLineEdit(this);
    Edit2 = new QLineEdit(this);
    Edit3 = new QLineEdit(this);
    makePasswordEntry(Edit2);
    makePasswordEntry(Edit3);
    saveButton = plainButton(QStringLiteral("保存"), this);
    closeButton = plainButton(QStringLiteral("关闭"), this);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("用户名称"), this), 0, 0);
    grid->addWidget(Edit1, 0, 1);
    grid->addWidget(ST3, 1, 0);
    grid->addWidget(Edit2, 1, 1);
    grid->addWidget(ST4, 2, 0);
    grid->addWidget(Edit3, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(saveButton);
    buttons->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ST1);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    connect(saveButton, &QPushButton::clicked, this, &TFtjyh1::saveClick);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    new EnterChain(this, {Edit1, Edit2, Edit3}, [this] { saveClick(); });
}

void TFtjyh1::prepareChangeMyPassword(const QString& operatorName)
{
    ST1->setText(changeMyPasswordMode());
    setWindowTitle(changeMyPasswordMode());
    // In this mode the second entry takes the old password and the third the new one; there is no
    // confirmation entry.
    ST3->setText(QStringLiteral("原设密码"));
    ST4->setText(QStringLiteral("新设密码"));
    Edit1->setText(operatorName);
    // The name is fixed, so only the passwords can be typed.
    Edit1->setReadOnly(true);
    Edit2->clear();
    Edit3->clear();
    Edit2->setFocus();
}

void TFtjyh1::prepareAddOperator()
{
    ST1->setText(addOperatorMode());
    setWindowTitle(addOperatorMode());
    ST3->setText(QStringLiteral("用户密码"));
    ST4->setText(QStringLiteral("密码确认"));
    Edit1->clear();
    Edit1->setReadOnly(false);
    Edit2->clear();
    Edit3->clear();
    Edit1->setFocus();
}

void TFtjyh1::prepareChangeOperator(const QString& operatorName)
{
    // Reuses the own-password setup, then replaces the mode text, so that saveClick routes to
    // saveOperatorPassword.
    prepareChangeMyPassword(operatorName);
    ST1->setText(changeOperatorMode());
    setWindowTitle(changeOperatorMode());
}

QString TFtjyh1::mode() const
{
    return ST1->text();
}

void TFtjyh1::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    (mode() == QStringLiteral("新增操作员") ? Edit1 : Edit2)->setFocus();
}

void TFtjyh1::saveClick()
{
    // Any other text in ST1, such as the empty heading before a prepare call, makes Save do
    // nothing.
    if (mode() == changeMyPasswordMode())
        runCommand(this, [this] { saveMyPassword(); });
    else if (mode() == addOperatorMode())
        runCommand(this, [this] { saveNewOperator(); });
    else if (mode() == changeOperatorMode())
        runCommand(this, [this] { saveOperatorPassword(); });
}

void TFtjyh1::saveNewOperator()
{
    if (auto r = operators::checkNew(shell::session(), Edit1->text(), Edit2->text(), Edit3->text())) {
        showRefusal(this, *r);
        (r->field == u"confirmation" ? Edit3 : Edit1)->setFocus();
        return;
    }
    operators::add(*DM1->AQyhsz1, Edit1->text(), Edit2->text());
    // After a successful add the entries are emptied and the dialog stays open for the next
    // operator.
    Edit1->clear();
    Edit2->clear();
    Edit3->clear();
    Edit1->setFocus();
}

void TFtjyh1::saveOperatorPassword()
{
    QueryObject* list = DM1->AQyhsz1;
    // The password changed is that of the query's current row, so a closed or empty list leaves
    // nothing to change.
    if (!list->isOpen() || list->isEmpty()) {
        warn(this, QStringLiteral("没有操作员可修改！"));
        return;
    }
    if (auto r = operators::changePassword(shell::session(), list->text(QStringLiteral("yhmc")),
                                           Edit2->text(), Edit3->text())) {
        showRefusal(this, *r);
        return;
    }
    // The list shows the stored password.
    list->refreshCurrent();
    notice(this, QStringLiteral("修改成功！"));
    accept();
}

void TFtjyh1::saveMyPassword()
{
    // The save stops when openOperatorRow reports that the named operator's row could not be
    // opened.
    if (!openOperatorRow(*DM1->AQyhsz1, Edit1->text()))
        return;
    QueryObject* q = DM1->AQyhsz1;
    // Plain text comparison with the stored password; on a mismatch the row is left untouched.
    if (Edit2->text() != q->text(QStringLiteral("yhmm"))) {
        notice(this, QStringLiteral("原密码录入错误！"));
        return;
    }
    // The edit, setValue, post order writes the third entry's text to the current row as the new
    // password.
    q->edit();
    q->setValue(QStringLiteral("yhmm"), Edit3->text());
    q->post();
    notice(this, QStringLiteral("密码更改成功！"));
    accept();
}
