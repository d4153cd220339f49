/*
 * Tests the data module's query objects, connection, amount helpers, grids and totals bar against
 * the schema, then the ways the program's start-up can fail or recover. Query objects on DM1 are
 * shared: several grid models can follow one object, and an open result writes back to the table
 * it was opened from. Amounts are read and summed through the Money type and compared with zero at
 * four decimals, so binary remainders of statement arithmetic stay out of the results. The
 * start-up tests point the data folder at a temporary directory, prepare or damage the database
 * file through a separate connection, and check the return value and the exact prompts raised.
 */
#include "app/appinfo.h"
#include "app/paths.h"
#include "app/ui/startup.h"
#include "db/databasefile.h"
#include "db/schema.h"
#include "testutil/ui/screenfixture.h"
#include "ui/dbgrid.h"

#include "app/ui/tfmain1.h"
#include "app/ui/tfqd1.h"
#include <QAbstractItemModelTester>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QLabel>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace {

class DataModuleTest : public ScreenFixture
{
};

TEST_F(DataModuleTest, NewDatabaseHoldsEveryTableAndTheInitialRows)
{
    // Every table in the schema is opened with select *, and its field names must equal the
    // schema's columns in the same order.
    for (const auto& t : schema::tables()) {
        DM1->AQ1->setSql(QStringLiteral("select * from ") + t.name);
        DM1->AQ1->open();
        QStringList expected;
        for (const auto& c : t.columns)
            expected << c.name;
        EXPECT_EQ(DM1->AQ1->fieldNames(), expected) << t.name.toStdString();
    }
    // The schema lists 30 tables; the rows below are the initial ones: the administrator with
    // password "888" and 12 permission rows, one danwei row and an empty sp.
    EXPECT_EQ(schema::tables().size(), 30);
    EXPECT_EQ(scalar(QStringLiteral("select yhmm from yhsz where yhmc=?"), {QStringLiteral("系统管理员")})
                  .toString(),
              QStringLiteral("888"));
    EXPECT_EQ(count(QStringLiteral("quanxian"), QStringLiteral("where yh=?"), {QStringLiteral("系统管理员")}),
              12);
    EXPECT_EQ(count(QStringLiteral("danwei")), 1);
    EXPECT_EQ(count(QStringLiteral("sp")), 0);
}

TEST_F(DataModuleTest, AmountsReadBackExactlyToFourDecimals)
{
    DM1->AQsp1->open();
    // Each value goes into the text column ppgg and the amount column kcje, and must read back in
    // the shortest total form: "3" stays "3", not "3.0000".
    for (const char* v : {"0.1", "1234567.8912", "-0.0001", "99999999.99", "3"}) {
        DM1->AQsp1->append();
        DM1->AQsp1->setText(QStringLiteral("ppgg"), QString::fromLatin1(v));
        DM1->AQsp1->setText(QStringLiteral("kcje"), QString::fromLatin1(v));
        DM1->AQsp1->post();
        EXPECT_EQ(DM1->AQsp1->money(QStringLiteral("kcje")).toTotal(), QString::fromLatin1(v));
    }
    // Sums over many tenths stay exact once read into the money type.
    exec(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < 995) "
                        "insert into xsfx (je) select '0.1' from n"));
    // The statement above inserted 995 rows of '0.1'; their sum read as money is exactly 995 × 0.1
    // = 99.5.
    DM1->AQ1->setSql(QStringLiteral("select sum(je) as s from xsfx"));
    DM1->AQ1->open();
    EXPECT_EQ(DM1->AQ1->money(QStringLiteral("s")).toTotal(), QStringLiteral("99.5"));
    // Text that is not a number never reaches an amount column.
    DM1->AQsp1->append();
    // Non-numeric text is refused with ConversionError as it is set; cancel then drops the
    // appended row without storing it.
    EXPECT_THROW(DM1->AQsp1->setText(QStringLiteral("kcsl"), QStringLiteral("abc")), ConversionError);
    DM1->AQsp1->cancel();
}

