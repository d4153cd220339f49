#pragma once

#include <QString>

/// Text as it could have been typed: a pasted or dropped text loses its control characters (line breaks,
/// tabs, escapes, which typing never brings) and every UTF-16 surrogate that is not half of a pair. A lone
/// surrogate would otherwise swallow the character after it on its way into the database ("s\uD83Dx" is
/// stored as "s👸"), and a password holding one could never be typed again.
QString typedText(const QString& text);

/// typedText() with a cursor position kept on the same character; true when anything was dropped.
bool makeTyped(QString& text, int& cursor);
