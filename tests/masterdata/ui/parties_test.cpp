/*
 * Tests supplier, customer and employee records (PartyType) through the rules in parties::, the
 * add, change and query dialogs, the list screens, the pickers and the main-window menus. Each
 * kind's table, columns and user texts come from partyKind(t), and most tests loop over kAllKinds
 * under SCOPED_TRACE so one body checks all three. Rows go in directly through the fixture's exec.
 * partyView(k) is the kind's query object shared by the screens, and listed() reads back what it
 * holds. Modal dialogs and confirmation answers are arranged in prompts->dialogs and
 * prompts->answers before the call that opens them, and messages shown are read from
 * prompts->messages.
 */
#include "app/ui/tfmain1.h"
#include "masterdata/partyrules.h"
#include "masterdata/ui/partydialogs.h"
#include "masterdata/ui/partylist.h"
#include "masterdata/ui/partypicker.h"
#include "masterdata/ui/partyview.h"
#include "store/partypicktarget.h"
#include "testutil/ui/mainwindowfixture.h"
#include "testutil/ui/screenfixture.h"
#include "ui/dbgrid.h"
#include "ui/tfdypreview1.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

QString s(const char16_t* t)
{
    // Every call in this file passes a literal, so no null check is made.
    return QString::fromUtf16(t);
}

// Loop order for the per-kind tests.
const PartyType kAllKinds[] = {PartyType::Supplier, PartyType::Customer, PartyType::Employee};

std::string kindName(PartyType t)
{
    // The kind's table name labels each SCOPED_TRACE, so a failure says which kind it came from.
    return partyKind(t).table.toStdString();
}

/// A screen that asked a picker, recording what was written into it.
class FakeTarget : public PartyPickTarget
{
public:
    // Each call is recorded as "field=value" in call order, so tests compare the full sequence and
    // notice extra or missing writes.
    QStringList writes;
    void setSupplierField(const QString& v) override { writes << s(u"supplier=") + v; }
    void setCustomerField(const QString& v) override { writes << s(u"customer=") + v; }
    void setHandlerField(const QString& v) override { writes << s(u"handler=") + v; }
    void setRemarkField(const QString& v) override { writes << s(u"remark=") + v; }
};

class Parties : public ScreenFixture
{
protected:
    /// Stores a party directly: the name and any other columns.
    void insert(PartyType t, const QString& name, const QHash<QString, QString>& other = {})
    {
        const PartyKind& k = partyKind(t);
        QStringList cols{k.nameColumn};
        QVariantList values{name};
        // Employee rows need xb, so 男 is added unless the caller gives a sex.
        if (t == PartyType::Employee && !other.contains(s(u"xb"))) {
            cols << s(u"xb");
            values << s(u"男");
        }
        // QHash order is arbitrary, but column names and values are appended together, so they
        // stay paired.
        for (auto it = other.constBegin(); it != other.constEnd(); ++it) {
            cols << it.key();
            values << it.value();
        }
        // One placeholder per column; all values are bound, so names containing quotes go in
        // unchanged.
        QStringList marks;
        for (int i = 0; i < cols.size(); ++i)
            marks << s(u"?");
        exec(s(u"insert into %1 (%2) values (%3)").arg(k.table, cols.join(u','), marks.join(u',')), values);
    }

    /// The names the kind's query object lists, in order.
    static QStringList listed(PartyType t)
    {
        // Reads the shared query object, not the table, so it shows what a screen over that object
        // would list.
        const PartyKind& k = partyKind(t);
        QueryObject* q = partyView(k);
        QStringList names;
        // The name column is located by field name, because its position differs by kind.
        const int col = q->fieldIndex(k.nameColumn);
        for (int r = 0; r < q->rowCount(); ++r)
            names << q->textAt(r, col);
        return names;
    }

    /// Saves the add dialog with the given values; the dialog is returned for further checks.
    static std::unique_ptr<PartyEditDialog> addThroughDialog(PartyType t, const parties::PartyValues& v)
    {
        // Made with no parent and in Add state; the caller owns it through the unique_ptr.
        auto d = makeEditDialog(t, PartyEditDialog::State::Add, nullptr);
        for (auto it = v.constBegin(); it != v.constEnd(); ++it)
            d->setText(it.key(), it.value());
        // The dialog is returned so callers can check whether it kept or cleared the typed text.
        d->save();
        return d;
    }

    /// Scripts the next modal dialog to be the query dialog, filled with values, then "查询".
    void scriptQuery(const QStringList& values)
    {
        prompts->dialogs.push_back([values](QDialog* d) {
            // Assumes the next modal dialog is a PartyQueryDialog; values are set by position in
            // the dialog's field order.
            auto* q = static_cast<PartyQueryDialog*>(d);
            for (int i = 0; i < values.size(); ++i)
                q->setValue(i, values[i]);
            q->runQuery();
            return q->result();
        });
    }
};

// --- adding and changing -------------------------------------------------------------------------------

