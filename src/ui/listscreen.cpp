/*
 * Builds a list or report screen from its ListScreenSpec: a tool bar and pop-up menu whose entries
 * all go through run by caption, a DBGrid bound to the spec's query object, an optional category
 * tree in a splitter, and a footer that is either the row-count label or a TotalsBar. run applies
 * each command's guards in a fixed order before calling it inside runCommand, and refreshFooter
 * rereads the count or totals from the query object afterwards. The spec's hooks fire at
 * construction (onCreate), on the first show only (onFirstShow) and on closing, after the query
 * object is closed (onClose).
 */
#include "ui/listscreen.h"

#include "app/datamodule.h"
#include "db/queryobject.h"
#include "db/schema.h"
#include "ui/dbgrid.h"
#include "ui/prompt.h"
#include "ui/shell.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QSizePolicy>
#include <QSplitter>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

ListScreen::ListScreen(ListScreenSpec spec, QWidget* parent) : ChildForm(parent), m_spec(std::move(spec))
{
    setObjectName(m_spec.objectName);
    setWindowTitle(m_spec.title);
    resize(m_spec.size);
    setFillsRoom(true);

    m_tools = new QToolBar(this);
    m_tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_popup = new QMenu(this);
    for (const ListCommand& c : m_spec.commands) {
        const QString caption = c.caption;
        if (c.onToolBar) {
            QAction* a = m_tools->addAction(caption, this, [this, caption] { run(caption); });
            m_actions.insert(caption, a);
        }
        // When a command is on both the tool bar and the pop-up, m_actions keeps the tool-bar
        // action, so action() and button() find the visible button.
        if (c.inPopup) {
            QAction* a = m_popup->addAction(caption, this, [this, caption] { run(caption); });
            if (!m_actions.contains(caption))
                m_actions.insert(caption, a);
        }
    }
    // 关闭 is not stored in m_actions; action() looks it up as the tool bar's last action instead.
    m_tools->addAction(QStringLiteral("关闭"), this, &ChildForm::closeForm);

    // Admin-only columns are hidden here, before the grid is bound to the columns below, so a
    // non-administrator never sees them; refreshFooter blanks their totals the same way.
    m_showsAdminOnly = shell::session().administrator;
    if (!m_showsAdminOnly)
        for (GridColumn& c : m_spec.columns)
            if (m_spec.adminOnlyFields.contains(c.field))
                c.visible = false;

    // The footer's columns are totalled as the rows are read, from the next listing on.
    QStringList totalled;
    for (const TotalPanel& p : m_spec.totals)
        totalled << p.field << p.minusField;
    // With ownTotals the screen writes its own panels, so the query object is not asked to keep
    // any totals.
    if (!m_spec.ownTotals)
        query()->keepTotals(totalled);

    m_grid = new DBGrid(this);
    m_grid->bind(query(), m_spec.columns);
    // Only a set red rule is installed on the model.
    if (m_spec.red)
        m_grid->queryModel()->setRedRule(m_spec.red);
    m_grid->queryModel()->setMarkUnaudited(m_spec.markUnaudited);
    for (const ListCommand& c : m_spec.commands) {
        // Every double-click command is connected to rowActivated; with several of them, one
        // double click runs each in connection order.
        if (c.onDoubleClick) {
            const QString caption = c.caption;
            connect(m_grid, &DBGrid::rowActivated, this, [this, caption] { run(caption); });
        }
    }
    // The context menu is offered only when some command is in the pop-up; the request point is in
    // viewport coordinates, so it is mapped from the viewport.
    if (!m_popup->isEmpty()) {
        m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(m_grid, &QWidget::customContextMenuRequested, this,
                [this](const QPoint& p) { m_popup->popup(m_grid->viewport()->mapToGlobal(p)); });
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tools);

    QWidget* body = m_grid;
    if (m_spec.onCategory) {
        m_tree = new QTreeWidget(this);
        m_tree->setHeaderHidden(true);
        auto* split = new QSplitter(this);
        split->addWidget(m_tree);
        split->addWidget(m_grid);
        split->setStretchFactor(1, 1);
        // The tree starts 160 pixels wide and the grid gets the rest of the spec's width; the
        // stretch factor gives all later resizing to the grid.
        split->setSizes({160, m_spec.size.width() - 160});
        connect(m_tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
            const QString category = item->text(0);
            // refreshFooter is inside the command, so it is skipped when the category listing
            // fails.
            runCommand(this, [&] {
                m_spec.onCategory(*this, category);
                refreshFooter();
            });
        });
        body = split;
        // The tree is filled once here, inside the command boundary, so a database error shows a
        // box instead of escaping the constructor.
        runCommand(this, [this] { rebuildTree(); });
    }
    layout->addWidget(body, 1);

    // Without panels the footer is the row-count label HJ; with panels it is a TotalsBar that
    // refreshFooter fills from index 1, after the 总计 panel.
    if (m_spec.totals.isEmpty()) {
        m_count = new QLabel(this);
        m_count->setObjectName(QStringLiteral("HJ"));
        if (m_spec.countBesideButtons) {
            auto* spacer = new QWidget(this);
            spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
            m_tools->addWidget(spacer);
            m_tools->addWidget(m_count);
        } else {
            layout->addWidget(m_count);
        }
    } else {
        m_totals = new TotalsBar(int(m_spec.totals.size()), this);
        layout->addWidget(m_totals);
    }
    // onCreate runs after the grid and footer exist, and the footer is then written once for
    // whatever it listed.
    if (m_spec.onCreate)
        runCommand(this, [this] { m_spec.onCreate(*this); });
    refreshFooter();
}

