/*
 * Drives the dbcare operations (backup, restore, compaction and clearing) both directly and
 * through their menu dialogs on a MainWindowFixture, then checks files, rows, modes, owners and
 * prompt texts. Helpers work on database files on disk: rootPage finds a table's root page through
 * SQLite's own catalogue, and damagePage fills that page with 0xff bytes, so the file keeps a
 * readable schema but loses one table. DbCareTest wraps DM1 in a DataModuleHolder created on first
 * use. Its run template queues a scripted dialog handler before pressing a menu entry, so queued
 * answers and files must be set before calling it. ClearingTest puts rows into every schema table
 * and compares row counts for each clearing area.
 */
#include "admin/dbcare.h"
#include "admin/ui/dataholder.h"
#include "admin/ui/tfbeifen1.h"
#include "admin/ui/tfhuifu1.h"
#include "admin/ui/tfqingkong1.h"
#include "admin/ui/tfyasuo1.h"
#include "app/ui/startup.h"
#include "db/databasefile.h"
#include "db/schema.h"
#include "store/clock.h"
#include "testutil/ui/mainwindowfixture.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// SHA-256 of the whole file, read in one go; a file that cannot be opened gives an empty array, so
// two missing files compare equal.
QByteArray fileHash(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Replaces the file's contents with the given bytes; ASSERT_TRUE inside a void helper returns only
// from this helper, so the calling test goes on after a failed open.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

/// Where a table's root page lies in a database file: its byte offset and the page size.
QPair<qint64, qint64> rootPage(const QString& file, const QString& table)
{
    QPair<qint64, qint64> at;
    {
        // Uses a separate named connection opened read-only so the fixture's own connection is
        // untouched; removeDatabase runs only after the inner block has destroyed db and q.
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_qs, u"pages"_qs);
        db.setDatabaseName(file);
        db.setConnectOptions(u"QSQLITE_OPEN_READONLY"_qs);
        EXPECT_TRUE(db.open());
        QSqlQuery q(db);
        q.exec(u"pragma page_size"_qs);
        q.next();
        const qint64 size = q.value(0).toLongLong();
        q.prepare(u"select rootpage from sqlite_master where name=?"_qs);
        q.addBindValue(table);
        q.exec();
        q.next();
        // SQLite numbers pages from 1, so page n starts at (n-1)*size bytes: with a page size of
        // 4096 and rootpage 3 the page starts at byte 8192.
        at = {(q.value(0).toLongLong() - 1) * size, size};
    }
    QSqlDatabase::removeDatabase(u"pages"_qs);
    return at;
}

/// Overwrites a page of a file: the schema still reads, the table on that page does not.
void damagePage(const QString& file, QPair<qint64, qint64> page)
{
    QFile f(file);
    // ReadWrite rather than WriteOnly, because QFile truncates on WriteOnly; this way only
    // page.second bytes at page.first are overwritten.
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek(page.first));
    f.write(QByteArray(page.second, '\xff'));
}

