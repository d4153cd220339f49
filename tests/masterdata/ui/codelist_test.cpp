/*
 * Runs the same add, choose, delete and change checks against each code list in kMembers, and
 * checks the rows written to that list's table and the captions and texts shown. Each test
 * arranges a modal dialog before the call that opens it, by pushing a callback into the fixture's
 * prompts->dialogs. It queues confirmation answers in prompts->answers and reads what was shown
 * back from prompts->messages. A second fixture covers the items dialog's income/expense kind and
 * the header clicking of the category and unit lists.
 */
#include "masterdata/ui/codelist.h"
#include "testutil/ui/screenfixture.h"
#include "ui/dbgrid.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <gtest/gtest.h>

namespace {

// A null pointer gives a null QString, so the nullptr entries that Items and Reasons carry in
// kMembers compare equal to the null text those lists show.
QString s(const char16_t* t)
{
    return t ? QString::fromUtf16(t) : QString();
}

/// One member of the code-list family with the texts the user sees.
struct Member
{
    CodeList list;
    // Table the list's values are stored in; it also names each instantiated test case.
    const char16_t* table;
    // Column holding the value, which is the column rows() matches on.
    const char16_t* field;
    const char16_t* pickerCaption;
    const char16_t* addCaption;
    const char16_t* changeCaption; ///< nullptr: values are not changed
    const char16_t* empty;
    const char16_t* repeat;
    const char16_t* nothingToChoose;
    const char16_t* nothingToDelete;
    // nullptr exactly where changeCaption is nullptr.
    const char16_t* nothingToChange;
    const char16_t* question;
};

// One row per list, in the order the instantiated cases run; only Categories and Units have change
// texts.
const Member kMembers[] = {
    {CodeList::Categories, u"lb", u"lb", u"商品类别设置", u"新增商品类别", u"修改商品类别",
     u"商品类别不可为空！", u"商品类别不可重复！", u"没有类别可选择！", u"没有类别可删除！",
     u"没有类别可修改！", u"确定要删除此类别么？"},
    {CodeList::Units, u"dw", u"dw", u"计量单位设置", u"新增计量单位", u"修改计量单位", u"计量单位不可为空！",
     u"计量单位不可重复！", u"没有单位可选择！", u"没有单位可删除！", u"没有单位可修改！",
     u"确定要删除此单位么？"},
    {CodeList::Items, u"szxm", u"xm", u"收支项目设置", u"新增收支项目", nullptr, u"项目不可为空！",
     u"项目不可重复！", u"没有项目可选择！", u"没有项目可删除！", nullptr, u"确定要删除此项目么？"},
    {CodeList::Reasons, u"rklx", u"lx", u"异动原因设置", u"新增异动原因", nullptr, u"异动原因不可为空！",
     u"异动原因不可重复！", u"没有原因可选择！", u"没有原因可删除！", nullptr, u"确定要删除此原因么？"},
};

// ScreenFixture supplies exec, count and the prompts recorder; GetParam() gives the current
// kMembers row.
class CodeListTest : public ScreenFixture, public ::testing::WithParamInterface<Member>
{
protected:
    QString table() const { return s(GetParam().table); }
    QString field() const { return s(GetParam().field); }

