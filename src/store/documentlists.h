#pragma once

#include "store/conditions.h"
#include "store/documentkind.h"
#include "store/refusal.h"

#include <QString>
#include <QVector>
#include <optional>

class QueryObject;

/// The document lists: which headers they list, the lines a document shows when browsed, and the checks
/// that come before an unaudit or a delete from a list. Retail and wholesale documents are listed
/// together; the number tells them apart ("XSD", "PFD"). The purchase list is the same on its own tables,
/// by kind; the functions without a kind are the sales list's.
namespace documentlists {

QString nothingToUnaudit(); // "没有单据可反审，请先查询！"
QString nothingToDelete();  // "没有单据可删除！"
QString nothingToBrowse();  // "没有单据可查阅！"
QString confirmUnaudit();   // "确定要反审此单据么？"
/// The three-line question of a delete.
QString confirmDelete();

/// The query dialog's conditions, in the dialog's order: customer, handler, number, audit state, the date
/// range and "只显示欠款单据". With a kind: its party (the purchase list asks for the supplier, "厂　　商").
QVector<Condition> queryConditions();
QVector<Condition> queryConditions(const DocumentKind& kind);

/// The opening listing: the documents not yet audited (held or reversed), by number.
void listUnaudited(QueryObject& q);
void listUnaudited(QueryObject& q, const DocumentKind& kind);
/// The dialog's listing, by row key.
void listMatching(QueryObject& q, const ConditionValues& values);
void listMatching(QueryObject& q, const DocumentKind& kind, const ConditionValues& values);

/// The check an unaudit makes on the listed row before asking: a row already listed as "未审核" is refused.
std::optional<Refusal> checkUnaudit(const QueryObject& q);

/// Selects every line of a document, whatever its mark, in the order they were added.
void selectLines(QueryObject& lines, const QString& dh);
void selectLines(QueryObject& lines, const DocumentKind& kind, const QString& dh);

} // namespace documentlists
