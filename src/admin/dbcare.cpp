#include "admin/dbcare.h"

#include "app/databasefile.h"
#include "app/datamodule.h"
#include "app/paths.h"
#include "store/errors.h"
#include "store/schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cstdio>
#include <unistd.h>

namespace dbcare {

QString backupFolder()
{
    return QDir(dataFolder()).filePath(QStringLiteral("数据备份库"));
}

bool ensureBackupFolder()
{
    return QDir().mkpath(backupFolder());
}

QString proposedBackupFile(const QDate& day)
{
    return QDir(backupFolder())
        .filePath(QStringLiteral("KLV") + day.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".bak"));
}

QString withBackupSuffix(const QString& chosen)
{
    return chosen.contains(QStringLiteral(".bak")) ? chosen : chosen + QStringLiteral(".bak");
}

namespace {

bool syncFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite))
        return false;
    return ::fsync(f.handle()) == 0;
}

} // namespace

bool copyReplacing(const QString& source, const QString& target, QString* error)
{
    // QSaveFile writes beside the target and renames over it on commit(); a failed write leaves the
    // target as it was.
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        if (error)
            *error = in.errorString();
        return false;
    }
    QSaveFile out(target);
    out.setDirectWriteFallback(false);
    if (!out.open(QIODevice::WriteOnly)) {
        if (error)
            *error = out.errorString();
        return false;
    }
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(1 << 20);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError)
            break;
        if (out.write(chunk) != chunk.size())
            break;
    }
    if (in.error() != QFileDevice::NoError || out.error() != QFileDevice::NoError) {
        if (error)
            *error = in.error() != QFileDevice::NoError ? in.errorString() : out.errorString();
        out.cancelWriting();
        out.commit();
        return false;
    }
    if (!out.commit()) {
        if (error)
            *error = out.errorString();
        return false;
    }
    return true;
}

