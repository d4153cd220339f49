/*
 * Dialogs for the small code lists: a picker that shows a list's shared view in a grid, and an
 * entry dialog that adds or changes one value in it. Both look up the shared view from the list's
 * member description on each use instead of holding it. The picker opens the entry dialog modally
 * for adding and changing. The entry dialog writes through addCodeValue or changeCodeValue. choose
 * hands the current row's field text to the ChoiceTarget and then accepts. Every button action
 * runs inside runCommand.
 */
#include "masterdata/ui/codelist.h"
#include "ui/enterchain.h"
#include "ui/sharedviews.h"

#include "ui/prompt.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

// Looks the view up by its name in sharedviews on each call, so the picker, the entry dialog and
// the choosing screens all reach whatever is held under that name.
QueryObject* codeListView(const CodeListMember& m)
{
    return sharedviews::byName(m.view);
}

CodeListEntryDialog::CodeListEntryDialog(CodeList list, Mode mode, QWidget* parent)
    : QDialog(parent), m_member(codeListMember(list)), m_mode(mode)
{
    setObjectName(m_member.dialogName);
    setWindowTitle(mode == Mode::Change ? m_member.changeCaption : m_member.addCaption);
    setFixedWidth(342);

    auto* form = new QFormLayout;
    // Only lists whose member has a kind get the income/expense drop-down, and it starts on 收入.
    if (m_member.hasKind()) {
        kind = new QComboBox(this);
        kind->addItems({QStringLiteral("收入"), QStringLiteral("支出")});
        kind->setCurrentIndex(0);
        form->addRow(QStringLiteral("类别"), kind);
    }
    entry = new QLineEdit(this);
    // Enter moves from the kind drop-down, when there is one, to the entry; Enter in the entry
    // saves.
    QVector<EnterChain::Step> chain;
    if (kind)
        chain.append({kind});
    chain.append({entry, [this] { runCommand(this, [this] { save(); }); }});
    new EnterChain(this, chain);
    // The entry is labelled 项目 for lists with a kind, and otherwise with the title of the member's
    // last column.
    form->addRow(m_member.hasKind() ? QStringLiteral("项目") : m_member.columns.last().title, entry);

    saveButton = plainButton(QStringLiteral("保存"), this);
    closeButton = plainButton(QStringLiteral("关闭"), this);
    connect(saveButton, &QPushButton::clicked, this, [this] { runCommand(this, [this] { save(); }); });
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(saveButton);
    buttons->addWidget(closeButton);
    auto* v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addLayout(buttons);

    entry->setFocus();
}

QString CodeListEntryDialog::ST1() const
{
    return m_mode == Mode::Change ? QStringLiteral("修改") : QStringLiteral("新增");
}

void CodeListEntryDialog::save()
{
    const QString kindText = kind ? kind->currentText() : QString();
    // Change rewrites the view's current row from the entry alone. Add also passes the kind text,
    // which is empty when the list has no drop-down.
    const auto refusal = m_mode == Mode::Change
                             ? changeCodeValue(*codeListView(m_member), m_member, entry->text())
                             : addCodeValue(*codeListView(m_member), m_member, kindText, entry->text());
    if (refusal) {
        showRefusal(this, *refusal);
        // Focus goes to the drop-down only when the refusal names the field kind and the drop-down
        // exists; any other refusal returns focus to the entry.
        if (refusal->field == QStringLiteral("kind") && kind)
            kind->setFocus();
        else
            entry->setFocus();
        return;
    }
    // Change closes as accepted at once. Add clears the entry and stays open, so several values
    // can be typed in a row.
    if (m_mode == Mode::Change) {
        accept();
        return;
    }
    entry->clear();
    entry->setFocus();
}

// ---------------------------------------------------------------------------------------------------

