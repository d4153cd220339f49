/*
 * Builds the permission dialog: an operator list filled from the shared AQyhsz1 query, and one
 * check box per permission name from the schema. Choosing an operator ticks the boxes of the
 * permissions it already holds. Granting sends the ticked captions for the shown operator and
 * shows any refusal. The constructor, operatorChosen and grant do their database work inside
 * runCommand.
 */
#include "admin/ui/tfquanxian1.h"

#include "app/datamodule.h"
#include "app/operators.h"
#include "db/schema.h"
#include "ui/enterchain.h"
#include "ui/prompt.h"
#include "ui/shell.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Turns a UTF-16 literal into a QString, so the Chinese captions can be written as u"" literals.
QString s(const char16_t* t)
{
    return QString::fromUtf16(t);
}

} // namespace

TFquanxian1::TFquanxian1(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFquanxian1"));
    setWindowTitle(s(u"权限设置"));
    operatorList = new QComboBox(this);
    operatorList->setEditable(false);
    auto* group = new QGroupBox(s(u"选择权限"), this);
    auto* boxGrid = new QGridLayout(group);
    const QStringList& names = schema::permissionNames();
    // Three columns of four, filled column by column.
    for (int i = 0; i < names.size(); ++i) {
        auto* b = new QCheckBox(names[i], group);
        boxes << b;
        // Row i % 4, column i / 4. For example, i = 5 lands in row 1, column 1, and a thirteenth
        // name would open a fourth column.
        boxGrid->addWidget(b, i % 4, i / 4);
    }
    allButton = plainButton(s(u"全选"), this);
    noneButton = plainButton(s(u"全否"), this);
    grantButton = plainButton(s(u"授权"), this);
    closeButton = plainButton(s(u"关闭"), this);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(s(u"选择操作员"), this));
    top->addWidget(operatorList, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {allButton, noneButton, grantButton, closeButton})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(group);
    layout->addLayout(buttons);
    resize(442, sizeHint().height());

    connect(operatorList, &QComboBox::activated, this, &TFquanxian1::operatorChosen);
    connect(allButton, &QPushButton::clicked, this, &TFquanxian1::tickAll);
    connect(noneButton, &QPushButton::clicked, this, &TFquanxian1::tickNone);
    connect(grantButton, &QPushButton::clicked, this, &TFquanxian1::grant);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);

    runCommand(this, [this] {
        // Refills the shared operator query, then walks it to fill the list. The cursor is put
        // back on the first row rather than left past the end.
        operators::listAll(*DM1->AQyhsz1);
        QueryObject* q = DM1->AQyhsz1;
        for (q->first(); !q->eof(); q->next())
            operatorList->addItem(q->text(QStringLiteral("yhmc")));
        q->first();
    });
    // Starts with no operator chosen, so no boxes reflect anyone until the user picks one from the
    // list.
    operatorList->setCurrentIndex(-1);
}

QCheckBox* TFquanxian1::box(const QString& permission) const
{
    for (QCheckBox* b : boxes)
        if (b->text() == permission)
            return b;
    return nullptr;
}

QStringList TFquanxian1::ticked() const
{
    QStringList out;
    for (QCheckBox* b : boxes)
        if (b->isChecked())
            out << b->text().trimmed();
    return out;
}

void TFquanxian1::operatorChosen()
{
    runCommand(this, [this] {
        const QStringList held = operators::permissionsOf(shell::session(), operatorList->currentText());
        for (QCheckBox* b : boxes)
            b->setChecked(held.contains(b->text()));
    });
}

void TFquanxian1::tickAll()
{
    for (QCheckBox* b : boxes)
        b->setChecked(true);
}

void TFquanxian1::tickNone()
{
    for (QCheckBox* b : boxes)
        b->setChecked(false);
}

void TFquanxian1::grant()
{
    runCommand(this, [this] {
        // A returned refusal means nothing was granted; the focus then goes back to the operator
        // list. No refusal means success.
        if (auto r = operators::grant(shell::session(), operatorList->currentText(), ticked())) {
            showRefusal(this, *r);
            operatorList->setFocus();
            return;
        }
        notice(this, s(u"权限设置成功！"));
    });
}