mode_t modeOf(const QString& path)
{
    struct stat st;
    // Keeps only the permission and special bits (mask 07777), so a plain file created 0600
    // compares equal to 0600u; the result is 0 when stat fails.
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

uid_t ownerOf(const QString& path)
{
    struct stat st;
    // Returns -1 cast to uid_t when stat fails.
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_uid : uid_t(-1);
}

class DbCareTest : public MainWindowFixture
{
protected:
    /// The data module as file care sees it.
    DataModuleHolder* holder()
    {
        // Built from *DM1 on the first call and kept for the rest of the test, so every direct
        // dbcare call in one test gets the same holder.
        if (!m_holder)
            m_holder = std::make_unique<DataModuleHolder>(*DM1);
        return m_holder.get();
    }
    std::unique_ptr<DataModuleHolder> m_holder;

    void addProducts(int n, const QString& prefix)
    {
        // Row i gets ppgg = prefix followed by i and txm = i as text; the other columns get fixed
        // values, so rows differ only in those two columns.
        for (int i = 0; i < n; ++i)
            exec(u"insert into sp (ppgg, txm, dw, kcsl, kcjg, kcje) values (?, ?, ?, ?, ?, ?)"_qs,
                 {prefix + QString::number(i), QString::number(i), u"个"_qs, u"2"_qs, u"1.5"_qs, u"3"_qs});
    }
    QStringList products()
    {
        // Reads every row through AQ1, ordered by ppgg, as "ppgg|txm|kcsl|kcjg" with both amounts
        // passed through money().toTotal(), for example "碗|1|0|2.5"; AQ1 is closed again
        // afterwards.
        QStringList out;
        DM1->AQ1->setSql(u"select ppgg, txm, kcsl, kcjg from sp order by ppgg"_qs);
        DM1->AQ1->open();
        for (DM1->AQ1->first(); !DM1->AQ1->eof(); DM1->AQ1->next())
            out << DM1->AQ1->text(u"ppgg"_qs) + u'|' + DM1->AQ1->text(u"txm"_qs) + u'|' +
                       DM1->AQ1->money(u"kcsl"_qs).toTotal() + u'|' + DM1->AQ1->money(u"kcjg"_qs).toTotal();
        DM1->AQ1->close();
        return out;
    }
    /// Runs a dialog of the main menu through the scripted prompt.
    template <class D> void run(const QString& entryText, std::function<void(D*)> drive)
    {
        // The handler is queued before the press because the dialog opens during the press.
        // Afterwards the queue must be empty, which shows that the entry really opened a dialog
        // and used this handler.
        prompts->dialogs.push_back([drive](QDialog* dlg) {
            auto* d = qobject_cast<D*>(dlg);
            EXPECT_NE(d, nullptr);
            // With the wrong dialog type the failure is recorded and drive is skipped, but the
            // dialog's result is still returned.
            if (d)
                drive(d);
            return dlg->result();
        });
        press(entryText);
        EXPECT_TRUE(prompts->dialogs.empty()) << entryText.toStdString();
    }
};

TEST_F(DbCareTest, BackupNamesAndTheSuffixRule)
{
    // The proposed name is KLV plus the date as yyyyMMdd plus .bak, inside the backup folder under
    // the fixture's directory. The suffix cases show the following: a bare name gets .bak, .bak
    // and .bak.old are kept as they are, and .BAK still gets .bak appended, so the check is
    // case-sensitive.
    EXPECT_EQ(dbcare::proposedBackupFile(QDate(2013, 1, 12)),
              QDir(dir.path()).filePath(u"数据备份库/KLV20130112.bak"_qs));
    struct Case
    {
        const char16_t* chosen;
        const char16_t* used;
    };
    for (const Case& c : {Case{u"/b/x", u"/b/x.bak"}, Case{u"/b/x.bak", u"/b/x.bak"},
                          Case{u"/b/x.bak.old", u"/b/x.bak.old"}, Case{u"/b/x.BAK", u"/b/x.BAK.bak"}})
        EXPECT_EQ(dbcare::withBackupSuffix(QString::fromUtf16(c.chosen)), QString::fromUtf16(c.used));
}

TEST_F(DbCareTest, BackupThenRestoreReturnsTheSameRows)
{
    addProducts(3, u"牙刷"_qs);
    const QStringList before = products();
    const QString folder = dbcare::backupFolder();
    // The folder must not exist yet, so the backup has to create it, and the mode checks below see
    // the mode it was created with.
    ASSERT_FALSE(QFileInfo::exists(folder));

    // The proposed file carries the day of the backup.
    FixedClock clock(QDate(2013, 1, 12));
    QString target;
    run<TFbeifen1>(u"备份数据库"_qs, [&target](TFbeifen1* d) {
        EXPECT_EQ(d->windowTitle(), u"数据备份（请先关闭其他窗口）"_qs);
        // Edit1 already holds the proposed file when the dialog opens; its text is read before the
        // click so the path can be checked afterwards.
        target = d->Edit1->text();
        d->backupButton->click();
    });
    EXPECT_TRUE(QFileInfo(folder).isDir());
    // The folder is 0700 and the file 0600, so both are open only to their owner.
    EXPECT_EQ(modeOf(folder), 0700u);
    EXPECT_EQ(modeOf(target), 0600u);
    EXPECT_EQ(target, QDir(folder).filePath(u"KLV20130112.bak"_qs));
    EXPECT_EQ(prompts->texts(), QStringList{u"数据库备份成功！"_qs});
    // The backup must leave the data module's connection and its query objects open.
    EXPECT_TRUE(DM1->ADOC1->isOpen());
    EXPECT_TRUE(DM1->ATdanwei1->isOpen());
    // The hashes are equal, so the backup is a byte-for-byte copy of the database file at that
    // moment.
    EXPECT_EQ(fileHash(target), fileHash(dbPath));

    // Three kinds of change (a deleted row, new rows and an updated danwei value) that the restore
    // must all undo.
    exec(u"delete from sp where ppgg=?"_qs, {u"牙刷0"_qs});
    addProducts(2, u"毛巾"_qs);
    exec(u"update danwei set mczc=?"_qs, {u"改过的店"_qs});
    ASSERT_NE(products(), before);
    // The database as it stands just before the restore, for comparison with the safety copy
    // afterwards.
    const QByteArray replaced = fileHash(dbPath);

    prompts->clear();
    // The queued file answers the browse button, which fills the empty Edit1 with the backup path.
    prompts->files.push_back(target);
    run<TFhuifu1>(u"恢复数据库"_qs, [](TFhuifu1* d) {
        EXPECT_TRUE(d->Edit1->text().isEmpty());
        d->browseButton->click();
        d->restoreButton->click();
    });
    EXPECT_EQ(prompts->texts(), (QStringList{u"真的要恢复数据库吗？"_qs, u"数据库恢复成功！"_qs}));
    EXPECT_TRUE(DM1->ADOC1->isOpen());
    EXPECT_EQ(products(), before);
    // The replaced database stays beside it, so the restore can be taken back by hand.
    EXPECT_EQ(fileHash(dbcare::safetyCopyPath(dbPath)), replaced);
    // The .tmp file next to the database is gone after a successful restore.
    EXPECT_FALSE(QFileInfo::exists(dbPath + u".tmp"_qs));
    // The title shows the shop name from before the update, so it was read again from the restored
    // database.
    EXPECT_EQ(mainWindow->windowTitle(), u"Kelvara进销存［使用单位：我的店铺］"_qs);
}

TEST_F(DbCareTest, ARestoredBackupComesWithoutTheLinesPendingWhenItWasTaken)
{
    // Taken while a held document was being changed and a new one had a line.
    exec(u"insert into xsglc (dh, bj, txm, sl) values ('XSD20130111001','ds','L1',1), "
         "('XSD20130111001','yz','L2',1), ('XSD20130112001','dz','N1',1), ('CGD20130112001','dz','G1',1)"_qs);
    const QString backupFile = dir.filePath(u"b.bak"_qs);
    ASSERT_TRUE(dbcare::backup(*holder(), backupFile));
    ASSERT_EQ(dbcare::restore(*holder(), backupFile), dbcare::RestoreResult::Restored);
    // After the restore xsglc holds exactly two rows, both marked yz: the two dz rows are gone and
    // the ds row remains with the yz mark. No row appears in cgglc.
    EXPECT_EQ(count(u"xsglc"_qs, u"where bj='yz'"_qs), 2);
    EXPECT_EQ(count(u"xsglc"_qs), 2);
    EXPECT_EQ(count(u"cgglc"_qs), 0);
}

TEST_F(DbCareTest, BackingUpTwiceOnADayOverwritesWithoutAsking)
{
    const QString target = dbcare::proposedBackupFile(QDate::currentDate());
    ASSERT_TRUE(dbcare::backup(*holder(), target));
    // Fifty more rows make the database differ from the first backup, so equal hashes afterwards
    // prove the second backup rewrote the file.
    addProducts(50, u"杯子"_qs);
    ASSERT_TRUE(dbcare::backup(*holder(), target));
    EXPECT_EQ(fileHash(target), fileHash(dbPath));
    EXPECT_FALSE(QFileInfo::exists(target + u".part"_qs));
    // No target.part is left behind, and the backup folder holds only the one file.
    EXPECT_EQ(QDir(dbcare::backupFolder()).entryList(QDir::Files), QStringList{QFileInfo(target).fileName()});
}

TEST_F(DbCareTest, BackupIntoAMissingFolderFailsAndLeavesTheDatabaseWorking)
{
    run<TFbeifen1>(u"备份数据库"_qs, [this](TFbeifen1* d) {
        // The path lies inside a folder that does not exist, so the backup must fail and show its
        // reason instead of creating the folder.
        d->Edit1->setText(dir.filePath(u"没有这个目录/x.bak"_qs));
        d->backupButton->click();
    });
    EXPECT_EQ(prompts->texts(), QStringList{u"数据库备份失败！\n原因：文件夹或文件不存在。"_qs});
    EXPECT_TRUE(DM1->ADOC1->isOpen());
    // A query still runs, so the connection survived the failed backup.
    EXPECT_EQ(count(u"yhsz"_qs), 1);
}

TEST_F(DbCareTest, AnEmptyFileEntryAsksThroughTheBrowseDialog)
{
    prompts->files.push_back(dir.filePath(u"选中的"_qs));
    run<TFbeifen1>(u"备份数据库"_qs, [this](TFbeifen1* d) {
        // Blank text counts as empty. The warning is shown, the queued file is offered through the
        // browse dialog and gets .bak appended, and the dialog stays open.
        d->Edit1->setText(u"  "_qs);
        d->backupButton->click();
        EXPECT_EQ(prompts->texts(), QStringList{u"数据库备份文件不可为空！"_qs});
        EXPECT_EQ(d->Edit1->text(), dir.filePath(u"选中的.bak"_qs));
        EXPECT_NE(d->result(), QDialog::Accepted);
    });
    prompts->clear();
    run<TFhuifu1>(u"恢复数据库"_qs, [this](TFhuifu1* d) {
        // The restore dialog starts with an empty entry and refuses it with the same warning.
        d->restoreButton->click();
        EXPECT_EQ(prompts->texts(), QStringList{u"数据库备份文件不可为空！"_qs});
    });
}

TEST_F(DbCareTest, RestoringSomethingElseLeavesTheCurrentDatabase)
{
    addProducts(2, u"碗"_qs);
    const QStringList before = products();
    // Three kinds of wrong file plus a missing one; each must be refused after the confirmation
    // question.
    const QString text = dir.filePath(u"notes.bak"_qs);
    writeFile(text, "not a database at all");
    // A database, but another program's.
    const QString foreign = dir.filePath(u"other.bak"_qs);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_qs, u"foreign"_qs);
        db.setDatabaseName(foreign);
        ASSERT_TRUE(db.open());
        // A real SQLite file with a table of the same name, made outside dbcare, so it must not
        // pass as a backup of this program.
        QSqlQuery(db).exec(u"create table sp (ppgg text)"_qs);
        db.close();
    }
    QSqlDatabase::removeDatabase(u"foreign"_qs);
    // A backup of this program whose table page is damaged: its mark and schema read, its rows do not.
    const QString damaged = dir.filePath(u"damaged.bak"_qs);
    ASSERT_TRUE(dbcare::backup(*holder(), damaged));
    // Only the root page of sp is filled with 0xff, so isProgramDatabase still accepts the file
    // and only reading the rows shows the damage.
    damagePage(damaged, rootPage(damaged, u"sp"_qs));
    ASSERT_TRUE(databasefile::isProgramDatabase(damaged));

    for (const QString& file : {text, foreign, damaged, dir.filePath(u"missing.bak"_qs)}) {
        prompts->clear();
        const QByteArray hash = fileHash(dbPath);
        run<TFhuifu1>(u"恢复数据库"_qs, [&file](TFhuifu1* d) {
            d->Edit1->setText(file);
            d->restoreButton->click();
            EXPECT_NE(d->result(), QDialog::Accepted); // the dialog stays open
        });
        EXPECT_EQ(prompts->texts(), (QStringList{u"真的要恢复数据库吗？"_qs,
                                                 u"所选文件不是本软件的数据备份，当前数据库保持不变！"_qs}))
            << file.toStdString();
        EXPECT_EQ(fileHash(dbPath), hash);
        EXPECT_TRUE(DM1->ADOC1->isOpen());
        EXPECT_EQ(products(), before);
        // No safety copy exists, so a refused file never gets as far as setting the current
        // database aside.
        EXPECT_FALSE(QFileInfo::exists(dbcare::safetyCopyPath(dbPath)));
    }
}

