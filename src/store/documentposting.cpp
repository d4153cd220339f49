#include "store/documentposting.h"

#include "db/connection.h"
#include "db/queryobject.h"
#include "db/statement.h"
#include "store/changes.h"
#include "store/clock.h"
#include "store/dates.h"
#include "store/documentkind.h"

namespace documentposting {

QString documentGone()
{
    return QStringLiteral("本单据已被删除！");
}

QString documentAudited()
{
    return QStringLiteral("本单据已审核，不能再修改！");
}

QString numberTaken()
{
    return QStringLiteral("单号已被使用，请重新开单！");
}

QString alreadyUnaudited()
{
    return QStringLiteral("本单据已经反审！");
}

std::optional<StoredHeader> storedHeader(Connection& c, const QString& headerTable, const QString& dh)
{
    Statement q(c,
                QStringLiteral("select rowid, shbj from %1 where dh=? order by id limit 1").arg(headerTable));
    q.run({dh});
    if (!q.next())
        return std::nullopt;
    return StoredHeader{q.value(0).toLongLong(), q.value(1).toString()};
}

std::optional<Refusal> save(WorkingLines& w, const QString& headerTable, const QString& dh,
                            const std::function<void(qint64 rowid)>& write)
{
    try {
        Transaction t(w.connection());
        const std::optional<StoredHeader> stored = storedHeader(w.connection(), headerTable, dh);
        if (w.state() == WorkingLines::State::New && stored)
            return Refusal::asWarning(numberTaken());
        if (w.state() == WorkingLines::State::Change) {
            if (!stored)
                return Refusal::asWarning(documentGone());
            if (stored->shbj != audit::notAudited())
                return Refusal::asWarning(documentAudited());
        }
        write(stored ? stored->rowid : 0);
        w.linesStored();
        t.commit();
    } catch (...) {
        // Nothing of the command is stored: the working set shows the lines as they are.
        try {
            w.ensureCurrent();
        } catch (...) {
        }
        throw;
    }
    DocumentChanges::announce(w.kind().kind, dh, DocumentChange::Saved);
    return std::nullopt;
}

void writeHeader(const WorkingLines& w, qint64 rowid, const QString& dh, const HeaderFields& fields)
{
    QStringList names;
    QVariantList values;
    for (const auto& [name, value] : fields) {
        names << name;
        values << value;
    }
    const QString& table = w.kind().headerTable;
    if (w.state() == WorkingLines::State::New) {
        QStringList placeholders(names.size() + 2, QStringLiteral("?"));
        Statement(w.connection(), QStringLiteral("insert into %1 (dh, kdrq, %2) values (%3)")
                                      .arg(table, names.join(QStringLiteral(", ")), placeholders.join(u',')))
            .run(QVariantList{dh, dates::toText(Clock::today())} + values);
    } else {
        Statement(
            w.connection(),
            QStringLiteral("update %1 set %2=? where rowid=?").arg(table, names.join(QStringLiteral("=?, "))))
            .run(values + QVariantList{rowid});
    }
}

QString postedLines(WorkingLines::State state)
{
    return state == WorkingLines::State::New ? QStringLiteral("bj='dz'") : QStringLiteral("bj<>'ds'");
}

std::optional<Refusal> unaudit(Connection& c, const DocumentKind& kind, const QString& dh,
                               const std::function<void(qint64 rowid)>& reverse)
{
    {
        Transaction t(c);
        const std::optional<StoredHeader> stored = storedHeader(c, kind.headerTable, dh);
        if (!stored)
            return Refusal::asWarning(documentGone());
        if (stored->shbj == audit::notAudited())
            return Refusal::asWarning(alreadyUnaudited());
        reverse(stored->rowid);
        t.commit();
    }
    DocumentChanges::announce(kind.kind, dh, DocumentChange::Unaudited);
    return std::nullopt;
}

std::optional<Refusal> remove(Connection& c, const DocumentKind& kind, const QString& dh,
                              const std::function<void(qint64 rowid)>& removeRows)
{
    {
        Transaction t(c);
        const std::optional<StoredHeader> stored = storedHeader(c, kind.headerTable, dh);
        if (!stored)
            return Refusal::asWarning(documentGone());
        removeRows(stored->rowid);
        t.commit();
    }
    DocumentChanges::announce(kind.kind, dh, DocumentChange::Deleted);
    return std::nullopt;
}

const DocumentKind& salesKindOf(const QString& dh)
{
    const DocumentKind& wholesale = documentKind(DocKind::Wholesale);
    return dh.startsWith(wholesale.prefix) ? wholesale : documentKind(DocKind::Retail);
}

} // namespace documentposting
