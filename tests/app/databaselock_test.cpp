// One copy of the program per database: the lock file beside it.
#include "db/databaselock.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

/// What another process gets when it asks for the lock of path (its exit status carries the result).
databaselock::Result inAnotherProcess(const QString& path)
{
    const pid_t pid = fork();
    if (pid == 0) {
        // The child's copy of this process's lock file is not a lock of its own.
        databaselock::release();
        _exit(int(databaselock::acquire(path)));
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return databaselock::Result(WEXITSTATUS(status));
}

TEST(DatabaseLock, OneProcessHoldsADatabaseAtATime)
{
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("KLVData1.mdb"));
    const QString other = dir.filePath(QStringLiteral("other/KLVData1.mdb"));
    EXPECT_EQ(databaselock::lockPath(db), db + QStringLiteral(".lock"));

    EXPECT_EQ(inAnotherProcess(db), databaselock::Result::Held) << "nobody held it";
    ASSERT_EQ(databaselock::acquire(db), databaselock::Result::Held);
    EXPECT_TRUE(QFileInfo::exists(databaselock::lockPath(db)));
    EXPECT_EQ(databaselock::acquire(db), databaselock::Result::Held) << "a process keeps its own lock";
    EXPECT_EQ(inAnotherProcess(db), databaselock::Result::InUse);

    // A folder that cannot take the lock file: nothing to lock, and the held lock is let go.
    EXPECT_EQ(databaselock::acquire(other), databaselock::Result::Unavailable);
    EXPECT_EQ(inAnotherProcess(db), databaselock::Result::Held);

    ASSERT_EQ(databaselock::acquire(db), databaselock::Result::Held);
    databaselock::release();
    EXPECT_EQ(inAnotherProcess(db), databaselock::Result::Held);
    EXPECT_TRUE(QFileInfo::exists(databaselock::lockPath(db))) << "the lock file stays for the next copy";
}

} // namespace
