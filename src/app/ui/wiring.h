#pragma once

class TFmain1;

// Each subsystem connects the main window's menu entries and tool buttons to its own screens here, so that
// the main window needs no knowledge of them. The main window calls every one of these once its menus exist.

/// Products and the four code lists ("商品资料", the tool button "商品").
void wireProductScreens(TFmain1& w);
/// Suppliers, customers and employees ("厂商资料", "客户资料", "员工资料", the tool buttons "厂商", "客户").
void wirePartyScreens(TFmain1& w);
/// The capitals conversion tool ("金额大小写转换").
void wirePrintingScreens(TFmain1& w);
/// The sales screens ("零售", "批发", the tool buttons "零售", "批发", "销售单据", and the three sales
/// reports).
void wireSalesScreens(TFmain1& w);
/// The purchasing screens ("采购" with its tool button, "采购单据", "采购明细表", "采购统计表").
void wirePurchasingScreens(TFmain1& w);
/// The stock screens ("库存异动", "异动单据", "异动明细表", "异动统计表", "商品进销存统计表").
void wireStockScreens(TFmain1& w);
/// The finance screens ("销售应收明细表", "销售收款明细表", "采购应付明细表", "采购付款明细表",
/// "进销存财综合统计表").
void wireFinanceScreens(TFmain1& w);
/// Other income and expense ("其他收支明细表").
void wireIncomeExpenseScreens(TFmain1& w);
/// Operators and permissions ("操作员与权限") and the desk tools of "帮助": "找零钱工具", "计算器",
/// "操作说明", "常见问题".
void wireAdminScreens(TFmain1& w);
/// The stock detail ("商品库存明细表" with its tool button "库存"), from which unit conversion, assembly and
/// split open.
void wireStockDetailScreens(TFmain1& w);
