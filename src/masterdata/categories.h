#pragma once

#include <QStringList>

class Connection;

/// The product categories `lb` of the category table, in the table's order (the category tree's nodes).
QStringList categoryNames(Connection& c);
