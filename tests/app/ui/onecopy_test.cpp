// One copy of the program per database, and what a copy that ended abruptly left behind.
#include "app/datamodule.h"
#include "app/paths.h"
#include "app/ui/startup.h"
#include "db/databaselock.h"
#include "store/documentkind.h"
#include "store/workinglines.h"
#include "testutil/ui/scriptedprompt.h"
#include "ui/shell.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QString heldDh = QStringLiteral("XSD20260511001");

/// A fresh database in a temporary data folder, reached by the tests through a connection of their own
/// (as another program would).
class OneCopyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setDataFolder(dir.path());
        Connection::createDatabase(databasePath());
    }
    void TearDown() override
    {
        shutdownProgram();
        databaselock::release();
        setDataFolder(QString());
    }
    /// Runs a statement on a connection of the test's own; a selection gives its first column as text.
    QString sql(const QString& statement)
    {
        QString out;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
            db.setDatabaseName(databasePath());
            EXPECT_TRUE(db.open());
            QSqlQuery q(db);
            EXPECT_TRUE(q.exec(statement)) << q.lastError().text().toStdString();
            if (q.next())
                out = q.value(0).toString();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("other"));
        return out;
    }
    /// The lines of a document as "txm:bj:sl", in their order.
    QString lines(const QString& dh)
    {
        return sql(QStringLiteral("select group_concat(txm || ':' || bj || ':' || sl, ' ') from "
                                  "(select * from xsglc where dh='%1' order by id)")
                       .arg(dh));
    }
    /// A held retail document of two lines, L1 and L2, each 1 at 28.
    void heldDocument()
    {
        sql(QStringLiteral("insert into xsglz (dh, rq, kdrq, jsr, shbj, hjsl, hjje, yse, sse, qk) values "
                           "('%1','2026-05-11','2026-05-11','张三','未审核',2,56,56,10,46)")
                .arg(heldDh));
        sql(QStringLiteral("insert into xsglc (dh, bj, txm, ppgg, sl, jg, je) values "
                           "('%1','yz','L1','可乐',1,28,28), ('%1','yz','L2','雪碧',1,28,28)")
                .arg(heldDh));
    }

    QTemporaryDir dir;
    PromptScope prompts;
};

TEST_F(OneCopyTest, ASecondCopyOnTheSameDatabaseSaysSoAndEndsLeavingTheFirstsLinesAlone)
{
    heldDocument();
    // A mark left by an earlier copy that ended abruptly: the first copy's start-up saves the line again.
    sql(QStringLiteral("update xsglc set bj='ds' where txm='L1'"));
    QProcess first;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    first.setProcessEnvironment(env);
    first.start(QString::fromUtf8(KELVARA_PROGRAM),
                {QStringLiteral("--no-splash"), QStringLiteral("--data-dir"), dir.path()});
    ASSERT_TRUE(first.waitForStarted());
    QElapsedTimer t;
    t.start();
    while (sql(QStringLiteral("select count(*) from xsglc where bj='ds'")) != u"0" && t.elapsed() < 60000 &&
           first.state() == QProcess::Running)
        QThread::msleep(50);
    ASSERT_EQ(first.state(), QProcess::Running) << first.readAllStandardError().toStdString();
    ASSERT_EQ(lines(heldDh), QStringLiteral("L1:yz:1 L2:yz:1"));
    // The first copy (at its login now) holds the lock; a line of its retail screen is pending.
    sql(QStringLiteral("insert into xsglc (dh, bj, txm, sl) values ('XSD20260512001','dz','A1',1)"));

    StartOptions o;
    o.splash = false;
    o.dataDir = dir.path();
    EXPECT_EQ(startProgram(o), 1);
    EXPECT_EQ(prompts->texts(), QStringList{databaselock::inUseText()});
    EXPECT_EQ(prompts->last().caption, QStringLiteral("错误"));
    EXPECT_EQ(lines(QStringLiteral("XSD20260512001")), QStringLiteral("A1:dz:1"));
    EXPECT_EQ(lines(heldDh), QStringLiteral("L1:yz:1 L2:yz:1"));
    EXPECT_EQ(first.state(), QProcess::Running);

    // Once the first copy is gone, the next one starts and clears what it left.
    first.kill();
    first.waitForFinished();
    prompts->clear();
    EXPECT_TRUE(startDataModule());
    EXPECT_TRUE(prompts->messages.empty());
    EXPECT_EQ(lines(QStringLiteral("XSD20260512001")), QString());
}

TEST_F(OneCopyTest, ADatabaseAnotherProgramKeepsBusyIsInUseNotLost)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("writer"));
    {
        db.setDatabaseName(databasePath());
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("begin exclusive")));
        // The start waits the busy timeout (some seconds), then says why it cannot go on.
        EXPECT_FALSE(startDataModule());
        EXPECT_EQ(prompts->texts(), QStringList{databaselock::inUseText()});
        ASSERT_TRUE(q.exec(QStringLiteral("rollback")));
        db.close();
    }
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("writer"));
    prompts->clear();
    EXPECT_TRUE(startDataModule());
    EXPECT_TRUE(prompts->messages.empty());
}

/// The child: takes up the held document, deletes L1, adds L3, changes L2 to 5, then waits to be killed.
[[noreturn]] void changeAndWait(const QString& path, int ready)
{
    TDM1 dm(path);
    dm.connectDatabase();
    Session session;
    session.connection = dm.ADOC1;
    WorkingLines w(session, documentKind(DocKind::Retail));
    w.takeUp(heldDh);
    w.lines()->moveTo(0);
    w.deleteCurrentLine();
    w.addLine({{QStringLiteral("txm"), QStringLiteral("L3")}, {QStringLiteral("sl"), QStringLiteral("3")}});
    w.lines()->moveTo(0);
    {
        Transaction t(*dm.ADOC1);
        w.beginLineChange();
        w.lines()->setValue(QStringLiteral("sl"), QStringLiteral("5"));
        w.lines()->post();
        t.commit();
    }
    const char c = 'x';
    (void)!write(ready, &c, 1);
    for (;;)
        pause();
}

TEST_F(OneCopyTest, AProgramKilledInTheMiddleOfAChangeLeavesTheHeldDocumentAsStored)
{
    heldDocument();
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0)
        changeAndWait(databasePath(), pipeFds[1]);
    char c = 0;
    ASSERT_EQ(read(pipeFds[0], &c, 1), 1);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    close(pipeFds[0]);
    close(pipeFds[1]);
    ASSERT_TRUE(WIFSIGNALED(status));
    // What the killed change left: L1 marked deleted, L2 changed with its stored copy, L3 pending.
    ASSERT_EQ(lines(heldDh), QStringLiteral("L1:ds:1 L2:dz:5 L3:dz:3 L2:ds:1"));

    ASSERT_TRUE(startDataModule());
    EXPECT_TRUE(prompts->messages.empty());
    EXPECT_EQ(lines(heldDh), QStringLiteral("L1:yz:1 L2:yz:1"));

    // Settling another document afterwards leaves the held one whole.
    WorkingLines other(shell::session(), documentKind(DocKind::Retail));
    other.startNew(QStringLiteral("XSD20260512001"));
    other.addLine(
        {{QStringLiteral("txm"), QStringLiteral("N1")}, {QStringLiteral("sl"), QStringLiteral("1")}});
    other.linesStored();
    other.close();
    EXPECT_EQ(lines(heldDh), QStringLiteral("L1:yz:1 L2:yz:1"));
    EXPECT_EQ(lines(QStringLiteral("XSD20260512001")), QStringLiteral("N1:yz:1"));
}

} // namespace
