/*
 * Describes the two money sides, receipts against sales and payments against purchases, as fixed
 * MoneySide records, and carries out their listings, checks and writes. Listings go through
 * querySumsAndRows with condition sets built here. Writes run on the session's connection inside a
 * Transaction: they post an amount onto the document's settled column and recompute its debt, then
 * announce a Paid change for the document number. Rows are always stored with the audited mark;
 * only unaudit clears it, taking the row's amount back off its document.
 */
#include "finance/moneyrows.h"

#include "db/connection.h"
#include "db/queryobject.h"
#include "db/statement.h"
#include "store/changes.h"
#include "store/clock.h"
#include "store/dates.h"
#include "store/session.h"

namespace {

QString s(const char16_t* t)
{
    return QString::fromUtf16(t);
}

QStringList list(std::initializer_list<const char16_t*> texts)
{
    QStringList out;
    for (const char16_t* t : texts)
        out << s(t);
    return out;
}

// The receipt side works on sales documents; its emptied amount is "0.00", where the payment
// side's is "0".
MoneySide makeReceipts()
{
    MoneySide m;
    m.docKind = DocKind::Retail;
    m.table = s(u"skfx");
    m.rowsQuery = s(u"AQskfx1");
    m.pickerMode = s(u"tjskfx");
    m.voucher = MoneyVoucherKind::Receipt;
    m.owingName = s(u"TFysfx1");
    m.owingTitle = s(u"销售应收明细表");
    m.owingQueryName = s(u"TFcxysfx1");
    m.owingTypes = list({u"全部", u"销售应收", u"销售应退"});
    m.nothingToBrowse = s(u"没有明细可查阅！");
    m.owingPrintSuffix = s(u"应收明细表");
    m.debtLegend = s(u"欠款＜0：销售应退款（本店欠客户的款）");
    m.rowsName = s(u"TFskfx1");
    m.rowsTitle = s(u"销售收款明细表");
    m.rowsQueryName = s(u"TFcxskfx1");
    m.rowTypes = list({u"全部", u"销售收款", u"销售退款"});
    m.rowsPrintSuffix = s(u"收款明细表");
    m.dialogName = s(u"TFtjskfx1");
    m.noun = s(u"收款");
    m.amountLabel = s(u"本次收款");
    m.amountLegend = s(u"收款＜0：销售退款");
    m.amountTitle = s(u"收款金额");
    m.emptiedAmount = s(u"0.00");
    m.chooserName = s(u"TFxzys1");
    m.chooserTitle = s(u"选择应收帐单（销售欠款单）");
    m.partyTitle = s(u"客户");
    m.queryPartyLabel = s(u"客　　户");
    m.dueTitle = s(u"应收额");
    m.settledTitle = s(u"实收额");
    return m;
}

MoneySide makePayments()
{
    MoneySide m;
    m.docKind = DocKind::Purchase;
    m.table = s(u"fkfx");
    m.rowsQuery = s(u"AQfkfx1");
    m.pickerMode = s(u"tjfkfx");
    m.voucher = MoneyVoucherKind::Payment;
    m.owingName = s(u"TFyffx1");
    m.owingTitle = s(u"采购应付明细表");
    m.owingQueryName = s(u"TFcxyffx1");
    m.owingTypes = list({u"全部", u"采购应付", u"采购应退"});
    m.nothingToBrowse = s(u"没有单据可查阅！");
    m.owingPrintSuffix = s(u"应付明细表");
    m.debtLegend = s(u"欠款＜0：采购应退款（厂商欠本店的款）");
    m.rowsName = s(u"TFfkfx1");
    m.rowsTitle = s(u"采购付款明细表");
    m.rowsQueryName = s(u"TFcxfkfx1");
    m.rowTypes = list({u"全部", u"采购付款", u"采购退款"});
    m.rowsPrintSuffix = s(u"付款明细表");
    m.dialogName = s(u"TFtjfkfx1");
    m.noun = s(u"付款");
    m.amountLabel = s(u"本次付款");
    m.amountLegend = s(u"付款＜0：采购退款");
    m.amountTitle = s(u"付款金额");
    m.emptiedAmount = s(u"0");
    m.chooserName = s(u"TFxzyf1");
    m.chooserTitle = s(u"选择应付帐单（采购欠款单）");
    m.partyTitle = s(u"厂商");
    m.queryPartyLabel = s(u"厂　　商");
    m.dueTitle = s(u"应付额");
    m.settledTitle = s(u"实付额");
    return m;
}

QString audited()
{
    return audit::audited();
}

/// Documents counted as debts: audited, with a debt other than zero.
QString auditedLine()
{
    // Yields shbj='<audited mark>', with the mark spliced into the text rather than bound.
    return QStringLiteral("shbj='") + audited() + u'\'';
}

/// The dialog's conditions with the fixed one after them: only audited documents are debts.
QVector<Condition> owingQueryConditions(const MoneySide& side)
{
    QVector<Condition> c = moneyrows::owingConditions(side);
    // This flag always applies: listOwingMatching sets it true on every call.
    c << Condition::flag(QStringLiteral("audited"), QString(), auditedLine());
    return c;
}

} // namespace

