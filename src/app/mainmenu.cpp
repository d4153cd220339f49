/*
 * Holds the main window's menus, permission gates and tool buttons as fixed tables, each built
 * once on its first call and returned by reference. The tables are tied together only by entry
 * text: each gate entry and each tool button's entry is spelled exactly like an entry in menus.
 * Renaming an entry therefore needs the same change in every table where it appears. A few extra
 * functions name the permissions that work outside the gates table.
 */
#include "app/mainmenu.h"

namespace mainmenu {

const QVector<Menu>& menus()
{
    // Each Menu is a title, its entries in order, and the entries a separator follows; in 系统, for
    // example, separators come after 操作员与权限 and after 压缩数据库.
    static const QVector<Menu> m = {
        {QStringLiteral("系统"),
         {QStringLiteral("店铺信息"), QStringLiteral("操作员与权限"), QStringLiteral("清空数据库"),
          QStringLiteral("备份数据库"), QStringLiteral("恢复数据库"), QStringLiteral("压缩数据库"),
          QStringLiteral("暂时离开系统"), QStringLiteral("更改我的密码"), QStringLiteral("退出")},
         {QStringLiteral("操作员与权限"), QStringLiteral("压缩数据库")}},
        {QStringLiteral("基本资料"),
         {QStringLiteral("商品资料"), QStringLiteral("厂商资料"), QStringLiteral("客户资料"),
          QStringLiteral("员工资料")},
         {}},
        {QStringLiteral("日常业务"),
         {QStringLiteral("采购"), QStringLiteral("零售"), QStringLiteral("批发"), QStringLiteral("库存异动")},
         {}},
        {QStringLiteral("查询统计"),
         {QStringLiteral("采购单据"), QStringLiteral("采购明细表"), QStringLiteral("采购统计表"),
          QStringLiteral("销售单据"), QStringLiteral("销售明细表"), QStringLiteral("销售统计表"),
          QStringLiteral("员工提成表"), QStringLiteral("异动单据"), QStringLiteral("异动明细表"),
          QStringLiteral("异动统计表"), QStringLiteral("商品库存明细表"), QStringLiteral("商品进销存统计表")},
         {QStringLiteral("采购统计表"), QStringLiteral("员工提成表"), QStringLiteral("异动统计表")}},
        {QStringLiteral("财务管理"),
         {QStringLiteral("采购应付明细表"), QStringLiteral("销售应收明细表"),
          QStringLiteral("采购付款明细表"), QStringLiteral("销售收款明细表"),
          QStringLiteral("其他收支明细表"), QStringLiteral("进销存财综合统计表")},
         {QStringLiteral("销售收款明细表")}},
        {QStringLiteral("帮助"),
         {QStringLiteral("计算器"), QStringLiteral("金额大小写转换"), QStringLiteral("找零钱工具"),
          QStringLiteral("操作说明"), QStringLiteral("常见问题"), QStringLiteral("显示业务导航图"),
          QStringLiteral("访问Kelvara软件网站")},
         {QStringLiteral("找零钱工具"), QStringLiteral("显示业务导航图")}},
    };
    return m;
}

QString exitTopLevel()
{
    return QStringLiteral("退出软件");
}

const QVector<Gate>& gates()
{
    // No entry is listed under two permissions here. Entries such as 备份数据库, 计算器 or 商品库存明细表 are in
    // no gate, so no permission controls them.
    static const QVector<Gate> g = {
        {QStringLiteral("系统设置"),
         {QStringLiteral("店铺信息"), QStringLiteral("操作员与权限"), QStringLiteral("清空数据库")}},
        {QStringLiteral("基本资料"),
         {QStringLiteral("商品资料"), QStringLiteral("厂商资料"), QStringLiteral("客户资料"),
          QStringLiteral("员工资料")}},
        {QStringLiteral("采购开单"), {QStringLiteral("采购"), QStringLiteral("采购单据")}},
        {QStringLiteral("采购查询"), {QStringLiteral("采购明细表"), QStringLiteral("采购统计表")}},
        {QStringLiteral("零售开单"), {QStringLiteral("零售")}},
        {QStringLiteral("批发开单"), {QStringLiteral("批发")}},
        {QStringLiteral("销售查询"),
         {QStringLiteral("销售明细表"), QStringLiteral("销售统计表"), QStringLiteral("员工提成表")}},
        {QStringLiteral("异动开单"), {QStringLiteral("库存异动"), QStringLiteral("异动单据")}},
        {QStringLiteral("异动查询"), {QStringLiteral("异动明细表"), QStringLiteral("异动统计表")}},
        {QStringLiteral("财务管理"),
         {QStringLiteral("采购应付明细表"), QStringLiteral("销售应收明细表"),
          QStringLiteral("采购付款明细表"), QStringLiteral("销售收款明细表"),
          QStringLiteral("其他收支明细表"), QStringLiteral("进销存财综合统计表")}},
    };
    return g;
}

QString salesListEntry()
{
    return QStringLiteral("销售单据");
}

// Either of these permissions enables 销售单据, which is why that entry sits outside the gates table.
QStringList salesListPermissions()
{
    return {QStringLiteral("零售开单"), QStringLiteral("批发开单")};
}

// Like stockPricePermission, this names a permission that appears in no gate, so it enables no
// menu entry.
QString zeroStockPermission()
{
    return QStringLiteral("库存归零");
}

QString stockPricePermission()
{
    return QStringLiteral("显示库存价格");
}

// Collects the gates' entries in table order, then appends 销售单据, which is gated outside the table.
QStringList gatedEntries()
{
    QStringList out;
    for (const Gate& g : gates())
        out += g.entries;
    out << salesListEntry();
    return out;
}

const QVector<ToolButton>& toolButtons()
{
    // The 库存 button presses 商品库存明细表, an entry no gate lists; its hint 商品库存 is not a permission
    // name.
    static const QVector<ToolButton> b = {
        {QStringLiteral("厂商"), QStringLiteral("厂商资料"), QStringLiteral("厂商资料"),
         QStringLiteral("x-office-address-book")},
        {QStringLiteral("客户"), QStringLiteral("客户资料"), QStringLiteral("客户资料"),
         QStringLiteral("system-users")},
        {QStringLiteral("商品"), QStringLiteral("商品资料"), QStringLiteral("商品资料"),
         QStringLiteral("package-x-generic")},
        {QStringLiteral("采购"), QStringLiteral("采购开单"), QStringLiteral("采购"),
         QStringLiteral("document-new")},
        {QStringLiteral("批发"), QStringLiteral("批发开单"), QStringLiteral("批发"),
         QStringLiteral("x-office-spreadsheet")},
        {QStringLiteral("零售"), QStringLiteral("零售开单"), QStringLiteral("零售"),
         QStringLiteral("accessories-calculator")},
        {QStringLiteral("库存"), QStringLiteral("商品库存"), QStringLiteral("商品库存明细表"),
         QStringLiteral("system-file-manager")},
    };
    return b;
}

} // namespace mainmenu