TEST_F(DbCareTest, ACopyThatDoesNotReachTheDiskWholeReplacesNothing)
{
    addProducts(20, u"牙刷"_qs);
    const QString target = dir.filePath(u"每日.bak"_qs);
    ASSERT_TRUE(dbcare::backup(*holder(), target));
    const QByteArray earlier = fileHash(target);
    addProducts(20, u"毛巾"_qs);
    const QStringList rows = products();
    const QByteArray database = fileHash(dbPath);
    // Offset and size of the sp root page in the live database, used by damagesAPage to spoil
    // exactly that page in the copy.
    const QPair<qint64, qint64> page = rootPage(dbPath, u"sp"_qs);

    // A disk with room for this many bytes more.
    auto fullAfter = [](qint64 room) -> dbcare::WriteStep {
        // Each call makes its own shared counter, so copies of the returned step in the fault
        // table and in the scope count down one budget. fullAfter(5000) lets 5000 bytes through,
        // writes only part of the call that crosses the limit, and fails every later call with
        // ENOSPC.
        auto left = std::make_shared<qint64>(room);
        return [left](int fd, const char* data, qint64 size) -> qint64 {
            if (*left == 0) {
                errno = ENOSPC;
                return -1;
            }
            const qint64 n = ::write(fd, data, size_t(std::min(size, *left)));
            if (n > 0)
                *left -= n;
            return n;
        };
    };
    // A write that reports the whole block written but stored only half of it.
    auto claimsTooMuch = [](int fd, const char* data, qint64 size) -> qint64 {
        // Writes size/2 bytes but reports size, so only a later check of the copy's size or
        // contents can notice the shortfall.
        return ::write(fd, data, size_t(size / 2)) < 0 ? -1 : size;
    };
    // Every byte arrives, but one table page arrives damaged.
    auto damagesAPage = [page]() -> dbcare::WriteStep {
        auto at = std::make_shared<qint64>(0);
        return [at, page](int fd, const char* data, qint64 size) -> qint64 {
            QByteArray block(data, size);
            // *at is the file offset reached so far, and from is where the page starts inside this
            // block. For example, with the page at 8192 and 4096 bytes already written, an
            // 8192-byte block has 0xff written from its byte 4096 on.
            const qint64 from = page.first - *at;
            if (from >= 0 && from < size)
                block.replace(from, std::min(page.second, size - from), QByteArray(page.second, '\xff'));
            const qint64 n = ::write(fd, block.constData(), size_t(size));
            if (n > 0)
                *at += n;
            return n;
        };
    };
    // Each fault is paired with the reason the dialog must show; all three use the same target and
    // compare it with the earlier backup.
    const struct
    {
        const char* fault;
        dbcare::WriteStep step;
        const char16_t* reason;
    } faults[] = {
        {"the disk fills up", fullAfter(5000), u"磁盘已满"},
        {"a write claims more than it stored", claimsTooMuch, u"写入磁盘的数据不完整（磁盘可能已满）"},
        {"a page is damaged on its way", damagesAPage(), u"复制出的文件校验不通过（读写磁盘时出错）"}};
    for (const auto& f : faults) {
        SCOPED_TRACE(f.fault);
        prompts->clear();
        {
            // The step applies only while scope lives; the backup at the end, run after every
            // scope has ended, succeeds with ordinary writes.
            dbcare::WriteStepScope scope(f.step);
            run<TFbeifen1>(u"备份数据库"_qs, [&target](TFbeifen1* d) {
                d->Edit1->setText(target);
                d->backupButton->click();
            });
        }
        EXPECT_EQ(prompts->texts(),
                  QStringList{u"数据库备份失败！\n原因：%1。"_qs.arg(QString::fromUtf16(f.reason))});
        // The earlier backup is still byte-identical and no .part file is left, so the failed copy
        // never replaced the target.
        EXPECT_EQ(fileHash(target), earlier);
        EXPECT_FALSE(QFileInfo::exists(target + u".part"_qs));
        EXPECT_EQ(fileHash(dbPath), database);
        EXPECT_TRUE(DM1->ADOC1->isOpen());
    }

    // A restore onto a full disk leaves the database as it was.
    prompts->clear();
    {
        dbcare::WriteStepScope scope(fullAfter(5000));
        run<TFhuifu1>(u"恢复数据库"_qs, [&target](TFhuifu1* d) {
            d->Edit1->setText(target);
            d->restoreButton->click();
            EXPECT_NE(d->result(), QDialog::Accepted);
        });
    }
    EXPECT_EQ(prompts->texts(),
              (QStringList{u"真的要恢复数据库吗？"_qs, u"数据库恢复失败！\n原因：磁盘已满。"_qs}));
    EXPECT_EQ(fileHash(dbPath), database);
    // The restore's .tmp file is removed even though the restore failed.
    EXPECT_FALSE(QFileInfo::exists(dbPath + u".tmp"_qs));
    EXPECT_TRUE(DM1->ADOC1->isOpen());
    EXPECT_EQ(products(), rows);

    // With room on the disk the same backup goes through.
    ASSERT_TRUE(dbcare::backup(*holder(), target));
    // The target now equals the current database rather than the earlier backup.
    EXPECT_EQ(fileHash(target), database);
}

