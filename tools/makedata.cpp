// Writes a realistic database for scale checks into a folder: products in categories and units,
// customers, suppliers, employees, and years of daily retail and wholesale documents settled through the
// program's own entry rules and posting, so details, receipts and stock agree as the till leaves them; and
// the day's purchases from the suppliers, settled through the purchase posting (stock in by the moving
// average, payments); and the day's stock movements for a reason, settled through the movement posting
// (stock in or out at the unchanged unit price).
//
//   kelvara_makedata --out DIR [--products 100000] [--years 3] [--sales-per-day 1000] [--lines 3]
//                    [--purchases-per-day 70] [--purchase-lines 4] [--movements-per-day 30]
//                    [--receipts-per-day 25] [--payments-per-day 18] [--settle-after 7]
//                    [--customers 2000] [--suppliers 300] [--employees 20] [--seed 1]
//                    [--other-per-day 2]
//
// The standard "1M sales details" database: --products 100000 --years 3 --sales-per-day 305 (3 lines a
// document on average: about 1,002,000 detail rows), with the default purchases (4 lines a document on
// average: about 307,000 purchase details) and movements (3 lines a document on average: about 100,000
// movement details). Customers and suppliers left owing are settled later: each day,
// the oldest debts at least --settle-after days old get a receipt or payment through the finance rules
// (mostly in full, some in part, now and then one reversed again), so the lists of receivables and
// payables keep a tail of open and partly paid documents.
#include "app/datamodule.h"
#include "app/paths.h"
#include "db/errors.h"
#include "finance/moneyrows.h"
#include "finance/otheritems.h"
#include "purchasing/purchaseposting.h"
#include "sales/salesposting.h"
#include "stock/movementposting.h"
#include "store/clock.h"
#include "store/dates.h"
#include "store/documententry.h"
#include "store/numbering.h"
#include "store/session.h"
#include "store/workinglines.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <cstdio>
#include <deque>
#include <random>

namespace {

/// The session the data is written in: the data module's connection, no operator.
Session dataSession()
{
    Session s;
    s.connection = DM1->ADOC1;
    return s;
}

const char16_t* const reasons[] = {u"报损", u"赠送", u"盘盈", u"盘亏", u"自用"};

struct Options
{
    QString out;
    int products = 100000;
    int years = 3;
    int salesPerDay = 1000;
    int lines = 3;
    int purchasesPerDay = 70;
    int purchaseLines = 4;
    int movementsPerDay = 30;
    int receiptsPerDay = 25;
    int paymentsPerDay = 18;
    int settleAfter = 7;
    int customers = 2000;
    int suppliers = 300;
    int employees = 20;
    /// Other income and expense records a day, on average (rent, wages, electricity, scrap sold).
    int otherPerDay = 2;
    unsigned seed = 1;
};

[[noreturn]] void usage(const char* why)
{
    std::fprintf(stderr,
                 "%s\nusage: kelvara_makedata --out DIR [--products N] [--years Y] [--sales-per-day S] "
                 "[--lines L] [--purchases-per-day P] [--purchase-lines L] [--movements-per-day M] "
                 "[--customers N] [--suppliers N] "
                 "[--receipts-per-day R] [--payments-per-day P] [--settle-after DAYS] [--employees N] "
                 "[--other-per-day N] [--seed N]\n",
                 why);
    std::exit(2);
}

Options parse(const QStringList& args)
{
    Options o;
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        if (i + 1 >= args.size())
            usage("a value is missing");
        const QString v = args[++i];
        bool ok = true;
        if (a == u"--out")
            o.out = v;
        else if (a == u"--products")
            o.products = v.toInt(&ok);
        else if (a == u"--years")
            o.years = v.toInt(&ok);
        else if (a == u"--sales-per-day")
            o.salesPerDay = v.toInt(&ok);
        else if (a == u"--lines")
            o.lines = v.toInt(&ok);
        else if (a == u"--purchases-per-day")
            o.purchasesPerDay = v.toInt(&ok);
        else if (a == u"--purchase-lines")
            o.purchaseLines = v.toInt(&ok);
        else if (a == u"--receipts-per-day")
            o.receiptsPerDay = v.toInt(&ok);
        else if (a == u"--payments-per-day")
            o.paymentsPerDay = v.toInt(&ok);
        else if (a == u"--settle-after")
            o.settleAfter = v.toInt(&ok);
        else if (a == u"--customers")
            o.customers = v.toInt(&ok);
        else if (a == u"--suppliers")
            o.suppliers = v.toInt(&ok);
        else if (a == u"--employees")
            o.employees = v.toInt(&ok);
        else if (a == u"--movements-per-day")
            o.movementsPerDay = v.toInt(&ok);
        else if (a == u"--other-per-day")
            o.otherPerDay = v.toInt(&ok);
        else if (a == u"--seed")
            o.seed = v.toUInt(&ok);
        else
            usage("unknown option");
        if (!ok)
            usage("not a number");
    }
    if (o.out.isEmpty())
        usage("--out is required");
    if (o.products < 1 || o.years < 1 || o.salesPerDay < 1 || o.lines < 1 || o.customers < 1 ||
        o.employees < 1 || o.purchasesPerDay < 0 || o.purchaseLines < 1 || o.suppliers < 1 ||
        o.receiptsPerDay < 0 || o.paymentsPerDay < 0 || o.settleAfter < 0 || o.otherPerDay < 0 ||
        o.movementsPerDay < 0)
        usage("counts must be positive");
    if (o.salesPerDay > 2 * numbering::DailyLimit)
        usage("at most 1998 sales documents a day (999 retail and 999 wholesale)");
    if (o.purchasesPerDay > numbering::DailyLimit)
        usage("at most 999 purchases a day");
    if (o.movementsPerDay > numbering::DailyLimit)
        usage("at most 999 movements a day");
    return o;
}

