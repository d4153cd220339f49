// A settling process killed at random moments leaves books that agree: each settle, unaudit and delete is
// stored whole or not at all.
#include "app/datamodule.h"
#include "db/queryobject.h"
#include "sales/salesposting.h"
#include "store/clock.h"
#include "store/documententry.h"
#include "store/numbering.h"
#include "store/session.h"
#include "store/workinglines.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <random>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Number of products seeded, each with its own code.
constexpr int kProducts = 12;
// Opening stock of every product; the stock check in checkBooks subtracts posted lines from it.
constexpr int kOpening = 1000;
// Number of child processes started and killed.
constexpr int kKills = 200;

QString code(int i)
{
    // Pads the index to four digits after "69", so 3 gives 690003.
    return QStringLiteral("69%1").arg(i, 4, 10, QLatin1Char('0'));
}

/// The child: settles documents, unaudits and settles some again, deletes some unaudited ones, forever.
[[noreturn]] void settleForever(const QString& path, int round)
{
    // The child works through a data module of its own on the shared file.
    TDM1 dm(path);
    dm.connectDatabase();
    // Seeded by the round, so each child makes a different but repeatable series of choices.
    std::mt19937 rng{unsigned(round)};
    // Each round settles on a day of its own, so rounds do not draw on each other's numbers.
    FixedClock clock(QDate(2026, 1, 1).addDays(round));
    const DocumentKind& kind = documentKind(DocKind::Retail);
    WorkingLines::clearLeftovers(*dm.ADOC1);
    Session session;
    session.connection = dm.ADOC1;
    WorkingLines w(session, kind);
    // The loop ends only when numbering refuses. The child then exits by itself, which the parent
    // counts as a failure.
    for (;;) {
        const Checked<QString> n = numbering::next(session, kind);
        if (!n)
            break;
        w.startNew(*n);
        const int lines = 1 + int(rng() % 4);
        for (int i = 0; i < lines; ++i) {
            const auto offer = documententry::lookupCode(*DM1->ADOC1, kind, code(int(rng() % kProducts)));
            // Quantities range from -1 to 5, with 0 replaced by 2, so some lines are returns.
            const int q = int(rng() % 7) - 1;
            documententry::addLine(w, offer, offer->price.toTotal(), QString::number(q == 0 ? 2 : q));
        }
        const WorkingLines::Totals t = w.totals();
        // One document in three is settled with nothing received and so gets no receipt; the
        // others receive the full amount.
        const Money sse = rng() % 3 == 0 ? Money() : t.amount;
        salesposting::settle(w,
                             {*n, Clock::today(), QStringLiteral("顾客"), QStringLiteral("店员"), QString(),
                              QStringLiteral("系统管理员"), t.quantity, t.amount, Money(), t.amount, sse});
        // Half the documents are unaudited; half of those are then deleted and the rest taken up
        // and settled again with the same header.
        if (rng() % 2 == 0) {
            salesposting::unaudit(session, *n);
            if (rng() % 2 == 0) {
                salesposting::remove(session, *n);
            } else {
                w.takeUp(*n);
                salesposting::settle(w, {*n, Clock::today(), QStringLiteral("顾客"), QStringLiteral("店员"),
                                         QString(), QStringLiteral("系统管理员"), t.quantity, t.amount,
                                         Money(), t.amount, sse});
            }
        }
    }
    // _exit leaves at once without running exit handlers in this forked copy of the test process.
    _exit(0);
}

// Opens its own data module on the file to read the books; scalar runs one statement and returns
// the first column of the first row, or an invalid QVariant when there is none.
class Books
{
public:
    explicit Books(const QString& path) : m_dm(path) { m_dm.connectDatabase(); }
    QVariant scalar(const QString& sql)
    {
        QSqlQuery q(DM1->ADOC1->database());
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
        return q.next() ? q.value(0) : QVariant();
    }

private:
    TDM1 m_dm;
};

void checkBooks(const QString& path, int kill)
{
    Books b(path);
    SCOPED_TRACE(kill);
    // SQLite's own check that the file's structure is intact.
    EXPECT_EQ(b.scalar(QStringLiteral("pragma integrity_check")).toString(), QStringLiteral("ok"));
    // Every audited header has its lines as details, and one receipt exactly when money was received.
    EXPECT_EQ(b.scalar(QStringLiteral("select count(*) from xsglz z where shbj='已审核' and ("
                                      "(select count(*) from xsfx f where f.dh=z.dh) <> "
                                      "(select count(*) from xsglc c where c.dh=z.dh) or "
                                      "(select count(*) from xsglc c where c.dh=z.dh and bj<>'yz') > 0 or "
                                      "(select count(*) from skfx s where s.dh=z.dh) <> "
                                      "(case when %1 then 1 else 0 end))")
                           .arg(amounts::zeroTest(QStringLiteral("sse"), QStringLiteral("<>"))))
                  .toInt(),
              0);
    // No detail or receipt without its audited header.
    for (const char* t : {"xsfx", "skfx"})
        EXPECT_EQ(b.scalar(QStringLiteral("select count(*) from %1 where dh not in "
                                          "(select dh from xsglz where shbj='已审核')")
                               .arg(QString::fromLatin1(t)))
                      .toInt(),
                  0)
            << t;
    // Stock is the opening quantity less every posted line.
    EXPECT_EQ(b.scalar(QStringLiteral("select count(*) from sp where kcsl <> %1 - "
                                      "(select coalesce(sum(sl),0) from xsfx f where f.txm=sp.txm)")
                           .arg(kOpening))
                  .toInt(),
              0);
    // Settling never adds or loses product rows.
    EXPECT_EQ(b.scalar(QStringLiteral("select count(*) from sp")).toInt(), kProducts);
}

TEST(SettleCrash, KilledAtRandomMomentsLeavesBooksThatAgree)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("KLVData1.mdb"));
    Connection::createDatabase(path);
    {
        Books b(path);
        for (int i = 0; i < kProducts; ++i)
            b.scalar(QStringLiteral("insert into sp (lb, txm, ppgg, dw, xjls, kcsl, kcjg, kcje) "
                                    "values ('饮料', '%1', '商品%2', '瓶', %3, %4, 2.5, %5)")
                         .arg(code(i))
                         .arg(i)
                         .arg(3 + i)
                         .arg(kOpening)
                         .arg(kOpening * 2.5));
    }
    // A fixed seed, so the kill timings repeat from run to run.
    std::mt19937 rng(20260512);
    for (int k = 0; k < kKills; ++k) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0)
            settleForever(path, k);
        // Lets the child run for 5 to 50 ms.
        usleep(useconds_t(5000 + rng() % 45000));
        // SIGKILL cannot be caught, so the child stops wherever it is, possibly in the middle of a
        // write.
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        // The child must have been killed; an exit of its own means it ran out of work.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself in round " << k;
        checkBooks(path, k);
        // Stops at the first round whose books disagree, leaving the file as that round left it.
        if (::testing::Test::HasFailure())
            break;
    }
    Books b(path);
    // The children got far enough to settle, unaudit and delete many documents.
    EXPECT_GT(b.scalar(QStringLiteral("select count(*) from xsglz where shbj='已审核'")).toInt(), kKills / 2);
    EXPECT_GT(b.scalar(QStringLiteral("select count(*) from xsglz where shbj='未审核'")).toInt(), 0);
}

} // namespace