TEST_F(Parties, aRepeatedTrimmedNameIsRefusedAndBlanksAroundCountAsEqual)
{
    for (PartyType t : kAllKinds) {
        SCOPED_TRACE(kindName(t));
        const PartyKind& k = partyKind(t);
        // Each kind gets one 大华, and the view is listed so the save below runs against a filled
        // list.
        insert(t, s(u"大华"));
        parties::listAll(*partyView(k), k);
        // Drops messages from setup, so the count below is the save's alone.
        prompts->clear();

        // "  大华 " trims to 大华, which already exists, so the save is refused with a warning and
        // nothing is stored.
        auto d = addThroughDialog(t, {{k.nameColumn, s(u"  大华 ")}});
        ASSERT_EQ(prompts->messages.size(), 1u);
        EXPECT_EQ(prompts->last().caption, s(u"警告"));
        EXPECT_EQ(prompts->last().icon, Prompt::Icon::Warning);
        EXPECT_EQ(prompts->last().text, k.duplicateName);
        EXPECT_EQ(count(k.table), 1);
        EXPECT_EQ(d->text(k.nameColumn), s(u"  大华 ")) << "a refused save keeps what was typed";
    }
    EXPECT_EQ(partyKind(PartyType::Supplier).duplicateName, s(u"厂商名称不可重复！"));
    EXPECT_EQ(partyKind(PartyType::Customer).duplicateName, s(u"客户名称不可重复！"));
    EXPECT_EQ(partyKind(PartyType::Employee).duplicateName, s(u"员工姓名不可重复！"));
}

// Suppliers' and customers' texts are put together from their noun; they must read exactly so.
TEST(PartyKinds, composedTextsReadAsTheShopExpects)
{
    // g is the supplier kind, c the customer kind.
    const PartyKind& g = partyKind(PartyType::Supplier);
    const PartyKind& c = partyKind(PartyType::Customer);
    EXPECT_EQ(
        (QStringList{g.listTitle, g.addTitle, g.changeTitle, g.nothingToChange, g.nothingToDelete,
                     g.confirmDelete, g.pickerTitle, g.searchLabel, g.nothingToChoose, g.printTitleSuffix}),
        (QStringList{s(u"厂商资料"), s(u"新增厂商资料"), s(u"修改厂商资料"), s(u"没有厂商可修改！"),
                     s(u"没有厂商可删除！"), s(u"确定要删除此厂商么？"), s(u"选择厂商资料"),
                     s(u"录入厂商名称查询"), s(u"没有厂商可选择！"), s(u"厂商资料表")}));
    EXPECT_EQ(
        (QStringList{c.listTitle, c.confirmDelete, c.searchLabel, c.printTitleSuffix}),
        (QStringList{s(u"客户资料"), s(u"确定要删除此客户么？"), s(u"录入客户名称查询"), s(u"客户资料表")}));
    // The customer kind is bound to the query object named AQkh1.
    EXPECT_EQ(c.queryObject, s(u"AQkh1"));
}

TEST_F(Parties, namesDifferingOnlyInLetterCaseCountAsRepeats)
{
    insert(PartyType::Customer, s(u"ABC Trading"));
    parties::listAll(*partyView(partyKind(PartyType::Customer)), partyKind(PartyType::Customer));
    // "abc trading" matches "ABC Trading" when letter case is ignored, so it is refused.
    addThroughDialog(PartyType::Customer, {{s(u"mc"), s(u"abc trading")}});
    EXPECT_EQ(prompts->last().text, s(u"客户名称不可重复！"));
    // A longer name is not a repeat, which leaves two kh rows.
    addThroughDialog(PartyType::Customer, {{s(u"mc"), s(u"ABC Trading Co")}});
    EXPECT_EQ(count(s(u"kh")), 2);
}

TEST_F(Parties, requiredFieldsAreCheckedBeforeTheName)
{
    struct Case
    {
        PartyType type;
        parties::PartyValues values;
        QString message;
        QString focus;
    };
    // Each case leaves one required field blank. A name of only blanks counts as empty even when
    // another field such as lxr is filled, and an employee's xb is checked once the name is given.
    const Case cases[] = {
        {PartyType::Supplier,
         {{s(u"mc"), s(u"   ")}, {s(u"lxr"), s(u"张三")}},
         s(u"名称不可为空！"),
         s(u"mc")},
        {PartyType::Customer, {{s(u"mc"), QString()}}, s(u"名称不可为空！"), s(u"mc")},
        {PartyType::Employee, {{s(u"xm"), s(u" ")}, {s(u"xb"), s(u"男")}}, s(u"姓名不可为空！"), s(u"xm")},
        {PartyType::Employee,
         {{s(u"xm"), s(u"李四")}, {s(u"xb"), QString()}},
         s(u"性别不可为空！"),
         s(u"xb")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        // checkAdd runs without a dialog; a returned value means the add is refused, and carries
        // the message, the field to focus and whether it is a warning.
        const auto r =
            parties::checkAdd(*partyView(partyKind(c.type))->connection(), partyKind(c.type), c.values);
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->message, c.message);
        EXPECT_EQ(r->field, c.focus);
        EXPECT_FALSE(r->warning) << "a blank field is a notice, not a warning";
    }
    // Through the dialog: the notice, and nothing stored.
    auto d = addThroughDialog(PartyType::Supplier, {{s(u"mc"), s(u" ")}});
    EXPECT_EQ(prompts->last().caption, s(u"提示"));
    EXPECT_EQ(prompts->last().icon, Prompt::Icon::Information);
    EXPECT_EQ(count(s(u"ghs")), 0);
}