TEST_F(DbCareTest, CompactionAndRestoreKeepTheDatabasesModeAndOwner)
{
    addProducts(3, u"碟"_qs);
    const QString backupFile = dir.filePath(u"b.bak"_qs);
    ASSERT_TRUE(dbcare::backup(*holder(), backupFile));
    // The backup is set to 0644, so if the database keeps 0600 or 0444 afterwards, that mode
    // cannot have come from the backup file.
    ASSERT_EQ(::chmod(QFile::encodeName(backupFile).constData(), 0644), 0);
    // Only a privileged process can give files away; as one, the owner is checked as well.
    const bool privileged = ::geteuid() == 0;
    // As root the database is given to uid 4321, so a rebuilt file left owned by root would fail
    // the owner check; otherwise the expected owner is the process itself.
    const uid_t owner = privileged ? 4321 : ::geteuid();
    // Mode 0444 also shows that a read-only database can still be compacted and restored.
    for (const mode_t mode : {mode_t(0600), mode_t(0444)}) {
        SCOPED_TRACE(mode);
        ASSERT_EQ(::chmod(QFile::encodeName(dbPath).constData(), mode), 0);
        if (privileged) {
            ASSERT_EQ(::chown(QFile::encodeName(dbPath).constData(), owner, 4321), 0);
        }
        ASSERT_TRUE(dbcare::compact(*holder()));
        EXPECT_EQ(modeOf(dbPath), mode);
        EXPECT_EQ(ownerOf(dbPath), owner);
        ASSERT_EQ(dbcare::restore(*holder(), backupFile), dbcare::RestoreResult::Restored);
        EXPECT_EQ(modeOf(dbPath), mode);
        EXPECT_EQ(ownerOf(dbPath), owner);
        // A new backup is the user's alone, whatever the database's mode.
        const QString fresh = dir.filePath(u"m%1.bak"_qs.arg(mode));
        ASSERT_TRUE(dbcare::backup(*holder(), fresh));
        // The new backup is 0600 even when the database is 0444.
        EXPECT_EQ(modeOf(fresh), 0600u);
    }
    EXPECT_EQ(products().size(), 3);
}

