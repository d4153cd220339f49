#include "masterdata/ui/partylist.h"

#include "app/ui/dbgrid.h"
#include "app/ui/prompt.h"
#include "app/queryobject.h"
#include "masterdata/ui/partydialogs.h"
#include "masterdata/partyrules.h"
#include "printing/ui/tfdypreview1.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QToolBar>
#include <QVBoxLayout>

PartyListForm::PartyListForm(PartyType type, QWidget* parent) : ChildForm(parent), m_kind(partyKind(type))
{
    setWindowTitle(m_kind.listTitle);
    m_tools = new QToolBar(this);
    m_tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_tools->addAction(QStringLiteral("新增"), this, &PartyListForm::addParty);
    m_tools->addAction(QStringLiteral("修改"), this, &PartyListForm::changeParty);
    m_tools->addAction(QStringLiteral("删除"), this, &PartyListForm::deleteParty);
    m_tools->addAction(QStringLiteral("查询"), this, &PartyListForm::queryParties);
    m_tools->addAction(QStringLiteral("打印"), this, &PartyListForm::printParties);
    m_tools->addAction(QStringLiteral("关闭"), this, &ChildForm::closeForm);

    m_grid = new DBGrid(this);
    m_grid->bind(m_kind.query(), m_kind.listColumns);
    connect(m_grid, &DBGrid::rowActivated, this, &PartyListForm::changeParty);
    m_popup = new QMenu(this);
    m_popup->addAction(QStringLiteral("删除"), this, &PartyListForm::deleteParty);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { m_popup->popup(m_grid->viewport()->mapToGlobal(p)); });

    m_count = new QLabel(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tools);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_count);
    resize(780, 460);

    runCommand(this, [this] { parties::listAll(m_kind); });
    showCount();
}

QAction* PartyListForm::action(const QString& text) const
{
    for (QAction* a : m_tools->actions())
        if (a->text() == text)
            return a;
    return nullptr;
}

void PartyListForm::formClosing()
{
    m_kind.query()->close();
}

bool PartyListForm::listOpen()
{
    if (m_kind.query()->isOpen())
        return true;
    warn(this, QStringLiteral("数据表未打开，请先查询！"));
    return false;
}

void PartyListForm::showCount()
{
    m_count->setText(parties::countText(m_kind));
}

void PartyListForm::addParty()
{
    runCommand(this, [this] {
        auto d = makeEditDialog(m_kind.type, PartyEditDialog::State::Add, this);
        prompt().exec(d.get());
        // The count label keeps the count of the last listing or deletion.
    });
}

void PartyListForm::changeParty()
{
    if (!listOpen())
        return;
    if (m_kind.query()->isEmpty()) {
        warn(this, m_kind.nothingToChange);
        return;
    }
    runCommand(this, [this] {
        auto d = makeEditDialog(m_kind.type, PartyEditDialog::State::Change, this);
        d->fillFromCurrent();
        prompt().exec(d.get());
    });
}

void PartyListForm::deleteParty()
{
    if (!listOpen())
        return;
    if (m_kind.query()->isEmpty()) {
        warn(this, m_kind.nothingToDelete);
        return;
    }
    if (!confirm(this, m_kind.confirmDelete))
        return;
    runCommand(this, [this] { parties::deleteCurrent(m_kind); });
    showCount();
}

void PartyListForm::queryParties()
{
    runCommand(this, [this] {
        auto d = makeQueryDialog(m_kind.type, this);
        if (prompt().exec(d.get()) == QDialog::Accepted)
            showCount();
    });
}

void PartyListForm::printParties()
{
    if (!listOpen())
        return;
    runCommand(this, [this] { previewLayout(parties::fillPrint(m_kind), this); });
}

TFghs1::TFghs1(QWidget* parent) : PartyListForm(PartyType::Supplier, parent) {}
TFkh1::TFkh1(QWidget* parent) : PartyListForm(PartyType::Customer, parent) {}
TFyg1::TFyg1(QWidget* parent) : PartyListForm(PartyType::Employee, parent) {}
