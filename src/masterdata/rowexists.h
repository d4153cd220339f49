#pragma once

#include <QString>
#include <QVariantList>

/// Whether a statement returns any row, run on a private query object of the connection so that no list
/// shown through a shared query object is disturbed. Values are bound to the "?" of the statement.
bool rowExists(const QString& sql, const QVariantList& values);
