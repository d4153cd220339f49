#include "app/progress.h"
#include "db/errors.h"
#include "db/queryobject.h"
#include "db/resultset.h"
#include "db/sqliteengine.h"
#include "masterdata/pinyin.h"
#include "masterdata/productrules.h"
#include "testutil/dbfixture.h"

#include <cmath>
#include <sqlite3.h>

namespace {

class DataPathTest : public DbFixture
{
protected:
    QVariant value(const QString& sql) { return scalar(sql); }
    sqlite3* handle() const { return sqliteengine::handleOf(DM1->ADOC1->database()); }
};

TEST_F(DataPathTest, SumAddsAMillionAmountsExactlyWhereFloatingPointDrifts)
{
    // A million pseudo-random amounts of two decimals: the cents go to sl as integers (summed exactly by
    // any engine), the amounts to je as reals.
    exec(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < 1000000) "
                        "insert into xsfx (sl, je) select c, c / 100.0 from "
                        "(select (i * 1103515245 + 12345) % 2147483648 % 1000000000 as c from n)"));
    const Money exact = Money::fromRaw(value(QStringLiteral("select sum(sl) from xsfx")).toLongLong() * 100);
    // total() is the engine's own floating-point sum; on these amounts it is off in the fourth decimal.
    const double drifting = value(QStringLiteral("select total(je) from xsfx")).toDouble();
    ASSERT_NE(Money::fromReal(drifting), exact) << "the amounts no longer show the drift";
    EXPECT_EQ(Money::fromVariant(value(QStringLiteral("select sum(je) from xsfx"))), exact);
    // Through a query object, in the dialect the screens write.
    DM1->AQ1->setSql(QStringLiteral("select IIF(isnull(sum(je)),0,sum(je)) as zje from xsfx"));
    DM1->AQ1->open();
    EXPECT_EQ(DM1->AQ1->money(QStringLiteral("zje")), exact);
}

TEST_F(DataPathTest, SumAnswersAsTheEnginesSumDoes)
{
    exec(QStringLiteral("insert into xsfx (dh, sl, je, kh) values ('a', 2, 0.1, null), ('a', 3, 0.2, null), "
                        "('b', -1, '0.3', null)"));
    struct Case
    {
        const char* sql;
        QVariant expected;
    };
    const Case cases[] = {
        {"select sum(je) from xsfx where dh='none'", QVariant()},
        {"select sum(kh) from xsfx", QVariant()},
        {"select IIF(isnull(sum(je)),0,sum(je)) from xsfx where dh='none'", QVariant(qlonglong(0))},
        {"select sum(sl) from xsfx", QVariant(qlonglong(4))},
        {"select sum(je) from xsfx", QVariant(0.6)},
        {"select sum(je) from xsfx where dh='a'", QVariant(0.3)},
        {"select sum(je-sl) from xsfx", QVariant(-3.4)},
        {"select sum(je) over (order by id rows between 1 preceding and current row) from xsfx "
         "order by id desc limit 1",
         QVariant(0.5)},
    };
    for (const Case& c : cases) {
        const QVariant v = value(QString::fromUtf8(c.sql));
        EXPECT_EQ(v.isNull(), c.expected.isNull()) << c.sql;
        if (c.expected.isNull())
            continue;
        EXPECT_EQ(v.typeId(), c.expected.typeId()) << c.sql;
        EXPECT_EQ(v, c.expected) << c.sql; // the double nearest the exact total
    }
    DM1->AQ1->setSql(QStringLiteral("select dh, sum(je) as zje from xsfx group by dh order by dh"));
    DM1->AQ1->open();
    ASSERT_EQ(DM1->AQ1->rowCount(), 2);
    EXPECT_EQ(Money::fromVariant(DM1->AQ1->valueAt(0, 1)).toTotal(), QStringLiteral("0.3"));
    EXPECT_EQ(Money::fromVariant(DM1->AQ1->valueAt(1, 1)).toTotal(), QStringLiteral("0.3"));
}