TEST_F(Parties, theAddDialogStoresTrimmedValuesAndStaysOpenForTheNextParty)
{
    parties::listAll(*partyView(partyKind(PartyType::Supplier)), partyKind(PartyType::Supplier));
    // Every value has blanks at one end or both; the inner blanks of "北京路 8 号" must survive the
    // trim.
    auto d = addThroughDialog(PartyType::Supplier, {{s(u"mc"), s(u" 大华公司 ")},
                                                    {s(u"lxr"), s(u" 王五")},
                                                    {s(u"lxdz"), s(u"北京路 8 号  ")},
                                                    {s(u"yb"), s(u"510000")},
                                                    {s(u"bz"), s(u"  月结 ")}});
    EXPECT_TRUE(prompts->messages.empty()) << prompts->texts().join(u'|').toStdString();
    // 0 is QDialog's initial result, which shows that save() did not accept or reject the dialog.
    EXPECT_EQ(d->result(), 0) << "the add dialog does not close";
    // Every field of the kind is emptied after a successful save, ready for the next record.
    for (const PartyField& f : d->kind().fields)
        EXPECT_EQ(d->text(f.column), QString()) << f.column.toStdString();
    // Joining the five columns with || checks all the stored values in one query.
    EXPECT_EQ(scalar(s(u"select mc||'/'||lxr||'/'||lxdz||'/'||yb||'/'||bz from ghs")),
              s(u"大华公司/王五/北京路 8 号/510000/月结"));
    EXPECT_EQ(listed(PartyType::Supplier), QStringList{s(u"大华公司")}) << "the new row shows in the list";

    // The next party goes in through the same dialog.
    d->setText(s(u"mc"), s(u"新兴"));
    d->save();
    EXPECT_EQ(count(s(u"ghs")), 2);
}

TEST_F(Parties, anEmployeeIsStoredWithHisWageInTheAmountFormAndTheDialogResets)
{
    parties::listAll(*partyView(partyKind(PartyType::Employee)), partyKind(PartyType::Employee));
    struct Case
    {
        QString typed;
        QString stored;
    };
    // 1234.567 becomes 1234.57 and 2.125 becomes 2.12, so halfway values are not always rounded
    // up; an empty wage is stored as 0.
    const Case cases[] = {{s(u"1234.567"), s(u"1234.57")},
                          {s(u"2.125"), s(u"2.12")},
                          {QString(), s(u"0")},
                          {s(u"3000"), s(u"3000")}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // Each case uses a new name (员工1, 员工2, …) so the repeat check never refuses it.
        const QString name = s(u"员工%1").arg(++n);
        auto d = addThroughDialog(
            PartyType::Employee,
            {{s(u"xm"), name}, {s(u"xb"), s(u"女")}, {s(u"bm"), s(u" 销售部 ")}, {s(u"jbgz"), c.typed}});
        EXPECT_TRUE(prompts->messages.empty()) << prompts->texts().join(u'|').toStdString();
        EXPECT_EQ(scalar(s(u"select jbgz from yg where xm=?"), {name}).toString(), c.stored);
        EXPECT_EQ(scalar(s(u"select xb||bm from yg where xm=?"), {name}).toString(), s(u"女销售部"));
        // The case typed 女, yet after the save xb returns to 男 and jbgz to 0.
        EXPECT_EQ(d->text(s(u"xb")), s(u"男")) << "sex back to its default";
        EXPECT_EQ(d->text(s(u"jbgz")), s(u"0")) << "wage back to 0";
    }
}

TEST_F(Parties, changingANameIntoAnothersIsAcceptedAndTheDialogCloses)
{
    for (PartyType t : kAllKinds) {
        SCOPED_TRACE(kindName(t));
        const PartyKind& k = partyKind(t);
        insert(t, s(u"甲"));
        insert(t, s(u"乙"));
        parties::listAll(*partyView(k), k);
        // Row 1 (乙) becomes current, so fillFromCurrent loads 乙.
        partyView(k)->moveTo(1);

        auto d = makeEditDialog(t, PartyEditDialog::State::Change, nullptr);
        d->fillFromCurrent();
        EXPECT_EQ(d->windowTitle(), k.changeTitle);
        EXPECT_EQ(d->text(k.nameColumn), s(u"乙"));
        d->setText(k.nameColumn, s(u" 甲 "));
        // " 甲 " trims to 甲, which row 0 already holds; a change is not checked for repeats, so the
        // save succeeds and accepts the dialog.
        d->save();
        EXPECT_EQ(d->result(), int(QDialog::Accepted));
        EXPECT_TRUE(prompts->messages.empty()) << prompts->texts().join(u'|').toStdString();
        EXPECT_EQ(count(k.table, s(u"where %1='甲'").arg(k.nameColumn)), 2);
        // The shared view is refreshed and lists both rows as 甲.
        EXPECT_EQ(listed(t), (QStringList{s(u"甲"), s(u"甲")}));
    }
}

TEST_F(Parties, digitFieldsTakeDigitsOnly)
{
    struct Case
    {
        PartyType type;
        QString column;
        QString expected;
    };
    // The same typed text keeps six digits in yb but all eight in sfz, so yb stops at six.
    const Case cases[] = {{PartyType::Supplier, s(u"yb"), s(u"123456")},
                          {PartyType::Customer, s(u"yb"), s(u"123456")},
                          {PartyType::Employee, s(u"sfz"), s(u"12345678")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column.toStdString());
        auto d = makeEditDialog(c.type, PartyEditDialog::State::Add, nullptr);
        auto* e = qobject_cast<QLineEdit*>(d->input(c.column));
        ASSERT_NE(e, nullptr);
        // keyClicks sends real key events, so the input's filtering applies, which setText would
        // bypass.
        QTest::keyClicks(e, s(u"12a3-45.6x78"));
        EXPECT_EQ(e->text(), c.expected);
    }
}