bool renameReplacing(const QString& from, const QString& to)
{
    if (!syncFile(from))
        return false;
    // rename() replaces the target in one step: readers see the old file or the new one, never neither.
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

bool backup(TDM1& dm, const QString& target)
{
    dm.closeConnection();
    ensureBackupFolder();
    const bool ok = copyReplacing(dm.ADOC1->databasePath(), target);
    dm.reopenConnection();
    return ok;
}

RestoreResult restore(TDM1& dm, const QString& backupFile)
{
    dm.closeConnection();
    RestoreResult r = RestoreResult::Restored;
    if (!databasefile::isProgramDatabase(backupFile))
        r = RestoreResult::NotADatabase;
    else if (!copyReplacing(backupFile, dm.ADOC1->databasePath()))
        r = RestoreResult::CopyFailed;
    // The database file is whole in every case: the restored one, or the one that was there.
    dm.reopenConnection();
    return r;
}

bool compactFile(const QString& path, const ReplaceStep& replace)
{
    const QString tmp = path + QStringLiteral(".tmp");
    // A leftover from an interrupted compaction goes first; when it cannot, nothing else is done.
    if (QFileInfo::exists(tmp) || QFileInfo(tmp).isSymLink()) {
        if (!QFile::remove(tmp))
            return false;
    }
    try {
        databasefile::compactInto(path, tmp);
    } catch (const CommandError&) {
        QFile::remove(tmp);
        return false;
    }
    if (!databasefile::isProgramDatabase(tmp) || !replace(tmp, path)) {
        QFile::remove(tmp);
        return false;
    }
    return true;
}

bool compact(TDM1& dm)
{
    dm.closeConnection();
    const bool ok = compactFile(dm.ADOC1->databasePath());
    dm.reopenConnection();
    return ok;
}

namespace {

struct Step
{
    QString query;
    QString table;
    QStringList lines;
    bool exceptAdministrator = false;
};

QVector<Step> steps(Area a)
{
    auto del = [](const char16_t* query, const char16_t* table) {
        const QString t = QString::fromUtf16(table);
        return Step{QString::fromUtf16(query), t, {QStringLiteral("delete from ") + t}};
    };
    switch (a) {
    case Area::BaseData:
        return {del(u"AQghs1", u"ghs"),
                del(u"AQkh1", u"kh"),
                del(u"AQyg1", u"yg"),
                del(u"AQsp1", u"sp"),
                del(u"AQlb1", u"lb"),
                del(u"AQdw1", u"dw"),
                {QStringLiteral("AQyhsz1"),
                 QStringLiteral("yhsz"),
                 {QStringLiteral("delete from yhsz"), QStringLiteral("where yhmc<>?")},
                 true},
                {QStringLiteral("AQquanxian1"),
                 QStringLiteral("quanxian"),
                 {QStringLiteral("delete from quanxian"), QStringLiteral("where yh<>?")},
                 true}};
    case Area::Purchases:
        return {del(u"AQcgz1", u"cgglz"), del(u"AQcgc1", u"cgglc"), del(u"AQcgfx1", u"cgfx"),
                del(u"AQcghz1", u"cghz")};
    case Area::Sales:
        return {del(u"AQxsz1", u"xsglz"), del(u"AQxsc1", u"xsglc"), del(u"AQxsfx1", u"xsfx"),
                del(u"AQxshz1", u"xshz"), del(u"AQxstj3", u"xstj3")};
    case Area::Stock:
        // Zeroing keeps each product's stock unit price.
        return {{QStringLiteral("AQkcfx1"),
                 QStringLiteral("sp"),
                 {QStringLiteral("update sp"), QStringLiteral("set kcsl=0,kcje=0")}},
                del(u"AQkctj1", u"kctj"),
                del(u"AQzu1", u"zu"),
                del(u"AQchai1", u"chai"),
                del(u"AQrkz1", u"rkglz"),
                del(u"AQrkc1", u"rkglc"),
                del(u"AQrkfx1", u"rkfx"),
                del(u"AQrkhz1", u"rkhz"),
                del(u"AQrklx1", u"rklx")};
    case Area::Finance:
        return {del(u"AQfkfx1", u"fkfx"), del(u"AQskfx1", u"skfx"), del(u"AQszxm1", u"szxm"),
                del(u"AQszfx1", u"szfx")};
    }
    return {};
}

} // namespace

const QVector<AreaInfo>& areas()
{
    static const QVector<AreaInfo> a = [] {
        const QList<QPair<Area, QString>> boxes = {
            {Area::BaseData, QStringLiteral("清除所有基本数据（厂商、客户、商品等）")},
            {Area::Purchases, QStringLiteral("清除所有采购数据（采购、退货、统计等）")},
            {Area::Sales, QStringLiteral("清除所有销售数据（销售、退货、统计等）")},
            {Area::Stock, QStringLiteral("清除所有库存数据（异动、库存、统计等）")},
            {Area::Finance, QStringLiteral("清除所有财务数据（应付、付款、收支等）")},
        };
        QVector<AreaInfo> out;
        for (const auto& [area, caption] : boxes) {
            QStringList tables;
            for (const Step& s : steps(area))
                tables << s.table;
            out.append({area, caption, tables});
        }
        return out;
    }();
    return a;
}

void clear(TDM1& dm, const QVector<Area>& chosen)
{
    Transaction t(*dm.ADOC1);
    QVector<Step> done;
    for (const AreaInfo& info : areas()) {
        if (!chosen.contains(info.area))
            continue;
        for (const Step& s : steps(info.area)) {
            QueryObject* q = dm.query(s.query);
            q->close();
            q->clearSql();
            for (int i = 0; i < s.lines.size(); ++i) {
                if (s.exceptAdministrator && i == s.lines.size() - 1)
                    q->add(s.lines[i], schema::administratorName());
                else
                    q->add(s.lines[i]);
            }
            q->execute();
            done.append(s);
        }
    }
    t.commit();
    for (const Step& s : std::as_const(done)) {
        QueryObject* q = dm.query(s.query);
        q->setSql(QStringLiteral("select* from ") + s.table);
        q->open();
    }
}

} // namespace dbcare
