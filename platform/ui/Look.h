#pragma once
// The program's one look: the program's style over Fusion (TLookStyle:
// buttons, splitters, frames), a light style sheet, and a Chinese UI font
// (Noto Sans CJK SC) as the default font.

#include <QString>

class QApplication;
class QFont;

namespace orvia {

// The family of the default UI font.
QString uiFontFamily();
// The style sheet of the look (read-only and required inputs included).
QString lookStyleSheet();
// Sets style, style sheet and font on the application.
void applyLook(QApplication& app);

// A hint of a window whose hints have a maximum width: a text wider than
// `maxWidth` pixels (in `font`) wraps at that width; a narrower one stays as it is.
QString WrappedHint(const QString& text, int maxWidth, const QFont& font);

} // namespace orvia
