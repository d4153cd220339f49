#pragma once

class ScreenRegistry;

/// The capitals conversion tool ("金额大小写转换").
void registerPrintingScreens(ScreenRegistry& r);