CodeListPicker::CodeListPicker(CodeList list, ChoiceTarget target, QWidget* parent)
    : QDialog(parent), m_member(codeListMember(list)), m_target(std::move(target))
{
    setObjectName(m_member.pickerName);
    setWindowTitle(m_member.pickerCaption);
    setFixedWidth(292);
    resize(292, 360);

    grid = new DBGrid(this);
    grid->bind(codeListView(m_member), m_member.columns);
    // Header clicks are enabled only when the member's titleSort flag is set.
    grid->horizontalHeader()->setSectionsClickable(m_member.titleSort);
    // Enter in the grid and an activated row both choose, the same as the 选择 button.
    new EnterChain(this, {EnterChain::Step{grid, [this] { runCommand(this, [this] { choose(); }); }}});
    connect(grid, &DBGrid::rowActivated, this, [this] { runCommand(this, [this] { choose(); }); });

    addButton = plainButton(QStringLiteral("新增"), this);
    deleteButton = plainButton(QStringLiteral("删除"), this);
    chooseButton = plainButton(QStringLiteral("选择"), this);
    closeButton = plainButton(QStringLiteral("关闭"), this);
    connect(addButton, &QPushButton::clicked, this, [this] { runCommand(this, [this] { addValue(); }); });
    connect(deleteButton, &QPushButton::clicked, this,
            [this] { runCommand(this, [this] { deleteValue(); }); });
    connect(chooseButton, &QPushButton::clicked, this, [this] { runCommand(this, [this] { choose(); }); });
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);

    // Only members that canChange get the pop-up with 修改 and 删除; the others leave popup null and
    // have no context menu.
    if (m_member.canChange()) {
        popup = new QMenu(this);
        popup->addAction(QStringLiteral("修改"), this,
                         [this] { runCommand(this, [this] { changeValue(); }); });
        popup->addAction(QStringLiteral("删除"), this,
                         [this] { runCommand(this, [this] { deleteValue(); }); });
        grid->setContextMenuPolicy(Qt::CustomContextMenu);
        // The request position is in viewport coordinates, so it is mapped from the viewport to
        // place the menu under the pointer.
        connect(grid, &QWidget::customContextMenuRequested, this,
                [this](const QPoint& pos) { popup->popup(grid->viewport()->mapToGlobal(pos)); });
    }

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(addButton);
    buttons->addWidget(deleteButton);
    buttons->addWidget(chooseButton);
    buttons->addWidget(closeButton);
    auto* v = new QVBoxLayout(this);
    v->addWidget(grid);
    v->addLayout(buttons);

    // The list is loaded before the dialog shows, so the grid starts with the current values.
    load();
    grid->setFocus();
}

void CodeListPicker::load()
{
    listCodeValues(*codeListView(m_member), m_member);
}

void CodeListPicker::addValue()
{
    // The add dialog runs modally over the picker, and its saves go to the same shared view the
    // grid is bound to.
    CodeListEntryDialog dialog(m_member.list, CodeListEntryDialog::Mode::Add, this);
    prompt().exec(&dialog);
}

void CodeListPicker::changeValue()
{
    // Members without change support do nothing, even when the slot is called directly.
    if (!m_member.canChange())
        return;
    // If the view is empty, or refreshCurrent cannot reload the current row, the member's
    // nothingToChange warning is shown instead of the dialog.
    if (codeListView(m_member)->isEmpty() || !codeListView(m_member)->refreshCurrent()) {
        warn(this, m_member.nothingToChange);
        return;
    }
    CodeListEntryDialog dialog(m_member.list, CodeListEntryDialog::Mode::Change, this);
    // The entry is filled with the current row's field after construction, because the dialog
    // itself starts empty.
    dialog.entry->setText(codeListView(m_member)->text(m_member.field));
    prompt().exec(&dialog);
}

void CodeListPicker::deleteValue()
{
    QueryObject* q = codeListView(m_member);
    if (q->isEmpty()) {
        warn(this, m_member.nothingToDelete);
        return;
    }
    // The view's current row is removed only after the member's deleteQuestion is confirmed.
    if (!confirm(this, m_member.deleteQuestion))
        return;
    q->deleteCurrent();
}

void CodeListPicker::choose()
{
    QueryObject* q = codeListView(m_member);
    if (q->isEmpty()) {
        warn(this, m_member.nothingToChoose);
        return;
    }
    // Delivery to an unset target does nothing, so a picker opened without a target still closes
    // as accepted.
    m_target.deliver(q->text(m_member.field));
    accept();
}

bool openCodeListPicker(CodeList list, ChoiceTarget target, QWidget* parent)
{
    // Only choose accepts the picker; 关闭 rejects it. The result is therefore true only when a
    // value was chosen.
    CodeListPicker picker(list, std::move(target), parent);
    return prompt().exec(&picker) == QDialog::Accepted;
}
