#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>

class QueryObject;

/// The rows a layout's detail band prints: one text per row and column, as a grid cell would show it.
class RowSource
{
public:
    virtual ~RowSource() = default;
    virtual int rowCount() const = 0;
    virtual bool hasField(const QString& field) const = 0;
    virtual QString text(int row, const QString& field) const = 0;
};

/// The rows of a shared query object, read without moving its current row. A closed object has no rows.
class QueryRows : public RowSource
{
public:
    explicit QueryRows(QueryObject* q);
    ~QueryRows() override;
    int rowCount() const override;
    bool hasField(const QString& field) const override;
    QString text(int row, const QString& field) const override;

private:
    QPointer<QueryObject> m_q;
};

/// Rows held in memory (a working set assembled by a screen, or a test's table).
class TableRows : public RowSource
{
public:
    TableRows(QStringList fields, QList<QStringList> rows)
        : m_fields(std::move(fields)), m_rows(std::move(rows))
    {}
    int rowCount() const override { return int(m_rows.size()); }
    bool hasField(const QString& field) const override { return m_fields.contains(field); }
    QString text(int row, const QString& field) const override
    {
        return m_rows.at(row).value(int(m_fields.indexOf(field)));
    }

private:
    QStringList m_fields;
    QList<QStringList> m_rows;
};

/// The rows of a query object as a layout binds them (`fillTable(..., {..., rowsOf(query()), ...})`).
std::shared_ptr<const RowSource> rowsOf(QueryObject* q);
