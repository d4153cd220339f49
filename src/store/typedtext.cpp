/*
 * Removes control characters and unpaired UTF-16 surrogates from a text in one pass; makeTyped
 * moves the cursor left once for each character dropped before it, and typedText calls it with a
 * throwaway cursor.
 */
#include "store/typedtext.h"

namespace {

bool dropped(const QString& t, qsizetype i)
{
    const QChar c = t[i];
    if (c.category() == QChar::Other_Control)
        return true;
    if (c.isHighSurrogate())
        return i + 1 >= t.size() || !t[i + 1].isLowSurrogate();
    if (c.isLowSurrogate())
        return i == 0 || !t[i - 1].isHighSurrogate();
    return false;
}

} // namespace

bool makeTyped(QString& text, int& cursor)
{
    QString out;
    int newCursor = cursor;
    bool changed = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (dropped(text, i)) {
            changed = true;
            // Example: "a\tb" with cursor 3 becomes "ab" with cursor 2.
            if (i < cursor)
                --newCursor;
            continue;
        }
        out += text[i];
    }
    if (changed) {
        text = out;
        cursor = newCursor;
    }
    return changed;
}

QString typedText(const QString& text)
{
    QString t = text;
    int cursor = 0;
    makeTyped(t, cursor);
    return t;
}
