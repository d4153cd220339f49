#pragma once

#include "db/money.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <memory>

class Connection;
class ResultSet;

/// A shared query object of the data module: a statement held as lines of text, a static result whose row
/// count is known once it is opened, and a current row that can be read and written by column name.
///
/// Entered values never go into the statement text: a line takes them as bound parameters ("?" in the
/// line, the values after it), so a typed quote selects exactly what it should and cannot change a
/// statement. Every view bound to the object follows it through reset() when it is reopened, sorted or
/// closed, so a statement set by one screen replaces what another screen showed through the same object.
///
/// Errors are thrown as DatabaseError / ConversionError; the command boundary (runCommand) shows them.
class QueryObject : public QObject
{
    Q_OBJECT
public:
    QueryObject(Connection* connection, const QString& name, const QString& defaultSql);
    ~QueryObject() override;

    QString name() const { return objectName(); }
    QString defaultSql() const { return m_defaultSql; }
    Connection* connection() const { return m_conn; }

    // --- statement text ---
    QStringList sql() const { return m_sql; }
    void clearSql();
    /// Adds one line of statement text; each "?" in it takes the next of the values, in order.
    template <class... Args> QueryObject& add(const QString& line, Args&&... values)
    {
        addLine(line, QVariantList{toParam(std::forward<Args>(values))...});
        return *this;
    }
    void addLine(const QString& line, const QVariantList& values = {});
    /// Binds a named parameter (":name" in the text).
    void bind(const QString& name, const QVariant& value);
    /// Replaces the whole statement with one line (no values).
    void setSql(const QString& text);
    /// Shows every row of a table (after clearing or restoring it), or none of them (a list that new rows
    /// join one by one through appendStored).
    void openTable(const QString& table);
    void openNoRowsOf(const QString& table);
    QVariantList boundValues() const { return m_values; }

    // --- running ---
    /// Runs the statement and keeps its whole result; the current row is the first.
    void open();
    /// Runs a statement that changes rows; returns the number of rows it changed.
    int execute();
    void close();
    bool isOpen() const { return m_result != nullptr; }
    /// Closes and opens again with the same statement and values.
    void reopen();

    // --- rows ---
    int rowCount() const;
    int currentRow() const { return m_row; }
    bool isEmpty() const { return rowCount() == 0; }
    bool bof() const { return m_bof; }
    bool eof() const { return m_eof; }
    void first();
    void last();
    void next();
    void prior();
    /// Moves to a row by its position in the result (the grid does this when the user picks a row).
    void moveTo(int row);

    QStringList fieldNames() const;
    int fieldIndex(const QString& name) const;
    bool hasField(const QString& name) const { return fieldIndex(name) >= 0; }

    /// Reads a column of the current row (while appending or editing: the pending value).
    QVariant value(const QString& field) const;
    QString text(const QString& field) const;
    Money money(const QString& field) const;
    QDate date(const QString& field) const;
    qint64 integer(const QString& field) const;
    /// The total of a column over every row of the result, added in the money type (status-bar totals).
    /// A kept column's total comes with the rows as they are read and follows each row stored, added or
    /// taken out; any other column's is the statement's own exact sum(), kept from then on. Neither adds
    /// up the held rows again. Throws ConversionError when the money type cannot hold it.
    Money total(const QString& field) const;
    /// Keeps the totals of these columns from the next opening on (a list's footer fields).
    void keepTotals(const QStringList& fields);
    /// How many held rows the totals have read again since the result was opened (ResultSet).
    int64_t rowsReadForTotals() const;
    /// Reads any row without moving (the grid's way in).
    QVariant valueAt(int row, int column) const;
    QString textAt(int row, int column) const;

    /// The result's columns' values as text, as a grid cell shows them: numbers in the shortest form.
    static QString displayText(const QVariant& v);

    // --- writing the current row; each post or delete is stored at once ---
    /// Starts a new row; set its columns with setValue() and store it with post().
    void append();
    /// Starts changing the current row (setValue() starts it too).
    void edit();
    void setValue(const QString& field, const QVariant& value);
    void setText(const QString& field, const QString& value) { setValue(field, value); }
    void setMoney(const QString& field, Money value);
    /// Stores the appended or edited row. The appended row becomes the current row, with its key. An edit
    /// sends only the columns whose value differs from the row as it was read, so a change made meanwhile
    /// by another command to a column this one did not change stays.
    void post();
    /// Reads the current row again from its table: a dialog that changes a row opens on the row as the
    /// database holds it now, not on the copy read when the list was opened. False when the row is no
    /// longer stored (it is then taken out of the result). A result that is not a table's rows is left.
    bool refreshCurrent();
    /// Shows a row another command appended to the result's table: its stored row (by the table's key `id`)
    /// joins the result as the current row. False when no row has the key.
    bool appendStored(qint64 id);
    /// Forgets a pending append or edit.
    void cancel();
    /// Writes a whole number into these columns of every row of the result without storing it: a command
    /// that stored the same in every listed row with statements of its own shows it without reading the
    /// rows again.
    void overwriteListed(const QStringList& fields, qint64 value);
    /// Deletes the current row from its table and from the result.
    void deleteCurrent();
    bool isEditing() const { return m_state != State::Browse; }

    // --- sorting ---
    /// Sorts the open result: "kcsl ASC", "ppgg DESC", or a column name alone (ascending).
    void setSort(const QString& sort);
    QString sort() const { return m_sort; }

    /// A value turned into a bound parameter: Money goes to the database as its exact decimal, and only
    /// within the money bound (beyond it ConversionError "数值超出范围！").
    static QVariant toParam(const QVariant& v) { return v; }
    static QVariant toParam(const QString& v) { return v; }
    static QVariant toParam(const char16_t* v) { return QString::fromUtf16(v); }
    static QVariant toParam(Money m);
    static QVariant toParam(int v) { return v; }
    static QVariant toParam(qint64 v) { return v; }

signals:
    /// The whole result changed: opened, reopened, sorted, closed, a row appended or deleted.
    void reset();
    /// The values of one row changed.
    void rowChanged(int row);
    /// The current row moved.
    void currentChanged(int row);

private:
    enum class State { Browse, Insert, Edit };
    void requireOpen(const char* what) const;
    void requireRow() const;
    void setRow(int row);
    QString baseTable() const;
    /// The stored row with this key, in the result's columns; empty when there is none.
    QVariantList storedRow(qint64 key) const;
    void dropCurrentFromResult();

    Connection* m_conn;
    QString m_defaultSql;
    QStringList m_sql;
    QVariantList m_values;
    QList<QPair<QString, QVariant>> m_named;
    std::unique_ptr<ResultSet> m_result;
    // The statement and values the result was opened with, for a total's sum(); whether rows were stored,
    // added or taken out since, so that the statement's sum no longer stands for the held rows.
    QString m_openedSql;
    QVariantList m_openedValues;
    bool m_rowsChanged = false;
    QStringList m_keptTotals;
    QString m_table; // the table an editable result writes back to; empty otherwise
    QString m_sort;
    int m_row = -1;
    bool m_bof = true;
    bool m_eof = true;
    State m_state = State::Browse;
    QVariantMap m_pending;
};
