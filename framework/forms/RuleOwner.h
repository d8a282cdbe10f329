#pragma once
// What a business rule may ask of the form it works for while it works: to
// show and to close the progress window, and to show a message box. A rule
// works without any form; the form is then simply absent.

#include <QString>

namespace orvia {

class IRuleOwner {
public:
    virtual ~IRuleOwner() = default;
    // "已完成：n%" of the text's task; maximum and position as 16-bit values.
    virtual void ShowRuleProgress(const QString& text, int maximum, int position) = 0;
    virtual void HideRuleProgress() = 0;
    // The form's message services (kinds 0 own box, 1 plain box, 2 own box
    // without pictures, else nothing and 0): on the form's window, or as the
    // application's box; the answer is the button pressed.
    virtual int ShowRuleMessage(const QString& text, const QString& caption, unsigned flags, int kind, bool onOwnWindow) = 0;
    // 0 the own box with an empty caption and OK only, 1 the plain message.
    virtual void ShowRuleMessageText(const QString& text, int kind) = 0;
};

} // namespace orvia
