#pragma once
// The one way business checks tell the user something or ask a question while
// they run: the composition root plugs the program's message box in, tests a
// recorder. Without a presenter nothing is shown and every question answers
// with its safe button (No, Cancel), so a check never goes on by itself.

#include <QString>
#include <functional>

namespace orvia::checks {

// (text, caption, MB_* flags) -> the Windows button number (1 OK, 2 Cancel, 6 Yes, 7 No).
using NoticeFn = std::function<int(const QString& text, const QString& caption, unsigned flags)>;

void SetNoticePresenter(NoticeFn presenter);
int ShowNotice(const QString& text, const QString& caption, unsigned flags);

inline constexpr unsigned MbOk = 0x0, MbOkCancel = 0x1, MbYesNo = 0x4, MbIconInformation = 0x40;
inline constexpr int IdOk = 1, IdCancel = 2, IdYes = 6, IdNo = 7;

} // namespace orvia::checks
