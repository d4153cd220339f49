/*
 * Gives each test a fresh database in a temporary data folder: SetUp creates the file and connects
 * a TDM1 to it. The helpers run SQL through DM1's query AQ1 and clear its text first, so no
 * earlier statement is left in it.
 */
#include "testutil/dbfixture.h"

#include "app/paths.h"

void DbFixture::SetUp()
{
    ASSERT_TRUE(dir.isValid());
    setDataFolder(dir.path());
    dbPath = databasePath();
    Connection::createDatabase(dbPath);
    dm = std::make_unique<TDM1>(dbPath);
    dm->connectDatabase();
    session.connection = dm->ADOC1;
}

void DbFixture::TearDown()
{
    dm.reset();
    setDataFolder(QString());
}

void DbFixture::exec(const QString& sql, const QVariantList& values)
{
    DM1->AQ1->clearSql();
    DM1->AQ1->addLine(sql, values);
    DM1->AQ1->execute();
}

QVariant DbFixture::scalar(const QString& sql, const QVariantList& values)
{
    DM1->AQ1->clearSql();
    DM1->AQ1->addLine(sql, values);
    DM1->AQ1->open();
    // An empty result gives an invalid QVariant, so count on it yields 0.
    QVariant v = DM1->AQ1->isEmpty() ? QVariant() : DM1->AQ1->valueAt(0, 0);
    DM1->AQ1->close();
    return v;
}

int DbFixture::count(const QString& table, const QString& where, const QVariantList& values)
{
    return scalar(QStringLiteral("select count(*) from ") + table +
                      (where.isEmpty() ? QString() : u' ' + where),
                  values)
        .toInt();
}
