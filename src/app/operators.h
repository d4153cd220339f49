#pragma once

#include "store/refusal.h"

#include <QString>
#include <QStringList>
#include <optional>

class QueryObject;
struct Session;

/// Opens the operator's row of `yhsz` in the operators list q (`AQyhsz1`, where the login leaves the
/// logged-in operator and the lock and password dialogs read the stored password). Returns false when no
/// operator has that name.
bool openOperatorRow(QueryObject& q, const QString& name);
/// Lists the operators' names the login offers in q (`AQyhsz1`) and returns them, in the table's order.
QStringList loginNames(QueryObject& q);

/// The operators (`yhsz`) and their permissions (`quanxian`). The operators screen lists them in the list
/// it passes (`AQyhsz1`); permissions are read and written with statements of their own. The main window
/// reads the permissions once, at login, so what is changed here holds from the next start.
namespace operators {

/// Lists every operator in the operators list ("SELECT * FROM yhsz").
void listAll(QueryObject& list);

/// Checks a new operator: the trimmed name given, the trimmed password equal to the trimmed confirmation,
/// and no operator of the trimmed name yet. Fields: "name", "confirmation".
std::optional<Refusal> checkNew(const Session& session, const QString& name, const QString& password,
                                const QString& confirmation);
/// Appends a checked operator with the trimmed name and password to the operators list (listing it when
/// the list is closed); it has no permissions.
void add(QueryObject& list, const QString& name, const QString& password);

/// Changes the password of the operator of the name: the old password must match the stored one exactly
/// (also for the administrator); the new one is stored as typed, untrimmed. An operator gone is refused
/// ("没有操作员可修改！").
std::optional<Refusal> changePassword(const Session& session, const QString& name, const QString& oldPassword,
                                      const QString& newPassword);

/// Refuses deleting the built-in administrator.
std::optional<Refusal> checkDelete(const QString& name);
/// Deletes the operator of the name and its permission rows, in one transaction.
void remove(const Session& session, const QString& name);

/// The operator's granted permissions, in the order of the twelve names.
QStringList permissionsOf(const Session& session, const QString& name);
/// Replaces the operator's permissions with the given ones (in the order of the twelve names) in one
/// transaction. Refuses an empty name and the built-in administrator, whose permissions are fixed.
std::optional<Refusal> grant(const Session& session, const QString& name, const QStringList& permissions);

} // namespace operators