const MoneySide& receiptSide()
{
    static const MoneySide side = makeReceipts();
    return side;
}

const MoneySide& paymentSide()
{
    static const MoneySide side = makePayments();
    return side;
}

namespace moneyrows {

QString nothingToChange()
{
    return QStringLiteral("没有数据可修改！");
}
QString nothingToBrowse()
{
    return QStringLiteral("没有数据可浏览！");
}
QString nothingToUnaudit()
{
    return QStringLiteral("没有数据可反审，请先查询！");
}
QString nothingToDelete()
{
    return QStringLiteral("没有数据可删除！");
}
QString nothingToChoose()
{
    return QStringLiteral("没有帐单可选择！");
}
QString confirmUnaudit()
{
    return QStringLiteral("确定要反审么？");
}
QString confirmDelete()
{
    return QStringLiteral("确定要删除此记录么？");
}
QString auditedNoChange()
{
    return QStringLiteral("审核数据不可修改，请先反审核！");
}
QString alreadyUnaudited()
{
    return QStringLiteral("数据已经反审！");
}

void listOwing(const MoneySide& side, QueryObject& q)
{
    listOwingMatching(side, q, ConditionValues{});
}

QVector<Condition> owingConditions(const MoneySide& side)
{
    // On the owing list, 全部 still requires a non-zero debt. The other two types follow owingTypes'
    // order: a debt above zero, then a debt below zero.
    const QString nonZero = amounts::zeroTest(QStringLiteral("qk"), QStringLiteral("<>"));
    return {Condition::like(QStringLiteral("Edit1"), side.queryPartyLabel, side.partyColumn()),
            Condition::like(QStringLiteral("Edit2"), QStringLiteral("员　　工"), QStringLiteral("jsr")),
            Condition::like(QStringLiteral("Edit3"), QStringLiteral("单　　号"), QStringLiteral("dh")),
            Condition::choice(QStringLiteral("ComboBox1"), QStringLiteral("类　型"), side.owingTypes,
                              {nonZero, amounts::zeroTest(QStringLiteral("qk"), QStringLiteral(">")),
                               amounts::zeroTest(QStringLiteral("qk"), QStringLiteral("<"))}),
            Condition::dateRange(QStringLiteral("DateRange"), QStringLiteral("日期从"))};
}

void listOwingMatching(const MoneySide& side, QueryObject& q, const ConditionValues& values)
{
    ConditionValues v = values;
    // The flag is set on a copy, so the caller's values are left as they were.
    v.flags.insert(QStringLiteral("audited"), true);
    // The status bar adds the listed debts itself, exactly; no separate sum is asked for.
    querySumsAndRows(q, side.headerTable(), {}, owingQueryConditions(side), v);
}

void listToday(const MoneySide& side, QueryObject& q)
{
    ConditionValues v;
    // Today is both ends of the range, so only rows dated today are listed.
    v.range = std::make_pair(Clock::today(), Clock::today());
    querySumsAndRows(q, side.table, {}, {Condition::dateRange(QStringLiteral("DateRange"), QString())}, v);
}

QVector<Condition> rowConditions(const MoneySide& side)
{
    // %1 takes the audit mark. Unlike the owing list, 全部 here carries an empty text for both the
    // audit and type choices.
    const QString a = QStringLiteral("shbj='%1'");
    return {Condition::like(QStringLiteral("Edit1"), side.queryPartyLabel, side.partyColumn()),
            Condition::like(QStringLiteral("Edit2"), QStringLiteral("员　　工"), QStringLiteral("jsr")),
            Condition::like(QStringLiteral("Edit3"), QStringLiteral("单　　号"), QStringLiteral("dh")),
            Condition::choice(QStringLiteral("ComboBox1"), QStringLiteral("审　核"),
                              {s(u"全部"), audit::notAudited(), audited()},
                              {QString(), a.arg(audit::notAudited()), a.arg(audited())}),
            Condition::choice(QStringLiteral("ComboBox2"), QStringLiteral("类　型"), side.rowTypes,
                              {QString(), amounts::zeroTest(QStringLiteral("je"), QStringLiteral(">")),
                               amounts::zeroTest(QStringLiteral("je"), QStringLiteral("<"))}),
            Condition::dateRange(QStringLiteral("DateRange"), QStringLiteral("日期从"))};
}

void listRowsMatching(const MoneySide& side, QueryObject& q, const ConditionValues& values)
{
    querySumsAndRows(q, side.table, {}, rowConditions(side), values);
}

void listBills(const MoneySide& side, QueryObject& q, const QString& party,
               const std::optional<std::pair<QDate, QDate>>& range)
{
    ConditionValues v;
    v.texts.insert(QStringLiteral("party"), party);
    v.range = range;
    v.flags.insert(QStringLiteral("owing"), true);
    // The bills a chooser offers: the party's audited documents, within the range, whose debt is
    // not zero.
    querySumsAndRows(q, side.headerTable(), {},
                     {Condition::like(QStringLiteral("party"), QString(), side.partyColumn()),
                      Condition::dateRange(QStringLiteral("range"), QString()),
                      Condition::flag(QStringLiteral("owing"), QString(),
                                      auditedLine() + QStringLiteral(" and ") +
                                          amounts::zeroTest(QStringLiteral("qk"), QStringLiteral("<>")))},
                     v);
}

std::optional<Bill> owingBill(const Session& session, const MoneySide& side, const QString& dh)
{
    // Several headers may share a number; order by id makes the earliest matching one the answer.
    Statement st(session.db(),
                 QStringLiteral("select %1, qk from %2 where dh=? and shbj=? and %3 order by id")
                     .arg(side.partyColumn(), side.headerTable(),
                          amounts::zeroTest(QStringLiteral("qk"), QStringLiteral("<>"))));
    st.run({dh, audited()});
    if (!st.next())
        return std::nullopt;
    Bill b{st.value(0).toString(), Money::fromVariant(st.value(1))};
    // The read is ended once the one row is taken.
    st.finish();
    return b;
}

// The checks run in this order, and the first one that fails is the refusal, naming the field it
// concerns.
std::optional<Refusal> check(const MoneySide& side, const Entry& e)
{
    if (e.party.trimmed().isEmpty())
        return Refusal::asNotice(QStringLiteral("帐单不可为空！"), QStringLiteral("dh"));
    if (e.debt.isZero())
        return Refusal::asNotice(QStringLiteral("欠款为零，无须支付！"), QStringLiteral("qk"));
    if (e.amount.isZero())
        return Refusal::asNotice(side.amountLabel + QStringLiteral("不可为零！"), QStringLiteral("amount"));
    if (e.jsr.trimmed().isEmpty())
        return Refusal::asNotice(QStringLiteral("经办人不可为空！"), QStringLiteral("jsr"));
    return std::nullopt;
}

bool postToDocument(Connection& c, const MoneySide& side, const QString& dh, Money amount)
{
    const QString due = side.dueColumn();
    const QString settled = side.settledColumn();
    // Only the first header with the number, by id, is read and updated.
    Statement read(c, QStringLiteral("select id, %1, %2 from %3 where dh=? order by id")
                          .arg(due, settled, side.headerTable()));
    read.run({dh});
    if (!read.next())
        return false;
    const qint64 id = read.value(0).toLongLong();
    const Money newDue = Money::fromVariant(read.value(1));
    // For example, due 1000, settled 300 and amount 200 give settled 500 and qk 500. A negative
    // amount takes a posting back off. The debt is always recomputed as due minus settled, not
    // adjusted.
    const Money newSettled = Money::fromVariant(read.value(2)) + amount;
    // The read is closed before the update runs on the same connection.
    read.finish();
    Statement(c, QStringLiteral("update %1 set %2=?, qk=? where id=?").arg(side.headerTable(), settled))
        .run({QueryObject::toParam(newSettled), QueryObject::toParam(newDue - newSettled), id});
    return true;
}

namespace {

/// The stored row of the id: its audit mark, number and amount; nothing when it is gone.
struct StoredRow
{
    QString shbj;
    QString dh;
    Money je;
};

std::optional<StoredRow> storedRow(Connection& c, const MoneySide& side, qint64 id)
{
    Statement st(c, QStringLiteral("select shbj, dh, je from %1 where id=?").arg(side.table));
    st.run({id});
    if (!st.next())
        return std::nullopt;
    StoredRow r{st.value(0).toString(), st.value(1).toString(), Money::fromVariant(st.value(2))};
    st.finish();
    return r;
}

QVariantList rowValues(const Entry& e)
{
    // The values follow rowColumns' order, and the first is always the audited mark.
    return {audited(), dates::toText(e.rq), e.dh, e.party, QueryObject::toParam(e.amount), e.jsr, e.bz};
}

QString rowColumns(const MoneySide& side)
{
    return QStringLiteral("shbj, rq, dh, %1, je, jsr, bz").arg(side.partyColumn());
}

} // namespace

std::optional<Refusal> add(const Session& session, const MoneySide& side, const Entry& e, qint64* id)
{
    if (auto r = check(side, e))
        return r;
    Connection& c = session.db();
    Transaction t(c);
    // The posting and the insert are made in the one transaction and committed together.
    postToDocument(c, side, e.dh, e.amount);
    Statement insert(
        c, QStringLiteral("insert into %1 (%2) values (?,?,?,?,?,?,?)").arg(side.table, rowColumns(side)));
    insert.run(rowValues(e));
    // The write lock is held until the commit: the largest key is this row's.
    Statement last(c, QStringLiteral("select max(id) from %1").arg(side.table));
    last.run();
    // When no row is read, the id answered is 0.
    const qint64 stored = last.next() ? last.value(0).toLongLong() : 0;
    last.finish();
    t.commit();
    if (id)
        *id = stored;
    // The change is announced only after the commit.
    DocumentChanges::announce(side.docKind, e.dh, DocumentChange::Paid);
    return std::nullopt;
}

std::optional<Refusal> change(const Session& session, const MoneySide& side, qint64 id, const Entry& e)
{
    if (auto r = check(side, e))
        return r;
    Connection& c = session.db();
    Transaction t(c);
    // The row is read inside the transaction, so the audit test and the write see the same state.
    const std::optional<StoredRow> stored = storedRow(c, side, id);
    if (!stored)
        return Refusal::asWarning(nothingToChange());
    if (stored->shbj == audited())
        return Refusal::asWarning(auditedNoChange());
    // The row is unaudited here, so unaudit has already taken its old amount off the document.
    // Posting the new amount and storing the row as audited again leaves the document counting it
    // once.
    postToDocument(c, side, e.dh, e.amount);
    // The seven column names joined with "=?, " plus the format's trailing "=?" give "shbj=?,
    // rq=?, dh=?, <party>=?, je=?, jsr=?, bz=?". The id is bound last, for "where id=?".
    QStringList sets = rowColumns(side).split(QStringLiteral(", "));
    Statement(
        c, QStringLiteral("update %1 set %2=? where id=?").arg(side.table, sets.join(QStringLiteral("=?, "))))
        .run(rowValues(e) + QVariantList{id});
    t.commit();
    DocumentChanges::announce(side.docKind, e.dh, DocumentChange::Paid);
    return std::nullopt;
}

std::optional<Refusal> checkChange(const Session& session, const MoneySide& side, qint64 id)
{
    // This runs outside any transaction; a row that is gone draws no refusal here, and change()
    // reports it itself.
    const std::optional<StoredRow> stored = storedRow(session.db(), side, id);
    if (stored && stored->shbj == audited())
        return Refusal::asWarning(auditedNoChange());
    return std::nullopt;
}

std::optional<Refusal> checkUnaudit(const Session& session, const MoneySide& side, qint64 id)
{
    const std::optional<StoredRow> stored = storedRow(session.db(), side, id);
    if (stored && stored->shbj == audit::notAudited())
        return Refusal::asWarning(alreadyUnaudited());
    return std::nullopt;
}

std::optional<Refusal> unaudit(const Session& session, const MoneySide& side, qint64 id)
{
    Connection& c = session.db();
    Transaction t(c);
    const std::optional<StoredRow> stored = storedRow(c, side, id);
    if (!stored)
        return Refusal::asWarning(nothingToUnaudit());
    if (stored->shbj == audit::notAudited())
        return Refusal::asWarning(alreadyUnaudited());
    // The stored amount is taken back off the document it was posted to. For example, je 200 on
    // settled 500 leaves 300, and the debt grows by 200.
    postToDocument(c, side, stored->dh, -stored->je);
    Statement(c, QStringLiteral("update %1 set shbj=? where id=?").arg(side.table))
        .run({audit::notAudited(), id});
    t.commit();
    DocumentChanges::announce(side.docKind, stored->dh, DocumentChange::Paid);
    return std::nullopt;
}

void remove(const Session& session, const MoneySide& side, qint64 id)
{
    // The number is read before the delete only so the change can be announced. The delete itself
    // posts nothing to the document and does not test the audit mark.
    const std::optional<StoredRow> stored = storedRow(session.db(), side, id);
    Statement(session.db(), QStringLiteral("delete from %1 where id=?").arg(side.table)).run({id});
    if (stored)
        DocumentChanges::announce(side.docKind, stored->dh, DocumentChange::Paid);
}

} // namespace moneyrows
