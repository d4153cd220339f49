/*
 * Builds the change calculator child form: two signed numeric entries and a read-only result that
 * starts at "0". Any text change in either entry recomputes the result through
 * desktools::changeText, so the result follows each keystroke. Enter in the first entry moves to
 * the second.
 */
#include "admin/ui/tfzhaoling1.h"

#include "admin/desktools.h"
#include "store/ui/numericedit.h"
#include "ui/enterchain.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFzhaoling1::TFzhaoling1(QWidget* parent) : ChildForm(parent)
{
    setObjectName(QStringLiteral("TFzhaoling1"));
    setWindowTitle(QStringLiteral("计算零钱"));
    Edit1 = new NumericEdit(NumericEdit::Sign::Signed, this);
    Edit2 = new NumericEdit(NumericEdit::Sign::Signed, this);
    // Read-only because it only ever shows the computed change.
    Edit3 = new QLineEdit(QStringLiteral("0"), this);
    Edit3->setReadOnly(true);
    closeButton = plainButton(QStringLiteral("关闭"), this);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("应付/应收"), Edit1);
    form->addRow(QStringLiteral("实付/实收"), Edit2);
    form->addRow(QStringLiteral("找零金额"), Edit3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    resize(442, sizeHint().height());

    connect(closeButton, &QPushButton::clicked, this, &ChildForm::closeForm);
    // The field turns an emptied text into "0" first (its own connection comes before these).
    connect(Edit1, &QLineEdit::textChanged, this, &TFzhaoling1::recompute);
    connect(Edit2, &QLineEdit::textChanged, this, &TFzhaoling1::recompute);
    new EnterChain(this, QVector<EnterChain::Step>{{Edit1, [this] { Edit2->setFocus(); }}});
}

void TFzhaoling1::showEvent(QShowEvent* e)
{
    ChildForm::showEvent(e);
    // Each time the form is shown, the focus goes to the amount due.
    Edit1->setFocus();
}

void TFzhaoling1::recompute()
{
    // Both texts go to desktools::changeText as typed, and its text is shown as returned.
    Edit3->setText(desktools::changeText(Edit1->text(), Edit2->text()));
}