TEST_F(DbCareTest, RestoreCancelledAtTheQuestionDoesNothing)
{
    const QString target = dir.filePath(u"b.bak"_qs);
    ASSERT_TRUE(dbcare::backup(*holder(), target));
    addProducts(1, u"盘"_qs);
    // AQsp1 is opened before the restore so the test can check that the cancelled restore left it
    // open.
    DM1->AQsp1->open();
    prompts->answers.push_back(Prompt::Answer::Cancel);
    run<TFhuifu1>(u"恢复数据库"_qs, [&target](TFhuifu1* d) {
        d->Edit1->setText(target);
        d->restoreButton->click();
    });
    // The one row added after the backup is still there, so nothing was restored.
    EXPECT_EQ(count(u"sp"_qs), 1);
    EXPECT_TRUE(DM1->AQsp1->isOpen());
}

TEST_F(DbCareTest, CompactionShrinksTheFileAndKeepsTheRows)
{
    addProducts(400, u"长长的商品名称用来占用空间"_qs);
    // 400 long rows and then deleting all but txm 0 to 9 leaves free space in the file that
    // compaction can reclaim; ten rows remain.
    exec(u"delete from sp where cast(txm as integer) >= 10"_qs);
    const QStringList before = products();
    const qint64 size = QFileInfo(dbPath).size();
    // A leftover from an interrupted compaction is removed first.
    writeFile(dbPath + u".tmp"_qs, "half a file");

    run<TFyasuo1>(u"压缩数据库"_qs, [](TFyasuo1* d) {
        EXPECT_EQ(d->windowTitle(), u"压缩数据（请先关闭其他窗口）"_qs);
        d->compactButton->click();
    });
    EXPECT_EQ(prompts->texts(), (QStringList{u"确定要压缩当前数据库吗？"_qs, u"数据库压缩成功！"_qs}));
    // The file is smaller than before compaction and the planted .tmp leftover is gone.
    EXPECT_LT(QFileInfo(dbPath).size(), size);
    EXPECT_FALSE(QFileInfo::exists(dbPath + u".tmp"_qs));
    EXPECT_TRUE(DM1->ADOC1->isOpen());
    EXPECT_EQ(products(), before);
    EXPECT_TRUE(databasefile::isProgramDatabase(dbPath));
}

