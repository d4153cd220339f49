#pragma once

#include "store/refusal.h"

#include <QString>
#include <optional>

class Connection;

/// Wrong passwords at the login and at the lock screen. After five wrong passwords in a row for an operator,
/// each further try must wait, longer after each further failure; the failures since the operator's last
/// successful login are told after the next one.
///
/// The count and the time of the last failure are kept in the database's own key-value table (`klv_meta`,
/// key "login-failures:" + operator), so they hold across starts of the program and for every copy of it on
/// the same books, without a change of the schema. A database that cannot be written keeps them in memory
/// for the run. The time is read from Clock, so tests move it instead of waiting.
namespace loginguard {

/// Wrong passwords in a row that cost no waiting.
constexpr int FreeTries = 5;

/// The seconds the next try has to wait after failures wrong passwords in a row: none up to FreeTries, then
/// 5, 10, 20, ... seconds, at most five minutes.
int waitAfter(int failures);

/// Refuses a try made while the operator's wait is not over: "密码连续输错 N 次，请 S 秒后再试！".
std::optional<Refusal> checkTry(Connection& c, const QString& op);

/// A wrong password for the operator.
void recordFailure(Connection& c, const QString& op);

/// The right password: returns the failures since the operator's last successful login or unlock and
/// starts counting again.
int recordSuccess(Connection& c, const QString& op);

/// The status bar's word for them: "登录失败 N 次" (empty for none).
QString failuresText(int failures);

} // namespace loginguard
