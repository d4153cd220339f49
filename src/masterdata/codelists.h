#pragma once

#include "app/gridcolumns.h"
#include "store/refusal.h"

#include <QString>
#include <QVector>
#include <optional>

class Connection;
class QueryObject;

/// The four short lists other screens choose their values from.
enum class CodeList { Categories, Units, Items, Reasons };

/// What sets one code list apart from the others: its table, columns, window names, captions and
/// messages. The pickers and their add dialogs are one piece of code driven by this.
struct CodeListMember
{
    CodeList list = CodeList::Categories;
    QString table;     ///< "lb"
    QString field;     ///< the column holding the value: "lb", "dw", "xm", "lx"
    QString kindField; ///< items only: the kind column "lb" ("收入" / "支出")
    QString view;      ///< the shared view its picker and the screens choosing from it show: "AQlb1"
    QVector<GridColumn> columns;
    QString pickerName; ///< "TFlb1"
    QString pickerCaption;
    QString dialogName; ///< "TFtjlb1"
    QString addCaption;
    QString changeCaption; ///< empty: the list's values can only be added and deleted
    bool titleSort = true;

    QString emptyKind; ///< items: the kind is missing
    QString emptyValue;
    QString repeat;
    QString nothingToChoose;
    QString nothingToDelete;
    QString nothingToChange;
    QString deleteQuestion;

    bool canChange() const { return !changeCaption.isEmpty(); }
    bool hasKind() const { return !kindField.isEmpty(); }
};

const CodeListMember& codeListMember(CodeList list);

/// Lists every value of a list in q (the list's view), in the order they were added.
void listCodeValues(QueryObject& q, const CodeListMember& m);

/// Whether the list already holds the value (for items: the pair of kind and item). Values are compared
/// as stored, letter case aside, so the caller trims first.
bool codeValueExists(Connection& c, const CodeListMember& m, const QString& value,
                     const QString& kind = QString());

/// Saves a new value of a list (items: with its kind), trimmed: refuses an empty kind or value (notices,
/// with the field to focus: "kind" or "value") and a repeat (a warning), else appends it to the list
/// the picker shows.
std::optional<Refusal> addCodeValue(QueryObject& list, const CodeListMember& m, const QString& kind,
                                    const QString& value);
/// Rewrites the current row of the list the picker shows with a new value (trimmed; refused when empty).
/// A change is not tested for repeats: renaming into an existing value leaves two equal rows.
std::optional<Refusal> changeCodeValue(QueryObject& list, const CodeListMember& m, const QString& value);
