#pragma once

#include "db/money.h"
#include "store/documentkind.h"

#include <QPointer>
#include <QString>
#include <QVariantMap>

class Connection;
class QueryObject;
struct Session;

/// The lines of the document an entry screen shows (its working set), and the marks that keep an
/// abandoned edit from touching a saved document.
///
/// A line is written to the line table the moment it is added, marked 'dz' (pending add). Holding or
/// settling marks the pending adds 'yz' (saved). While a held document is being changed, deleting one of
/// its saved lines only marks it 'ds' (pending delete): saving the change drops those lines, abandoning it
/// (new document, taking up another, closing) marks them saved again. So an abandoned change leaves the
/// held document's lines as they were stored. The line editor changes a saved line the same way: the
/// stored line is kept as a pending delete and the shown one becomes a pending add (beginLineChange()).
///
/// The four mark statements act on the shown document's lines alone (`where dh=? and bj=?`, on the index
/// of the number), never on a whole kind: another screen's document, or another document left behind,
/// is not this screen's to touch. What a program that ended abruptly left behind is cleared once at
/// start-up by clearLeftovers().
///
/// Each working set has a line query object of its own, so two entry screens on one line table, or a
/// list's browse window on the kind's shared one, never see each other's rows.
///
/// An entry screen uses it like this:
/// - opening and "开单": abandon(); numbering::next() (nothing: the screen closes); startNew(number);
/// - add a line: addLine() with the columns, `je` from lineAmount(jg, sl);
/// - delete a line: the confirmation, then deleteCurrentLine();
/// - hold and settle: write the header (and post), then linesStored(); in the new state
///   numbering::following() and startNew(), in the change state the "开单" step;
/// - take up a held document: takeUp(number); close: close();
/// - after every line command: totals() in the total form; stateText() and title() for the labels.
class WorkingLines
{
public:
    enum class State { New, Change };

    /// The working set gets a query object of its own on the session's connection.
    WorkingLines(const Session& session, const DocumentKind& kind);
    ~WorkingLines();
    WorkingLines(const WorkingLines&) = delete;
    WorkingLines& operator=(const WorkingLines&) = delete;

    const DocumentKind& kind() const { return m_kind; }
    QueryObject* lines() const { return m_lines; }
    /// The connection the working set's lines are stored on (what hold and settle write with).
    Connection& connection() const;
    State state() const { return m_state; }
    /// The state label: "新增" or "修改".
    QString stateText() const;
    /// The window title for the state ("新增零售出库单", "修改零售出库单", ...).
    QString title() const;
    QString number() const { return m_number; }
    /// Whether the working set is open (the entry screen's data-open guard).
    bool isOpen() const;

    // --- the three working-set selections ---
    /// A new document's pending lines: dh = number and bj = 'dz'.
    void openPending(const QString& number);
    /// A taken-up held document's saved lines: dh = number and bj = 'yz', in the order they were added.
    void openSaved(const QString& number);
    /// The shown lines after a delete in the change state: dh = number and bj <> 'ds', in order.
    void openShown();
    /// Opens the working set again when something else has put its own statement into its query object
    /// meanwhile (a query object given by the caller may be shared). Returns false when it had to open it
    /// again (the current line is then the first). Does nothing when the working set is closed.
    bool ensureCurrent();

    // --- the four statements on the shown document's lines ---
    void discardPendingAdds();
    void savePendingAdds();
    void restorePendingDeletes();
    void dropPendingDeletes();

    // --- the commands ---
    /// Starts a new document with its number: state "新增", its pending lines open (none, normally).
    void startNew(const QString& number);
    /// Appends a line of the shown document marked 'dz' with the given columns, stored at once; it becomes
    /// the current line.
    void addLine(const QVariantMap& columns);
    /// Removes the current line: deleted in the new state and when it is a pending add; a saved line in
    /// the change state is marked 'ds' and the working set is opened again without it. Returns false, having
    /// deleted nothing, when a query object given by the caller held other rows meanwhile (they are replaced
    /// by this working set's lines again).
    bool deleteCurrentLine();
    /// Before the line editor changes the current line: in the change state a saved line keeps its stored
    /// values in a copy marked 'ds' (brought back by abandoning, dropped by saving) and the shown line
    /// becomes a pending add. In the new state, and on a pending add, nothing needs keeping. The caller
    /// then sets the new values and posts, in the same transaction. A saved change keeps the line's place;
    /// an abandoned one brings the stored line back after the document's other lines.
    void beginLineChange();
    /// A new document whose number another screen stored meanwhile goes under another number: its pending
    /// lines move to it, inside the caller's transaction, and the working set shows them there. When the
    /// caller's transaction is rolled back, restoreNumber() with the old number puts it back.
    void renumber(const QString& number);
    void restoreNumber(const QString& number);
    /// After the header was written by hold or settle: the pending adds become saved, and in the change
    /// state the pending deletes are dropped. The caller then starts the next document.
    void linesStored();
    /// What "开单" and taking up a held document do to the current document before anything else: in the
    /// new state the pending adds are discarded (when lines are shown); in the change state the pending
    /// deletes are restored and the pending adds discarded.
    void abandon();
    /// Abandons the current document and takes up a held one: state "修改", its saved lines open.
    void takeUp(const QString& number);
    /// Closing the screen: discard the pending adds, restore the pending deletes, close the working set.
    void close();

    // --- totals ---
    struct Totals
    {
        Money quantity;
        Money amount;
    };
    /// Sums of `sl` and `je` over the shown lines (show them with toTotal()).
    Totals totals() const;

    /// A line amount: price × quantity rounded to four decimals, written in the amount form.
    static QString lineAmount(Money price, Money quantity);

    /// What a program that ended abruptly left in the line tables, cleared at start-up before any screen
    /// opens (the database lock makes sure no other copy has a screen open): every pending delete is saved
    /// again and every pending add removed, on every line table, in one transaction. Returns the number of
    /// lines changed.
    static int clearLeftovers(Connection& connection);

private:
    void run(const QString& statement, const QString& mark);
    void keepShownSelection();
    void openSelection(const QString& number, const QString& condition, bool ordered);

    const DocumentKind& m_kind;
    QPointer<QueryObject> m_own; ///< the query object made for this working set (the connection owns it)
    QueryObject* m_lines;
    State m_state = State::New;
    QString m_number;
    QString m_condition;
    bool m_ordered = false;
    QStringList m_selection;
    QVariantList m_selectionValues;
};
