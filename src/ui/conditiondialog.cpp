/*
 * Builds a condition dialog from its spec. Each condition becomes one form row, and its widget is
 * filed in a per-kind hash under the condition's name, so values() and the accessors can reach it.
 * Text fields and drop-downs are linked into an Enter chain in dialog order. In that chain one
 * field runs the main button and every other field passes the focus on. The main button hands the
 * dialog to the spec's run command through runCommand and accepts the dialog only when that
 * reports success.
 */
#include "ui/conditiondialog.h"

#include "store/ui/daterange.h"
#include "ui/enterchain.h"
#include "ui/prompt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

ConditionDialog::ConditionDialog(ConditionDialogSpec spec, QWidget* parent)
    : QDialog(parent), m_spec(std::move(spec))
{
    setObjectName(m_spec.objectName);
    setWindowTitle(m_spec.title);

    auto* form = new QFormLayout;
    QVector<QWidget*> chainFields;
    QWidget* runsIn = nullptr;
    // Rows appear in the order of spec.conditions. Only Like and Choice widgets join chainFields,
    // so date ranges and flags are never steps of the Enter chain.
    for (const Condition& c : m_spec.conditions) {
        switch (c.kind) {
        case Condition::Kind::Like: {
            auto* e = new QLineEdit(this);
            e->setObjectName(c.name);
            m_edits.insert(c.name, e);
            form->addRow(c.caption, e);
            chainFields << e;
            break;
        }
        case Condition::Kind::Choice: {
            auto* b = new QComboBox(this);
            b->setObjectName(c.name);
            b->addItems(c.items);
            b->setCurrentIndex(0);
            m_combos.insert(c.name, b);
            form->addRow(c.caption, b);
            chainFields << b;
            break;
        }
        case Condition::Kind::DateRange:
            m_range = new DateRangeBox(this, c.caption, QStringLiteral("　　至"));
            m_range->checkBox()->setObjectName(c.name);
            m_range->setKeepsOrder(m_spec.datesKeepOrder);
            // The range's check box is filed with the flags, so values().flags also reports, under
            // the condition's name, whether the range is ticked.
            m_checks.insert(c.name, m_range->checkBox());
            form->addRow(m_range);
            break;
        case Condition::Kind::Flag: {
            auto* b = new QCheckBox(c.caption, this);
            b->setObjectName(c.name);
            m_checks.insert(c.name, b);
            form->addRow(b);
            break;
        }
        }
        // When the named condition is a date range or a flag, runsIn becomes the last text field
        // or drop-down built before it, or nullptr if none has been built yet.
        if (c.name == m_spec.enterRunsIn)
            runsIn = chainFields.isEmpty() ? nullptr : chainFields.constLast();
    }

    if (!m_spec.choiceButtons.isEmpty()) {
        auto* radios = new QHBoxLayout;
        for (const QString& caption : m_spec.choiceButtons) {
            auto* r = new QRadioButton(caption, this);
            m_radios << r;
            radios->addWidget(r);
        }
        // The first radio starts checked, so chosenButton() returns 0 on opening.
        m_radios.first()->setChecked(true);
        form->addRow(radios);
    }

    m_action = plainButton(m_spec.actionCaption, this);
    m_close = plainButton(QStringLiteral("关闭"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_action);
    buttons->addWidget(m_close);
    auto* v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addLayout(buttons);
    connect(m_action, &QPushButton::clicked, this, &ConditionDialog::runAction);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);

    // Steps wrap around. With fields A, B, C and runsIn B, Enter in A focuses B, Enter in B runs
    // the action, and Enter in C focuses A. When no field was named, or the name matched nothing,
    // runsIn falls back to C, the last field.
    if (!chainFields.isEmpty()) {
        if (!runsIn)
            runsIn = chainFields.constLast();
        QVector<EnterChain::Step> steps;
        for (int i = 0; i < chainFields.size(); ++i) {
            QWidget* f = chainFields[i];
            QWidget* next = chainFields[(i + 1) % chainFields.size()];
            if (f == runsIn)
                steps.append({f, [this] { runAction(); }});
            else
                steps.append({f, [next] { next->setFocus(); }});
        }
        new EnterChain(this, steps);
        chainFields.first()->setFocus();
    }
}

// Texts, drop-down indexes and tick states are keyed by condition name. The range pair is filled
// only while the date range box is ticked; otherwise v.range keeps its default.
ConditionValues ConditionDialog::values() const
{
    ConditionValues v;
    for (auto it = m_edits.begin(); it != m_edits.end(); ++it)
        v.texts.insert(it.key(), it.value()->text());
    for (auto it = m_combos.begin(); it != m_combos.end(); ++it)
        v.choices.insert(it.key(), it.value()->currentIndex());
    for (auto it = m_checks.begin(); it != m_checks.end(); ++it)
        v.flags.insert(it.key(), it.value()->isChecked());
    if (m_range && m_range->isChecked())
        v.range = std::make_pair(m_range->from(), m_range->to());
    return v;
}

// Returns the index of the first checked radio. It falls back to 0 when none is checked or the
// dialog has no radios.
int ConditionDialog::chosenButton() const
{
    for (int i = 0; i < m_radios.size(); ++i)
        if (m_radios[i]->isChecked())
            return i;
    return 0;
}

// Without a run command the button does nothing and the dialog stays open. A command that fails
// leaves the dialog open, with the entered conditions intact for another try.
void ConditionDialog::runAction()
{
    if (!m_spec.run)
        return;
    if (runCommand(this, [this] { m_spec.run(*this); }))
        accept();
}