TEST_F(Parties, enterInTheRemarkSaves)
{
    parties::listAll(*partyView(partyKind(PartyType::Customer)), partyKind(PartyType::Customer));
    auto d = makeEditDialog(PartyType::Customer, PartyEditDialog::State::Add, nullptr);
    d->setText(s(u"mc"), s(u"老客户"));
    // Return in lxr does not store anything; only Return in bz saves.
    QTest::keyClick(d->input(s(u"lxr")), Qt::Key_Return);
    EXPECT_EQ(count(s(u"kh")), 0) << "Enter in another field only moves on";
    QTest::keyClick(d->input(s(u"bz")), Qt::Key_Return);
    EXPECT_EQ(count(s(u"kh")), 1);
}

TEST_F(Parties, aNameWithAQuoteIsStoredAndFoundExactly)
{
    // The apostrophes test quoting in the insert, in the repeat check and in both searches.
    const QString name = s(u"O'Brien's 商行");
    for (PartyType t : kAllKinds) {
        SCOPED_TRACE(kindName(t));
        const PartyKind& k = partyKind(t);
        // OBrien is a near neighbour that the searches below must not match.
        insert(t, s(u"OBrien"));
        parties::listAll(*partyView(k), k);
        addThroughDialog(t, {{k.nameColumn, name}, {s(u"xb"), s(u"男")}});
        EXPECT_TRUE(prompts->messages.empty()) << prompts->texts().join(u'|').toStdString();
        EXPECT_EQ(count(k.table, s(u"where %1=?").arg(k.nameColumn), {name}), 1);

        // The identical name, quote included, is recognised as a repeat.
        addThroughDialog(t, {{k.nameColumn, name}, {s(u"xb"), s(u"男")}});
        EXPECT_EQ(prompts->last().text, k.duplicateName);
        prompts->clear();

        // Neither 'Brien nor n's occurs in OBrien, so only the quoted name is listed.
        parties::runQuery(*partyView(k), k, {s(u"'Brien")});
        EXPECT_EQ(listed(t), QStringList{name});
        parties::search(*partyView(k), k, s(u"n's"));
        EXPECT_EQ(listed(t), QStringList{name});
    }
}

// --- querying ----------------------------------------------------------------------------------------------

TEST_F(Parties, anEmptyQueryListsEveryRow)
{
    for (PartyType t : kAllKinds) {
        SCOPED_TRACE(kindName(t));
        // Only 甲 has a value in queryFields[1], yet an empty query lists all three rows.
        insert(t, s(u"甲"), {{partyKind(t).queryFields[1].column, s(u"x")}});
        insert(t, s(u"乙"));
        insert(t, s(u"丙"));
        auto dialog = makeQueryDialog(t, nullptr);
        EXPECT_EQ(dialog->windowTitle(), s(u"按条件查询"));
        dialog->runQuery();
        // Running the query accepts the dialog.
        EXPECT_EQ(dialog->result(), int(QDialog::Accepted));
        EXPECT_EQ(listed(t), (QStringList{s(u"甲"), s(u"乙"), s(u"丙")}));
    }
}

TEST_F(Parties, theQueryAddsAPieceForEachNonBlankFieldWithTheTextAsTyped)
{
    const PartyType t = PartyType::Customer;
    insert(t, s(u"华联超市"),
           {{s(u"lxr"), s(u"老 张")}, {s(u"lxdh"), s(u"020-111")}, {s(u"lxdz"), s(u"广州")}});
    insert(t, s(u"华润商行"),
           {{s(u"lxr"), s(u"张三")}, {s(u"lxdh"), s(u"021-222")}, {s(u"lxdz"), s(u"上海")}});
    insert(t, s(u"百佳"),
           {{s(u"lxr"), s(u"李四")}, {s(u"lxdh"), s(u"020-333")}, {s(u"lxdz"), s(u"广州天河")}});
    struct Case
    {
        QStringList values; // name, contact, telephone, address
        QStringList expected;
    };
    // 华 matches 华联超市 and 华润商行. 张 matches "老 张" and 张三. 020 with 广州 matches 华联超市 (020-111, 广州) and
    // 百佳 (020-333, 广州天河). Pieces are combined so every one must match, which is why 华 with 李 lists
    // nothing.
    const Case cases[] = {
        {{s(u"华"), QString(), QString(), QString()}, {s(u"华联超市"), s(u"华润商行")}},
        {{QString(), s(u"张"), QString(), QString()}, {s(u"华联超市"), s(u"华润商行")}},
        // A blank field adds no piece.
        {{QString(), s(u"   "), s(u" "), s(u"  ")}, {s(u"华联超市"), s(u"华润商行"), s(u"百佳")}},
        // The piece takes the text untrimmed: " 张" needs a blank before 张.
        {{QString(), s(u" 张"), QString(), QString()}, {s(u"华联超市")}},
        {{QString(), QString(), s(u"020"), s(u"广州")}, {s(u"华联超市"), s(u"百佳")}},
        {{s(u"华"), QString(), s(u"020"), s(u"广州")}, {s(u"华联超市")}},
        {{s(u"华"), s(u"李"), QString(), QString()}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.values.join(u'|').toStdString());
        // The dialog is built for kh, so its query fills the customer view.
        TFcxghs1 dialog(s(u"kh"));
        for (int i = 0; i < c.values.size(); ++i)
            dialog.setValue(i, c.values[i]);
        dialog.runQuery();
        EXPECT_EQ(listed(t), c.expected);
    }
}

