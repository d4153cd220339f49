/*
 * QueryModel presents a QueryObject through a list of GridColumns. It resolves each column's field
 * position once per column set and again on every reset of the query, while a change to one row
 * repaints only that row. DBGrid holds one model at a time and replaces it on each bind. It keeps
 * the view's selection and the query's current row in step in both directions, and header clicks
 * toggle the query's sort. TotalsBar is a status bar with a fixed "总计" label followed by panels
 * addressed from 1.
 */
#include "ui/dbgrid.h"

#include "db/errors.h"
#include "db/glossary.h"
#include "db/money.h"
#include "db/queryobject.h"
#include "ui/enterchain.h"

#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <algorithm>

QueryModel::QueryModel(QueryObject* q, QVector<GridColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), m_q(q), m_columns(std::move(columns))
{
    refreshColumns();
    // Re-resolving the columns inside beginResetModel/endResetModel makes views drop cached rows
    // and positions before they read the reopened or resorted query.
    connect(q, &QueryObject::reset, this, [this] {
        beginResetModel();
        refreshColumns();
        endResetModel();
    });
    // Only the changed row's cells, column 0 to the last, are reported as changed.
    connect(q, &QueryObject::rowChanged, this,
            [this](int row) { emit dataChanged(index(row, 0), index(row, columnCount() - 1)); });
}

void QueryModel::setColumns(QVector<GridColumn> columns)
{
    beginResetModel();
    m_columns = std::move(columns);
    refreshColumns();
    endResetModel();
}

void QueryModel::refreshColumns()
{
    // One entry is kept per grid column, in grid order. It is -1 when there is no query, which
    // also covers a query already destroyed, since m_q is a QPointer. data() shows such a column
    // empty.
    m_fieldIndex.clear();
    for (const auto& c : m_columns)
        m_fieldIndex << (m_q ? m_q->fieldIndex(c.field) : -1);
    m_shbjIndex = m_q ? m_q->fieldIndex(QStringLiteral("shbj")) : -1;
}

QString QueryModel::sortedField() const
{
    if (!m_q || m_q->sort().isEmpty())
        return {};
    // The sort text is the field followed by a direction, so the first space-separated word is the
    // field: "dh DESC" gives "dh".
    return m_q->sort().section(u' ', 0, 0);
}

int QueryModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_q ? 0 : m_q->rowCount();
}

int QueryModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant QueryModel::data(const QModelIndex& index, int role) const
{
    // Rows at or beyond the query's current row count give no data.
    if (!index.isValid() || !m_q || index.row() >= m_q->rowCount())
        return {};
    const int col = m_fieldIndex.value(index.column(), -1);
    switch (role) {
    case Qt::DisplayRole: {
        if (col < 0)
            return {};
        const QVariant v = m_q->valueAt(index.row(), col);
        // Only doubles and 64-bit integers in Amount columns go through the money formatting.
        // Nulls and other types use the query's ordinary display text.
        if (m_columns[index.column()].form == GridColumn::Form::Amount && !v.isNull() &&
            (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong))
            return Money::cellText(v, &Money::toAmount);
        return QueryObject::displayText(v);
    }
    case Qt::TextAlignmentRole: {
        if (col < 0)
            return {};
        const QVariant v = m_q->valueAt(index.row(), col);
        const bool number = v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong;
        return QVariant::fromValue(Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft));
    }
    case Qt::ForegroundRole:
        // The red rule may throw ConversionError while reading a value. That case is caught, and
        // the row keeps the default colour.
        try {
            if (m_red && m_red(*m_q, index.row()))
                return QColor(Qt::red);
        } catch (const ConversionError&) {
            // A value the money type cannot hold: its cell says so, the row keeps its colour.
        }
        return {};
    case Qt::BackgroundRole:
        // The unaudited background is checked first, so on an unaudited row it overrides a tinted
        // column.
        if (m_markUnaudited && m_shbjIndex >= 0 &&
            m_q->valueAt(index.row(), m_shbjIndex).toString() == QStringLiteral("未审核"))
            return unauditedColor();
        // The row's own colour first: the tint marks a column where no row colour says more.
        if (m_columns[index.column()].tinted)
            return tintColor();
        return {};
    default:
        return {};
    }
}

QVariant QueryModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (o != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return QAbstractTableModel::headerData(section, o, role);
    if (role == Qt::DisplayRole) {
        // A column given no title of its own is titled as the database's glossary names it.
        const GridColumn& c = m_columns[section];
        return c.title.isEmpty() ? glossary::titleOf(c.field) : c.title;
    }
    if (role == Qt::FontRole) {
        QFont f;
        // The comparison ignores case, so a sort of "DH ASC" bolds the title of field dh.
        f.setBold(!sortedField().isEmpty() &&
                  sortedField().compare(m_columns[section].field, Qt::CaseInsensitive) == 0);
        return f;
    }
    return {};
}

