/*
 * Carries out the document commands on the database. save writes a header (an insert for a new
 * document, an update for a taken-up one) and, on settle, calls post to copy lines into the kind's
 * detail table and move stock; unaudit reverses that posting; remove deletes lines, details and
 * header. The differences between kinds come from the DocumentKind's table and column names and
 * from stockRule's pair of functions that build each line's StockChange. Each command first finds
 * the stored header by number, works inside one Transaction, and announces the change through
 * DocumentChanges only after it commits.
 */
#include "store/documentposting.h"

#include "db/connection.h"
#include "db/queryobject.h"
#include "db/statement.h"
#include "store/changes.h"
#include "store/clock.h"
#include "store/dates.h"
#include "store/numbering.h"

namespace documentposting {

namespace {

// The bound form used for every money parameter in this file.
QVariant p(Money m)
{
    return QueryObject::toParam(m);
}

// A kind without a money table writes no yhe, due, settled or qk columns and no receipt or payment
// rows.
bool hasMoney(const DocumentKind& k)
{
    return !k.moneyTable.isEmpty();
}

/// The header's columns as hold and settle write them (the number and the making date aside).
QVector<std::pair<QString, QVariant>> headerFields(const DocumentKind& k, const Header& h,
                                                   const QString& shbj)
{
    // Insert and update share this list, so both write the same columns in the same order. The
    // number and making date are left out because only the insert sets them.
    QVector<std::pair<QString, QVariant>> f{{QStringLiteral("shbj"), shbj},
                                            {QStringLiteral("zhidan"), h.zhidan},
                                            {QStringLiteral("rq"), dates::toText(h.rq)},
                                            {k.partyColumn(), h.party},
                                            {QStringLiteral("jsr"), h.jsr},
                                            {QStringLiteral("bz"), h.bz},
                                            {QStringLiteral("hjsl"), p(h.hjsl)},
                                            {QStringLiteral("hjje"), p(h.hjje)}};
    // qk is stored as due minus settled at the moment of writing; for example, due 100 with
    // settled 60 stores a debt of 40.
    if (hasMoney(k))
        f += {{QStringLiteral("yhe"), p(h.yhe)},
              {k.dueColumn(), p(h.due)},
              {k.settledColumn(), p(h.settled)},
              {QStringLiteral("qk"), p(h.qk())}};
    return f;
}

/// Appends a new document's header; false, having written nothing, when its number is stored already.
bool insertHeader(Connection& c, const DocumentKind& k, const Header& h, const QString& shbj)
{
    // The making date is today's date from Clock, not rq. Only the insert writes it, so an update
    // keeps the date of the first save.
    QStringList names{QStringLiteral("dh"), QStringLiteral("kdrq")};
    QVariantList values{h.dh, dates::toText(Clock::today())};
    for (const auto& [name, value] : headerFields(k, h, shbj)) {
        names << name;
        values << value;
    }
    // One placeholder per column, so names and values must stay the same length and in the same
    // order.
    const QStringList marks(names.size(), QStringLiteral("?"));
    // runUnlessClash answers false instead of throwing when the number is already stored. save
    // relies on this to retry under another number.
    return Statement(c, QStringLiteral("insert into %1 (%2) values (%3)")
                            .arg(k.headerTable, names.join(QStringLiteral(", ")), marks.join(u',')))
        .runUnlessClash(values);
}

/// Rewrites a taken-up document's header, its number and making date kept.
void updateHeader(Connection& c, const DocumentKind& k, qint64 id, const Header& h, const QString& shbj)
{
    QStringList names;
    QVariantList values;
    for (const auto& [name, value] : headerFields(k, h, shbj)) {
        names << name;
        values << value;
    }
    // The join gives "a=?, b=?" and the template adds the last "=?". The id is bound last to match
    // "where id=?".
    Statement(c, QStringLiteral("update %1 set %2=? where id=?")
                     .arg(k.headerTable, names.join(QStringLiteral("=?, "))))
        .run(values + QVariantList{id});
}

// Sale rules pass the cost price cbjg; purchase and movement rules pass jg and je. Which line
// fields reach stock therefore depends on the kind.
StockChange salePosted(const Line& l)
{
    return StockChange::sale(l.product, l.sl, l.cbjg);
}
StockChange saleReversed(const Line& l)
{
    return StockChange::saleReversal(l.product, l.sl, l.cbjg);
}
StockChange purchasePosted(const Line& l)
{
    return StockChange::purchase(l.product, l.sl, l.jg, l.je);
}
StockChange purchaseReversed(const Line& l)
{
    return StockChange::purchaseReversal(l.product, l.sl, l.jg, l.je);
}
StockChange movementPosted(const Line& l)
{
    return StockChange::movement(l.product, l.sl, l.jg, l.je);
}
StockChange movementReversed(const Line& l)
{
    return StockChange::movementReversal(l.product, l.sl, l.jg, l.je);
}

} // namespace

QString documentGone()
{
    return QStringLiteral("本单据已被删除！");
}

QString documentAudited()
{
    return QStringLiteral("本单据已审核，不能再修改！");
}

QString numberTaken()
{
    return QStringLiteral("单号已被使用，请重新开单！");
}

QString alreadyUnaudited()
{
    return QStringLiteral("本单据已经反审！");
}

const StockRule& stockRule(DocKind kind)
{
    // Sales go out at the unchanged unit price, purchases come in by the moving average, movements add
    // their signed quantity at the unchanged unit price.
    static const StockRule sale{salePosted, saleReversed};
    static const StockRule purchase{purchasePosted, purchaseReversed};
    static const StockRule movement{movementPosted, movementReversed};
    // Any kind other than purchase and movement, retail and wholesale included, takes the sale
    // rule. The statics outlive the call, so the returned reference stays valid.
    switch (kind) {
    case DocKind::Purchase:
        return purchase;
    case DocKind::Movement:
        return movement;
    default:
        return sale;
    }
}

std::optional<StoredHeader> storedHeader(Connection& c, const QString& headerTable, const QString& dh)
{
    // When several headers share a number, the lowest id is taken, so every command acts on the
    // same header.
    Statement q(c, QStringLiteral("select id, shbj from %1 where dh=? order by id limit 1").arg(headerTable));
    q.run({dh});
    if (!q.next())
        return std::nullopt;
    return StoredHeader{q.value(0).toLongLong(), q.value(1).toString()};
}

std::optional<Refusal> save(WorkingLines& w, Header h, bool settle)
{
    const DocumentKind& k = w.kind();
    const QString shbj = settle ? audit::audited() : audit::notAudited();
    // Kept so the working set can return to this number if the save does not complete.
    const QString number = w.number();
    Connection& c = w.connection();
    try {
        // Held in an optional so the used-up-numbers branch can end it with reset() before
        // returning, without committing.
        std::optional<Transaction> t;
        t.emplace(c);
        if (w.state() == WorkingLines::State::New) {
            // The database keeps numbers unique: a number another screen stored meanwhile is answered
            // with the next free one, and the lines go with it.
            std::optional<Refusal> full;
            // Each clash asks numbering for the number after those stored, moves the working lines
            // and h.dh to it, and tries the insert again. A refusal from numbering ends the loop.
            while (!full && !insertHeader(c, k, h, shbj)) {
                const Checked<QString> next = numbering::afterStored(k, c);
                if (!next) {
                    full = next.refusal();
                    break;
                }
                w.renumber(*next);
                h.dh = *next;
            }
            if (full) {
                // The day's numbers are used up: nothing is stored, the lines stay under their number.
                t.reset();
                w.restoreNumber(number);
                return full;
            }
        } else {
            // A taken-up document is refused when its header is gone or no longer carries the
            // not-audited mark, so a settled header is never rewritten.
            const std::optional<StoredHeader> stored = storedHeader(c, k.headerTable, h.dh);
            if (!stored)
                return Refusal::asWarning(documentGone());
            if (stored->shbj != audit::notAudited())
                return Refusal::asWarning(documentAudited());
            updateHeader(c, k, stored->id, h, shbj);
        }
        // The lines are read back on the same connection inside the transaction, filtered by
        // postedLines for the working set's state.
        if (settle) {
            StockBook stock(c);
            post(k, h, linesOf(c, k, h.dh, postedLines(w.state())), stock);
        }
        // Called before commit, so a failing commit still reaches the catch below, which restores
        // the number and selects again.
        w.linesStored();
        t->commit();
    } catch (...) {
        // Nothing of the command is stored: the working set shows the lines as they are.
        try {
            w.restoreNumber(number);
            w.ensureCurrent();
        } catch (...) {
        }
        throw;
    }
    DocumentChanges::announce(k.kind, h.dh, DocumentChange::Saved);
    return std::nullopt;
}

QVector<Line> linesOf(Connection& c, const DocumentKind& k, const QString& dh, const QString& markCondition)
{
    // The cost columns are selected only for kinds with cost and are read at indices 6 to 8. For
    // other kinds they stay default.
    const QString cost = k.hasCost() ? QStringLiteral(", cbjg, cbje, maoli") : QString();
    Statement q(c, QStringLiteral("select txm, ppgg, dw, sl, jg, je%1 from %2 where dh=? %3 order by id")
                       .arg(cost, k.lineTable,
                            markCondition.isEmpty() ? QString() : QStringLiteral("and ") + markCondition));
    q.run({dh});
    QVector<Line> out;
    const auto m = [&q](int i) { return Money::fromVariant(q.value(i)); };
    while (q.next()) {
        Line l{{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()},
               m(3),
               m(4),
               m(5),
               {},
               {},
               {}};
        if (k.hasCost()) {
            l.cbjg = m(6);
            l.cbje = m(7);
            l.maoli = m(8);
        }
        out.append(l);
    }
    return out;
}

void post(const DocumentKind& k, const Header& h, const QVector<Line>& lines, StockBook& stock)
{
    Connection& c = stock.connection();
    const QString rq = dates::toText(h.rq);
    // Ten columns match ten marks, and the cost columns add three of each, so columns, marks and
    // values must grow together.
    QString columns = QStringLiteral("dh, rq, %1, jsr, txm, ppgg, dw, sl, jg, je").arg(k.partyColumn());
    QString marks = QStringLiteral("?,?,?,?,?,?,?,?,?,?");
    if (k.hasCost()) {
        columns += QStringLiteral(", cbjg, cbje, maoli");
        marks += QStringLiteral(",?,?,?");
    }
    Statement detail(c, QStringLiteral("insert into %1 (%2) values (%3)").arg(k.detailTable, columns, marks));
    const StockRule& rule = stockRule(k.kind);
    // For each line, in the given order, the detail row is written before its stock change is
    // applied.
    for (const Line& l : lines) {
        QVariantList values{h.dh,           rq,           h.party, h.jsr,   l.product.txm,
                            l.product.ppgg, l.product.dw, p(l.sl), p(l.jg), p(l.je)};
        if (k.hasCost())
            values << p(l.cbjg) << p(l.cbje) << p(l.maoli);
        detail.run(values);
        stock.apply(rule.post(l));
    }
    // Only a non-zero settled amount makes a money row, marked audited and carrying the kind's
    // remark.
    if (hasMoney(k) && !h.settled.isZero())
        Statement(c, QStringLiteral("insert into %1 (shbj, rq, dh, %2, jsr, je, bz) values (?,?,?,?,?,?,?)")
                         .arg(k.moneyTable, k.partyColumn()))
            .run({audit::audited(), rq, h.dh, h.party, h.jsr, p(h.settled), k.moneyRemark});
}

std::optional<Refusal> unaudit(Connection& c, const DocumentKind& k, const QString& dh)
{
    Transaction t(c);
    const std::optional<StoredHeader> stored = storedHeader(c, k.headerTable, dh);
    if (!stored)
        return Refusal::asWarning(documentGone());
    // The stored mark is checked inside the transaction, so a document already unaudited from
    // another screen is refused.
    if (stored->shbj == audit::notAudited())
        return Refusal::asWarning(alreadyUnaudited());
    StockBook stock(c);
    const StockRule& rule = stockRule(k.kind);
    // Every line of the number is reversed, whatever its mark, before the details and money rows
    // with that number are deleted.
    for (const Line& l : linesOf(c, k, dh))
        stock.apply(rule.reverse(l));
    Statement(c, QStringLiteral("delete from %1 where dh=?").arg(k.detailTable)).run({dh});
    if (hasMoney(k))
        Statement(c, QStringLiteral("delete from %1 where dh=?").arg(k.moneyTable)).run({dh});
    // Only the mark changes. The header's amounts stay as they are.
    Statement(c, QStringLiteral("update %1 set shbj=? where id=?").arg(k.headerTable))
        .run({audit::notAudited(), stored->id});
    t.commit();
    DocumentChanges::announce(k.kind, dh, DocumentChange::Unaudited);
    return std::nullopt;
}

std::optional<Refusal> remove(Connection& c, const DocumentKind& k, const QString& dh)
{
    // No mark check is made: the lines, details and header go, and stock and money rows are left
    // untouched.
    Transaction t(c);
    const std::optional<StoredHeader> stored = storedHeader(c, k.headerTable, dh);
    if (!stored)
        return Refusal::asWarning(documentGone());
    Statement(c, QStringLiteral("delete from %1 where dh=?").arg(k.lineTable)).run({dh});
    Statement(c, QStringLiteral("delete from %1 where dh=?").arg(k.detailTable)).run({dh});
    Statement(c, QStringLiteral("delete from %1 where id=?").arg(k.headerTable)).run({stored->id});
    t.commit();
    DocumentChanges::announce(k.kind, dh, DocumentChange::Deleted);
    return std::nullopt;
}

QString postedLines(WorkingLines::State state)
{
    // A new document posts only lines marked 'dz'; a taken-up one posts every line not marked
    // 'ds'.
    return state == WorkingLines::State::New ? QStringLiteral("bj='dz'") : QStringLiteral("bj<>'ds'");
}

const DocumentKind& salesKindOf(const QString& dh)
{
    const DocumentKind& wholesale = documentKind(DocKind::Wholesale);
    // A number starting with the wholesale prefix is wholesale; any other number is retail.
    return dh.startsWith(wholesale.prefix) ? wholesale : documentKind(DocKind::Retail);
}

} // namespace documentposting