void run(QSqlQuery& q, const QVariantList& values)
{
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values[i]);
    if (!q.exec())
        throw DatabaseError(q.lastError().text());
}

QString productCode(int i)
{
    return QStringLiteral("69%1").arg(100000000 + i);
}

void writeMasterData(const Options& o, std::mt19937& rng)
{
    static const char16_t* const categories[] = {u"饮料", u"零食", u"粮油", u"日化", u"文具",
                                                 u"烟酒", u"冷冻", u"调味", u"纸品", u"家电"};
    static const char16_t* const units[] = {u"瓶", u"包", u"箱", u"袋", u"盒", u"个", u"支", u"斤"};
    Transaction t(*DM1->ADOC1);
    QSqlDatabase db = DM1->ADOC1->database();
    QSqlQuery q(db);
    q.prepare(QStringLiteral("insert into lb (lb) values (?)"));
    for (const char16_t* c : categories)
        run(q, {QString::fromUtf16(c)});
    q.prepare(QStringLiteral("insert into dw (dw) values (?)"));
    for (const char16_t* u : units)
        run(q, {QString::fromUtf16(u)});
    q.prepare(QStringLiteral("insert into rklx (lx) values (?)"));
    for (const char16_t* r : reasons)
        run(q, {QString::fromUtf16(r)});
    q.prepare(QStringLiteral("insert into sp (lb, txm, ppgg, dw, jj, xjpf, xjls, kcsl, kcjg, kcje, slt, jet) "
                             "values (?,?,?,?,?,?,?,?,?,?,0,0)"));
    for (int i = 0; i < o.products; ++i) {
        const Money jj = Money::fromRaw(int64_t(5000 + rng() % 2000000)).roundedToCents();
        const Money xjpf = (jj * Money::parse(QStringLiteral("1.15"))).roundedToCents();
        const Money xjls = (jj * Money::parse(QStringLiteral("1.35"))).roundedToCents();
        const Money kcsl = Money::fromInt(int64_t(200 + rng() % 5000));
        run(q, {QString::fromUtf16(categories[i % std::size(categories)]), productCode(i),
                QStringLiteral("商品%1号").arg(i), QString::fromUtf16(units[rng() % std::size(units)]),
                jj.toTotal(), xjpf.toTotal(), xjls.toTotal(), kcsl.toTotal(), jj.toTotal(),
                (jj * kcsl).roundedToCents().toTotal()});
    }
    for (const char* table : {"kh", "ghs"}) {
        q.prepare(
            QStringLiteral("insert into %1 (mc, lxr, lxdh) values (?,?,?)").arg(QString::fromLatin1(table)));
        const int n = table[0] == 'k' ? o.customers : o.suppliers;
        for (int i = 0; i < n; ++i)
            run(q, {QStringLiteral("%1%2")
                        .arg(table[0] == 'k' ? QStringLiteral("客户") : QStringLiteral("厂商"))
                        .arg(i),
                    QStringLiteral("联系人%1").arg(i), QStringLiteral("138%1").arg(10000000 + i)});
    }
    q.prepare(QStringLiteral("insert into yg (xm, xb, zw, jbgz) values (?,?,?,?)"));
    for (int i = 0; i < o.employees; ++i)
        run(q, {QStringLiteral("店员%1").arg(i), i % 2 ? QStringLiteral("女") : QStringLiteral("男"),
                QStringLiteral("营业员"), QStringLiteral("3000")});
    t.commit();
}

