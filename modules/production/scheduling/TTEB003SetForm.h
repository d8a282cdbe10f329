#pragma once
// "排产完工": the date and time a direct scheduling bill was completed. A
// day before the first day of its company's last production-closed month, or
// before the company's opening day, is refused and the dialog stays open.

#include "framework/forms/TvqDialog.h"
#include "platform/core/DateTime.h"

class QDateTimeEdit;

namespace orvia::modules::production {

class TTEB003SetForm : public TvqDialog {
    Q_OBJECT
public:
    explicit TTEB003SetForm(TADOConnection& connection, QWidget* parent = nullptr);

    QString TargetComNo;         // the bill's company, set by the opener
    DateTime CompleteDateTime;   // the time chosen, read by the opener after OK
    QDateTimeEdit* eCompleteTime = nullptr;

    // "确定": the time checked, kept and the dialog closed with OK; false (the reasons shown) when refused.
    bool BitBtn1Click();

private:
    TADOConnection& m_connection;
};

} // namespace orvia::modules::production