TEST_F(DataPathTest, AnOverflowingSumAnswersInfinityAndTheRestOfTheResultStaysReadable)
{
    // Written by an earlier version, beyond what the program now takes in.
    exec(QStringLiteral("insert into szfx (xm, se, ze) values ('a', 0, 500000000000000.5), "
                        "('b', 0, 500000000000000.5), ('c', 9223372036854775807, 1), ('d', 1, -1e300)"));
    EXPECT_EQ(value(QStringLiteral("select sum(ze) from szfx where xm in ('a','b')")).toDouble(), HUGE_VAL);
    EXPECT_EQ(value(QStringLiteral("select sum(ze) from szfx where xm in ('a','d')")).toDouble(), -HUGE_VAL);
    EXPECT_EQ(value(QStringLiteral("select sum(se) from szfx")).toDouble(), HUGE_VAL); // 64-bit integers
    DM1->AQ1->setSql(QStringLiteral("select xm, ze, sum(ze) over () as z from szfx order by id"));
    DM1->AQ1->open();
    ASSERT_EQ(DM1->AQ1->rowCount(), 4);
    const auto cell = [](int row, int column) { return Money::cellText(DM1->AQ1->valueAt(row, column)); };
    // Read as it is (beyond the bound its last digits are not exact).
    EXPECT_TRUE(cell(0, 1).startsWith(QStringLiteral("500000000000000."))) << cell(0, 1).toStdString();
    EXPECT_EQ(cell(3, 1), QStringLiteral("溢出"));
    EXPECT_EQ(cell(3, 2), QStringLiteral("溢出"));
    EXPECT_EQ(DM1->AQ1->textAt(3, 0), QStringLiteral("d"));
}

TEST_F(DataPathTest, AmountsWithinTheBoundComeBackExactlyAndNoOtherIsWritten)
{
    for (int64_t raw = Money::Bound; raw > 0; raw = raw * 5 / 11) {
        for (const Money m : {Money::fromRaw(raw), Money::fromRaw(-raw), Money::fromRaw(raw - 1)}) {
            exec(QStringLiteral("delete from szfx"));
            exec(QStringLiteral("insert into szfx (se) values (?)"), {QueryObject::toParam(m)});
            EXPECT_EQ(Money::fromVariant(value(QStringLiteral("select se from szfx"))), m) << m.raw();
            EXPECT_EQ(value(QStringLiteral("select cast(se as text) from szfx")).toString(), m.toTotal())
                << m.raw();
        }
    }
    EXPECT_THROW(QueryObject::toParam(Money::fromRaw(Money::Bound + 1)), ConversionError);
}

TEST_F(DataPathTest, EngineAndDriverReadingGiveTheSamePackedRows)
{
    exec(QStringLiteral("create table mix (t text, i integer, r real, n numeric, b blob)"));
    exec(QStringLiteral("insert into mix values ('可口可乐 330ml', 42, 0.1, '3.50', x'00ff10'), "
                        "('', -9223372036854775808, 1e300, null, x''), (null, 0, -2.5, 7, null), "
                        "('latin ü', 9223372036854775807, 3.141592653589793, '', 'text in blob column'), "
                        "(' ', null, 123456789.1234, 'abc', null)"));
    const QString sql =
        QStringLiteral("select *, mix.t as \"alias\", sum(i) over () as s from mix where ? = ?");
    const QVariantList values{QStringLiteral("x"), QStringLiteral("x")};
    const auto engine = DM1->ADOC1->select(sql, values, Connection::Reading::Fastest);
    const auto driver = DM1->ADOC1->select(sql, values, Connection::Reading::ThroughDriver);
    EXPECT_EQ(engine->names(), driver->names());
    EXPECT_EQ(engine->names(),
              (QStringList{QStringLiteral("t"), QStringLiteral("i"), QStringLiteral("r"), QStringLiteral("n"),
                           QStringLiteral("b"), QStringLiteral("alias"), QStringLiteral("s")}));
    ASSERT_EQ(engine->rowCount(), 5);
    ASSERT_EQ(driver->rowCount(), 5);
    for (int r = 0; r < 5; ++r) {
        EXPECT_EQ(engine->rowBytes(r), driver->rowBytes(r)) << r;
        EXPECT_EQ(engine->row(r), driver->row(r)) << r;
    }
    // Blanks stay blanks, NULLs stay NULL, numbers keep their kind and every bit.
    EXPECT_TRUE(engine->value(2, 0).isNull());
    EXPECT_FALSE(engine->value(1, 0).isNull());
    EXPECT_EQ(engine->value(1, 0).toString(), QString());
    EXPECT_EQ(engine->value(1, 1).toLongLong(), std::numeric_limits<qint64>::min());
    EXPECT_EQ(engine->value(0, 2).toDouble(), 0.1);
    EXPECT_EQ(engine->value(3, 2).toDouble(), 3.141592653589793);
    EXPECT_EQ(engine->value(1, 2).toDouble(), 1e300);
    EXPECT_EQ(engine->value(0, 3).typeId(), QMetaType::Double);
    EXPECT_EQ(engine->value(0, 4).toByteArray(), QByteArray("\x00\xff\x10", 3));
    EXPECT_EQ(engine->value(0, 0).toString(), QStringLiteral("可口可乐 330ml"));
    // A row larger than the largest chunk gets a chunk of its own, between ordinary ones.
    const auto big = DM1->ADOC1->select(
        QStringLiteral("select 'a' union all select hex(zeroblob(3000000)) union all select 'b'"), {});
    ASSERT_EQ(big->rowCount(), 3);
    EXPECT_EQ(big->value(1, 0).toString().size(), 6000000);
    EXPECT_EQ(big->value(2, 0).toString(), QStringLiteral("b"));
    // A wrong parameter count is refused on both ways.
    EXPECT_THROW(DM1->ADOC1->select(sql, {1}), DatabaseError);
    EXPECT_THROW(DM1->ADOC1->select(sql, {1}, Connection::Reading::ThroughDriver), DatabaseError);
}

