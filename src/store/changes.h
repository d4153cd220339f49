#pragma once

#include "store/documentkind.h"

#include <QObject>
#include <QString>

/// Which document a command changed and how: its kind, its number and what the command did.
struct DocumentChange
{
    enum What {
        Saved,     ///< held or settled
        Unaudited, ///< its posting taken back
        Deleted,   ///< its rows deleted
        Paid,      ///< a receipt or payment on it added, changed, taken back or deleted
    };
    DocKind kind = DocKind::Retail;
    QString dh;
    What what = Saved;
};

/// Announces committed changes to documents. Postings, unaudits, deletions and money rows announce which
/// document they changed once their transaction is stored; a screen showing rows of that kind reads them
/// again. A rule never reaches into another screen's rows itself.
class DocumentChanges : public QObject
{
    Q_OBJECT
public:
    /// The notifier of the run.
    static DocumentChanges& instance();
    /// Tells every listener that the document of the kind and number changed (after the command's
    /// transaction was stored).
    static void announce(DocKind kind, const QString& dh, DocumentChange::What what);

signals:
    void changed(const DocumentChange& change);
};

/// Whether two kinds store their documents in the same tables (retail and wholesale do).
bool sameTables(DocKind a, DocKind b);
