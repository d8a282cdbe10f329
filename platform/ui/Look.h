#pragma once
// The program's one look: the program's style over Fusion (TLookStyle:
// buttons, splitters, frames), a light style sheet, and a Chinese UI font
// (Noto Sans CJK SC) as the default font.

#include <QString>

class QApplication;

namespace orvia {

// The family of the default UI font.
QString uiFontFamily();
// The style sheet of the look (read-only and required inputs included).
QString lookStyleSheet();
// Sets style, style sheet and font on the application.
void applyLook(QApplication& app);

} // namespace orvia
