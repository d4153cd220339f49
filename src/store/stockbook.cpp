/*
 * Keeps product stock in sp as quantity kcsl, unit price kcjg and amount kcje. Named StockChange
 * constructors describe what a document line does to stock. StockBook::apply() finds the product
 * row and inserts one from whenMissing when there is none; otherwise it computes the new level by
 * one of two rules and writes it. find() stores the found row's id in the shared Statements, and
 * apply() and adjust() read it right after calling find().
 */
#include "store/stockbook.h"

#include "db/connection.h"
#include "db/queryobject.h"
#include "db/statement.h"

namespace {

Money cents(Money m)
{
    return m.roundedToCents();
}

QVariant p(Money m)
{
    return QueryObject::toParam(m);
}

} // namespace

// --- the named changes ---

StockChange StockChange::sale(const ProductKey& p, Money sl, Money c)
{
    // A sale lowers stock by sl at the kept unit price. A missing product is created with stock
    // -sl at cost price c; for example, sl 3 and c 2.50 give kcje -7.50.
    StockChange ch{p, Rule::UnitPriceKept, -sl, Money(), {}, std::nullopt};
    ch.whenMissing = {-sl, c, cents(c * -sl)};
    return ch;
}

StockChange StockChange::saleReversal(const ProductKey& p, Money sl, Money c)
{
    // The last member is jj for a created row, so a reversal that finds no product also records c
    // as its jj.
    StockChange ch{p, Rule::UnitPriceKept, sl, Money(), {}, c};
    ch.whenMissing = {sl, c, cents(c * sl)};
    return ch;
}

StockChange StockChange::purchase(const ProductKey& p, Money sl, Money jg, Money je)
{
    // A purchase moves the average by adding both sl and the amount je; a missing product starts
    // with sl, jg and je exactly as given.
    return StockChange{p, Rule::MovingAverage, sl, je, {sl, jg, je}, std::nullopt};
}

StockChange StockChange::purchaseReversal(const ProductKey& p, Money sl, Money jg, Money je)
{
    return StockChange{p, Rule::MovingAverage, -sl, -je, {-sl, jg, -je}, jg};
}

StockChange StockChange::movement(const ProductKey& p, Money sl, Money jg, Money je)
{
    return StockChange{p, Rule::UnitPriceKept, sl, Money(), {sl, jg, je}, std::nullopt};
}

StockChange StockChange::movementReversal(const ProductKey& p, Money sl, Money jg, Money je)
{
    return StockChange{p, Rule::UnitPriceKept, -sl, Money(), {-sl, jg, -je}, jg};
}

StockChange StockChange::conversionIn(const ProductKey& p, Money sl)
{
    return StockChange{p, Rule::UnitPriceKept, sl, Money(), {sl, Money(), Money()}, std::nullopt};
}

// --- the rules ---

StockLevel StockBook::atUnitPrice(const StockLevel& s, Money q)
{
    const Money kcsl = s.kcsl + q;
    // The amount is recomputed from the kept price; for example, kcjg 2.50 with kcsl 10 and q -3
    // gives kcsl 7 and kcje 17.50.
    return {kcsl, s.kcjg, cents(s.kcjg * kcsl)};
}

StockLevel StockBook::movingAverage(const StockLevel& s, Money q, Money a)
{
    const Money kcsl = s.kcsl + q;
    const Money kcje = s.kcje + a;
    // Zero stock keeps the old price with no amount. A zero amount with stock left also keeps the
    // old price and values the stock at it.
    if (kcsl.isZero())
        return {kcsl, s.kcjg, Money()};
    if (kcje.isZero())
        return {kcsl, s.kcjg, cents(s.kcjg * kcsl)};
    // Otherwise the price is the new amount over the new quantity. For example, 10 at 20.00 plus 5
    // for 12.50 gives kcsl 15 and kcje 32.50, and kcjg is 2.1667, rounded to 2.17.
    return {kcsl, cents(kcje / kcsl), kcje};
}

// --- the book ---