class CountingDisplay : public ProgressDisplay
{
public:
    explicit CountingDisplay(int* finished) : m_finished(finished) {}
    void start(const QString&, int) override {}
    void advance(int) override {}
    void finish() override { ++*m_finished; }

private:
    int* m_finished;
};

int countCommit(void* commits)
{
    ++*static_cast<int*>(commits);
    return 0;
}

TEST_F(DataPathTest, BatchPinyinCodesAreOneTransaction)
{
    exec(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < 2000) "
                        "insert into sp (ppgg, txm) select '可口可乐' || i, 'old' from n"));
    QueryObject* q = DM1->AQsp1;
    q->setSql(QStringLiteral("select * from sp order by id"));
    q->open();
    int finished = 0;
    setProgressDisplay(std::make_unique<CountingDisplay>(&finished));

    // A failure part-way stores nothing, and the list shows the stored rows again.
    exec(QStringLiteral("create trigger stop before update of txm on sp when new.ppgg = '可口可乐1500' "
                        "begin select raise(abort, 'stopped'); end"));
    EXPECT_THROW(generatePinyinCodes(*q), DatabaseError);
    EXPECT_EQ(count(QStringLiteral("sp"), QStringLiteral("where txm='old'")), 2000);
    EXPECT_EQ(q->text(QStringLiteral("txm")), QStringLiteral("old"));
    EXPECT_EQ(q->textAt(0, q->fieldIndex(QStringLiteral("txm"))), QStringLiteral("old"));
    exec(QStringLiteral("drop trigger stop"));

    int commits = 0;
    sqlite3_commit_hook(handle(), countCommit, &commits);
    EXPECT_EQ(generatePinyinCodes(*q), 2000);
    sqlite3_commit_hook(handle(), nullptr, nullptr);
    setProgressDisplay(nullptr);
    EXPECT_EQ(commits, 1);
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(count(QStringLiteral("sp"), QStringLiteral("where txm='old'")), 0);
    EXPECT_EQ(q->text(QStringLiteral("txm")), pinyinInitials(q->text(QStringLiteral("ppgg"))));
}

/// The texts of one column of a query object, row by row.
QStringList column(QueryObject& q, const QString& field)
{
    QStringList texts;
    const int c = q.fieldIndex(field);
    for (int r = 0; r < q.rowCount(); ++r)
        texts << q.textAt(r, c);
    return texts;
}

// 中 北 张 阿 in code-point order are 阿 北 张 中 in pinyin: the product list, a statement ordered by a name
// and a title click on a name all list them so.
TEST_F(DataPathTest, NamesAreListedAndSortedInPinyinOrder)
{
    exec(QStringLiteral("insert into sp (ppgg, txm) values ('中华香烟', 'B2'), ('阿尔卑斯糖', 'a1'), "
                        "('张裕干红', 'C3'), ('北冰洋汽水', 'b1'), ('阿尔卑斯糖', 'A2')"));
    const QStringList pinyin = {QStringLiteral("阿尔卑斯糖"), QStringLiteral("阿尔卑斯糖"),
                                QStringLiteral("北冰洋汽水"), QStringLiteral("张裕干红"),
                                QStringLiteral("中华香烟")};
    QueryObject* q = DM1->AQsp1;
    listProducts(*q);
    EXPECT_EQ(column(*q, QStringLiteral("ppgg")), pinyin);

    q->setSql(QStringLiteral("select * from sp order by id"));
    q->open();
    q->setSort(QStringLiteral("ppgg ASC"));
    EXPECT_EQ(column(*q, QStringLiteral("ppgg")), pinyin);
    // Equal names keep their order, in both directions.
    EXPECT_EQ(column(*q, QStringLiteral("txm")).mid(0, 2),
              (QStringList{QStringLiteral("a1"), QStringLiteral("A2")}));
    q->setSort(QStringLiteral("ppgg DESC"));
    QStringList reversed = pinyin;
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(column(*q, QStringLiteral("ppgg")), reversed);
    EXPECT_EQ(column(*q, QStringLiteral("txm")).mid(3),
              (QStringList{QStringLiteral("a1"), QStringLiteral("A2")}));
    // A column of ASCII codes keeps the engine's byte order.
    q->setSort(QStringLiteral("txm ASC"));
    EXPECT_EQ(column(*q, QStringLiteral("txm")),
              (QStringList{QStringLiteral("A2"), QStringLiteral("B2"), QStringLiteral("C3"),
                           QStringLiteral("a1"), QStringLiteral("b1")}));
}