const ListCommand* ListScreen::command(const QString& caption) const
{
    // With duplicate captions the first command wins, and it is the one run() executes.
    for (const ListCommand& c : m_spec.commands)
        if (c.caption == caption)
            return &c;
    return nullptr;
}

QAction* ListScreen::action(const QString& caption) const
{
    if (caption == QStringLiteral("关闭"))
        return m_tools->actions().isEmpty() ? nullptr : m_tools->actions().constLast();
    return m_actions.value(caption);
}

QToolButton* ListScreen::button(const QString& caption) const
{
    QAction* a = action(caption);
    // Only a tool-bar action has a tool button; a pop-up-only or unknown caption gives nullptr.
    return a ? qobject_cast<QToolButton*>(m_tools->widgetForAction(a)) : nullptr;
}

void ListScreen::run(const QString& caption)
{
    // Guards run in this order: open list, empty list, re-read of the stored row, confirmation;
    // the first that fails stops the command. Example: with needsOpenList and whenEmpty set on a
    // closed query, only notOpenWarning is shown.
    const ListCommand* c = command(caption);
    if (!c)
        return;
    QueryObject* q = query();
    if (c->needsOpenList && !q->isOpen()) {
        warn(this, m_spec.notOpenWarning);
        return;
    }
    if (!c->whenEmpty.isEmpty() && (!q->isOpen() || q->isEmpty())) {
        warn(this, c->whenEmpty);
        return;
    }
    // The current row is re-read only on an open, non-empty list; a failed re-read returns
    // silently after its error box, and a row no longer stored shows whenEmpty and rewrites the
    // footer.
    if (c->readsStoredRow && q->isOpen() && !q->isEmpty()) {
        bool stored = false;
        if (!runCommand(this, [&] { stored = q->refreshCurrent(); }))
            return;
        if (!stored) {
            warn(this, c->whenEmpty);
            refreshFooter();
            return;
        }
    }
    // The question is asked only after every other guard has passed.
    if (!c->confirmation.isEmpty() && !confirm(this, c->confirmation))
        return;
    runCommand(this, [&] { c->run(*this); });
    // runCommand's result is not checked here, so the footer is rewritten even when the command
    // failed.
    if (c->refreshesFooter)
        refreshFooter();
}

void ListScreen::refreshFooter()
{
    if (m_spec.ownTotals)
        return;
    QueryObject* q = query();
    if (m_count) {
        // A closed query counts as 0 rows.
        m_count->setText(QStringLiteral("记录数：") + QString::number(q->isOpen() ? q->rowCount() : 0));
        return;
    }
    for (int i = 0; i < m_spec.totals.size(); ++i) {
        const TotalPanel& p = m_spec.totals[i];
        // Each panel takes the first case that applies: admin-only field for this operator →
        // blank; closed list with zeroTotalsWhenClosed and a field → caption and 0.00; closed list
        // or field missing → caption alone; otherwise caption and total.
        if (!m_showsAdminOnly && m_spec.adminOnlyFields.contains(p.field)) {
            m_totals->setPanel(i + 1, QString());
            continue;
        }
        if (!q->isOpen() && m_spec.zeroTotalsWhenClosed && !p.field.isEmpty()) {
            m_totals->setPanel(i + 1, p.caption + QStringLiteral("0.00"));
            continue;
        }
        if (!q->isOpen() || !q->hasField(p.field)) {
            m_totals->setPanel(i + 1, p.caption);
            continue;
        }
        // A minusField the query does not have is ignored, so the panel shows field's total alone.
        // Example: se totalling 500 and ze 120 show 380.
        const bool minus = !p.minusField.isEmpty() && q->hasField(p.minusField);
        // A total the money type cannot hold shows "溢出": the list stays open and its rows reachable. The
        // query object keeps the totals as its rows change, so a command that changed a row costs that row.
        const std::optional<Money> total = Money::attempt(
            [&] { return minus ? q->total(p.field) - q->total(p.minusField) : q->total(p.field); });
        m_totals->setPanel(i + 1, p.caption + Money::totalText(total));
    }
}

void ListScreen::retitleColumn(const QString& field, const QString& title)
{
    // Works on a copy of the model's columns and sets it back whole; every column with that field
    // is changed, and an unknown field changes nothing.
    QVector<GridColumn> columns = m_grid->queryModel()->columns();
    for (GridColumn& c : columns) {
        if (c.field == field) {
            c.title = title;
            c.visible = !title.isEmpty();
        }
    }
    m_grid->queryModel()->setColumns(columns);
}

void ListScreen::rebuildTree()
{
    // Does nothing for screens without a tree or without fillTree.
    if (m_tree && m_spec.fillTree)
        m_spec.fillTree(m_tree);
}

void ListScreen::showEvent(QShowEvent* e)
{
    ChildForm::showEvent(e);
    // onFirstShow runs on the first show event only; later show events skip it.
    if (!m_shown) {
        m_shown = true;
        if (m_spec.onFirstShow) {
            runCommand(this, [this] { m_spec.onFirstShow(*this); });
            refreshFooter();
        }
    }
}

void ListScreen::formClosing()
{
    // The query object is closed first, so onClose always sees it closed.
    query()->close();
    if (m_spec.onClose)
        m_spec.onClose(*this);
}
