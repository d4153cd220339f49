/*
 * Exercises the operator functions against the fixture's database: checkNew and checkDelete
 * validate, add inserts through the listed query, grant replaces a user's quanxian rows,
 * permissionsOf reads them back, remove deletes, and changePassword compares with the stored
 * password. Each check or write that can refuse returns an optional result whose message (and
 * warning flag) is shown to the user, and an empty optional means it went through. The listing in
 * DM1->AQyhsz1 is shared state: add writes through it, and pick makes one of its rows current
 * before a password change.
 */
#include "app/operators.h"
#include "db/schema.h"
#include "testutil/dbfixture.h"

namespace {

// Builds a QString from a UTF-16 literal, so the Chinese names, table words and messages below
// compare exactly as written.
QString s(const char16_t* t)
{
    return QString::fromUtf16(t);
}

class Operators : public DbFixture
{
protected:
    /// Lists the operators and makes the named one current, as a click in the list does.
    void pick(const QString& name)
    {
        // Reads every operator into AQyhsz1 and walks it from the first row; returning on a match
        // leaves that row current for the call that follows. If the name is missing, the test is
        // failed rather than left on the last row.
        operators::listAll(*DM1->AQyhsz1);
        QueryObject* q = DM1->AQyhsz1;
        for (q->first(); !q->eof(); q->next())
            if (q->text(s(u"yhmc")) == name)
                return;
        FAIL() << "no operator " << name.toStdString();
    }
    // Counts the quanxian rows whose yh equals the name, the number of permissions stored for that
    // operator.
    int rightsOf(const QString& name) { return count(s(u"quanxian"), s(u"where yh=?"), {name}); }
};

TEST_F(Operators, anAddedOperatorIsGrantedFourPermissionsAndDeletedWithThem)
{
    // add writes through this same query object, so the list is read first.
    operators::listAll(*DM1->AQyhsz1);
    // Blanks around the name and the passwords are ignored: " 12 " and "12" agree, so no message
    // comes back.
    ASSERT_FALSE(operators::checkNew(session, s(u" 小王 "), s(u" 12 "), s(u"12")).has_value());
    operators::add(*DM1->AQyhsz1, s(u" 小王 "), s(u" 12 "));
    // The password is stored trimmed, and a freshly added operator has no quanxian rows yet.
    EXPECT_EQ(scalar(s(u"select yhmm from yhsz where yhmc='小王'")).toString(), s(u"12"));
    EXPECT_EQ(rightsOf(s(u"小王")), 0);

    // Given out of order, kept in the order of the boxes.
    const QStringList four = {s(u"财务管理"), s(u"零售开单"), s(u"基本资料"), s(u"显示库存价格")};
    ASSERT_FALSE(operators::grant(session, s(u"小王"), four).has_value());
    // permissionsOf returns the permissions in the fixed order of the boxes, whatever order grant
    // was given.
    EXPECT_EQ(operators::permissionsOf(session, s(u"小王")),
              (QStringList{s(u"基本资料"), s(u"零售开单"), s(u"财务管理"), s(u"显示库存价格")}));

    // Granting again replaces; granting nothing takes every permission away.
    ASSERT_FALSE(operators::grant(session, s(u"小王"), {s(u"系统设置")}).has_value());
    EXPECT_EQ(operators::permissionsOf(session, s(u"小王")), QStringList{s(u"系统设置")});
    // Restores all four, so the delete below has several rows to take away.
    ASSERT_FALSE(operators::grant(session, s(u"小王"), four).has_value());

    // Taken before the delete, so the check after it shows that only the removed operator's rows
    // went.
    const int adminRights = rightsOf(schema::administratorName());
    ASSERT_FALSE(operators::checkDelete(s(u"小王")).has_value());
    // remove is called only after checkDelete passed; it takes both the yhsz row and every
    // quanxian row of that name.
    operators::remove(session, s(u"小王"));
    EXPECT_EQ(count(s(u"yhsz"), s(u"where yhmc=?"), {s(u"小王")}), 0);
    EXPECT_EQ(rightsOf(s(u"小王")), 0);
    EXPECT_EQ(rightsOf(schema::administratorName()), adminRights);
    // Granting nothing to a name that no longer exists still gives no message and stores no rows.
    ASSERT_FALSE(operators::grant(session, s(u"小王"), {}).has_value());
    EXPECT_EQ(operators::permissionsOf(session, s(u"小王")), QStringList{});
}

TEST_F(Operators, theAdministratorCanBeNeitherDeletedNorRepermitted)
{
    const QString admin = schema::administratorName();
    const QStringList before = operators::permissionsOf(session, admin);
    // The administrator has to start with permissions, or the final comparison with before would
    // prove nothing.
    ASSERT_FALSE(before.isEmpty());
    const auto del = operators::checkDelete(admin);
    ASSERT_TRUE(del.has_value());
    EXPECT_EQ(del->message, s(u"不可删除系统管理员！"));
    // The refusal is flagged as a warning, not just given as text.
    EXPECT_TRUE(del->warning);
    // The leading blank is trimmed before the name is compared, so this still reaches the
    // administrator check and is refused with nothing changed.
    const auto g = operators::grant(session, s(u" ") + admin, {});
    ASSERT_TRUE(g.has_value());
    EXPECT_EQ(g->message, s(u"不可更改系统管理员权限！"));
    EXPECT_EQ(operators::permissionsOf(session, admin), before);
    // A name that trims to nothing is refused before any other check runs.
    EXPECT_EQ(operators::grant(session, s(u"  "), {})->message, s(u"操作员不可为空！"));
}

TEST_F(Operators, newOperatorChecks)
{
    struct Case
    {
        const char16_t *name, *password, *confirmation, *message;
    };
    const Case cases[] = {
        {u"  ", u"1", u"1", u"用户名称不可为空！"},
        {u"小李", u"1", u"2", u"密码前后不一致！"},
        // A name that differs only by surrounding blanks is a repeat.
        {u" 系统管理员 ", u"", u"", u"用户名称不可重复！"},
    };
    // Each case has to be refused with its own message. The blank name is checked before the
    // passwords, so the first case fails on the name even though its passwords agree.
    for (const Case& c : cases) {
        const auto r = operators::checkNew(session, s(c.name), s(c.password), s(c.confirmation));
        ASSERT_TRUE(r.has_value()) << QString::fromUtf16(c.message).toStdString();
        EXPECT_EQ(r->message, s(c.message));
    }
    // Blanks around the passwords do not count.
    EXPECT_FALSE(operators::checkNew(session, s(u"小李"), s(u" 1"), s(u"1 ")).has_value());
}

TEST_F(Operators, changingAPasswordNeedsTheStoredOneAndKeepsTheNewOneUntrimmed)
{
    const QString admin = schema::administratorName();
    pick(admin);
    // The old password given must match the stored one; "不对" does not.
    const auto wrong = operators::changePassword(session, admin, s(u"不对"), s(u"x"));
    ASSERT_TRUE(wrong.has_value());
    EXPECT_EQ(wrong->message, s(u"原密码录入错误！"));
    // Another command changed the password since the list was read: the stored one counts.
    exec(s(u"update yhsz set yhmm='abc' where yhmc=?"), {admin});
    // The default password was overwritten by the direct update, so it is refused, although the
    // list read by pick was read before that change.
    EXPECT_TRUE(operators::changePassword(session, admin, schema::defaultAdministratorPassword(), s(u"x"))
                    .has_value());
    // The stored "abc" is accepted, and the new password is written with its blanks kept, unlike
    // the passwords compared in checkNew.
    ASSERT_FALSE(operators::changePassword(session, admin, s(u"abc"), s(u" n p ")).has_value());
    EXPECT_EQ(scalar(s(u"select yhmm from yhsz where yhmc=?"), {admin}).toString(), s(u" n p "));
}

} // namespace