// A title click on a column of names puts its rows exactly where the statement's "collate zh" does, whatever
// the texts: Latin of either case, digits, full-width letters, empty texts and nulls, numbers among texts,
// and texts the collation holds equal (a zero-width space is ignored by it) in the order of their bytes.
TEST_F(DataPathTest, TitleClickAndStatementAgreeOnTheOrderOfNames)
{
    const QStringList names = {QStringLiteral("中国"), QStringLiteral("cola"),     QStringLiteral("Cola"),
                               QStringLiteral("7喜"),  QStringLiteral("阿"),       QStringLiteral("啊"),
                               QStringLiteral("Ａ杯"), QStringLiteral(""),         QStringLiteral("阿\u200b"),
                               QStringLiteral("北京"), QStringLiteral("百事可乐"), QStringLiteral("zoo"),
                               QStringLiteral("中国"), QStringLiteral("10"),       QStringLiteral("9")};
    exec(QStringLiteral("create table names (t)"));
    for (const QString& n : names)
        exec(QStringLiteral("insert into names values (?)"), {n});
    exec(QStringLiteral("insert into names values (null), (3), (2.5)"));

    DM1->AQ1->setSql(QStringLiteral("select t, typeof(t) as k from names order by t collate zh, rowid"));
    DM1->AQ1->open();
    const QStringList byStatement = column(*DM1->AQ1, QStringLiteral("t"));
    const QStringList kinds = column(*DM1->AQ1, QStringLiteral("k"));
    DM1->AQ1->setSql(QStringLiteral("select t, typeof(t) as k from names order by rowid desc"));
    DM1->AQ1->open();
    DM1->AQ1->setSort(QStringLiteral("t ASC"));
    EXPECT_EQ(column(*DM1->AQ1, QStringLiteral("t")), byStatement);
    EXPECT_EQ(column(*DM1->AQ1, QStringLiteral("k")), kinds);
    // Nulls, then numbers, then texts; Chinese by pinyin before Latin letters.
    EXPECT_EQ(kinds.mid(0, 3),
              (QStringList{QStringLiteral("null"), QStringLiteral("real"), QStringLiteral("integer")}));
    EXPECT_LT(byStatement.indexOf(QStringLiteral("阿")), byStatement.indexOf(QStringLiteral("百事可乐")));
    EXPECT_LT(byStatement.indexOf(QStringLiteral("百事可乐")), byStatement.indexOf(QStringLiteral("北京")));
    EXPECT_LT(byStatement.indexOf(QStringLiteral("北京")), byStatement.indexOf(QStringLiteral("中国")));
    EXPECT_LT(byStatement.indexOf(QStringLiteral("中国")), byStatement.indexOf(QStringLiteral("cola")));

    // A statement whose last clause is that order alone is read unordered and put in order by the
    // program: the same rows in the same places, for ASCII texts alone as well, twice over (the second time
    // from the places kept for the names).
    const QString ascii = QStringLiteral("where t not glob '*[^ -~]*' ");
    for (int round = 0; round < 2; ++round) {
        for (const QString& where : {QString(), ascii}) {
            DM1->AQ1->setSql(QStringLiteral("select t, typeof(t) as k from names ") + where +
                             QStringLiteral("order by t collate zh, rowid"));
            DM1->AQ1->open();
            const QStringList expected = column(*DM1->AQ1, QStringLiteral("t"));
            DM1->AQ1->setSql(QStringLiteral("select t, typeof(t) as k from names ") + where +
                             QStringLiteral("order by t COLLATE zh"));
            DM1->AQ1->open();
            EXPECT_EQ(column(*DM1->AQ1, QStringLiteral("t")), expected) << where.toStdString();
            EXPECT_TRUE(DM1->AQ1->sort().isEmpty());
        }
        exec(QStringLiteral("insert into names values ('安'), ('Zebra'), ('a')"));
    }
}

