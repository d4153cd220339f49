#pragma once

class ScreenRegistry;

/// Products ("商品资料", the tool button "商品") and the parties ("厂商资料", "客户资料", "员工资料",
/// the tool buttons "厂商", "客户").
void registerMasterdataScreens(ScreenRegistry& r);