TEST_F(DbCareTest, CompactionCancelledClosesTheDialogOnly)
{
    const QByteArray hash = fileHash(dbPath);
    prompts->answers.push_back(Prompt::Answer::Cancel);
    run<TFyasuo1>(u"压缩数据库"_qs, [](TFyasuo1* d) {
        d->compactButton->click();
        // Cancelling the question rejects the whole dialog instead of leaving it open.
        EXPECT_EQ(d->result(), QDialog::Rejected);
    });
    EXPECT_EQ(prompts->texts(), QStringList{u"确定要压缩当前数据库吗？"_qs});
    EXPECT_EQ(fileHash(dbPath), hash);
}

TEST_F(DbCareTest, ACompactionThatFailsPartWayLeavesTheDatabaseIntact)
{
    addProducts(5, u"锅"_qs);
    const QStringList before = products();
    // The connection is closed because compactFile is given the file path; the dialog run below
    // reopens the connection first.
    DM1->closeConnection();
    const QByteArray hash = fileHash(dbPath);
    const QString tmp = dbPath + u".tmp"_qs;

    // The replacement step fails after the rebuild.
    bool replaceTried = false;
    // The replace callback receives the temporary file and the database path, and the rebuilt
    // temporary file already passes isProgramDatabase. Returning false fails the replacement,
    // after which the database must be unchanged and the temporary file removed.
    EXPECT_FALSE(dbcare::compactFile(dbPath, [&](const QString& from, const QString& to) {
        replaceTried = true;
        EXPECT_EQ(from, tmp);
        EXPECT_EQ(to, dbPath);
        EXPECT_TRUE(databasefile::isProgramDatabase(from));
        return false;
    }));
    EXPECT_TRUE(replaceTried);
    EXPECT_EQ(fileHash(dbPath), hash);
    EXPECT_FALSE(QFileInfo::exists(tmp));

    // A leftover that cannot be removed stops the compaction before anything else.
    ASSERT_TRUE(QDir().mkpath(tmp + u"/inside"_qs));
    EXPECT_FALSE(dbcare::compactFile(dbPath));
    EXPECT_EQ(fileHash(dbPath), hash);
    DM1->reopenConnection();
    prompts->clear();
    run<TFyasuo1>(u"压缩数据库"_qs, [](TFyasuo1* d) { d->compactButton->click(); });
    EXPECT_EQ(prompts->last().text,
              u"数据库压缩失败！\n原因：上次压缩留下的临时文件无法删除：%1。"_qs.arg(tmp));
    EXPECT_TRUE(DM1->ADOC1->isOpen());
    EXPECT_EQ(products(), before);
    // Removes the directory so the steps below start without it.
    QDir(tmp).removeRecursively();

    // A source that is not a database cannot be rebuilt.
    const QString junk = dir.filePath(u"junk.mdb"_qs);
    // 4096 bytes of 'x' are not a database: the rebuild fails, the file keeps its size and no .tmp
    // is left.
    writeFile(junk, QByteArray(4096, 'x'));
    EXPECT_FALSE(dbcare::compactFile(junk));
    EXPECT_EQ(QFileInfo(junk).size(), 4096);
    EXPECT_FALSE(QFileInfo::exists(junk + u".tmp"_qs));
}