// Twenty thousand names, most of them new to the process, some repeated: the program's order (names put in
// order in runs, the runs merged) is the statement's.
TEST_F(DataPathTest, ManyNewNamesAreListedInTheStatementsOrder)
{
    exec(QStringLiteral("create table names (t)"));
    exec(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < 20000) "
                        "insert into names select substr('阿北长东饿风高好机可乐米牛平七人山天瓦西雅中Aab9', "
                        "i % 23 + 1, 1) || "
                        "substr('张王李赵钱孙周吴郑', i * 7 % 9 + 1, 2) || (i * 7919 % 6000) from n"));
    DM1->AQ1->setSql(QStringLiteral("select t from names order by t collate zh, rowid"));
    DM1->AQ1->open();
    const QStringList expected = column(*DM1->AQ1, QStringLiteral("t"));
    DM1->AQ1->setSql(QStringLiteral("select t from names order by t collate zh"));
    DM1->AQ1->open();
    EXPECT_EQ(column(*DM1->AQ1, QStringLiteral("t")), expected);
}

TEST_F(DataPathTest, AnExistingDatabaseGetsTheIndexesItLacksWhenItOpens)
{
    exec(QStringLiteral("insert into sp (ppgg) values ('a')"));
    exec(QStringLiteral("drop index ix_sp_txm"));
    EXPECT_EQ(count(QStringLiteral("sqlite_master"), QStringLiteral("where name='ix_sp_txm'")), 0);
    DM1->closeConnection();
    DM1->reopenConnection();
    EXPECT_EQ(count(QStringLiteral("sqlite_master"), QStringLiteral("where name='ix_sp_txm'")), 1);
    EXPECT_EQ(count(QStringLiteral("sp")), 1);
}

TEST_F(DataPathTest, StatementsTakeTheIndexesMadeForThemAndOnlyThose)
{
    auto plan = [&](const QString& sql) {
        DM1->AQ1->setSql(QStringLiteral("explain query plan ") + sql);
        DM1->AQ1->open();
        QStringList steps;
        for (int r = 0; r < DM1->AQ1->rowCount(); ++r)
            steps << DM1->AQ1->textAt(r, DM1->AQ1->fieldIndex(QStringLiteral("detail")));
        return steps.join(u'|');
    };
    const QString statistics = QStringLiteral(
        "select txm,ppgg,dw,sum(sl)as zsl,sum(je)as zje from xsfx where kh like '%%' and jsr like "
        "'%%' and txm like '%%' and ppgg like '%%' and dh like '%%' group by txm,ppgg,dw order by txm");
    struct Case
    {
        QString sql;
        const char* step; // the plan's step that reads the table
    };
    const Case cases[] = {
        {QStringLiteral("select * from sp where lb='饮料' order by ppgg collate zh"),
         "SEARCH sp USING INDEX ix_sp_lb (lb=?)"},
        {QStringLiteral("select * from xsglz where shbj='未审核' order by dh"),
         "SCAN xsglz USING INDEX ix_xsglz_unaudited"},
        {QStringLiteral("select * from cgglz where shbj='未审核' order by dh"),
         "SCAN cgglz USING INDEX ix_cgglz_unaudited"},
        {QStringLiteral("select * from rkglz where shbj='未审核' order by dh"),
         "SCAN rkglz USING INDEX ix_rkglz_unaudited"},
        {QStringLiteral("select * from xsglz where shbj='已审核' and qk<>0 order by id"), "SCAN xsglz"},
        {QStringLiteral("select * from xsfx where ppgg='a' and txm='1' and dw='瓶' order by id"),
         "SEARCH xsfx USING INDEX ix_xsfx_ppgg (ppgg=?)"},
        {QStringLiteral("select * from cgfx where ppgg='a' and txm='1' and dw='瓶' order by id"),
         "SEARCH cgfx USING INDEX ix_cgfx_ppgg (ppgg=?)"},
        {QStringLiteral("select * from rkfx where ppgg='a' and txm='1' and dw='瓶' order by id"),
         "SEARCH rkfx USING INDEX ix_rkfx_ppgg (ppgg=?)"},
        {statistics, "SCAN xsfx|USE TEMP B-TREE FOR GROUP BY"},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(plan(c.sql).startsWith(QString::fromUtf8(c.step))) << plan(c.sql).toStdString();
}

} // namespace
