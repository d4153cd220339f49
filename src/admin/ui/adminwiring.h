#pragma once

class ScreenRegistry;

/// Operators and permissions ("操作员与权限") and the desk tools of "帮助": "找零钱工具", "计算器",
/// "操作说明", "常见问题".
void registerAdminScreens(ScreenRegistry& r);