TEST_F(DataModuleTest, SharedQueryObjectIsSeenByEveryGrid)
{
    exec(QStringLiteral("insert into lb (lb) values ('饮料'),('食品'),('日用')"));
    // Two models bound to one query object; the tester checks the first model's consistency
    // fatally on every change the object makes.
    QueryModel a(DM1->AQlb1, {{QStringLiteral("lb"), QStringLiteral("类别")}});
    QueryModel b(DM1->AQlb1, {{QStringLiteral("lb"), QStringLiteral("类别")}});
    QAbstractItemModelTester tester(&a, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // The models exist before open, so they have to pick up the rows when the object opens, not
    // when they are built.
    DM1->AQlb1->open();
    EXPECT_EQ(a.rowCount(), 3);
    EXPECT_EQ(b.rowCount(), 3);
    // Another screen puts its own statement into the same object: both grids follow.
    DM1->AQlb1->clearSql();
    DM1->AQlb1->add(QStringLiteral("select*from lb"));
    // The bound value restricts the second statement to one row, and both grids show it; close
    // leaves them with no rows.
    DM1->AQlb1->add(QStringLiteral("where lb=?"), QStringLiteral("食品"));
    DM1->AQlb1->open();
    EXPECT_EQ(a.rowCount(), 1);
    EXPECT_EQ(b.data(b.index(0, 0), Qt::DisplayRole).toString(), QStringLiteral("食品"));
    DM1->AQlb1->close();
    EXPECT_EQ(a.rowCount(), 0);
}

TEST_F(DataModuleTest, RowWritesAreStoredAtOnce)
{
    auto* q = DM1->AQkh1;
    q->open();
    // An empty result is both empty and at its end.
    EXPECT_TRUE(q->isEmpty());
    EXPECT_TRUE(q->eof());
    q->append();
    q->setText(QStringLiteral("mc"), QStringLiteral("张三"));
    // post stores the appended row at once and gives it an id above zero.
    q->post();
    EXPECT_EQ(count(QStringLiteral("kh")), 1);
    EXPECT_GT(q->integer(QStringLiteral("id")), 0);
    q->setText(QStringLiteral("lxdh"), QStringLiteral("123"));
    // A second post on the same current row updates it, not inserts another.
    q->post();
    EXPECT_EQ(scalar(QStringLiteral("select lxdh from kh")).toString(), QStringLiteral("123"));
    q->append();
    q->setText(QStringLiteral("mc"), QStringLiteral("李四"));
    q->post();
    EXPECT_EQ(q->rowCount(), 2);
    q->first();
    // Deleting the first row removes it from the table and makes the next row, 李四, current.
    q->deleteCurrent();
    EXPECT_EQ(count(QStringLiteral("kh")), 1);
    EXPECT_EQ(q->text(QStringLiteral("mc")), QStringLiteral("李四"));
    // Navigation: begin and end tests.
    q->first();
    EXPECT_FALSE(q->eof());
    q->next();
    // next from the last row reaches eof, and prior from the first row reaches bof.
    EXPECT_TRUE(q->eof());
    q->prior();
    EXPECT_TRUE(q->bof());
}

TEST_F(DataModuleTest, ARowWriteSendsOnlyWhatTheCommandChanged)
{
    // The row is read as kcsl 10, kcje 20, xjls 3.
    exec(QStringLiteral("insert into sp (ppgg, kcsl, kcje, xjls) values ('可乐', 10, 20, 3)"));
    auto* q = DM1->AQsp1;
    q->open();
    // Another command takes stock out while the row is listed.
    exec(QStringLiteral("update sp set kcsl=7, kcje=14"));
    // The listed values written back as they were read are not sent; the changed price is.
    q->edit();
    // kcsl is set to its listed 10 and kcje to its listed 20, so neither counts as changed and the
    // outside values 7 and 14 remain; only xjls, changed to 3.5, is written.
    q->setValue(QStringLiteral("kcsl"), q->value(QStringLiteral("kcsl")));
    q->setMoney(QStringLiteral("kcje"), Money::fromInt(20));
    q->setText(QStringLiteral("xjls"), QStringLiteral("3.5"));
    q->post();
    // Concatenation yields "7|14|3.5": the two unchanged columns kept what the other command
    // stored.
    EXPECT_EQ(scalar(QStringLiteral("select kcsl || '|' || kcje || '|' || xjls from sp")).toString(),
              QStringLiteral("7|14|3.5"));
    // The row reads back as stored.
    EXPECT_EQ(q->money(QStringLiteral("kcsl")).toTotal(), QStringLiteral("7"));

    exec(QStringLiteral("update sp set kcsl=5"));
    // refreshCurrent re-reads the current row from the table and returns true while the row
    // exists.
    EXPECT_TRUE(q->refreshCurrent());
    EXPECT_EQ(q->money(QStringLiteral("kcsl")).toTotal(), QStringLiteral("5"));
    exec(QStringLiteral("delete from sp"));
    // Once the row is gone, refreshCurrent returns false and the result is left empty.
    EXPECT_FALSE(q->refreshCurrent());
    EXPECT_TRUE(q->isEmpty());
}

TEST_F(DataModuleTest, StoredAmountsAreSummedInMoneyAndComparedWithZeroAtFourDecimals)
{
    // A sale with qk 0.3 owed and nothing paid.
    exec(QStringLiteral("insert into xsglz (dh, yse, sse, qk) values ('XS001', 0.3, 0, 0.3)"));
    // A debt of 0.3 paid in three steps of 0.1.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(amounts::add(*DM1->ADOC1, QStringLiteral("xsglz"), QStringLiteral("dh"),
                               QStringLiteral("XS001"),
                               {{QStringLiteral("sse"), Money::parse(QStringLiteral("0.1"))},
                                {QStringLiteral("qk"), Money::parse(QStringLiteral("-0.1"))}}),
                  1);
    // Three steps of 0.1 bring sse exactly to 0.3 and qk exactly to 0, as each add sends money
    // amounts.
    EXPECT_EQ(count(QStringLiteral("xsglz"), QStringLiteral("where qk=0 and sse=0.3")), 1);
    const QString owing =
        QStringLiteral("where ") + amounts::zeroTest(QStringLiteral("qk"), QStringLiteral("<>"));
    // zeroTest wraps the column in round(...,4) before the comparison.
    EXPECT_EQ(owing, QStringLiteral("where round(qk,4)<>0"));
    EXPECT_EQ(count(QStringLiteral("xsglz"), owing), 0);
    // What arithmetic in a statement leaves behind stays off the list as well.
    exec(QStringLiteral("update xsglz set qk=0.3-0.1-0.1-0.1"));
    // 0.3-0.1-0.1-0.1 computed in binary floating point leaves a tiny nonzero remainder, so a
    // plain qk<>0 still finds the row, while rounding to four decimals turns it to 0.
    ASSERT_EQ(count(QStringLiteral("xsglz"), QStringLiteral("where qk<>0")), 1);
    EXPECT_EQ(count(QStringLiteral("xsglz"), owing), 0);

    // Adding to kh, a name column, is refused with DatabaseError.
    EXPECT_THROW(amounts::add(*DM1->ADOC1, QStringLiteral("xsglz"), QStringLiteral("dh"),
                              QStringLiteral("XS001"), {{QStringLiteral("kh"), Money::fromInt(1)}}),
                 DatabaseError);
    // Only a comparison operator is accepted; anything else put in its place is rejected before it
    // reaches a statement.
    EXPECT_THROW(amounts::zeroTest(QStringLiteral("qk"), QStringLiteral("<>0 or 1=1 --")),
                 std::invalid_argument);
}

