#pragma once

#include "app/gridcolumns.h"
#include "db/queryobject.h"

#include <QString>
#include <QStringList>
#include <QVector>

/// The three lists of parties the shop keeps. Their screens are one family; everything that differs
/// between suppliers, customers and employees is in their PartyKind.
enum class PartyType { Supplier, Customer, Employee };

/// One field of the add / change dialog, in the dialog's order.
struct PartyField
{
    enum class Input {
        Text,   ///< free text
        Digits, ///< digits and backspace only (postcode, identity card)
        Wage,   ///< unsigned numeric entry field, empty becomes "0"
        Sex,    ///< drop-down list "男" / "女", default "男"
    };
    QString column;
    QString label;
    Input input = Input::Text;
    int maxLength = 0; ///< 0: no limit
};

/// A field that must not be blank when saving, and what is said when it is.
struct RequiredField
{
    QString column;
    QString message;
};

/// One field of the query dialog. The first is the name, whose piece is always added.
struct PartyQueryField
{
    enum class Match {
        Like,   ///< "and col like '%text%'" when the text is not blank
        Choice, ///< a list whose first entry means "any"; otherwise "and col='entry'"
    };
    QString column;
    QString label;
    Match match = Match::Like;
    QStringList choices = {}; ///< Choice only; the first is "全部"
};

/// The fields of the screen that asked a picker, which the picker can write into.
enum class PickSlot { Supplier, Customer, Handler, Remark };

/// What choosing writes into one field of the asking screen: the chosen row's columns, joined directly.
struct PickWrite
{
    PickSlot slot;
    QStringList columns;
};

/// A marker a picker is opened with, naming the asking screen, and what choosing writes there.
struct PickMarker
{
    QString marker;
    QVector<PickWrite> writes;
};

/// Everything that differs between suppliers, customers and employees.
struct PartyKind
{
    PartyType type;
    QString table;       ///< "ghs"
    QString queryObject; ///< "AQghs1"
    QString nameColumn;  ///< "mc": the value documents copy; unique when added

    // List screen
    QString listTitle;
    QVector<GridColumn> listColumns;

    // Add / change dialog
    QString addTitle;
    QString changeTitle;
    QVector<PartyField> fields;
    QVector<RequiredField> required;
    QString duplicateName;   ///< "厂商名称不可重复！"
    QString nothingToChange; ///< "没有厂商可修改！"
    QString nothingToDelete; ///< "没有厂商可删除！"
    QString confirmDelete;   ///< "确定要删除此厂商么？"

    // Query dialog
    QString queryMarker; ///< "ghs", "kh" for the shared dialog; empty for employees
    QVector<PartyQueryField> queryFields;

    // Picker
    QString pickerTitle;
    QString searchLabel;
    QString nothingToChoose;
    QVector<GridColumn> pickerColumns;
    /// The employee picker lists at first through its (empty) search piece; the others list plainly.
    bool pickerOpensWithSearchPiece = false;
    QVector<PickMarker> markers;

    // Print
    QString printLayout;      ///< "TFdyghs1"
    QString printTitleSuffix; ///< "厂商资料表"
    QStringList printColumns;

    const PickMarker* marker(const QString& m) const;
    const PartyField* field(const QString& column) const;
};

/// The description of one kind of party.
const PartyKind& partyKind(PartyType type);
