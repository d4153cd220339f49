/*
 * Builds the three PartyKind descriptions that drive the supplier, customer and employee screens,
 * and looks up markers and fields in them. Suppliers and customers come from one company template
 * that differs only by table and noun; each then adds its own picker markers. Employees are built
 * separately, with their own columns, inputs, required fields and handler markers. partyKind
 * builds all three on its first call and returns references to the same objects every time.
 */
#include "masterdata/partykind.h"

namespace {

// Turns a UTF-16 literal such as u"mc" into a QString.
QString s(const char16_t* t)
{
    return QString::fromUtf16(t);
}

// Builds one grid column; the form defaults to plain, and only the employees' wage column passes
// Amount.
GridColumn col(const char16_t* field, const char16_t* title, int width,
               GridColumn::Form form = GridColumn::Form::Plain)
{
    GridColumn c;
    c.field = s(field);
    c.title = s(title);
    c.width = width;
    c.form = form;
    return c;
}

using In = PartyField::Input;

// Suppliers and customers share their columns; only the names and messages differ.
PartyKind companyKind(PartyType type, const char16_t* table, const char16_t* noun)
{
    const QString n = s(noun);
    PartyKind k;
    k.type = type;
    k.table = s(table);
    // The query object name is derived from the table: "ghs" gives "AQghs1", "kh" gives "AQkh1".
    k.queryObject = QStringLiteral("AQ") + k.table + u'1';
    k.nameColumn = QStringLiteral("mc");

    k.listTitle = n + QStringLiteral("资料");
    k.listColumns = {
        col(u"mc", u"名称", 160),       col(u"lxr", u"联系人", 70),     col(u"lxdh", u"联系电话", 100),
        col(u"lxcz", u"传真号码", 100), col(u"lxdz", u"联系地址", 180), col(u"yb", u"邮政编码", 70),
        col(u"yhmc", u"开户银行", 120), col(u"yhzh", u"银行帐号", 140), col(u"bz", u"备注", 150)};

    k.addTitle = QStringLiteral("新增") + n + QStringLiteral("资料");
    k.changeTitle = QStringLiteral("修改") + n + QStringLiteral("资料");
    // Labels are padded with full-width spaces to four character widths; the postcode accepts
    // digits only, at most six.
    k.fields = {
        {s(u"mc"), s(u"　　名称")},   {s(u"lxr"), s(u"　联系人")},  {s(u"lxdh"), s(u"联系电话")},
        {s(u"lxdz"), s(u"联系地址")}, {s(u"lxcz"), s(u"传真号码")}, {s(u"yb"), s(u"邮政编码"), In::Digits, 6},
        {s(u"yhmc"), s(u"开户银行")}, {s(u"yhzh"), s(u"银行帐号")}, {s(u"bz"), s(u"备注说明")}};
    k.required = {{s(u"mc"), s(u"名称不可为空！")}};
    k.duplicateName = n + QStringLiteral("名称不可重复！");
    k.nothingToChange = QStringLiteral("没有") + n + QStringLiteral("可修改！");
    k.nothingToDelete = QStringLiteral("没有") + n + QStringLiteral("可删除！");
    k.confirmDelete = QStringLiteral("确定要删除此") + n + QStringLiteral("么？");

    // The query marker reuses the table name, so the shared query dialog sees "ghs" or "kh".
    k.queryMarker = k.table;
    k.queryFields = {{s(u"mc"), s(u"　　名称")},
                     {s(u"lxr"), s(u"　联系人")},
                     {s(u"lxdh"), s(u"联系电话")},
                     {s(u"lxdz"), s(u"联系地址")}};

    k.pickerTitle = QStringLiteral("选择") + n + QStringLiteral("资料");
    k.searchLabel = QStringLiteral("录入") + n + QStringLiteral("名称查询");
    k.nothingToChoose = QStringLiteral("没有") + n + QStringLiteral("可选择！");
    k.pickerColumns = {
        col(u"mc", u"名称", 160),       col(u"lxr", u"联系人", 70),     col(u"lxdh", u"电话", 100),
        col(u"lxcz", u"传真", 100),     col(u"lxdz", u"地址", 180),     col(u"yb", u"邮政编码", 70),
        col(u"yhmc", u"开户银行", 120), col(u"yhzh", u"银行帐号", 140), col(u"bz", u"备注", 150)};

    k.printLayout = QStringLiteral("TFdyghs1");
    k.printTitleSuffix = n + QStringLiteral("资料表");
    k.printColumns = {s(u"mc"), s(u"lxr"), s(u"lxdh"), s(u"lxdz")};
    return k;
}

PartyKind supplierKind()
{
    PartyKind k = companyKind(PartyType::Supplier, u"ghs", u"厂商");
    k.markers = {{s(u"tjcg"), {{PickSlot::Supplier, {s(u"mc")}}}}};
    return k;
}

PartyKind customerKind()
{
    PartyKind k = companyKind(PartyType::Customer, u"kh", u"客户");
    // Under tjpf the remark receives lxdz and lxdh joined with no separator: address X and phone
    // 123 become X123.
    k.markers = {
        {s(u"tjxs"), {{PickSlot::Customer, {s(u"mc")}}}},
        // A wholesale document also takes the customer's address and telephone as its remark.
        {s(u"tjpf"), {{PickSlot::Customer, {s(u"mc")}}, {PickSlot::Remark, {s(u"lxdz"), s(u"lxdh")}}}}};
    return k;
}

PartyKind employeeKind()
{
    PartyKind k;
    k.type = PartyType::Employee;
    k.table = QStringLiteral("yg");
    k.queryObject = QStringLiteral("AQyg1");
    // Employees use xm, not mc, as the name column that the duplicate check and the picker search
    // use.
    k.nameColumn = QStringLiteral("xm");

    k.listTitle = QStringLiteral("员工资料");
    k.listColumns = {col(u"xm", u"姓名", 80),
                     col(u"xb", u"性别", 40),
                     col(u"zw", u"职务", 80),
                     col(u"bm", u"部门", 90),
                     col(u"dh", u"联系电话", 100),
                     col(u"dz", u"住址", 180),
                     col(u"jbgz", u"基本工资", 80, GridColumn::Form::Amount),
                     col(u"sfz", u"身份证编号", 150),
                     col(u"bz", u"备注", 150)};

    k.addTitle = QStringLiteral("新增员工资料");
    k.changeTitle = QStringLiteral("修改员工资料");
    // The identity number takes digits only but, unlike the postcode, has no length limit.
    k.fields = {{s(u"xm"), s(u"　　姓名")},
                {s(u"xb"), s(u"　　性别"), In::Sex},
                {s(u"zw"), s(u"　　职务")},
                {s(u"bm"), s(u"　　部门")},
                {s(u"dh"), s(u"联系电话")},
                {s(u"dz"), s(u"联系住址")},
                {s(u"jbgz"), s(u"基本工资"), In::Wage},
                {s(u"sfz"), s(u"身份证号"), In::Digits},
                {s(u"bz"), s(u"备注说明")}};
    // checkRequired reports these in this order, so a blank name is reported before a blank sex.
    k.required = {{s(u"xm"), s(u"姓名不可为空！")}, {s(u"xb"), s(u"性别不可为空！")}};
    k.duplicateName = QStringLiteral("员工姓名不可重复！");
    k.nothingToChange = QStringLiteral("没有员工可修改！");
    k.nothingToDelete = QStringLiteral("没有员工可删除！");
    k.confirmDelete = QStringLiteral("确定要删除此员工么？");

    // Employees set no queryMarker; the sex choice's first entry 全部 adds no condition.
    k.queryFields = {
        {s(u"xm"), s(u"　　姓名")},
        {s(u"xb"), s(u"　　性别"), PartyQueryField::Match::Choice, {s(u"全部"), s(u"男"), s(u"女")}},
        {s(u"bm"), s(u"　　部门")},
        {s(u"dh"), s(u"联系电话")}};

    k.pickerTitle = QStringLiteral("选择员工资料");
    k.searchLabel = QStringLiteral("录入员工姓名查询");
    k.nothingToChoose = QStringLiteral("没有员工可选择！");
    k.pickerColumns = {col(u"xm", u"姓名", 80), col(u"xb", u"性别", 40),  col(u"zw", u"职务", 80),
                       col(u"bm", u"部门", 90), col(u"dh", u"电话", 100), col(u"dz", u"住址", 180),
                       col(u"bz", u"备注", 150)};
    // With this set, pickerListing lists through search with empty text, a like '%%' on xm,
    // instead of listAll.
    k.pickerOpensWithSearchPiece = true;
    // Every document and money screen names its handler from the employees.
    for (const char16_t* m : {u"tjxs", u"tjpf", u"tjcg", u"tjrk", u"tjskfx", u"tjfkfx", u"tjszfx"})
        k.markers.append({s(m), {{PickSlot::Handler, {s(u"xm")}}}});

    k.printLayout = QStringLiteral("TFdyyg1");
    k.printTitleSuffix = QStringLiteral("员工资料表");
    k.printColumns = {s(u"xm"), s(u"xb"), s(u"dh"), s(u"dz")};
    return k;
}

} // namespace

// Returns the first exact match or null; choose turns null into std::invalid_argument. Markers
// such as tjxs appear in several kinds, each writing a different slot.
const PickMarker* PartyKind::marker(const QString& m) const
{
    for (const PickMarker& pm : markers)
        if (pm.marker == m)
            return &pm;
    return nullptr;
}

const PartyField* PartyKind::field(const QString& column) const
{
    for (const PartyField& f : fields)
        if (f.column == column)
            return &f;
    return nullptr;
}

const PartyKind& partyKind(PartyType type)
{
    // The PartyType value indexes this array, so its order must stay Supplier, Customer, Employee.
    static const PartyKind kinds[] = {supplierKind(), customerKind(), employeeKind()};
    return kinds[int(type)];
}