TEST_F(DataModuleTest, AnOpenResultWritesBackToTheTableItWasOpenedFrom)
{
    auto* q = DM1->AQlb1;
    q->open();
    // A screen puts its next statement into the object before it writes the current row.
    q->setSql(QStringLiteral("select count(*) from lb"));
    q->append();
    q->setText(QStringLiteral("lb"), QStringLiteral("饮料"));
    q->post();
    EXPECT_EQ(count(QStringLiteral("lb")), 1);
    q->setSql(QStringLiteral("select count(*) from lb"));
    q->open();
    // A result opened from count(*) has no table row behind it, so append throws.
    EXPECT_THROW(q->append(), DatabaseError); // a counted result has no rows to write back
}

TEST_F(DataModuleTest, QuotesInEnteredValuesAreValuesNotStatementText)
{
    for (const QString& name :
         {QStringLiteral("O'Neil"), QStringLiteral("5'寸"), QStringLiteral("x' or '1'='1")})
        exec(QStringLiteral("insert into ghs (mc) values (?)"), {name});
    auto* q = DM1->AQghs1;
    q->clearSql();
    q->add(QStringLiteral("select*from ghs"));
    // The value is added as a parameter, so the quote in O'Neil needs no escaping and exactly one
    // row matches.
    q->add(QStringLiteral("where mc=?"), QStringLiteral("O'Neil"));
    q->open();
    ASSERT_EQ(q->rowCount(), 1);
    EXPECT_EQ(q->text(QStringLiteral("mc")), QStringLiteral("O'Neil"));
    q->clearSql();
    // The quote inside the like pattern is matched literally.
    q->add(QStringLiteral("select*from ghs where mc like ?"), QStringLiteral("%'寸%"));
    q->open();
    EXPECT_EQ(q->rowCount(), 1);
    q->clearSql();
    q->add(QStringLiteral("select*from ghs"));
    q->add(QStringLiteral("where mc=?"), QStringLiteral("x' or '1'='1"));
    q->open();
    // The whole text is compared as one value, so only the row stored with it matches, not all
    // three.
    EXPECT_EQ(q->rowCount(), 1);
    // Named parameters, as the permission rows are written.
    auto* p = DM1->AQquanxian1;
    // Named placeholders are bound by their names without the colon; execute returns 1 for the one
    // inserted row.
    p->setSql(QStringLiteral("insert into quanxian (yh,qx) values(:yonghuming,:quanxian)"));
    p->bind(QStringLiteral("yonghuming"), QStringLiteral("O'Neil"));
    p->bind(QStringLiteral("quanxian"), QStringLiteral("基本资料"));
    EXPECT_EQ(p->execute(), 1);
    EXPECT_EQ(count(QStringLiteral("quanxian"), QStringLiteral("where yh=?"), {QStringLiteral("O'Neil")}), 1);
}

