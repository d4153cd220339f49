#pragma once

#include <QByteArray>
#include <QString>

class QRawFont;

/// The faces pages are drawn in, on screen, on paper and in PDF files.
///
/// Qt's PDF writer gives each drawn glyph the lowest code point that the face's character map sends to
/// it, and glyphs the map does not reach get no text at all. The installed Noto CJK faces send the
/// radical characters (U+2E80..U+2FDF) to the ideographs' own glyphs, so 大 would copy out as the
/// radical ⼤ U+2F24, and their glyph substitutions give digits after Latin letters glyphs of their own,
/// so "XSD20240305001" would copy out as "XSD". Pages are therefore drawn in a copy of each face made at
/// run time whose character map leaves out every code point that stands in front of the character it
/// looks like, and which has no glyph substitutions: every glyph then reads back as the character drawn.
namespace PrintFonts {

/// The family a layout's face name ("黑体" sans-serif, "宋体" serif) prints in, its regular or bold
/// face registered with the font database on first use. When the installed face cannot be copied, the
/// installed family itself.
QString family(const QString& layoutFamily, bool bold);

/// The copy of a face (a single font, not a collection) with a new family name: its character map
/// without the code points that stand in front of another that shares their glyph, and without glyph
/// substitutions. Empty when the face lacks a table a font needs.
QByteArray readableCopy(const QRawFont& face, const QString& family, bool bold);

/// readableCopy(), kept in the user's cache folder (`kelvara/printfonts` under $XDG_CACHE_HOME) so that
/// only the first run after a font is installed or updated pays for making it: a CJK face takes about a
/// second to copy.
QByteArray cachedReadableCopy(const QRawFont& face, const QString& family, bool bold);

} // namespace PrintFonts
