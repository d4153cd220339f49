/*
 * Describes each of the four code lists as a CodeListMember and runs their shared operations from
 * that description. codeListMember hands out descriptions built once on first use. listCodeValues
 * fills a picker's query object from the member's table. addCodeValue and changeCodeValue check
 * the typed text and then write through that same query object, so for a change it must already
 * sit on the row to rewrite. Repeat checks run as a separate statement on the query object's
 * connection.
 */
#include "masterdata/codelists.h"

#include "db/queryobject.h"
#include "masterdata/rowexists.h"

namespace {

// Categories set changeCaption, so canChange is true and their values can be renamed as well as
// added.
CodeListMember makeCategories()
{
    CodeListMember m;
    m.list = CodeList::Categories;
    m.table = QStringLiteral("lb");
    m.field = QStringLiteral("lb");
    m.view = QStringLiteral("AQlb1");
    m.columns = {{QStringLiteral("lb"), QStringLiteral("类别"), 260}};
    m.pickerName = QStringLiteral("TFlb1");
    m.pickerCaption = QStringLiteral("商品类别设置");
    m.dialogName = QStringLiteral("TFtjlb1");
    m.addCaption = QStringLiteral("新增商品类别");
    m.changeCaption = QStringLiteral("修改商品类别");
    m.emptyValue = QStringLiteral("商品类别不可为空！");
    m.repeat = QStringLiteral("商品类别不可重复！");
    m.nothingToChoose = QStringLiteral("没有类别可选择！");
    m.nothingToDelete = QStringLiteral("没有类别可删除！");
    m.nothingToChange = QStringLiteral("没有类别可修改！");
    m.deleteQuestion = QStringLiteral("确定要删除此类别么？");
    return m;
}

// Units are the only list that turns titleSort off; like categories, they can be changed.
CodeListMember makeUnits()
{
    CodeListMember m;
    m.list = CodeList::Units;
    m.table = QStringLiteral("dw");
    m.field = QStringLiteral("dw");
    m.view = QStringLiteral("AQdw1");
    m.columns = {{QStringLiteral("dw"), QStringLiteral("计量单位"), 260}};
    m.pickerName = QStringLiteral("TFdw1");
    m.pickerCaption = QStringLiteral("计量单位设置");
    m.dialogName = QStringLiteral("TFtjdw1");
    m.addCaption = QStringLiteral("新增计量单位");
    m.changeCaption = QStringLiteral("修改计量单位");
    m.titleSort = false;
    m.emptyValue = QStringLiteral("计量单位不可为空！");
    m.repeat = QStringLiteral("计量单位不可重复！");
    m.nothingToChoose = QStringLiteral("没有单位可选择！");
    m.nothingToDelete = QStringLiteral("没有单位可删除！");
    m.nothingToChange = QStringLiteral("没有单位可修改！");
    m.deleteQuestion = QStringLiteral("确定要删除此单位么？");
    return m;
}

// Items are the only list with a kind column, so hasKind is true and adding checks emptyKind
// first; with no changeCaption, canChange is false.
CodeListMember makeItems()
{
    CodeListMember m;
    m.list = CodeList::Items;
    m.table = QStringLiteral("szxm");
    m.field = QStringLiteral("xm");
    m.kindField = QStringLiteral("lb");
    m.view = QStringLiteral("AQszxm1");
    m.columns = {{QStringLiteral("lb"), QStringLiteral("类别"), 59},
                 {QStringLiteral("xm"), QStringLiteral("收支项目"), 200}};
    m.pickerName = QStringLiteral("TFszxm1");
    m.pickerCaption = QStringLiteral("收支项目设置");
    m.dialogName = QStringLiteral("TFtjszxm1");
    m.addCaption = QStringLiteral("新增收支项目");
    m.emptyKind = QStringLiteral("类别不可为空！");
    m.emptyValue = QStringLiteral("项目不可为空！");
    m.repeat = QStringLiteral("项目不可重复！");
    m.nothingToChoose = QStringLiteral("没有项目可选择！");
    m.nothingToDelete = QStringLiteral("没有项目可删除！");
    m.deleteQuestion = QStringLiteral("确定要删除此项目么？");
    return m;
}

// Reasons set no changeCaption, so they can only be added and deleted.
CodeListMember makeReasons()
{
    CodeListMember m;
    m.list = CodeList::Reasons;
    m.table = QStringLiteral("rklx");
    m.field = QStringLiteral("lx");
    m.view = QStringLiteral("AQrklx1");
    m.columns = {{QStringLiteral("lx"), QStringLiteral("异动原因"), 260}};
    m.pickerName = QStringLiteral("TFrklx1");
    m.pickerCaption = QStringLiteral("异动原因设置");
    m.dialogName = QStringLiteral("TFtjrklx1");
    m.addCaption = QStringLiteral("新增异动原因");
    m.emptyValue = QStringLiteral("异动原因不可为空！");
    m.repeat = QStringLiteral("异动原因不可重复！");
    m.nothingToChoose = QStringLiteral("没有原因可选择！");
    m.nothingToDelete = QStringLiteral("没有原因可删除！");
    m.deleteQuestion = QStringLiteral("确定要删除此原因么？");
    return m;
}

} // namespace