TEST_F(DataModuleTest, AccessDialectStatementsRun)
{
    exec(QStringLiteral("insert into cgfx (txm, sl, je) values ('a', 2, '3.5')"));
    auto* q = DM1->AQkctj1;
    // The first branch finds no 'b' rows, so only the union's row 'z' comes back, and
    // IIF(isnull(null),0,1) gives 0.
    q->setSql(
        QStringLiteral("SELECT txm, IIF(isnull(sum(sl)),0,sum(sl))as s, IIF(isnull(sum(je)),0,sum(je))as j "
                       "from cgfx where txm='b' group by txm union select 'z', "
                       "IIF(isnull(null),0,1), 0"));
    q->open();
    ASSERT_EQ(q->rowCount(), 1);
    EXPECT_EQ(q->text(QStringLiteral("s")), QStringLiteral("0"));
    DM1->AQ1->setSql(QStringLiteral("select*from cgfx"));
    DM1->AQ1->open();
    EXPECT_EQ(DM1->AQ1->rowCount(), 1);
    // translate rewrites isnull(x) as (x) is null and keeps IIF as it is.
    EXPECT_EQ(Connection::translate(QStringLiteral("IIF(isnull(sum(a)),0,sum(a))")),
              QStringLiteral("IIF((sum(a)) is null,0,sum(a))"));
}

