/*
 * Drives the operator screens through scripted prompts on a MainWindowFixture and checks the yhsz
 * and quanxian rows they write: the list TFyhsz1, the add and change dialog TFtjyh1, and the
 * permissions dialog TFquanxian1. A dialog opened from the list is answered by a handler queued in
 * prompts->dialogs before the click, and a confirmation by a queued answer. The administrator from
 * schema::administratorName must not be deletable, and its permissions must not be changeable.
 */
#include "admin/ui/tfquanxian1.h"
#include "admin/ui/tftjyh1.h"
#include "admin/ui/tfyhsz1.h"
#include "app/datamodule.h"
#include "db/schema.h"
#include "testutil/ui/mainwindowfixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

QString s(const char16_t* t)
{
    return QString::fromUtf16(t);
}

class OperatorScreens : public MainWindowFixture
{
protected:
    /// Makes the named operator current in the operators list.
    void pick(const QString& name)
    {
        // Leaves AQyhsz1's cursor on the row whose yhmc equals name, which is the row the later
        // delete and change clicks use; if no row matches, a failure is recorded.
        QueryObject* q = DM1->AQyhsz1;
        for (q->first(); !q->eof(); q->next())
            if (q->text(s(u"yhmc")) == name)
                return;
        ADD_FAILURE() << "no operator " << name.toStdString();
    }
    void choose(TFquanxian1& d, const QString& name)
    {
        // Sets the combo text and then calls operatorChosen, so the boxes show that operator's
        // permissions.
        d.operatorList->setCurrentText(name);
        d.operatorChosen();
    }
};

TEST_F(OperatorScreens, addGrantFourAndDeleteThroughTheScreens)
{
    TFyhsz1 list;
    prompts->dialogs.push_back([](QDialog* d) {
        auto* add = dynamic_cast<TFtjyh1*>(d);
        EXPECT_NE(add, nullptr);
        if (!add)
            return int(QDialog::Rejected);
        EXPECT_EQ(add->mode(), s(u"新增操作员"));
        add->Edit1->setText(s(u"小王"));
        // Passwords that do not match come first: the warning is shown and the name stays.
        // Matching passwords then save the operator and clear the form.
        add->Edit2->setText(s(u"1"));
        add->Edit3->setText(s(u"2"));
        add->saveClick();
        EXPECT_EQ(add->Edit1->text(), s(u"小王"));
        add->Edit3->setText(s(u"1"));
        add->saveClick();
        // Saved: the dialog is ready for the next operator.
        EXPECT_EQ(add->Edit1->text(), QString());
        return int(QDialog::Rejected);
    });
    list.addClick();
    EXPECT_TRUE(prompts->texts().contains(s(u"密码前后不一致！")));
    // The list now holds the administrator and the new operator.
    EXPECT_EQ(DM1->AQyhsz1->rowCount(), 2);

    prompts->dialogs.push_back([](QDialog* d) {
        auto* p = dynamic_cast<TFquanxian1*>(d);
        EXPECT_NE(p, nullptr);
        if (!p)
            return int(QDialog::Rejected);
        EXPECT_EQ(p->boxes.size(), 12);
        EXPECT_EQ(p->operatorList->currentIndex(), -1);
        p->operatorList->setCurrentText(s(u"小王"));
        p->operatorChosen();
        // tickAll followed by tickNone leaves every box clear, so only the four ticked below are
        // granted.
        p->tickAll();
        p->tickNone();
        for (const char16_t* q : {u"采购开单", u"零售开单", u"销售查询", u"财务管理"})
            p->box(s(q))->setChecked(true);
        p->grant();
        return int(QDialog::Rejected);
    });
    list.permissionsClick();
    EXPECT_EQ(prompts->last().text, s(u"权限设置成功！"));
    EXPECT_EQ(count(s(u"quanxian"), s(u"where yh='小王'")), 4);

    // The boxes show what was granted when the operator is chosen again.
    TFquanxian1 again;
    choose(again, s(u"小王"));
    EXPECT_EQ(again.ticked(), (QStringList{s(u"采购开单"), s(u"零售开单"), s(u"销售查询"), s(u"财务管理")}));

    pick(s(u"小王"));
    // The first delete is cancelled at the question; the second has no queued answer and removes
    // the operator together with its permissions.
    prompts->answers.push_back(Prompt::Answer::Cancel);
    list.deleteClick();
    EXPECT_EQ(prompts->last().text, s(u"确实要删除此操作员吗？"));
    EXPECT_EQ(count(s(u"yhsz")), 2);
    list.deleteClick();
    EXPECT_EQ(count(s(u"yhsz"), s(u"where yhmc='小王'")), 0);
    EXPECT_EQ(count(s(u"quanxian"), s(u"where yh='小王'")), 0);
    EXPECT_EQ(DM1->AQyhsz1->rowCount(), 1);
}