/// One day's documents, settled as the two entry screens settle them, in one transaction.
qint64 writeDay(const Options& o, const QDate& day, std::mt19937& rng)
{
    FixedClock clock(day);
    Transaction t(*DM1->ADOC1);
    qint64 details = 0;
    const int wholesale = o.salesPerDay / 5;
    for (DocKind k : {DocKind::Retail, DocKind::Wholesale}) {
        const DocumentKind& kind = documentKind(k);
        WorkingLines w(dataSession(), kind);
        const int documents =
            std::min(k == DocKind::Retail ? o.salesPerDay - wholesale : wholesale, numbering::DailyLimit);
        Checked<QString> number = numbering::next(dataSession(), kind);
        for (int d = 0; d < documents && number.ok(); ++d) {
            w.startNew(*number);
            const int lines = 1 + int(rng() % unsigned(2 * o.lines - 1));
            for (int i = 0; i < lines; ++i) {
                const auto offer = documententry::lookupCode(*DM1->ADOC1, kind,
                                                             productCode(int(rng() % unsigned(o.products))));
                // One line in thirty is a return.
                const int q = rng() % 30 == 0 ? -1 : 1 + int(rng() % (k == DocKind::Retail ? 4 : 20));
                w.addLine(*documententry::lineColumns(kind, *offer, offer->price, Money::fromInt(q)));
            }
            details += lines;
            const WorkingLines::Totals s = w.totals();
            // Cents let go now and then; most pay in full, some leave a debt.
            const Money yhe = s.amount > Money() && rng() % 4 == 0
                                  ? s.amount - Money::fromInt(s.amount.raw() / Money::Scale)
                                  : Money();
            const Money yse = s.amount - yhe;
            const Money sse = rng() % 10 == 0 ? Money() : yse;
            const SalesHeader h{*number,
                                day,
                                k == DocKind::Retail
                                    ? QStringLiteral("零售客户")
                                    : QStringLiteral("客户%1").arg(rng() % unsigned(o.customers)),
                                QStringLiteral("店员%1").arg(rng() % unsigned(o.employees)),
                                QString(),
                                QStringLiteral("系统管理员"),
                                s.quantity,
                                s.amount,
                                yhe,
                                yse,
                                sse};
            if (auto r = salesposting::settle(w, h))
                throw CommandError(r->message);
            number = numbering::following(kind, *number);
        }
        w.close();
    }
    t.commit();
    return details;
}

/// One day's purchases, settled as the purchase screen settles them, in one transaction. They come
/// before the day's sales, as the goods arrive in the morning.
qint64 writePurchases(const Options& o, const QDate& day, std::mt19937& rng)
{
    if (o.purchasesPerDay == 0)
        return 0;
    FixedClock clock(day);
    Transaction t(*DM1->ADOC1);
    const DocumentKind& kind = documentKind(DocKind::Purchase);
    WorkingLines w(dataSession(), kind);
    qint64 details = 0;
    Checked<QString> number = numbering::next(dataSession(), kind);
    for (int d = 0; d < o.purchasesPerDay && number.ok(); ++d) {
        w.startNew(*number);
        const int lines = 1 + int(rng() % unsigned(2 * o.purchaseLines - 1));
        for (int i = 0; i < lines; ++i) {
            const auto offer =
                documententry::lookupCode(*DM1->ADOC1, kind, productCode(int(rng() % unsigned(o.products))));
            // One line in fifty goes back to the supplier.
            const int q = rng() % 50 == 0 ? -2 : 10 + int(rng() % 50);
            // The price moves a little from the last purchase price now and then.
            Money price = offer->price;
            if (rng() % 8 == 0)
                price = (price * Money::parse(rng() % 2 ? QStringLiteral("1.05") : QStringLiteral("0.97")))
                            .roundedToCents();
            w.addLine(*documententry::lineColumns(kind, *offer, price, Money::fromInt(q)));
        }
        details += lines;
        const WorkingLines::Totals s = w.totals();
        // Most are paid on delivery; one in five is left owing, one in ten paid in part.
        const unsigned pay = rng() % 10;
        const Money yfe = s.amount;
        const Money sfe = pay < 2 ? Money() : pay == 2 ? Money::fromInt(yfe.raw() / Money::Scale / 2) : yfe;
        const PurchaseHeader h{*number,
                               day,
                               QStringLiteral("厂商%1").arg(rng() % unsigned(o.suppliers)),
                               QStringLiteral("店员%1").arg(rng() % unsigned(o.employees)),
                               QString(),
                               QStringLiteral("系统管理员"),
                               s.quantity,
                               s.amount,
                               Money(),
                               yfe,
                               sfe};
        if (auto r = purchaseposting::settle(w, h))
            throw CommandError(r->message);
        number = numbering::following(kind, *number);
    }
    w.close();
    t.commit();
    return details;
}