const CodeListMember& codeListMember(CodeList list)
{
    // The enum value indexes this array, so its order must stay Categories, Units, Items, Reasons;
    // the static builds all four on the first call.
    static const CodeListMember members[] = {makeCategories(), makeUnits(), makeItems(), makeReasons()};
    return members[int(list)];
}

void listCodeValues(QueryObject& q, const CodeListMember& m)
{
    q.clearSql();
    q.add(QStringLiteral("SELECT * FROM ") + m.table);
    q.add(QStringLiteral("order by id"));
    q.open();
}

// In the kind branch the collate clause binds to the value comparison only, so the kind must match
// exactly while the item ignores letter case.
bool codeValueExists(Connection& c, const CodeListMember& m, const QString& value, const QString& kind)
{
    // Values differing only in letter case ("kg", "KG") count as the same, as party names do.
    if (m.hasKind())
        return rowExists(c,
                         QStringLiteral("select %1,%2 from %3 where %1=? and %2=? collate nocase")
                             .arg(m.kindField, m.field, m.table),
                         {kind, value});
    return rowExists(c, QStringLiteral("select %1 from %2 where %1=? collate nocase").arg(m.field, m.table),
                     {value});
}

//

std::optional<Refusal> addCodeValue(QueryObject& list, const CodeListMember& m, const QString& kind,
                                    const QString& value)
{
    // The kind is trimmed even for lists without one; codeValueExists then ignores it.
    const QString kindText = kind.trimmed();
    if (m.hasKind() && kindText.isEmpty())
        return Refusal::asNotice(m.emptyKind, QStringLiteral("kind"));
    const QString v = value.trimmed();
    if (v.isEmpty())
        return Refusal::asNotice(m.emptyValue, QStringLiteral("value"));
    // The repeat check uses the trimmed value, so adding " kg " when "KG" is stored is refused;
    // this refusal carries true, unlike the two notices.
    if (codeValueExists(*list.connection(), m, v, kindText))
        return Refusal{m.repeat, QStringLiteral("value"), true};
    QueryObject* q = &list;
    // The row is appended through the picker's own query object rather than a separate statement.
    q->append();
    if (m.hasKind())
        q->setValue(m.kindField, kindText);
    q->setValue(m.field, v);
    q->post();
    return std::nullopt;
}

std::optional<Refusal> changeCodeValue(QueryObject& list, const CodeListMember& m, const QString& value)
{
    const QString v = value.trimmed();
    if (v.isEmpty())
        return Refusal::asNotice(m.emptyValue, QStringLiteral("value"));
    QueryObject* q = &list;
    // Only the value column is rewritten; the kind column of the current row is not touched, and
    // no repeat check is made.
    q->edit();
    q->setValue(m.field, v);
    q->post();
    return std::nullopt;
}