    /// Puts values into the member's table in this order (items as income).
    void insert(const QStringList& values)
    {
        for (const QString& v : values) {
            // szxm also needs lb, so Items rows use their own statement; the value is bound as a
            // parameter in both branches.
            if (GetParam().list == CodeList::Items)
                exec(QStringLiteral("insert into szxm (lb,xm) values ('收入',?)"), {v});
            else
                exec(QStringLiteral("insert into %1 (%2) values (?)").arg(table(), field()), {v});
        }
    }
    int rows(const QString& value)
    {
        // Exact match on the bound value, so a stored value with blanks around it would not count.
        return count(table(), QStringLiteral("where %1=?").arg(field()), {value});
    }
    /// Drives the next modal dialog as an entry dialog.
    void onEntryDialog(std::function<void(CodeListEntryDialog&)> drive)
    {
        // The callback is not run here but when the code under test opens its next modal dialog;
        // returning d->result() passes on whatever the driven dialog set.
        prompts->dialogs.push_back([drive](QDialog* d) {
            auto* entry = dynamic_cast<CodeListEntryDialog*>(d);
            // EXPECT_NE does not stop the test, so the if below keeps a dialog of another type
            // from being dereferenced.
            EXPECT_NE(entry, nullptr);
            if (entry)
                drive(*entry);
            return d->result();
        });
    }
};

// Trace: "  散装  " is stored as 散装 and the field clears; 整件 is stored; " 散装" trims to an existing
// value and is refused; Kg is stored; "kG " trims to kG, which differs from Kg only in case and is
// refused; "   " trims to empty and is refused. That gives three rows and three messages.
TEST_P(CodeListTest, AddStoresTrimmedValuesAndRefusesEmptyAndRepeatedOnes)
{
    const Member& m = GetParam();
    // A default ChoiceTarget has no field to write into; only the list itself is exercised.
    CodeListPicker picker(m.list, ChoiceTarget());
    EXPECT_EQ(picker.windowTitle(), s(m.pickerCaption));
    onEntryDialog([&](CodeListEntryDialog& d) {
        EXPECT_EQ(d.windowTitle(), s(m.addCaption));
        EXPECT_EQ(d.ST1(), QStringLiteral("新增"));
        d.entry->setText(QStringLiteral("  散装  "));
        d.save();
        EXPECT_EQ(d.entry->text(), QString()); // ready for the next value
        d.entry->setText(QStringLiteral("整件"));
        d.save();
        d.entry->setText(QStringLiteral(" 散装"));
        d.save();
        // A refused save keeps what was typed, unlike a stored value, which clears the field.
        EXPECT_EQ(d.entry->text(), QStringLiteral(" 散装"));
        d.entry->setText(QStringLiteral("Kg"));
        d.save();
        d.entry->setText(QStringLiteral("kG "));
        d.save();
        d.entry->setText(QStringLiteral("   "));
        d.save();
    });
    // Opens the entry dialog modally; the callback above runs inside this call.
    picker.addValue();

    EXPECT_EQ(rows(QStringLiteral("散装")), 1);
    EXPECT_EQ(rows(QStringLiteral("整件")), 1);
    EXPECT_EQ(rows(QStringLiteral("Kg")), 1);
    EXPECT_EQ(count(table()), 3);
    // The picker's list shows the new values in the order they were entered.
    ASSERT_EQ(picker.grid->model()->rowCount(), 3);
    // The value is read from the last model column.
    const int col = picker.grid->model()->columnCount() - 1;
    EXPECT_EQ(picker.grid->model()->index(0, col).data().toString(), QStringLiteral("散装"));
    EXPECT_EQ(picker.grid->model()->index(1, col).data().toString(), QStringLiteral("整件"));

    // A repeat with blanks around it, a repeat in another letter case, then an empty entry.
    ASSERT_EQ(prompts->messages.size(), 3u);
    // Messages 0 and 1 come from " 散装" and "kG ", both repeat warnings.
    for (int i : {0, 1}) {
        EXPECT_EQ(prompts->messages[i].text, s(m.repeat));
        EXPECT_EQ(prompts->messages[i].caption, QStringLiteral("警告"));
        EXPECT_EQ(prompts->messages[i].icon, Prompt::Icon::Warning);
    }
    // The empty case differs from a repeat in caption and icon as well as in text.
    EXPECT_EQ(prompts->messages[2].text, s(m.empty));
    EXPECT_EQ(prompts->messages[2].caption, QStringLiteral("提示"));
    EXPECT_EQ(prompts->messages[2].icon, Prompt::Icon::Information);
}

TEST_P(CodeListTest, ChooseWritesTheCurrentValueIntoTheOpeningField)
{
    const Member& m = GetParam();
    QLineEdit field;
    field.setText(QStringLiteral("原值"));
    {
        // Inner scope: this picker over the empty table is gone before any rows are inserted.
        CodeListPicker empty(m.list, ChoiceTarget::field(&field));
        empty.choose();
        EXPECT_EQ(prompts->last().text, s(m.nothingToChoose));
        EXPECT_EQ(prompts->last().caption, QStringLiteral("警告"));
        EXPECT_EQ(field.text(), QStringLiteral("原值"));
        EXPECT_NE(empty.result(), QDialog::Accepted);
    }
    insert({QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙")});
    CodeListPicker picker(m.list, ChoiceTarget::field(&field));
    // Row 1 holds 乙, the second value inserted.
    picker.grid->selectRow(1);
    picker.choose();
    EXPECT_EQ(field.text(), QStringLiteral("乙"));
    EXPECT_EQ(picker.result(), QDialog::Accepted);

    // A drop-down receives the value as its current item.
    QComboBox box;
    // The box holds only 甲 and 丙; choosing row 2 (丙) must make that entry current.
    box.addItems({QStringLiteral("甲"), QStringLiteral("丙")});
    CodeListPicker again(m.list, ChoiceTarget::field(&box));
    again.grid->selectRow(2);
    again.choose();
    EXPECT_EQ(box.currentText(), QStringLiteral("丙"));
}

TEST_P(CodeListTest, DeleteAsksAndRemovesOnlyTheCurrentRow)
{
    const Member& m = GetParam();
    {
        CodeListPicker empty(m.list, ChoiceTarget());
        empty.deleteValue();
        EXPECT_EQ(prompts->last().text, s(m.nothingToDelete));
        EXPECT_EQ(prompts->last().caption, QStringLiteral("警告"));
    }
    insert({QStringLiteral("甲"), QStringLiteral("乙")});
    CodeListPicker picker(m.list, ChoiceTarget());
    picker.grid->selectRow(1);
    // Cancel answers the delete confirmation, so the table keeps both rows.
    prompts->answers.push_back(Prompt::Answer::Cancel);
    picker.deleteValue();
    EXPECT_EQ(prompts->last().text, s(m.question));
    EXPECT_EQ(prompts->last().icon, Prompt::Icon::Question);
    EXPECT_EQ(prompts->last().buttons, Prompt::Buttons::OkCancel);
    EXPECT_EQ(count(table()), 2);

    // Row 1 is still current after the cancelled attempt, so this call removes 乙.
    picker.deleteValue(); // answered OK
    EXPECT_EQ(rows(QStringLiteral("乙")), 0);
    EXPECT_EQ(rows(QStringLiteral("甲")), 1);
    EXPECT_EQ(picker.grid->model()->rowCount(), 1);
}

TEST_P(CodeListTest, ChangeRewritesTheCurrentRowWithoutARepeatTest)
{
    const Member& m = GetParam();
    // Lists without change texts build no pop-up menu, which is all that is checked for them.
    if (!m.changeCaption) {
        CodeListPicker picker(m.list, ChoiceTarget());
        EXPECT_EQ(picker.popup, nullptr);
        return;
    }
    {
        CodeListPicker empty(m.list, ChoiceTarget());
        empty.changeValue();
        EXPECT_EQ(prompts->last().text, s(m.nothingToChange));
    }
    insert({QStringLiteral("甲"), QStringLiteral("乙")});
    CodeListPicker picker(m.list, ChoiceTarget());
    ASSERT_NE(picker.popup, nullptr);
    picker.grid->selectRow(1);
    onEntryDialog([&](CodeListEntryDialog& d) {
        EXPECT_EQ(d.windowTitle(), s(m.changeCaption));
        EXPECT_EQ(d.ST1(), QStringLiteral("修改"));
        // The change dialog opens filled with the current row's value.
        EXPECT_EQ(d.entry->text(), QStringLiteral("乙"));
        // " 甲 " trims to 甲, which equals row 0; a change runs no repeat check, so the save is
        // accepted.
        d.entry->setText(QStringLiteral(" 甲 "));
        d.save();
        EXPECT_EQ(d.result(), QDialog::Accepted);
    });
    picker.changeValue();
    // Renaming into an existing value is accepted and leaves two equal rows.
    EXPECT_EQ(rows(QStringLiteral("甲")), 2);
    EXPECT_EQ(rows(QStringLiteral("乙")), 0);
    EXPECT_TRUE(prompts->messages.size() == 1u); // only the empty-list guard above
}

// ValuesIn runs every test once per kMembers row; the table names are plain ASCII letters, so they
// make valid test-case names.
INSTANTIATE_TEST_SUITE_P(Members, CodeListTest, ::testing::ValuesIn(kMembers),
                         [](const ::testing::TestParamInfo<Member>& i) {
                             return QString::fromUtf16(i.param.table).toStdString();
                         });

class ItemListTest : public ScreenFixture
{
};

TEST_F(ItemListTest, AnItemMayBeBothIncomeAndExpenseButNotTwiceTheSame)
{
    // The dialog's kind selector starts at 收入.
    TFtjszxm1 d;
    ASSERT_NE(d.kind, nullptr);
    EXPECT_EQ(d.kind->currentText(), QStringLiteral("收入"));
    DM1->AQszxm1->setSql(QStringLiteral("select * from szxm"));
    DM1->AQszxm1->open();
    d.entry->setText(QStringLiteral("房租"));
    d.save();
    // The same name under the other kind is not a repeat, so both saves pass with no message.
    d.kind->setCurrentText(QStringLiteral("支出"));
    d.entry->setText(QStringLiteral("房租"));
    d.save();
    EXPECT_TRUE(prompts->messages.empty());
    // "房租 " trims to 房租, which now exists under 支出, the current kind.
    d.entry->setText(QStringLiteral("房租 "));
    d.save();
    EXPECT_EQ(prompts->last().text, QStringLiteral("项目不可重复！"));
    EXPECT_EQ(count(QStringLiteral("szxm"), QStringLiteral("where xm='房租' and lb='收入'")), 1);
    EXPECT_EQ(count(QStringLiteral("szxm"), QStringLiteral("where xm='房租' and lb='支出'")), 1);
}

TEST_F(ItemListTest, UnitsAloneKeepTheirOrderOnATitleClick)
{
    // Both tables get 箱 before 个, so a sorted list reverses the insert order.
    exec(QStringLiteral("insert into lb (lb) values ('箱'),('个')"));
    exec(QStringLiteral("insert into dw (dw) values ('箱'),('个')"));
    TFlb1 categories;
    TFdw1 units;
    EXPECT_TRUE(categories.grid->horizontalHeader()->sectionsClickable());
    EXPECT_FALSE(units.grid->horizontalHeader()->sectionsClickable());
    // The click-equivalent sort reaches the data set as "lb ASC" and puts 个 first.
    categories.grid->sortByColumn(0);
    EXPECT_EQ(DM1->AQlb1->sort(), QStringLiteral("lb ASC"));
    EXPECT_EQ(categories.grid->model()->index(0, 0).data().toString(), QStringLiteral("个"));
}

} // namespace
