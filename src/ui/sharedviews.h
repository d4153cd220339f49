#pragma once

#include <QString>

class QueryObject;
struct DocumentKind;

/// The shared views of the data module, by the names the descriptions give: the few query objects that
/// several screens show at once because they must show the very same rows (a list and its browse window,
/// the grids bound to one object). Every other screen holds a view of its own.
namespace sharedviews {

/// The shared view of the name ("AQxsz1"); throws std::invalid_argument for an unknown name (a fault of
/// the description).
QueryObject* byName(const QString& name);

/// A document kind's header and line views.
QueryObject* headers(const DocumentKind& kind);
QueryObject* lines(const DocumentKind& kind);

} // namespace sharedviews