class ClearingTest : public DbCareTest
{
protected:
    /// One row in every table (two operators with permissions, a product with stock).
    void fillEverything()
    {
        // danwei, yhsz, quanxian and sp get no default-value row here; sp and the operator tables
        // are filled with real values below.
        for (const schema::Table& t : schema::tables()) {
            if (t.name == u"danwei"_qs || t.name == u"yhsz"_qs || t.name == u"quanxian"_qs ||
                t.name == u"sp"_qs)
                continue;
            exec(u"insert into "_qs + t.name + u" default values"_qs);
        }
        // One sp row with kcsl 4, kcjg 2.5 and kcje 10, plus a non-administrator operator holding
        // one permission.
        exec(u"insert into sp (ppgg, txm, dw, kcsl, kcjg, kcje) values ('碗', '1', '个', 4, 2.5, 10)"_qs);
        exec(u"insert into yhsz (yhmc, yhmm) values ('张三', '1')"_qs);
        exec(u"insert into quanxian (yh, qx) values ('张三', '零售开单')"_qs);
    }
    QMap<QString, int> counts()
    {
        QMap<QString, int> out;
        for (const QString& t : schema::tableNames())
            out[t] = count(t);
        return out;
    }
};

TEST_F(ClearingTest, EachBoxEmptiesExactlyItsTables)
{
    const QVector<dbcare::AreaInfo>& areas = dbcare::areas();
    // Five areas, each with an exact ordered table list; the loop below ticks each box on its own.
    ASSERT_EQ(areas.size(), 5);
    const QList<QStringList> expected = {
        {u"ghs"_qs, u"kh"_qs, u"yg"_qs, u"sp"_qs, u"lb"_qs, u"dw"_qs, u"yhsz"_qs, u"quanxian"_qs},
        {u"cgglz"_qs, u"cgglc"_qs, u"cgfx"_qs, u"cghz"_qs},
        {u"xsglz"_qs, u"xsglc"_qs, u"xsfx"_qs, u"xshz"_qs, u"xstj3"_qs},
        {u"sp"_qs, u"kctj"_qs, u"zu"_qs, u"chai"_qs, u"rkglz"_qs, u"rkglc"_qs, u"rkfx"_qs, u"rkhz"_qs,
         u"rklx"_qs},
        {u"fkfx"_qs, u"skfx"_qs, u"szxm"_qs, u"szfx"_qs}};
    for (int box = 0; box < 5; ++box) {
        SCOPED_TRACE(areas[box].caption.toStdString());
        EXPECT_EQ(areas[box].tables, expected[box]);
        // Before each box the tables are reset: every row is deleted except the administrator's
        // yhsz and quanxian rows, and danwei keeps its row ("where 0").
        for (const QString& t : schema::tableNames())
            exec(u"delete from "_qs + t +
                 (t == u"yhsz"_qs       ? u" where yhmc<>'系统管理员'"_qs
                  : t == u"quanxian"_qs ? u" where yh<>'系统管理员'"_qs
                  : t == u"danwei"_qs   ? u" where 0"_qs
                                        : QString()));
        fillEverything();
        const QMap<QString, int> before = counts();
        prompts->clear();
        run<TFqingkong1>(u"清空数据库"_qs, [box](TFqingkong1* d) {
            EXPECT_EQ(d->windowTitle(), u"数据清空（请先关闭其他窗口）"_qs);
            for (QCheckBox* b : d->boxes)
                EXPECT_FALSE(b->isChecked());
            // All boxes start unticked; only this box is ticked before clearing.
            d->boxes[box]->setChecked(true);
            d->clearButton->click();
            EXPECT_EQ(d->result(), QDialog::Accepted);
        });
        EXPECT_EQ(prompts->texts(), QStringList{u"数据清除完毕！"_qs});
        const QMap<QString, int> after = counts();
        // Tables of the ticked area are emptied and all others keep their counts, with three
        // exceptions: box 0 keeps the administrator's one yhsz row and 12 quanxian rows, and box 3
        // keeps the sp row.
        for (const QString& t : schema::tableNames()) {
            SCOPED_TRACE(t.toStdString());
            if (t == u"yhsz"_qs && box == 0)
                EXPECT_EQ(after[t], 1);
            else if (t == u"quanxian"_qs && box == 0)
                EXPECT_EQ(after[t], 12);
            else if (t == u"sp"_qs && box == 3)
                EXPECT_EQ(after[t], 1);
            else if (expected[box].contains(t))
                EXPECT_EQ(after[t], 0);
            else
                EXPECT_EQ(after[t], before[t]);
        }
        // The administrator and its permissions, and the shop information, always stay.
        EXPECT_EQ(count(u"yhsz"_qs, u"where yhmc='系统管理员'"_qs), 1);
        EXPECT_EQ(count(u"quanxian"_qs, u"where yh='系统管理员'"_qs), 12);
        EXPECT_EQ(scalar(u"select mczc from danwei"_qs).toString(), u"我的店铺"_qs);
        // The query objects of the cleared tables are left open on them.
        EXPECT_TRUE(DM1->query(box == 3   ? u"AQkcfx1"_qs
                               : box == 0 ? u"AQghs1"_qs
                               : box == 1 ? u"AQcgz1"_qs
                               : box == 2 ? u"AQxsz1"_qs
                                          : u"AQszfx1"_qs)
                        ->isOpen());
    }
}

