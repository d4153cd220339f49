#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QPointer>
#include <QStatusBar>
#include <QString>
#include <QTableView>
#include <QVector>
#include <functional>

#include "app/gridcolumns.h"
#include "db/money.h"
#include "db/queryobject.h"
class QLabel;

/// A read-only table model that shows a query object through a column list, following every reopen, sort
/// and change of the object. Work per visible cell is constant, whatever the number of rows.
class QueryModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    QueryModel(QueryObject* q, QVector<GridColumn> columns, QObject* parent = nullptr);

    QueryObject* query() const { return m_q; }
    const QVector<GridColumn>& columns() const { return m_columns; }
    void setColumns(QVector<GridColumn> columns);
    void setRedRule(RowRule rule) { m_red = std::move(rule); }
    /// Rows whose audit mark `shbj` reads "未审核" get the light green background.
    void setMarkUnaudited(bool on) { m_markUnaudited = on; }
    /// The field a column title shows as sorted (bold), or empty.
    QString sortedField() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

    /// The light green of unaudited rows (colour value 14811105 in the blue-green-red order).
    static QColor unauditedColor() { return QColor(225, 255, 225); }
    /// The light cyan behind tinted total columns (colour value 16711134 in the blue-green-red order).
    static QColor tintColor() { return QColor(222, 255, 254); }

private:
    void refreshColumns();
    QPointer<QueryObject> m_q;
    QVector<GridColumn> m_columns;
    QVector<int> m_fieldIndex; // column of the query's result per grid column
    int m_shbjIndex = -1;
    RowRule m_red;
    bool m_markUnaudited = false;
};

/// The read-only grid of list and report screens. Clicking a title sorts by that column, ascending, or
/// descending when it is already sorted ascending; the sorted title is bold. Picking a row moves the query
/// object's current row, and moving the query object moves the selection.
class DBGrid : public QTableView
{
    Q_OBJECT
public:
    explicit DBGrid(QWidget* parent = nullptr);
    void bind(QueryObject* q, QVector<GridColumn> columns);
    QueryModel* queryModel() const { return m_model; }
    QueryObject* query() const;
    /// Sorts as a title click does (used by the title click and by tests).
    void sortByColumn(int gridColumn);

signals:
    /// A row was double-clicked (list screens open the change dialog).
    void rowActivated(int row);

private:
    void applyWidths();
    QueryModel* m_model = nullptr;
};

/// The status bar of list and report screens: the first panel reads "总计", the others hold totals.
class TotalsBar : public QStatusBar
{
    Q_OBJECT
public:
    explicit TotalsBar(int panels, QWidget* parent = nullptr);
    /// Sets panel i (1-based after "总计") to a caption followed by the total in the total form.
    void setPanel(int i, const QString& text);
    /// Sets panel i to a caption followed by the total in the total form ("数量：4.5").
    void setTotal(int i, const QString& caption, Money total);
    /// Sets panel i to a caption and the total of a column over the query object's rows, added exactly;
    /// "溢出" when the total cannot be formed.
    void setColumnTotal(int i, const QString& caption, const QueryObject& q, const QString& field);
    QString panelText(int i) const;
    int panelCount() const { return int(m_panels.size()); }

private:
    QVector<QLabel*> m_panels;
};