TEST_F(OperatorScreens, theAdministratorIsProtected)
{
    const QString admin = schema::administratorName();
    // The administrator's permission count before the refused change, for comparison afterwards.
    const int rights = count(s(u"quanxian"), s(u"where yh=?"), {admin});
    TFyhsz1 list;
    pick(admin);
    list.deleteClick();
    EXPECT_EQ(prompts->last().text, s(u"不可删除系统管理员！"));
    EXPECT_EQ(prompts->last().caption, s(u"警告"));

    TFquanxian1 p;
    choose(p, admin);
    // The administrator shows every permission; clearing them all and granting is refused and the
    // count is unchanged.
    EXPECT_EQ(p.ticked(), schema::permissionNames());
    p.tickNone();
    p.grant();
    EXPECT_EQ(prompts->last().text, s(u"不可更改系统管理员权限！"));
    EXPECT_EQ(count(s(u"quanxian"), s(u"where yh=?"), {admin}), rights);

    TFquanxian1 none;
    // Granting with no operator chosen is refused.
    none.grant();
    EXPECT_EQ(prompts->last().text, s(u"操作员不可为空！"));
}

TEST_F(OperatorScreens, changingAPasswordNeedsTheOldOne)
{
    const QString admin = schema::administratorName();
    TFyhsz1 list;
    pick(admin);
    prompts->dialogs.push_back([](QDialog* d) {
        auto* c = dynamic_cast<TFtjyh1*>(d);
        EXPECT_NE(c, nullptr);
        if (!c)
            return int(QDialog::Rejected);
        EXPECT_EQ(c->mode(), s(u"修改操作员"));
        EXPECT_TRUE(c->Edit1->isReadOnly());
        // A wrong old password is refused first; the right one then lets the change save.
        c->Edit2->setText(s(u"错"));
        c->Edit3->setText(s(u"新"));
        c->saveClick();
        c->Edit2->setText(schema::defaultAdministratorPassword());
        c->saveClick();
        return c->result();
    });
    list.changeClick();
    EXPECT_EQ(prompts->texts(), (QStringList{s(u"原密码录入错误！"), s(u"修改成功！")}));
    EXPECT_EQ(scalar(s(u"select yhmm from yhsz where yhmc=?"), {admin}).toString(), s(u"新"));
    // The list still shows every operator, with the new password.
    EXPECT_EQ(DM1->AQyhsz1->rowCount(), 1);
    EXPECT_EQ(DM1->AQyhsz1->text(s(u"yhmm")), s(u"新"));
}

TEST_F(OperatorScreens, theOperatorsDialogKeepsItsWidthWithEveryButtonCaptionWhole)
{
    TFyhsz1 list;
    list.show();
    // The dialog keeps a fixed width of 292, and every button is at least as wide as its caption
    // text.
    EXPECT_EQ(list.width(), 292);
    for (QPushButton* b : list.findChildren<QPushButton*>())
        EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(b->text())) << b->text().toStdString();
}

TEST_F(OperatorScreens, theMenuEntryOpensTheOperatorsScreen)
{
    prompts->dialogs.push_back([](QDialog* d) {
        // The menu entry opens a dialog whose object name is TFyhsz1.
        EXPECT_EQ(d->objectName(), s(u"TFyhsz1"));
        return int(QDialog::Rejected);
    });
    press(s(u"操作员与权限"));
    EXPECT_TRUE(prompts->dialogs.empty());
}

} // namespace