struct StockBook::Statements
{
    explicit Statements(Connection& c)
        : conn(c),
          find(c, QStringLiteral("select id, kcsl, kcjg, kcje from sp where ppgg=? and txm=? and dw=? "
                                 "order by id limit 1")),
          keepPrice(c, QStringLiteral("update sp set kcsl=?, kcje=? where id=?")),
          newPrice(c, QStringLiteral("update sp set kcsl=?, kcjg=?, kcje=? where id=?")),
          create(c, QStringLiteral(
                        "insert into sp (lb, txm, ppgg, dw, kcsl, kcjg, kcje) values (?,?,?,?,?,?,?)")),
          createJj(c,
                   QStringLiteral(
                       "insert into sp (lb, txm, ppgg, dw, kcsl, kcjg, kcje, jj) values (?,?,?,?,?,?,?,?)"))
    {}
    Connection& conn;
    Statement find, keepPrice, newPrice, create, createJj;
    // Set by each find() that finds a row; callers read it only right after such a find().
    qint64 foundRow = 0;
    // Prepared on first use: postings never need them.
    std::unique_ptr<Statement> findById, zeroById;
};

StockBook::StockBook(Connection& c) : m_c(c)
{
    m_s = std::make_unique<Statements>(c);
}

StockBook::~StockBook() = default;

std::optional<StockLevel> StockBook::find(const ProductKey& key)
{
    // When several rows share the key, only the one with the smallest id is read and changed.
    Statement& q = m_s->find.run({key.ppgg, key.txm, key.dw});
    std::optional<StockLevel> found;
    if (q.next()) {
        m_s->foundRow = q.value(0).toLongLong();
        found = StockLevel{Money::fromVariant(q.value(1)), Money::fromVariant(q.value(2)),
                           Money::fromVariant(q.value(3))};
    }
    q.finish();
    return found;
}

StockLevel StockBook::apply(const StockChange& ch)
{
    const std::optional<StockLevel> before = find(ch.product);
    if (!before) {
        const StockLevel& n = ch.whenMissing;
        QVariantList values{QStringLiteral("未知"),
                            ch.product.txm,
                            ch.product.ppgg,
                            ch.product.dw,
                            p(n.kcsl),
                            p(n.kcjg),
                            p(n.kcje)};
        if (ch.jjWhenMissing) {
            values << p(*ch.jjWhenMissing);
            m_s->createJj.run(values);
        } else {
            m_s->create.run(values);
        }
        return n;
    }
    const StockLevel after = ch.rule == StockChange::Rule::UnitPriceKept
                                 ? atUnitPrice(*before, ch.quantity)
                                 : movingAverage(*before, ch.quantity, ch.amount);
    write(*before, after, m_s->foundRow);
    return after;
}

void StockBook::write(const StockLevel& before, const StockLevel& after, qint64 id)
{
    // When the unit price is unchanged, the update leaves the kcjg column alone.
    if (after.kcjg == before.kcjg)
        m_s->keepPrice.run({p(after.kcsl), p(after.kcje), id});
    else
        m_s->newPrice.run({p(after.kcsl), p(after.kcjg), p(after.kcje), id});
}

std::optional<StockLevel> StockBook::adjust(const ProductKey& key, Money q)
{
    const std::optional<StockLevel> before = find(key);
    if (!before)
        return std::nullopt;
    const StockLevel after = atUnitPrice(*before, q);
    write(*before, after, m_s->foundRow);
    return after;
}

std::optional<StockLevel> StockBook::adjustRow(qint64 id, Money q)
{
    if (!m_s->findById)
        m_s->findById = std::make_unique<Statement>(
            m_s->conn, QStringLiteral("select kcsl, kcjg, kcje from sp where id=?"));
    Statement& s = m_s->findById->run({id});
    // An unknown id changes nothing and returns no level.
    if (!s.next())
        return std::nullopt;
    const StockLevel before{Money::fromVariant(s.value(0)), Money::fromVariant(s.value(1)),
                            Money::fromVariant(s.value(2))};
    s.finish();
    const StockLevel after = atUnitPrice(before, q);
    write(before, after, id);
    return after;
}

void StockBook::zeroRow(qint64 id)
{
    if (!m_s->zeroById)
        m_s->zeroById =
            std::make_unique<Statement>(m_s->conn, QStringLiteral("update sp set kcsl=0, kcje=0 where id=?"));
    m_s->zeroById->run({id});
}
