#pragma once

class ScreenRegistry;

/// The finance screens ("销售应收明细表", "销售收款明细表", "采购应付明细表", "采购付款明细表",
/// "进销存财综合统计表") and other income and expense ("其他收支明细表").
void registerFinanceScreens(ScreenRegistry& r);