/// The documents of one side left owing, oldest first, waiting for a later receipt or payment.
struct Debts
{
    const MoneySide& side;
    int perDay;
    std::deque<std::pair<QString, QDate>> open;

    /// Takes in the day's documents settled with a debt.
    void collect(const QDate& day)
    {
        QSqlQuery q(DM1->ADOC1->database());
        q.prepare(
            QStringLiteral("select dh from %1 where rq=? and shbj=? and %2 order by id")
                .arg(side.headerTable(), amounts::zeroTest(QStringLiteral("qk"), QStringLiteral("<>"))));
        run(q, {dates::toText(day), audit::audited()});
        while (q.next())
            open.emplace_back(q.value(0).toString(), day);
    }

    /// Settles up to perDay of the debts at least `after` days old, as the receipt dialog saves them.
    qint64 settle(const Options& o, const QDate& day, std::mt19937& rng)
    {
        FixedClock clock(day);
        Transaction t(*DM1->ADOC1);
        qint64 written = 0;
        const Session session = dataSession();
        for (int i = 0; i < perDay && !open.empty() && open.front().second.daysTo(day) >= o.settleAfter;
             ++i) {
            const QString dh = open.front().first;
            open.pop_front();
            const std::optional<moneyrows::Bill> bill = moneyrows::owingBill(session, side, dh);
            if (!bill)
                continue;
            // Most pay off in full; one in four pays half and owes the rest a while longer.
            const bool part = rng() % 4 == 0 && bill->debt > Money::fromInt(2);
            const Money amount = part ? Money::fromInt(bill->debt.raw() / Money::Scale / 2) : bill->debt;
            const moneyrows::Entry e{day,         dh,
                                     bill->party, bill->debt,
                                     amount,      QStringLiteral("店员%1").arg(rng() % unsigned(o.employees)),
                                     QString()};
            qint64 id = 0;
            if (auto r = moneyrows::add(session, side, e, &id))
                throw CommandError(r->message);
            ++written;
            if (part)
                open.emplace_back(dh, day);
            // Now and then one was entered by mistake and is taken back at once: the debt stays open.
            if (rng() % 40 == 0) {
                if (auto r = moneyrows::unaudit(session, side, id))
                    throw CommandError(r->message);
                open.emplace_back(dh, day);
            }
        }
        t.commit();
        return written;
    }
};

/// The income and expense items the other records name: kind, item, typical amount in yuan.
struct OtherItem
{
    const char16_t* kind;
    const char16_t* item;
    int amount;
};
const OtherItem otherItems[] = {{u"支出", u"水电费", 300},  {u"支出", u"员工工资", 3000},
                                {u"支出", u"房租", 5000},   {u"支出", u"运输费", 120},
                                {u"支出", u"办公用品", 60}, {u"收入", u"废品收入", 40},
                                {u"收入", u"租金收入", 800}};

void writeOtherItemList()
{
    Transaction t(*DM1->ADOC1);
    QSqlQuery q(DM1->ADOC1->database());
    q.prepare(QStringLiteral("insert into szxm (lb, xm) values (?, ?)"));
    for (const OtherItem& i : otherItems)
        run(q, {QString::fromUtf16(i.kind), QString::fromUtf16(i.item)});
    t.commit();
}

/// One day's other income and expense, entered as the dialog enters them.
void writeOtherDay(const Options& o, const QDate& day, std::mt19937& rng)
{
    if (o.otherPerDay == 0)
        return;
    Transaction t(*DM1->ADOC1);
    QueryObject& list = *DM1->AQszfx1;
    // Each day starts an empty list, so the records do not pile up in memory.
    list.close();
    const int n = int(rng() % unsigned(2 * o.otherPerDay + 1));
    for (int i = 0; i < n; ++i) {
        const OtherItem& item = otherItems[rng() % std::size(otherItems)];
        // Between half and one and a half times the typical amount, in cents.
        const int64_t cents = int64_t(item.amount) * 50 + int64_t(rng() % unsigned(item.amount * 100 + 1));
        const otheritems::Entry e{day,
                                  QString::fromUtf16(item.kind),
                                  QString::fromUtf16(item.item),
                                  Money::fromRaw(cents * (Money::Scale / 100)).toAmount(),
                                  QStringLiteral("店员%1").arg(rng() % unsigned(o.employees)),
                                  QString()};
        if (auto r = otheritems::check(e))
            throw CommandError(r->message);
        otheritems::append(list, e);
    }
    list.close();
    t.commit();
}

