#pragma once

class ScreenRegistry;

/// The purchasing screens ("采购" with its tool button, "采购单据", "采购明细表", "采购统计表").
void registerPurchasingScreens(ScreenRegistry& r);