TEST_F(Parties, theSharedQueryDialogActsOnTheTableItsMarkerNames)
{
    insert(PartyType::Supplier, s(u"供应商甲"));
    insert(PartyType::Customer, s(u"客户乙"));
    TFcxghs1 suppliers(s(u"ghs"));
    suppliers.runQuery();
    EXPECT_EQ(listed(PartyType::Supplier), QStringList{s(u"供应商甲")});
    // A query for ghs leaves the customer view unopened.
    EXPECT_FALSE(partyView(partyKind(PartyType::Customer))->isOpen());
    TFcxghs1 customers(s(u"kh"));
    customers.runQuery();
    EXPECT_EQ(listed(PartyType::Customer), QStringList{s(u"客户乙")});
    // The shared dialog accepts ghs and kh only; yg makes the constructor throw.
    EXPECT_THROW(TFcxghs1(s(u"yg")), std::invalid_argument);
}

TEST_F(Parties, employeesAreQueriedBySexAndDepartment)
{
    const PartyType t = PartyType::Employee;
    insert(t, s(u"王芳"), {{s(u"xb"), s(u"女")}, {s(u"bm"), s(u"销售一部")}, {s(u"dh"), s(u"139")}});
    insert(t, s(u"王强"), {{s(u"xb"), s(u"男")}, {s(u"bm"), s(u"销售二部")}, {s(u"dh"), s(u"138")}});
    insert(t, s(u"李娜"), {{s(u"xb"), s(u"女")}, {s(u"bm"), s(u"仓库")}, {s(u"dh"), s(u"139")}});
    struct Case
    {
        QStringList values; // name, sex, department, telephone
        QStringList expected;
    };
    // 全部 adds no sex piece. 销售 matches 销售一部 and 销售二部. A department of one blank adds no piece, so
    // 王 with 138 leaves only 王强.
    const Case cases[] = {
        {{QString(), s(u"全部"), QString(), QString()}, {s(u"王芳"), s(u"王强"), s(u"李娜")}},
        {{QString(), s(u"女"), QString(), QString()}, {s(u"王芳"), s(u"李娜")}},
        {{QString(), s(u"男"), QString(), QString()}, {s(u"王强")}},
        {{QString(), s(u"全部"), s(u"销售"), QString()}, {s(u"王芳"), s(u"王强")}},
        {{QString(), s(u"女"), s(u"销售"), QString()}, {s(u"王芳")}},
        {{s(u"王"), s(u"全部"), s(u" "), s(u"138")}, {s(u"王强")}},
        {{QString(), s(u"男"), s(u"仓库"), QString()}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.values.join(u'|').toStdString());
        TFcxyg1 dialog;
        // Position 1 of values() is the sex selector.
        EXPECT_EQ(dialog.values().value(1), s(u"全部")) << "the sex list starts at 全部";
        for (int i = 0; i < c.values.size(); ++i)
            dialog.setValue(i, c.values[i]);
        dialog.runQuery();
        EXPECT_EQ(listed(t), c.expected);
    }
}

// --- the list screen -------------------------------------------------------------------------------------

TEST_F(Parties, theCountLabelStaysAfterAnAddAndFollowsADeletion)
{
    for (PartyType t : kAllKinds) {
        SCOPED_TRACE(kindName(t));
        const PartyKind& k = partyKind(t);
        insert(t, s(u"甲"));
        insert(t, s(u"乙"));
        std::unique_ptr<PartyListForm> list;
        if (t == PartyType::Supplier)
            list = std::make_unique<TFghs1>();
        else if (t == PartyType::Customer)
            list = std::make_unique<TFkh1>();
        else
            list = std::make_unique<TFyg1>();
        EXPECT_EQ(list->windowTitle(), k.listTitle);
        // The label counts the two inserted rows when the list opens.
        EXPECT_EQ(list->countLabel()->text(), s(u"记录数：2"));

        // The callback adds 丙 through the add dialog that 新增 opens, then reports the dialog as
        // closed.
        prompts->dialogs.push_back([&](QDialog* d) {
            auto* e = static_cast<PartyEditDialog*>(d);
            EXPECT_EQ(e->windowTitle(), k.addTitle);
            e->setText(k.nameColumn, s(u"丙"));
            e->save();
            return int(QDialog::Rejected); // closed with "关闭" after the save
        });
        list->action(s(u"新增"))->trigger();
        EXPECT_EQ(list->grid()->model()->rowCount(), 3) << "the new row is listed";
        EXPECT_EQ(list->countLabel()->text(), s(u"记录数：2")) << "but the label is not refreshed";

        // Cancel answers the delete confirmation.
        prompts->answers.push_back(Prompt::Answer::Cancel);
        list->action(s(u"删除"))->trigger();
        EXPECT_EQ(prompts->last().text, k.confirmDelete);
        EXPECT_EQ(prompts->last().buttons, Prompt::Buttons::OkCancel);
        EXPECT_EQ(count(k.table), 3) << "Cancel deletes nothing";

        // 甲 becomes current; with no answer queued, the deletion below goes ahead.
        partyView(k)->moveTo(0);
        list->action(s(u"删除"))->trigger();
        EXPECT_EQ(count(k.table), 2);
        EXPECT_EQ(count(k.table, s(u"where %1='甲'").arg(k.nameColumn)), 0) << "the current row went";
        // Three rows less the deleted one; unlike after the add, the label now follows.
        EXPECT_EQ(list->countLabel()->text(), s(u"记录数：2"));

        // The pop-up entry deletes as well.
        list->popupMenu()->actions().first()->trigger();
        list->popupMenu()->actions().first()->trigger();
        EXPECT_EQ(list->countLabel()->text(), s(u"记录数：0"));
        prompts->clear();
        // On an empty table, both delete and change refuse with the kind's own texts.
        list->action(s(u"删除"))->trigger();
        EXPECT_EQ(prompts->last().text, k.nothingToDelete);
        EXPECT_EQ(prompts->last().caption, s(u"警告"));
        list->action(s(u"修改"))->trigger();
        EXPECT_EQ(prompts->last().text, k.nothingToChange);
        // Clears messages so the next kind starts with none.
        prompts->clear();
    }
}

