#pragma once

#include "db/money.h"
#include "masterdata/partykind.h"
#include "store/refusal.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

class Connection;
class PartyPickTarget;
class QueryObject;
class PrintLayout;
struct ShopPrintInfo;
struct Session;

/// The rules of the supplier, customer and employee lists, free of widgets. They work on the list a screen
/// passes (the kind's shared view `AQghs1`, `AQkh1`, `AQyg1`); repeated names are looked up with a
/// statement of their own.
namespace parties {

/// The dialog's values by column, as typed.
using PartyValues = QHash<QString, QString>;

using ::Refusal;

/// Lists every row: "SELECT * FROM ghs" / "order by id".
void listAll(QueryObject& list, const PartyKind& k);

/// The query dialog's statement. values follow k.queryFields: the name piece is always added (an empty
/// name matches every row); another text piece only when its text is not blank, with the text as typed;
/// a choice only when it is not the first entry ("全部").
void runQuery(QueryObject& list, const PartyKind& k, const QStringList& values);

/// The picker's listing: "where <name> like '%text%'" (incremental search by part of the name).
void search(QueryObject& list, const PartyKind& k, const QString& text);
/// What the picker lists when it opens.
void pickerListing(QueryObject& list, const PartyKind& k);

/// Rows listed, or 0 when the list is not open.
int listedCount(const QueryObject& list);
/// The count label's text: "记录数：" + the rows listed.
QString countText(const QueryObject& list);

/// True when a party of this exact name is stored (the name is compared as given).
bool nameTaken(Connection& c, const PartyKind& k, const QString& name);

/// Checks an add: the required fields, then that the trimmed name is not taken.
std::optional<Refusal> checkAdd(Connection& c, const PartyKind& k, const PartyValues& v);
/// Checks a change: the required fields only (a change may give a party another's name).
std::optional<Refusal> checkChange(const PartyKind& k, const PartyValues& v);

/// The basic wage as stored: empty is 0, rounded to whole cents.
Money wageValue(const QString& typed);

/// Appends a party with every text trimmed; it becomes the current row of the list.
void appendParty(QueryObject& list, const PartyKind& k, const PartyValues& v);
/// Rewrites the list's current row with every text trimmed.
void rewriteCurrent(QueryObject& list, const PartyKind& k, const PartyValues& v);
/// The list's current row as the change dialog shows it.
PartyValues currentValues(QueryObject& list, const PartyKind& k);
/// Deletes the party of the id. Documents naming the party keep the name.
void remove(const Session& session, const PartyKind& k, qint64 id);

/// Writes the list's current row into the asking screen as the marker says. An unknown marker is a
/// wiring fault (std::invalid_argument).
void choose(QueryObject& list, const PartyKind& k, const QString& marker, PartyPickTarget& target);

/// Fills the kind's print layout with the shop's heading and the listed rows, and returns it.
PrintLayout& fillPrint(QueryObject& list, const PartyKind& k, const ShopPrintInfo& shop);

} // namespace parties
