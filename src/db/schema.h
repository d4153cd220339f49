#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

/// The tables and columns of the database: the one place they are described. The data module makes a new
/// installation database from this description and checks an opened one against it.
namespace schema {

enum class Kind {
    Key,     ///< increasing integer key numbered by the database (`id`)
    Text,    ///< free text
    Amount,  ///< money or quantity, numeric, four decimals
    Date,    ///< "yyyy-mm-dd" text
    Flag,    ///< one of a fixed set of texts
    Integer, ///< whole number written by the program
};

struct Column
{
    QString name;
    Kind kind;
};

struct Table
{
    QString name;
    QVector<Column> columns;
    bool hasColumn(const QString& c) const;
    Kind kindOf(const QString& c) const;
};

/// The thirty tables, in a fixed order.
const QVector<Table>& tables();
const Table* table(const QString& name);
QStringList tableNames();

/// True when a column of this name is an amount in any table (grids use it to choose number forms).
bool isAmountColumn(const QString& column);

/// The twelve permission names, in the order the main window tests them.
const QStringList& permissionNames();

/// The built-in operator and its password in a new database.
QString administratorName();
QString defaultAdministratorPassword();

/// Indexes for the lookups the screens make (document number, date, product name + code + unit, code), and
/// the unique index on the number of every document header table.
QStringList indexStatements();

/// The document header tables: each number (`dh`) is held by one header alone.
const QStringList& documentHeaderTables();
/// The name of the unique index on a header table's numbers.
QString numberIndexOf(const QString& headerTable);
/// The plain index on a header table's numbers an older file holds: dropped once the unique one is made.
QString plainNumberIndexOf(const QString& headerTable);

} // namespace schema