TEST_F(Parties, theChangeDialogOpensOnThePartyAsStoredNow)
{
    insert(PartyType::Customer, s(u"大华"));
    // The list is opened before the update, so its rows still hold the old telephone.
    TFkh1 list;
    // Another screen changes the customer's telephone while the list shows the old row.
    exec(s(u"update kh set lxdh='88886666'"));
    prompts->dialogs.push_back([](QDialog* dlg) {
        auto* d = static_cast<PartyEditDialog*>(dlg);
        // The dialog shows the new telephone, so it loads the stored row rather than the list's
        // copy.
        EXPECT_EQ(d->text(s(u"lxdh")), s(u"88886666"));
        d->setText(s(u"bz"), s(u"老客户"));
        d->save();
        return d->result();
    });
    list.action(s(u"修改"))->trigger();
    // An empty queue shows the arranged dialog was opened and used.
    EXPECT_TRUE(prompts->dialogs.empty());
    // Both the telephone and the new remark are stored.
    EXPECT_EQ(scalar(s(u"select lxdh||bz from kh")).toString(), s(u"88886666老客户"));
}

TEST_F(Parties, deletingASupplierLeavesTheDocumentsThatNameIt)
{
    insert(PartyType::Supplier, s(u"大华"));
    // An order row names the supplier in its ghs column; deleting the supplier leaves it as it is.
    exec(s(u"insert into cgglz (dh, ghs) values ('CGD20260101001', '大华')"));
    TFghs1 list;
    list.deleteParty();
    EXPECT_EQ(count(s(u"ghs")), 0);
    EXPECT_EQ(scalar(s(u"select ghs from cgglz")).toString(), s(u"大华"));
}

TEST_F(Parties, doubleClickChangesTheRowAndTheQueryRefreshesTheCount)
{
    insert(PartyType::Employee, s(u"王芳"), {{s(u"xb"), s(u"女")}, {s(u"jbgz"), s(u"2500.5")}});
    insert(PartyType::Employee, s(u"王强"), {{s(u"xb"), s(u"男")}});
    TFyg1 list;
    prompts->dialogs.push_back([](QDialog* d) {
        auto* e = static_cast<PartyEditDialog*>(d);
        EXPECT_EQ(e->state(), PartyEditDialog::State::Change);
        EXPECT_EQ(e->text(s(u"xm")), s(u"王芳"));
        EXPECT_EQ(e->text(s(u"xb")), s(u"女"));
        EXPECT_EQ(e->text(s(u"jbgz")), s(u"2500.5"));
        e->setText(s(u"bm"), s(u"财务部"));
        e->save();
        return e->result();
    });
    // Emitting rowActivated does what a double-click on row 0 (王芳) does: it opens the change
    // dialog.
    emit list.grid()->rowActivated(0);
    EXPECT_EQ(scalar(s(u"select bm from yg where xm='王芳'")).toString(), s(u"财务部"));
    // A change that edits another field leaves the wage exactly as stored.
    EXPECT_EQ(scalar(s(u"select jbgz from yg where xm='王芳'")).toString(), s(u"2500.5"));

    // Empty name and 男 match only 王强, and running the query resets the label to 1.
    scriptQuery({QString(), s(u"男")});
    list.action(s(u"查询"))->trigger();
    EXPECT_EQ(list.countLabel()->text(), s(u"记录数：1"));
}

TEST_F(Parties, commandsOnAClosedListAskForAQueryFirst)
{
    TFkh1 list;
    // With the shared view closed, change, delete and print all give the same request to query
    // first.
    partyView(partyKind(PartyType::Customer))->close();
    for (const QString& command : {s(u"修改"), s(u"删除"), s(u"打印")}) {
        prompts->clear();
        list.action(command)->trigger();
        EXPECT_EQ(prompts->last().text, s(u"数据表未打开，请先查询！")) << command.toStdString();
    }
}

