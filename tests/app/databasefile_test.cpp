#include "app/paths.h"
#include "db/databasefile.h"
#include "db/dbcheck.h"
#include "db/errors.h"
#include "db/sqlfailure.h"
#include "testutil/dbfixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <cstdio>
#include <sqlite3.h>
#include <sys/stat.h>

namespace {

using DatabaseFileTest = DbFixture;

/// The text of the error a write stops with; empty when it goes through.
QString failedWrite(const std::function<void()>& write)
{
    try {
        write();
    } catch (const CommandError& e) {
        return e.text();
    }
    return {};
}

TEST_F(DatabaseFileTest, AFileReplacedOrDeletedUnderTheProgramIsSaidToBe)
{
    const auto addShop = [this] { exec(u"insert into danwei (mczc) values (?)"_qs, {u"分店"_qs}); };
    ASSERT_EQ(failedWrite(addShop), QString());
    // Another copy compacts or restores: a new file takes the database's name.
    const QString other = dir.filePath(u"other.mdb"_qs);
    Connection::createDatabase(other);
    ASSERT_EQ(std::rename(QFile::encodeName(other).constData(), QFile::encodeName(dbPath).constData()), 0);
    EXPECT_EQ(failedWrite(addShop),
              u"数据库文件已被替换（另一个窗口恢复或压缩了数据库，或被手工替换），请重新启动本软件！"_qs);

    // Started again, the program works on the new file.
    dm->closeConnection();
    dm->reopenConnection();
    EXPECT_EQ(failedWrite(addShop), QString());
    EXPECT_EQ(count(u"danwei"_qs), 2);

    ASSERT_TRUE(QFile::remove(dbPath));
    EXPECT_EQ(failedWrite(addShop), u"数据库文件已被删除或改名，请重新启动本软件！"_qs);
    // Once the connection is closed nothing is watched any more.
    dm->closeConnection();
    EXPECT_EQ(sqlfailure::replacedFileText(), QString());
}

} // namespace

namespace {

/// Overwrites the root page of a table: the schema still reads, the table does not.
void damageTable(const QString& file, const char* table)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    const QByteArray sql =
        QByteArray("select rootpage, (select page_size from pragma_page_size) from sqlite_master "
                   "where name='") +
        table + '\'';
    ASSERT_EQ(sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    const qint64 page = sqlite3_column_int64(st, 0);
    const qint64 size = sqlite3_column_int64(st, 1);
    sqlite3_finalize(st);
    sqlite3_close(db);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek((page - 1) * size));
    f.write(QByteArray(size, '\xff'));
}

mode_t modeOf(const QString& path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

} // namespace

TEST_F(DatabaseFileTest, ADamagedTableIsFoundAtStartOrInTheTableByTableCheck)
{
    for (int i = 0; i < 200; ++i)
        exec(u"insert into sp (ppgg, txm) values (?, ?)"_qs, {u"商品%1"_qs.arg(i), QString::number(i)});
    dm->closeConnection();
    const dbcheck::Result whole = dbcheck::checkAtStart(dbPath);
    EXPECT_FALSE(whole.damaged);
    EXPECT_TRUE(whole.complete);
    EXPECT_FALSE(dbcheck::checkTables(dbPath).damaged);

    damageTable(dbPath, "sp");
    const dbcheck::Result small = dbcheck::checkAtStart(dbPath);
    EXPECT_TRUE(small.damaged);
    EXPECT_FALSE(small.detail.isEmpty());
    // A file above the limit gets its header and schema checked at once, and its tables afterwards.
    const dbcheck::Result large = dbcheck::checkAtStart(dbPath, 0);
    EXPECT_FALSE(large.damaged) << large.detail.toStdString();
    EXPECT_FALSE(large.complete);
    const dbcheck::Result tables = dbcheck::checkTables(dbPath);
    EXPECT_TRUE(tables.damaged);
    EXPECT_FALSE(tables.detail.isEmpty());
    // The program ending stops the check: nothing found, nothing finished.
    const std::atomic_bool stop = true;
    const dbcheck::Result stopped = dbcheck::checkTables(dbPath, &stop);
    EXPECT_FALSE(stopped.damaged);
    EXPECT_FALSE(stopped.complete);
}

TEST_F(DatabaseFileTest, ADamagedHeaderOrACutFileIsFoundBeforeAnythingIsRead)
{
    dm->closeConnection();
    QFile f(dbPath);
    const qint64 size = f.size();
    ASSERT_TRUE(f.resize(size / 2));
    EXPECT_TRUE(dbcheck::checkHeader(dbPath).damaged);
    EXPECT_TRUE(dbcheck::checkAtStart(dbPath, 0).damaged);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.write("Not a database!");
    f.close();
    EXPECT_TRUE(dbcheck::checkAtStart(dbPath, 0).damaged);
}

TEST_F(DatabaseFileTest, WhatTheProgramMakesIsItsUsersAlone)
{
    const mode_t old = ::umask(022);
    const QString folder = dir.filePath(u"新/数据"_qs);
    ASSERT_TRUE(makePrivateFolder(folder));
    EXPECT_EQ(modeOf(folder), 0700u);
    EXPECT_EQ(modeOf(dir.filePath(u"新"_qs)), 0700u);
    // A folder that is there keeps its mode.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
    EXPECT_TRUE(makePrivateFolder(folder));
    EXPECT_EQ(modeOf(folder), 0755u);

    const QString db = QDir(folder).filePath(u"KLVData1.mdb"_qs);
    Connection::createDatabase(db);
    EXPECT_EQ(modeOf(db), 0600u);
    const QString compacted = dir.filePath(u"compacted.mdb"_qs);
    databasefile::compactInto(db, compacted);
    EXPECT_EQ(modeOf(compacted), 0600u);
    // A target that cannot be made is said in the system's words, and nothing is left.
    try {
        databasefile::compactInto(db, dir.filePath(u"没有/x.mdb"_qs));
        ADD_FAILURE() << "compacted into a missing folder";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.text(), u"数据库压缩失败：文件夹或文件不存在"_qs);
    }
    ::umask(old);
}
