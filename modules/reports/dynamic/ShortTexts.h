#pragma once
// Texts shortened for a label or a grid cell by their width in GBK bytes (a
// Chinese character two, a Latin letter one), as the dynamic reports' editor
// and desk measure them; a cut never splits a character.

#include <QString>

namespace orvia::modules::dynamic {

// The GBK width of the text; a character GBK cannot hold counts two.
int GbkWidth(const QString& text);
// The text when its width is at most `maxWhole`, else its first characters of
// at most `keep` bytes followed by `tail`.
QString ShortenedByGbkBytes(const QString& text, int maxWhole, int keep, const QString& tail);

} // namespace orvia::modules::dynamic