TEST_F(Parties, closingTheListClosesItsQueryObject)
{
    auto* list = new TFghs1;
    // Opening the list opens AQghs1, and closeForm closes it.
    EXPECT_TRUE(DM1->AQghs1->isOpen());
    list->closeForm();
    EXPECT_FALSE(DM1->AQghs1->isOpen());
}

TEST_F(Parties, printsTheListedRowsUnderTheShopName)
{
    // The shop name read from danwei starts every print title.
    const QString shop = scalar(s(u"select mcdy from danwei")).toString();
    insert(PartyType::Supplier, s(u"大华"),
           {{s(u"lxr"), s(u"张三")}, {s(u"lxdh"), s(u"020")}, {s(u"lxdz"), s(u"广州")}});
    insert(PartyType::Customer, s(u"百佳"), {{s(u"lxdz"), s(u"深圳")}});
    insert(PartyType::Employee, s(u"王芳"),
           {{s(u"xb"), s(u"女")}, {s(u"dh"), s(u"139")}, {s(u"dz"), s(u"天河")}});
    struct Case
    {
        PartyType type;
        QString title;
        QStringList row;
    };
    const Case cases[] = {
        {PartyType::Supplier, s(u"厂商资料表"), {s(u"大华"), s(u"张三"), s(u"020"), s(u"广州")}},
        {PartyType::Customer, s(u"客户资料表"), {s(u"百佳"), QString(), QString(), s(u"深圳")}},
        {PartyType::Employee, s(u"员工资料表"), {s(u"王芳"), s(u"女"), s(u"139"), s(u"天河")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(kindName(c.type));
        std::unique_ptr<PartyListForm> list;
        if (c.type == PartyType::Supplier)
            list = std::make_unique<TFghs1>();
        else if (c.type == PartyType::Customer)
            list = std::make_unique<TFkh1>();
        else
            list = std::make_unique<TFyg1>();
        PrintDocument doc;
        // The preview's document is copied out before the preview is rejected, so it can be
        // checked afterwards.
        prompts->dialogs.push_back([&](QDialog* d) {
            doc = static_cast<TFdyPreview1*>(d)->document();
            return int(QDialog::Rejected);
        });
        list->action(s(u"打印"))->trigger();
        ASSERT_EQ(doc.pages.size(), 1);
        EXPECT_EQ(doc.title, s(u"打印预览"));
        const Page& page = doc.pages.first();
        // QRLdw holds the shop name plus the kind's title; QRD1 to QRD4 hold the row's columns in
        // order, and unset customer fields print as empty.
        EXPECT_EQ(page.slotText(s(u"QRLdw")), shop + c.title);
        for (int i = 0; i < c.row.size(); ++i)
            EXPECT_EQ(page.slotText(s(u"QRD%1").arg(i + 1)), c.row[i]) << i;
    }
}

// --- pickers --------------------------------------------------------------------------------------------

TEST_F(Parties, thePickerSearchesByPartOfTheNameAtEveryChange)
{
    for (PartyType t : kAllKinds) {
        SCOPED_TRACE(kindName(t));
        insert(t, s(u"华联"));
        insert(t, s(u"百佳"));
        insert(t, s(u"华润"));
        FakeTarget target;
        QStringList seen;
        prompts->dialogs.push_back([&](QDialog* d) {
            auto* p = static_cast<PartyPicker*>(d);
            EXPECT_EQ(p->windowTitle(), p->kind().pickerTitle);
            EXPECT_TRUE(p->searchField()->text().isEmpty());
            seen << listed(t).join(u',');
            // insert() appends as typing would, and each change filters again: all three, then 华联
            // and 华润, then 华润, then all after clear, then none, which joins to an empty QString.
            p->searchField()->insert(s(u"华")); // as typed, one character at a time
            seen << listed(t).join(u',');
            p->searchField()->insert(s(u"润"));
            seen << listed(t).join(u',');
            p->searchField()->clear();
            seen << listed(t).join(u',');
            p->searchField()->setText(s(u"无此人"));
            seen << listed(t).join(u',');
            return int(QDialog::Rejected);
        });
        // Each kind is opened with a marker it serves: tjcg for suppliers, tjxs for the others.
        const QString marker = t == PartyType::Supplier ? s(u"tjcg") : s(u"tjxs");
        // A rejected picker returns false and writes nothing.
        EXPECT_FALSE(pickParty(t, marker, target, nullptr));
        EXPECT_EQ(seen, (QStringList{s(u"华联,百佳,华润"), s(u"华联,华润"), s(u"华润"), s(u"华联,百佳,华润"),
                                     QString()}));
        EXPECT_TRUE(target.writes.isEmpty());
    }
}

TEST_F(Parties, choosingWritesIntoTheAskingScreenAsItsMarkerSays)
{
    insert(PartyType::Supplier, s(u"大华"));
    insert(PartyType::Customer, s(u"百佳"), {{s(u"lxdz"), s(u"深圳南山")}, {s(u"lxdh"), s(u"0755-1234")}});
    insert(PartyType::Employee, s(u"王芳"));
    struct Case
    {
        PartyType type;
        QString marker;
        QStringList writes;
    };
    // tjpf writes the customer and then a remark made of lxdz and lxdh joined without a separator.
    // Each of the seven markers below writes an employee as the handler.
    QList<Case> cases = {
        {PartyType::Supplier, s(u"tjcg"), {s(u"supplier=大华")}},
        {PartyType::Customer, s(u"tjxs"), {s(u"customer=百佳")}},
        {PartyType::Customer, s(u"tjpf"), {s(u"customer=百佳"), s(u"remark=深圳南山0755-1234")}},
    };
    for (const char16_t* m : {u"tjxs", u"tjpf", u"tjcg", u"tjrk", u"tjskfx", u"tjfkfx", u"tjszfx"})
        cases.append({PartyType::Employee, s(m), {s(u"handler=王芳")}});

    for (const Case& c : cases) {
        SCOPED_TRACE(kindName(c.type) + " " + c.marker.toStdString());
        FakeTarget target;
        prompts->dialogs.push_back([](QDialog* d) {
            auto* p = static_cast<PartyPicker*>(d);
            // Return in the search field chooses the current row, the only party listed.
            QTest::keyClick(p->searchField(), Qt::Key_Return); // Enter in the search field chooses
            return p->result();
        });
        EXPECT_TRUE(pickParty(c.type, c.marker, target, nullptr));
        EXPECT_EQ(target.writes, c.writes);
    }
    EXPECT_TRUE(prompts->messages.empty()) << prompts->texts().join(u'|').toStdString();
}

TEST_F(Parties, aWholesaleRemarkFromACustomerWithoutAddressOrTelephoneIsEmpty)
{
    insert(PartyType::Customer, s(u"散客"));
    FakeTarget target;
    prompts->dialogs.push_back([](QDialog* d) {
        auto* p = static_cast<PartyPicker*>(d);
        p->choose();
        return p->result();
    });
    EXPECT_TRUE(pickParty(PartyType::Customer, s(u"tjpf"), target, nullptr));
    // The remark is still written, as an empty text, when the customer has neither address nor
    // telephone.
    EXPECT_EQ(target.writes, (QStringList{s(u"customer=散客"), s(u"remark=")}));
}

TEST_F(Parties, thePickerRefusesToChooseFromAnEmptyListAndCanAdd)
{
    for (PartyType t : kAllKinds) {
        SCOPED_TRACE(kindName(t));
        const PartyKind& k = partyKind(t);
        FakeTarget target;
        prompts->dialogs.push_back([&](QDialog* d) {
            auto* p = static_cast<PartyPicker*>(d);
            p->choose();
            EXPECT_EQ(prompts->last().text, k.nothingToChoose);
            EXPECT_EQ(prompts->last().caption, s(u"警告"));
            // "新增" adds through the add dialog; the new party shows in the picker and can be chosen.
            prompts->dialogs.push_back([&](QDialog* add) {
                auto* e = static_cast<PartyEditDialog*>(add);
                e->setText(k.nameColumn, s(u"新人"));
                e->save();
                return int(QDialog::Rejected);
            });
            p->addParty();
            // The picker lists the party that was just added.
            EXPECT_EQ(p->grid()->model()->rowCount(), 1);
            QTest::keyClick(p->grid(), Qt::Key_Return); // Enter in the grid chooses
            return p->result();
        });
        const QString marker = t == PartyType::Supplier ? s(u"tjcg") : s(u"tjxs");
        EXPECT_TRUE(pickParty(t, marker, target, nullptr));
        ASSERT_EQ(target.writes.size(), 1);
        EXPECT_TRUE(target.writes.first().endsWith(s(u"=新人")));
    }
}

TEST_F(Parties, aPickerOpenedWithAMarkerItDoesNotServeShowsAnErrorAndWritesNothing)
{
    insert(PartyType::Supplier, s(u"大华"));
    FakeTarget target;
    // A supplier picker does not serve tjxs, so it opens no dialog and shows an error.
    EXPECT_FALSE(pickParty(PartyType::Supplier, s(u"tjxs"), target, nullptr));
    EXPECT_EQ(prompts->last().caption, s(u"错误"));
    EXPECT_TRUE(target.writes.isEmpty());
    EXPECT_TRUE(prompts->dialogs.empty());
}

// --- the main window -------------------------------------------------------------------------------------

class PartyMenus : public MainWindowFixture
{
};

// The first activation of an entry opens its list; the second, through the tool button or the
// entry again, must bring that same window forward.
TEST_F(PartyMenus, theEntriesAndToolButtonsOpenOneListEach)
{
    struct Case
    {
        QString entry;
        QString button;
        const char* className;
    };
    const Case cases[] = {{s(u"厂商资料"), s(u"厂商"), "TFghs1"},
                          {s(u"客户资料"), s(u"客户"), "TFkh1"},
                          {s(u"员工资料"), QString(), "TFyg1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        const QString cls = QString::fromLatin1(c.className);
        press(c.entry);
        // The child window is found by its class name.
        QWidget* first = mainWindow->childWindows().find(cls);
        ASSERT_NE(first, nullptr);
        if (!c.button.isEmpty()) {
            QToolButton* b = mainWindow->toolButton(c.button);
            ASSERT_NE(b, nullptr);
            b->click();
        } else {
            press(c.entry);
        }
        EXPECT_EQ(mainWindow->childWindows().find(cls), first) << "the open list is brought forward";
    }
    // One sub-window per kind, none opened twice.
    EXPECT_EQ(mainWindow->mdiArea()->subWindowList().size(), 3);
}

} // namespace
