/*
 * Reads and changes the operators table yhsz and the permission table quanxian. The list functions
 * refill a caller's QueryObject. The checks return a Refusal naming the dialog field at fault and
 * write nothing. Each change runs inside a Transaction that is committed as its last step. add and
 * remove do no checks of their own, so checkNew and checkDelete are meant to come first.
 */
#include "app/operators.h"

#include "db/connection.h"
#include "db/queryobject.h"
#include "db/schema.h"
#include "db/statement.h"
#include "store/session.h"

namespace {

QString s(const char16_t* t)
{
    return QString::fromUtf16(t);
}

} // namespace

bool openOperatorRow(QueryObject& q, const QString& name)
{
    q.clearSql();
    q.add(QStringLiteral("SELECT * FROM yhsz"));
    q.add(QStringLiteral("where yhmc=?"), name);
    q.open();
    // When the name matches, its row stays current in q for the caller to read.
    return !q.isEmpty();
}

QStringList loginNames(QueryObject& q)
{
    // q's statement is replaced, so whatever q showed before is gone, and the loop leaves q at its
    // end.
    q.close();
    q.setSql(QStringLiteral("select yhmc from yhsz"));
    q.open();
    QStringList names;
    for (q.first(); !q.eof(); q.next())
        names << q.text(QStringLiteral("yhmc"));
    return names;
}

namespace operators {

void listAll(QueryObject& q)
{
    q.clearSql();
    q.add(QStringLiteral("SELECT * FROM yhsz"));
    q.open();
}

std::optional<Refusal> checkNew(const Session& session, const QString& name, const QString& password,
                                const QString& confirmation)
{
    const QString n = name.trimmed();
    // Only the trimmed name is tested and later stored, so " bob " and "bob" count as one name.
    if (n.isEmpty())
        return Refusal::asNotice(s(u"用户名称不可为空！"), QStringLiteral("name"));
    // Passwords are compared trimmed, so spaces at either end do not count; add stores the trimmed
    // password as well.
    if (password.trimmed() != confirmation.trimmed())
        return Refusal::asNotice(s(u"密码前后不一致！"), QStringLiteral("confirmation"));
    Statement q(session.db(), QStringLiteral("select yhmc from yhsz where yhmc=?"));
    q.run({n});
    const bool taken = q.next();
    q.finish();
    if (taken)
        return Refusal{s(u"用户名称不可重复！"), QStringLiteral("name"), true};
    return std::nullopt;
}

void add(QueryObject& list, const QString& name, const QString& password)
{
    // A closed list is filled first, so append has an open set to add to.
    if (!list.isOpen())
        listAll(list);
    Transaction t(*list.connection());
    list.append();
    list.setText(QStringLiteral("yhmc"), name.trimmed());
    list.setText(QStringLiteral("yhmm"), password.trimmed());
    list.post();
    t.commit();
}

std::optional<Refusal> changePassword(const Session& session, const QString& name, const QString& oldPassword,
                                      const QString& newPassword)
{
    Transaction t(session.db());
    // The stored password, not the one read when the list opened.
    Statement stored(session.db(), QStringLiteral("select yhmm from yhsz where yhmc=?"));
    stored.run({name});
    // The stored password is read inside the same transaction that writes the new one.
    if (!stored.next())
        return Refusal::asWarning(s(u"没有操作员可修改！"));
    const QString password = stored.value(0).toString();
    stored.finish();
    // The comparison is exact and untrimmed, unlike checkNew's; a mismatch is refused naming the
    // "old" field.
    if (oldPassword != password)
        return Refusal::asNotice(s(u"原密码录入错误！"), QStringLiteral("old"));
    Statement(session.db(), QStringLiteral("update yhsz set yhmm=? where yhmc=?")).run({newPassword, name});
    t.commit();
    return std::nullopt;
}

std::optional<Refusal> checkDelete(const QString& name)
{
    // Only the administrator's name is refused; any other name passes without checking whether the
    // operator exists.
    if (name == schema::administratorName())
        return Refusal::asWarning(s(u"不可删除系统管理员！"));
    return std::nullopt;
}

void remove(const Session& session, const QString& name)
{
    Transaction t(session.db());
    // The permission rows are deleted before the operator row, both under one transaction.
    Statement(session.db(), QStringLiteral("delete from quanxian where yh=?")).run({name});
    Statement(session.db(), QStringLiteral("delete from yhsz where yhmc=?")).run({name});
    t.commit();
}

QStringList permissionsOf(const Session& session, const QString& name)
{
    Statement q(session.db(), QStringLiteral("select qx from quanxian where yh=?"));
    q.run({name});
    QStringList held;
    while (q.next())
        held << q.value(0).toString();
    QStringList out;
    // The output follows the order of schema::permissionNames; a stored name outside that list is
    // left out.
    for (const QString& p : schema::permissionNames())
        if (held.contains(p))
            out << p;
    return out;
}

std::optional<Refusal> grant(const Session& session, const QString& name, const QStringList& permissions)
{
    const QString n = name.trimmed();
    if (n.isEmpty())
        return Refusal::asNotice(s(u"操作员不可为空！"), QStringLiteral("operator"));
    if (n == schema::administratorName())
        return Refusal{s(u"不可更改系统管理员权限！"), QStringLiteral("operator"), true};
    // The old rows go and the new ones come together: a failure part-way leaves the permissions as they
    // were.
    Transaction t(session.db());
    // The screen's own statement object: the shared ones may be showing something else.
    QueryObject q(session.connection, QStringLiteral("ADOQuery1"), QString());
    // All old rows are deleted first, then one row is inserted per granted name. A given name that
    // is not in schema::permissionNames is ignored.
    q.add(QStringLiteral("delete from quanxian where yh=?"), n);
    q.execute();
    for (const QString& p : schema::permissionNames()) {
        if (!permissions.contains(p))
            continue;
        q.clearSql();
        q.add(QStringLiteral("insert into quanxian (yh,qx) values(:yonghuming,:quanxian)"));
        q.bind(QStringLiteral("yonghuming"), n);
        q.bind(QStringLiteral("quanxian"), p.trimmed());
        q.execute();
    }
    t.commit();
    return std::nullopt;
}

} // namespace operators
