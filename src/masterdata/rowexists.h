#pragma once

#include <QString>
#include <QVariantList>

class Connection;

/// Whether a statement returns any row, run on a statement of its own so that no list a screen shows is
/// disturbed. Values are bound to the "?" of the statement.
bool rowExists(Connection& c, const QString& sql, const QVariantList& values);
