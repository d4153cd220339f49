#pragma once

class ScreenRegistry;

/// The stock screens ("库存异动", "异动单据", "异动明细表", "异动统计表", "商品进销存统计表") and the stock
/// detail ("商品库存明细表" with its tool button "库存"), from which unit conversion, assembly and split
/// open.
void registerStockScreens(ScreenRegistry& r);