TEST_F(DataModuleTest, ClosedConnectionClosesQueriesAndOpensAgainOnNextUse)
{
    DM1->AQyhsz1->open();
    DM1->AQsp1->open();
    // closeConnection closes the connection and every query object on it, including ATdanwei1,
    // which was not opened here.
    DM1->closeConnection();
    EXPECT_FALSE(DM1->ADOC1->isOpen());
    EXPECT_FALSE(DM1->AQyhsz1->isOpen());
    EXPECT_FALSE(DM1->AQsp1->isOpen());
    EXPECT_FALSE(DM1->ATdanwei1->isOpen());
    // The next open reopens the connection on its own, and the one yhsz row reads back.
    DM1->AQyhsz1->open();
    EXPECT_TRUE(DM1->ADOC1->isOpen());
    EXPECT_EQ(DM1->AQyhsz1->rowCount(), 1);
}

TEST_F(DataModuleTest, TransactionStoresAllOrNothing)
{
    {
        // Outer transaction: its insert of 'a' is kept by commit.
        Transaction t(*DM1->ADOC1);
        exec(QStringLiteral("insert into lb (lb) values ('a')"));
        {
            // The inner transaction ends without commit, so only 'b' is undone; the expected count
            // of 1 after the outer commit shows the undo stops at the inner level.
            Transaction inner(*DM1->ADOC1);
            exec(QStringLiteral("insert into lb (lb) values ('b')"));
        } // inner rolled back
        t.commit();
    }
    EXPECT_EQ(count(QStringLiteral("lb")), 1);
    try {
        // The second insert throws DatabaseError before commit, so leaving the scope undoes the
        // 'c' insert as well.
        Transaction t(*DM1->ADOC1);
        exec(QStringLiteral("insert into lb (lb) values ('c')"));
        exec(QStringLiteral("insert into nosuchtable values (1)"));
        t.commit();
    } catch (const DatabaseError&) {
    }
    EXPECT_EQ(count(QStringLiteral("lb")), 1);
}