/// One day's stock movements, settled as the movement screen settles them, in one transaction: mostly
/// stock going out (breakage, gifts, own use), one line in four brought in by a count.
qint64 writeMovements(const Options& o, const QDate& day, std::mt19937& rng)
{
    if (o.movementsPerDay == 0)
        return 0;
    FixedClock clock(day);
    Transaction t(*DM1->ADOC1);
    const DocumentKind& kind = documentKind(DocKind::Movement);
    WorkingLines w(dataSession(), kind);
    qint64 details = 0;
    Checked<QString> number = numbering::next(dataSession(), kind);
    for (int d = 0; d < o.movementsPerDay && number.ok(); ++d) {
        w.startNew(*number);
        const int lines = 1 + int(rng() % unsigned(2 * o.lines - 1));
        for (int i = 0; i < lines; ++i) {
            const auto offer =
                documententry::lookupCode(*DM1->ADOC1, kind, productCode(int(rng() % unsigned(o.products))));
            const int q = rng() % 4 == 0 ? 1 + int(rng() % 10) : -1 - int(rng() % 5);
            w.addLine(*documententry::lineColumns(kind, *offer, offer->price, Money::fromInt(q)));
        }
        details += lines;
        const WorkingLines::Totals s = w.totals();
        const MovementHeader h{*number,
                               day,
                               QString::fromUtf16(reasons[rng() % std::size(reasons)]),
                               QStringLiteral("店员%1").arg(rng() % unsigned(o.employees)),
                               QString(),
                               QStringLiteral("系统管理员"),
                               s.quantity,
                               s.amount};
        if (auto r = movementposting::settle(w, h))
            throw CommandError(r->message);
        number = numbering::following(kind, *number);
    }
    w.close();
    t.commit();
    return details;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const Options o = parse(app.arguments());
    try {
        QDir().mkpath(o.out);
        setDataFolder(o.out);
        if (QFileInfo::exists(databasePath()))
            usage("the folder already holds a database");
        Connection::createDatabase(databasePath());
        TDM1 dm(databasePath());
        dm.connectDatabase();
        {
            // Making data, not keeping it: a crash here means making it again.
            QSqlQuery q(DM1->ADOC1->database());
            q.exec(QStringLiteral("pragma synchronous=off"));
            q.exec(QStringLiteral("pragma journal_mode=memory"));
        }
        std::mt19937 rng(o.seed);
        writeMasterData(o, rng);
        writeOtherItemList();
        const QDate last = QDate::currentDate().addDays(-1);
        const QDate first = last.addYears(-o.years).addDays(1);
        qint64 details = 0;
        qint64 purchases = 0;
        qint64 movements = 0;
        qint64 money = 0;
        Debts receivables{receiptSide(), o.receiptsPerDay, {}};
        Debts payables{paymentSide(), o.paymentsPerDay, {}};
        for (QDate d = first; d <= last; d = d.addDays(1)) {
            purchases += writePurchases(o, d, rng);
            details += writeDay(o, d, rng);
            movements += writeMovements(o, d, rng);
            for (Debts* debts : {&receivables, &payables}) {
                debts->collect(d);
                money += debts->settle(o, d, rng);
            }
            writeOtherDay(o, d, rng);
            if (d.day() == 1 || d == last)
                std::fprintf(stderr, "%s: %lld sales details, %lld purchase details, %lld movement details\n",
                             qPrintable(d.toString(Qt::ISODate)), static_cast<long long>(details),
                             static_cast<long long>(purchases), static_cast<long long>(movements));
        }
        std::printf("%s: %d products, %lld sales details, %lld purchase details, %lld movement details, "
                    "%lld later receipts and payments\n",
                    qPrintable(databasePath()), o.products, static_cast<long long>(details),
                    static_cast<long long>(purchases), static_cast<long long>(movements),
                    static_cast<long long>(money));
    } catch (const CommandError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text()));
        return 1;
    }
    return 0;
}
