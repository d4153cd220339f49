#pragma once

#include "db/money.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

class QueryObject;

/// The conditions of a "按条件查询" / "按条件统计" dialog, and how each adds a line to a statement. The
/// dialogs of the list and report screens are described by these; the statement is built here, once, with
/// every typed value bound as a parameter.
struct Condition
{
    enum class Kind {
        Like,      ///< a text field: "<column> like '%text%'" (an empty text matches every stored value)
        Choice,    ///< a drop-down: the line of the chosen item, none for an empty one ("全部")
        DateRange, ///< the date box: "<column> >= from and <column> <= to" when ticked
        Flag,      ///< a check box: its line when ticked ("qk<>0")
    };
    Kind kind = Kind::Like;
    QString name;          ///< the field's name on the dialog: "Edit1", "ComboBox1", "CheckBox2"
    QString caption;       ///< its label: "厂　　商"
    QString column;        ///< Like and DateRange: the column compared
    QStringList items;     ///< Choice: the drop-down's texts
    QStringList itemLines; ///< Choice: the condition of each item (empty: none)
    QString line;          ///< Flag: the condition when ticked

    static Condition like(const QString& name, const QString& caption, const QString& column);
    static Condition choice(const QString& name, const QString& caption, const QStringList& items,
                            const QStringList& itemLines);
    static Condition dateRange(const QString& name, const QString& caption,
                               const QString& column = QStringLiteral("rq"));
    static Condition flag(const QString& name, const QString& caption, const QString& line);
};

/// What the user gave a dialog's conditions, by field name.
struct ConditionValues
{
    QHash<QString, QString> texts;
    QHash<QString, int> choices;
    QHash<QString, bool> flags;
    /// The ticked date range; nothing when the box is not ticked.
    std::optional<std::pair<QDate, QDate>> range;
};

/// Adds one line per condition that applies, the first with "where", the others with "and".
void addConditions(QueryObject& q, const QVector<Condition>& conditions, const ConditionValues& values);

/// The sums-then-rows query of a list or report screen: first "SELECT sum(c1),sum(c2)... FROM table" with
/// the conditions (the exact totals, 0 for no row), then "SELECT * FROM table" with the same conditions and
/// orderBy, whose rows stay in q. Returns the totals in the order of sumColumns.
QVector<Money> querySumsAndRows(QueryObject& q, const QString& table, const QStringList& sumColumns,
                                const QVector<Condition>& conditions, const ConditionValues& values,
                                const QString& orderBy = QStringLiteral("order by id"));