TEST_F(DataModuleTest, GridSortsByTitleClickAndMarksRows)
{
    exec(QStringLiteral("insert into sp (ppgg, kcsl) values ('b', 5), ('a', -1), ('c', 0)"));
    DBGrid grid;
    grid.bind(DM1->AQsp1, {{QStringLiteral("ppgg"), QStringLiteral("商品名称")},
                           {QStringLiteral("kcsl"), QStringLiteral("库存数量")}});
    // Rows whose kcsl is zero or below are drawn in red.
    grid.queryModel()->setRedRule(rowrules::atOrBelowZero(QStringLiteral("kcsl")));
    DM1->AQsp1->open();
    auto* m = grid.queryModel();
    auto col0 = [&] {
        QStringList l;
        for (int r = 0; r < m->rowCount(); ++r)
            l << m->data(m->index(r, 0), Qt::DisplayRole).toString();
        return l;
    };
    // A first title click sorts ascending and bolds that column's title only; a second click on
    // the same column reverses the order.
    grid.sortByColumn(0);
    EXPECT_EQ(col0(), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    EXPECT_TRUE(m->headerData(0, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(m->headerData(1, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
    grid.sortByColumn(0);
    EXPECT_EQ(col0(), (QStringList{QStringLiteral("c"), QStringLiteral("b"), QStringLiteral("a")}));
    // Sorting by kcsl orders a(-1), c(0), b(5).
    grid.sortByColumn(1);
    EXPECT_EQ(col0(), (QStringList{QStringLiteral("a"), QStringLiteral("c"), QStringLiteral("b")}));
    // a(-1) and c(0) are at or below zero and red; b(5) has no foreground colour at all.
    EXPECT_EQ(m->data(m->index(0, 0), Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_EQ(m->data(m->index(1, 0), Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_FALSE(m->data(m->index(2, 0), Qt::ForegroundRole).isValid());
    // Picking a row in the grid moves the query object's current row.
    grid.selectRow(2);
    EXPECT_EQ(DM1->AQsp1->text(QStringLiteral("ppgg")), QStringLiteral("b"));
}

TEST_F(DataModuleTest, AColumnWithoutATitleOfItsOwnTakesTheGlossarys)
{
    DBGrid grid;
    // An empty title means the column takes its title from the glossary.
    grid.bind(DM1->AQsp1, {{QStringLiteral("ppgg"), QStringLiteral("名称")},
                           {QStringLiteral("kcsl"), QString()},
                           {QStringLiteral("maoli"), QString()},
                           {QStringLiteral("kc"), QString()}});
    const auto* m = grid.queryModel();
    const auto title = [m](int c) { return m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(); };
    EXPECT_EQ(title(0), QStringLiteral("名称"));
    EXPECT_EQ(title(1), QStringLiteral("库存数量"));
    EXPECT_EQ(title(2), QStringLiteral("毛利润"));
    // Falls back to the field name itself.
    EXPECT_EQ(title(3), QStringLiteral("kc")); // a computed column no table has
}

TEST_F(DataModuleTest, UnauditedRowsHaveTheLightGreenBackground)
{
    exec(QStringLiteral("insert into xsglz (dh, shbj) values ('1', '已审核'), ('2', '未审核')"));
    // Model bound to AQxsz1 with the unaudited marking on.
    QueryModel m(DM1->AQxsz1, {{QStringLiteral("dh"), QStringLiteral("单号")}});
    m.setMarkUnaudited(true);
    DM1->AQxsz1->open();
    // The audited row gets no background; the unaudited one gets the light green E1 FF E1.
    EXPECT_FALSE(m.data(m.index(0, 0), Qt::BackgroundRole).isValid());
    EXPECT_EQ(m.data(m.index(1, 0), Qt::BackgroundRole).value<QColor>(), QColor(0xE1, 0xFF, 0xE1));
    // As one number with red in the low byte: 225 + 255 × 256 + 225 × 65536 = 225 + 65280 +
    // 14745600 = 14811105.
    EXPECT_EQ(QColor(0xE1, 0xFF, 0xE1).red() + QColor(0xE1, 0xFF, 0xE1).green() * 256 + 0xE1 * 65536,
              14811105);
}

TEST(TotalsBarTest, FirstPanelReadsTotalAndOthersTakeTheTotalForm)
{
    // A bar with two panels, numbered from 1.
    TotalsBar bar(2);
    bar.setTotal(1, QStringLiteral("数量："), Money::parse(QStringLiteral("4.50")));
    bar.setTotal(2, QStringLiteral("金额："), Money::parse(QStringLiteral("-0.250")));
    // Each panel shows its label followed by the total form, with trailing zeros dropped: 4.50
    // becomes 4.5 and -0.250 becomes -0.25.
    EXPECT_EQ(bar.panelText(1), QStringLiteral("数量：4.5"));
    EXPECT_EQ(bar.panelText(2), QStringLiteral("金额：-0.25"));
    const auto labels = bar.findChildren<QLabel*>();
    ASSERT_FALSE(labels.isEmpty());
    // The first label of the bar carries the word 总计.
    EXPECT_EQ(labels.first()->text(), QStringLiteral("总计"));
}

// --- start-up failures ---

class StartupTest : public ::testing::Test
{
protected:
    // Each test gets an empty temporary data folder; TearDown shuts the program down and clears
    // the folder setting, so later tests start from the default.
    void SetUp() override { setDataFolder(dir.path()); }
    void TearDown() override
    {
        shutdownProgram();
        setDataFolder(QString());
    }
    // Start-up without the splash has to return nonzero and raise exactly one critical prompt,
    // captioned 错误, with the lost-database text.
    void expectDatabaseLost()
    {
        StartOptions o;
        o.splash = false;
        o.dataDir = dir.path();
        EXPECT_NE(startProgram(o), 0);
        ASSERT_EQ(prompts->messages.size(), 1u);
        EXPECT_EQ(prompts->last().caption, QStringLiteral("错误"));
        EXPECT_EQ(prompts->last().text, databaseLostText());
        EXPECT_EQ(prompts->last().icon, Prompt::Icon::Critical);
    }
    void alter(const QString& sql)
    {
        {
            // A separate named connection inside its own scope, so the database and query handles
            // are gone before removeDatabase is called.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("alter"));
            db.setDatabaseName(databasePath());
            ASSERT_TRUE(db.open());
            QSqlQuery q(db);
            ASSERT_TRUE(q.exec(sql));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("alter"));
    }
    QTemporaryDir dir;
    PromptScope prompts;
};

TEST_F(StartupTest, NoDatabaseFile)
{
    expectDatabaseLost();
    // Start-up reports the file as lost and does not create an empty one in its place.
    EXPECT_FALSE(QFile::exists(databasePath())); // nothing was created in its place
}

TEST_F(StartupTest, FileThatIsNotADatabase)
{
    QFile f(databasePath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("this is a letter, not a database");
    f.close();
    expectDatabaseLost();
}

TEST_F(StartupTest, AnotherProgramsDatabase)
{
    // Opening the missing file through the separate connection creates it with only table t, a
    // database but not this program's.
    alter(QStringLiteral("create table t (a)"));
    expectDatabaseLost();
}

TEST_F(StartupTest, WrongPassword)
{
    Connection::createDatabase(databasePath());
    // A database made by the program but with the password in klv_meta changed counts as lost as
    // well.
    alter(QStringLiteral("update klv_meta set v='other' where k='password'"));
    expectDatabaseLost();
}

TEST_F(StartupTest, MissingTableOrColumn)
{
    // Each change is applied to a freshly created database; the prompts are cleared so that
    // expectDatabaseLost finds one message per change.
    for (const char* change : {"drop table rkhz", "alter table sp drop column ms"}) {
        SCOPED_TRACE(change);
        QFile::remove(databasePath());
        Connection::createDatabase(databasePath());
        alter(QString::fromLatin1(change));
        prompts->clear();
        expectDatabaseLost();
    }
}

TEST_F(StartupTest, TheLeftoversOfAnInterruptedCompactionGo)
{
    Connection::createDatabase(databasePath());
    const QString db = databasePath();
    auto touch = [](const QString& path) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("left over");
    };
    // The .tmp files must go; the journal and the copy kept before a restore must stay.
    const QStringList leftovers = {db + QStringLiteral(".tmp"), db + QStringLiteral(".tmp-journal")};
    const QStringList kept = {db + QStringLiteral("-journal"), db + QStringLiteral(".before-restore")};
    for (const QString& f : leftovers + kept)
        touch(f);
    databasefile::removeLeftovers(db);
    for (const QString& f : leftovers)
        EXPECT_FALSE(QFileInfo::exists(f)) << f.toStdString();
    for (const QString& f : kept)
        EXPECT_TRUE(QFileInfo::exists(f)) << f.toStdString();

    // Start-up does it before it opens the database.
    QFile::remove(db + QStringLiteral("-journal"));
    for (const QString& f : leftovers)
        touch(f);
    // startDataModule removes the leftovers again and leaves the .before-restore copy.
    ASSERT_TRUE(startDataModule());
    for (const QString& f : leftovers)
        EXPECT_FALSE(QFileInfo::exists(f)) << f.toStdString();
    EXPECT_TRUE(QFileInfo::exists(db + QStringLiteral(".before-restore")));
}

TEST_F(StartupTest, EmptyShopTableGivesAnEmptyShopName)
{
    Connection::createDatabase(databasePath());
    // With no danwei row, the window title shows an empty shop name and no prompt is raised.
    alter(QStringLiteral("delete from danwei"));
    ASSERT_TRUE(startDataModule());
    ASSERT_TRUE(startMainWindow());
    EXPECT_EQ(Fmain1->windowTitle(), QStringLiteral("Kelvara进销存［使用单位：］"));
    EXPECT_TRUE(prompts->messages.empty());
}

TEST_F(StartupTest, AnOldFileHoldingANumberTwiceOpensAndSaysWhichUntilPutRight)
{
    Connection::createDatabase(databasePath());
    // Written before the database kept numbers unique: the plain index, and one number twice.
    alter(QStringLiteral("drop index ux_xsglz_dh"));
    alter(QStringLiteral("create index ix_xsglz_dh on xsglz(dh)"));
    alter(QStringLiteral(
        "insert into xsglz (dh, kh) values ('XSD20260512001', '甲'), ('XSD20260512001', '乙'), "
        "('XSD20260512002', '丙')"));
    const auto indexes = [this] {
        // '%x_xsglz_dh' matches both ix_xsglz_dh and ux_xsglz_dh, so the list shows which of the
        // two exists.
        DM1->AQ1->setSql(
            QStringLiteral("select name from sqlite_master where type='index' and tbl_name='xsglz' "
                           "and name like '%x_xsglz_dh' order by name"));
        DM1->AQ1->open();
        QStringList out;
        for (int r = 0; r < DM1->AQ1->rowCount(); ++r)
            out << DM1->AQ1->textAt(r, 0);
        return out;
    };

    ASSERT_TRUE(startDataModule());
    // The duplicate does not stop start-up; exactly one warning names the number held twice, and
    // the plain index stays.
    ASSERT_EQ(prompts->messages.size(), 1u);
    EXPECT_EQ(prompts->last().caption, QStringLiteral("警告"));
    EXPECT_EQ(prompts->last().text, Connection::duplicateNumbersText({QStringLiteral("XSD20260512001")}));
    EXPECT_TRUE(prompts->last().text.contains(QStringLiteral("XSD20260512001")));
    EXPECT_EQ(indexes(), QStringList{QStringLiteral("ix_xsglz_dh")}); // its numbers stay indexed as they were

    // Put right, the next start makes the unique index in place of the plain one, and says nothing.
    DM1->AQ1->setSql(QStringLiteral("delete from xsglz where kh='乙'"));
    DM1->AQ1->execute();
    prompts->clear();
    // With the duplicate deleted, the next start raises no prompt and replaces the plain index
    // with the unique ux_xsglz_dh.
    ASSERT_TRUE(startDataModule());
    EXPECT_TRUE(prompts->messages.empty());
    EXPECT_TRUE(DM1->ADOC1->duplicateNumbers().isEmpty());
    EXPECT_EQ(indexes(), QStringList{QStringLiteral("ux_xsglz_dh")});
}

TEST(StartupSplash, StaysAtLeastOneSecond)
{
    TFqd1 splash;
    QElapsedTimer t;
    t.start();
    showSplashForASecond(splash);
    // The splash has to be shown for at least 1000 ms and still be visible afterwards, at its size
    // of 498 × 356.
    EXPECT_GE(t.elapsed(), 1000);
    EXPECT_TRUE(splash.isVisible());
    EXPECT_EQ(splash.size(), QSize(498, 356));
}

TEST(StartupArguments, CreateDatabaseNeverTouchesAnExistingOne)
{
    QTemporaryDir d;
    StartOptions o =
        parseArguments({QStringLiteral("kelvara"), QStringLiteral("--create-database"), d.path()});
    // The first run creates a database file of nonzero size and returns 0.
    EXPECT_EQ(startProgram(o), 0);
    const QString path = d.filePath(databaseFileName());
    const auto size = QFileInfo(path).size();
    EXPECT_GT(size, 0);
    // A second run into the same folder returns nonzero, and the file's size shows it was left
    // alone.
    EXPECT_NE(startProgram(o), 0);
    EXPECT_EQ(QFileInfo(path).size(), size);
    // An unknown option sets a non-empty error in the parsed options.
    EXPECT_FALSE(parseArguments({QStringLiteral("kelvara"), QStringLiteral("--bogus")}).error.isEmpty());
}

} // namespace
