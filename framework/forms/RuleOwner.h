#pragma once
// What a business rule may ask of the form it works for while it works: to
// show and to close the progress window. A rule works without any form; the
// form is then simply absent.

#include <QString>

namespace orvia {

class IRuleOwner {
public:
    virtual ~IRuleOwner() = default;
    // "已完成：n%" of the text's task; maximum and position as 16-bit values.
    virtual void ShowRuleProgress(const QString& text, int maximum, int position) = 0;
    virtual void HideRuleProgress() = 0;
};

} // namespace orvia
