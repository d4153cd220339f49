#pragma once

#include <QString>

/// Opens the operator's row of `yhsz` in `AQyhsz1`, where the login leaves the logged-in operator and the
/// lock and password dialogs read the stored password. Returns false when no operator has that name.
bool openOperatorRow(const QString& name);