DBGrid::DBGrid(QWidget* parent) : QTableView(parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &DBGrid::sortByColumn);
    connect(this, &QTableView::doubleClicked, this,
            [this](const QModelIndex& i) { emit rowActivated(i.row()); });
}

QueryObject* DBGrid::query() const
{
    return m_model ? m_model->query() : nullptr;
}

// The new model is installed before the old one is deleted, so the view never refers to a freed
// model. Qt drops the old model's connections when it is deleted.
void DBGrid::bind(QueryObject* q, QVector<GridColumn> columns)
{
    auto* old = m_model;
    m_model = new QueryModel(q, std::move(columns), this);
    setModel(m_model);
    delete old;
    applyWidths();
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        applyWidths();
        if (query() && query()->currentRow() >= 0)
            selectRow(query()->currentRow());
    });
    // The query is moved only when it is open and its row differs. Together with the check in the
    // currentChanged handler, this keeps the two directions from feeding each other.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& cur) {
        if (cur.isValid() && query() && query()->isOpen() && query()->currentRow() != cur.row())
            query()->moveTo(cur.row());
    });
    connect(q, &QueryObject::currentChanged, this, [this](int row) {
        // Rows outside the model's row count, including -1, leave the selection alone.
        if (row >= 0 && row < m_model->rowCount() && currentIndex().row() != row)
            selectRow(row);
    });
}

void DBGrid::applyWidths()
{
    if (!m_model)
        return;
    // A document number is always three letters, the date and three digits: its column shows it whole in
    // whatever font the desktop gives.
    int numberWidth = 0;
    // The widest of the sample document numbers in the current font sets the minimum width of the
    // number column.
    for (const QString& n : sampleDocumentNumbers())
        numberWidth = std::max(numberWidth, fontMetrics().horizontalAdvance(n));
    // The cell keeps a margin either side of its text and the grid line takes a pixel; a few more spare.
    numberWidth += 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 1 + 6;
    for (int i = 0; i < m_model->columns().size(); ++i) {
        const GridColumn& c = m_model->columns()[i];
        // Only the dh column is widened to fit a whole number. Every other column keeps its
        // configured width, and columns marked not visible are hidden.
        setColumnWidth(i, c.field == u"dh" ? std::max(c.width, numberWidth) : c.width);
        setColumnHidden(i, !c.visible);
    }
}

void DBGrid::sortByColumn(int gridColumn)
{
    QueryObject* q = query();
    if (!q || !q->isOpen() || gridColumn < 0 || gridColumn >= m_model->columns().size())
        return;
    const QString field = m_model->columns()[gridColumn].field;
    // Only an exact "field ASC", in any case, flips to descending. Any other sort, including
    // another field or "field DESC", becomes ascending. Clicking dh twice from "dh ASC" gives "dh
    // DESC" and then "dh ASC".
    const bool ascendingNow = q->sort().compare(field + QStringLiteral(" ASC"), Qt::CaseInsensitive) == 0;
    q->setSort(field + (ascendingNow ? QStringLiteral(" DESC") : QStringLiteral(" ASC")));
}

TotalsBar::TotalsBar(int panels, QWidget* parent) : QStatusBar(parent)
{
    setSizeGripEnabled(false);
    auto* first = new QLabel(QStringLiteral("总计"), this);
    first->setMinimumWidth(60);
    addWidget(first);
    // Panels are created after the "总计" label and kept in m_panels, so panel i maps to m_panels[i
    // - 1].
    for (int i = 0; i < panels; ++i) {
        auto* l = new QLabel(this);
        l->setMinimumWidth(120);
        addWidget(l);
        m_panels << l;
    }
}

void TotalsBar::setPanel(int i, const QString& text)
{
    // Indexes outside 1..panelCount() are ignored, so the "总计" label can never be overwritten.
    if (i >= 1 && i <= m_panels.size())
        m_panels[i - 1]->setText(text);
}

void TotalsBar::setTotal(int i, const QString& caption, Money total)
{
    setPanel(i, caption + total.toTotal());
}

void TotalsBar::setColumnTotal(int i, const QString& caption, const QueryObject& q, const QString& field)
{
    // Money::attempt runs the column total, and its outcome goes to Money::totalText, so a total
    // that cannot be formed still yields panel text rather than an escaping error.
    setPanel(i, caption + Money::totalText(Money::attempt([&] { return q.total(field); })));
}

QString TotalsBar::panelText(int i) const
{
    // An index out of range gives an empty string.
    return i >= 1 && i <= m_panels.size() ? m_panels[i - 1]->text() : QString();
}
