/*
 * Holds one notifier for the run, whose signal carries each announced change; two kinds are
 * compared by their header table.
 */
#include "store/changes.h"

DocumentChanges& DocumentChanges::instance()
{
    static DocumentChanges notifier;
    return notifier;
}

void DocumentChanges::announce(DocKind kind, const QString& dh, DocumentChange::What what)
{
    emit instance().changed(DocumentChange{kind, dh, what});
}

bool sameTables(DocKind a, DocKind b)
{
    return documentKind(a).headerTable == documentKind(b).headerTable;
}
