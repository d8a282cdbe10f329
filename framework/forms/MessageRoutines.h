#pragma once
// The message boxes of code that has no form at hand (rules, routines, the
// root form itself): the program's own box (style 0), the plain box (1) and
// the own box without its pictures (2), the conventional MB_* flag word and
// button numbers. Text and caption are shown in the installation's own terms;
// what the caller passed is never changed. Any other style shows nothing and
// answers 0.

#include "platform/ui/MessageBox.h"

#include <QString>

class QWidget;

namespace orvia {

int ShowMsgBox(QWidget* owner, const QString& text, const QString& caption, unsigned flags, int style,
               const QString& buttonCaptions = {});
// The same without an owner window.
int ShowMsgBoxEx(const QString& text, const QString& caption, unsigned flags, int style,
                 const QString& buttonCaptions = {});
// Style 0 and 1: the text with OK only and an empty caption; other styles nothing.
void ShowMsg(const QString& text, int style = 0);

} // namespace orvia