TEST_F(ClearingTest, ClearingStockKeepsProductsWithTheirUnitPrice)
{
    fillEverything();
    // Calls clear directly with only the Stock area.
    dbcare::clear(*holder(), {dbcare::Area::Stock});
    // The product stays, with kcsl 0 and kcjg 2.5 unchanged, and kcje becomes 0.
    EXPECT_EQ(products(), QStringList{u"碗|1|0|2.5"_qs});
    EXPECT_EQ(scalar(u"select kcje from sp"_qs).toString(), u"0"_qs);
}

TEST_F(ClearingTest, NoBoxTickedStillFinishes)
{
    fillEverything();
    const QMap<QString, int> before = counts();
    // With no box ticked the finish message is still shown and no count changes.
    run<TFqingkong1>(u"清空数据库"_qs, [](TFqingkong1* d) { d->clearButton->click(); });
    EXPECT_EQ(prompts->texts(), QStringList{u"数据清除完毕！"_qs});
    EXPECT_EQ(counts(), before);
}

} // namespace

namespace {

TEST_F(DbCareTest, ADamagedDatabaseIsSaidAtStartWithTheBackupsAndWhyItCannotBeBackedUp)
{
    // Two dated backups in the backup folder, so the start check has backups to list.
    addProducts(50, u"杯子"_qs);
    ASSERT_TRUE(dbcare::backup(*holder(), dbcare::proposedBackupFile(QDate(2026, 12, 11))));
    ASSERT_TRUE(dbcare::backup(*holder(), dbcare::proposedBackupFile(QDate(2026, 12, 12))));
    // An intact database gives no message at start.
    checkDatabaseAtStart();
    EXPECT_TRUE(prompts->messages.empty());

    // The page is damaged while the connection is closed, and the connection is reopened so the
    // start check reads the damaged file.
    DM1->closeConnection();
    damagePage(dbPath, rootPage(dbPath, u"sp"_qs));
    DM1->reopenConnection();
    checkDatabaseAtStart();
    ASSERT_EQ(prompts->messages.size(), 1u);
    const QString text = prompts->last().text;
    EXPECT_TRUE(text.startsWith(u"数据库文件已损坏！"_qs)) << text.toStdString();
    // Both backups are named in the message, each followed by a full-width opening parenthesis.
    EXPECT_TRUE(text.contains(u"KLV20261212.bak（"_qs)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"KLV20261211.bak（"_qs)) << text.toStdString();
    EXPECT_EQ(prompts->last().icon, Prompt::Icon::Critical);

    // A file too large to read whole at start: its tables are checked in the background, and said after.
    prompts->clear();
    // With argument 0 no message appears at once: it arrives only after every QThread child of the
    // main window has been waited for and queued events have been processed.
    checkDatabaseAtStart(0);
    EXPECT_TRUE(prompts->messages.empty());
    for (QThread* check : mainWindow->findChildren<QThread*>())
        check->wait();
    QCoreApplication::processEvents();
    ASSERT_EQ(prompts->messages.size(), 1u);
    EXPECT_TRUE(prompts->last().text.startsWith(u"数据库文件已损坏！"_qs));

    QString why;
    // Backup and compaction both refuse the damaged database and give the same reason through the
    // optional why string.
    EXPECT_FALSE(dbcare::backup(*holder(), dir.filePath(u"x.bak"_qs), &why));
    EXPECT_EQ(why, u"数据库文件已损坏"_qs);
    EXPECT_FALSE(dbcare::compact(*holder(), &why));
    EXPECT_EQ(why, u"数据库文件已损坏"_qs);
}

} // namespace
