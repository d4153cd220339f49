/*
 * Builds the sales and purchase document lists on a QueryObject: the query dialog's conditions for
 * a kind, the opening listing of unaudited headers, the filtered listing through querySumsAndRows,
 * and one document's lines by number. Each function without a kind forwards to the retail kind, so
 * the sales list is the default. checkUnaudit reads the current row of a query object, so a
 * listing must already be open and positioned on a row.
 */
#include "store/documentlists.h"

#include "db/connection.h"
#include "db/queryobject.h"
#include "store/documentkind.h"
#include "store/documentposting.h"

namespace documentlists {

QString nothingToUnaudit()
{
    return QStringLiteral("没有单据可反审，请先查询！");
}

QString nothingToDelete()
{
    return QStringLiteral("没有单据可删除！");
}

QString nothingToBrowse()
{
    return QStringLiteral("没有单据可查阅！");
}

QString confirmUnaudit()
{
    return QStringLiteral("确定要反审此单据么？");
}

QString confirmDelete()
{
    return QStringLiteral("确定要删除此单据么？\r特别提醒：\r同时删除与本单对应的明细和欠款！");
}

// Forwards to the retail kind, so this is the sales dialog's set, including the debt-only flag.
QVector<Condition> queryConditions()
{
    return queryConditions(documentKind(DocKind::Retail));
}

QVector<Condition> queryConditions(const DocumentKind& kind)
{
    // Enter in the number runs the query; Enter in the audit list (the last field of the chain) goes round
    // to the party. A movement is asked for by its reason ("类　　型") and has no debt.
    const QString partyLabel = kind.kind == DocKind::Movement ? QStringLiteral("类　　型")
                               : kind.paysOut()               ? QStringLiteral("厂　　商")
                                                              : QStringLiteral("客　　户");
    // The vector's order is the dialog's order. The audit choice pairs each shown label with a
    // where-fragment by position; "全部" pairs with an empty fragment and so adds no filter.
    QVector<Condition> out{
        Condition::like(QStringLiteral("Edit1"), partyLabel, kind.partyColumn()),
        Condition::like(QStringLiteral("Edit2"), QStringLiteral("员　　工"), QStringLiteral("jsr")),
        Condition::like(QStringLiteral("Edit3"), QStringLiteral("单　　号"), QStringLiteral("dh")),
        Condition::choice(QStringLiteral("ComboBox1"), QStringLiteral("审　核"),
                          {QStringLiteral("全部"), audit::notAudited(), audit::audited()},
                          {QString(), QStringLiteral("shbj='%1'").arg(audit::notAudited()),
                           QStringLiteral("shbj='%1'").arg(audit::audited())}),
        Condition::dateRange(QStringLiteral("CheckBox1"), QStringLiteral("日期从"))};
    // Only non-movement kinds get the debt-only flag. Its test on qk, built with "<>", lets
    // through only rows whose debt is not zero.
    if (kind.kind != DocKind::Movement)
        out << Condition::flag(QStringLiteral("CheckBox2"), QStringLiteral("只显示欠款单据"),
                               amounts::zeroTest(QStringLiteral("qk"), QStringLiteral("<>")));
    return out;
}

void listUnaudited(QueryObject& q)
{
    listUnaudited(q, documentKind(DocKind::Retail));
}

void listUnaudited(QueryObject& q, const DocumentKind& kind)
{
    // The statement is rebuilt from empty each time, so no text from an earlier listing stays in
    // it. The audit mark is bound as a parameter rather than written into the text.
    q.clearSql();
    q.add(QStringLiteral("SELECT * FROM ") + kind.headerTable);
    q.add(QStringLiteral("where shbj=?"), audit::notAudited());
    q.add(QStringLiteral("order by dh"));
    q.open();
}

void listMatching(QueryObject& q, const ConditionValues& values)
{
    listMatching(q, documentKind(DocKind::Retail), values);
}

void listMatching(QueryObject& q, const DocumentKind& kind, const ConditionValues& values)
{
    // The status totals are added from the listed rows, so only the list statement runs.
    querySumsAndRows(q, kind.headerTable, {}, queryConditions(kind), values);
}

std::optional<Refusal> checkUnaudit(const QueryObject& q)
{
    // Only the not-audited mark is refused; any other mark lets the unaudit go on to its
    // confirmation. The row may be stale, so documentposting::unaudit checks the stored mark again
    // inside its transaction.
    if (q.text(QStringLiteral("shbj")) == audit::notAudited())
        return Refusal::asWarning(documentposting::alreadyUnaudited());
    return std::nullopt;
}

void selectLines(QueryObject& lines, const QString& dh)
{
    selectLines(lines, documentKind(DocKind::Retail), dh);
}

void selectLines(QueryObject& lines, const DocumentKind& kind, const QString& dh)
{
    // No mark condition is added, so lines pending add and pending delete are listed alike,
    // ordered by id.
    lines.clearSql();
    lines.add(QStringLiteral("SELECT * FROM ") + kind.lineTable);
    lines.add(QStringLiteral("where dh=?"), dh);
    lines.add(QStringLiteral("order by id"));
    lines.open();
}

} // namespace documentlists
