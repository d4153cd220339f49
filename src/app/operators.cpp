#include "app/operators.h"

#include "app/datamodule.h"
#include "db/schema.h"
#include "db/statement.h"
#include "store/session.h"

namespace {

QString s(const char16_t* t)
{
    return QString::fromUtf16(t);
}

} // namespace

bool openOperatorRow(const QString& name)
{
    QueryObject* q = DM1->AQyhsz1;
    q->clearSql();
    q->add(QStringLiteral("SELECT * FROM yhsz"));
    q->add(QStringLiteral("where yhmc=?"), name);
    q->open();
    return !q->isEmpty();
}

namespace operators {

void listAll()
{
    QueryObject* q = DM1->AQyhsz1;
    q->clearSql();
    q->add(QStringLiteral("SELECT * FROM yhsz"));
    q->open();
}

std::optional<Refusal> checkNew(const Session& session, const QString& name, const QString& password,
                                const QString& confirmation)
{
    const QString n = name.trimmed();
    if (n.isEmpty())
        return Refusal::asNotice(s(u"用户名称不可为空！"), QStringLiteral("name"));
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

void add(const QString& name, const QString& password)
{
    QueryObject* q = DM1->AQyhsz1;
    if (!q->isOpen())
        listAll();
    Transaction t(*DM1->ADOC1);
    q->append();
    q->setText(QStringLiteral("yhmc"), name.trimmed());
    q->setText(QStringLiteral("yhmm"), password.trimmed());
    q->post();
    t.commit();
}

std::optional<Refusal> changePassword(const QString& oldPassword, const QString& newPassword)
{
    QueryObject* q = DM1->AQyhsz1;
    // The stored password, not the one read when the list opened.
    if (!q->isOpen() || q->isEmpty() || !q->refreshCurrent())
        return Refusal::asWarning(s(u"没有操作员可修改！"));
    if (oldPassword != q->text(QStringLiteral("yhmm")))
        return Refusal::asNotice(s(u"原密码录入错误！"), QStringLiteral("old"));
    Transaction t(*DM1->ADOC1);
    q->edit();
    q->setText(QStringLiteral("yhmm"), newPassword);
    q->post();
    t.commit();
    return std::nullopt;
}

std::optional<Refusal> checkDelete(const QString& name)
{
    if (name == schema::administratorName())
        return Refusal::asWarning(s(u"不可删除系统管理员！"));
    return std::nullopt;
}

void remove(const Session& session, const QString& name)
{
    Transaction t(session.db());
    Statement(session.db(), QStringLiteral("delete from quanxian where yh=?")).run({name});
    Statement(session.db(), QStringLiteral("delete from yhsz where yhmc=?")).run({name});
    t.commit();
}

QStringList permissionsOf(const QString& name)
{
    QueryObject* q = DM1->AQquanxian1;
    q->close();
    q->clearSql();
    q->add(QStringLiteral("select qx from quanxian where yh=?"), name);
    q->open();
    QStringList held;
    for (q->first(); !q->eof(); q->next())
        held << q->text(QStringLiteral("qx"));
    q->close();
    QStringList out;
    for (const QString& p : schema::permissionNames())
        if (held.contains(p))
            out << p;
    return out;
}

std::optional<Refusal> grant(const QString& name, const QStringList& permissions)
{
    const QString n = name.trimmed();
    if (n.isEmpty())
        return Refusal::asNotice(s(u"操作员不可为空！"), QStringLiteral("operator"));
    if (n == schema::administratorName())
        return Refusal{s(u"不可更改系统管理员权限！"), QStringLiteral("operator"), true};
    // The old rows go and the new ones come together: a failure part-way leaves the permissions as they
    // were.
    Transaction t(*DM1->ADOC1);
    // The screen's own statement object: the shared ones may be showing something else.
    QueryObject q(DM1->ADOC1, QStringLiteral("ADOQuery1"), QString());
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
