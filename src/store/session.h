#pragma once

#include "db/connection.h"

#include <QString>

/// One logged-in operator at one PC: the connection the commands run on, who is working and what the
/// operator may do. The shell makes it at login and hands it to every screen; a rule that writes or needs
/// the operator takes it as an argument. Several sessions may work on one database file at once (tests
/// make as many as they like), each with a connection of its own.
struct Session
{
    Connection* connection = nullptr;
    QString operatorName; ///< the name of `yhsz`, written into `zhidan` and shown in the status bar
    bool administrator = false;
    bool mayZeroStock = false;      ///< the stock statistics may zero a product's stock
    bool maySeeStockPrices = false; ///< the stock statistics show prices and amounts

    Connection& db() const { return *connection; }
    /// The database's dialect: what the engine under the connection does its own way (db/dialect.h).
    const Dialect& dialect() const { return connection->dialect(); }
};
