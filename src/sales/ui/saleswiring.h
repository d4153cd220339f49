#pragma once

class ScreenRegistry;

/// The sales screens ("零售", "批发", the tool buttons "零售", "批发", "销售单据", and the three sales
/// reports).
void registerSalesScreens(ScreenRegistry& r);
