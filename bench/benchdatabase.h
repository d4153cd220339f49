#pragma once

#include <QString>

/// The three-year database the scale benchmarks read, in the temporary folder; made by the engine itself
/// the first time (100,000 products; 1,000,000 sales, 300,000 purchase and 100,000 movement details with
/// their document headers; receipts, payments and other income and expense).
QString benchDatabase();
