#pragma once
// "设置随工单完工率": the completion time of one or more job tickets. All of
// them are completed in one transaction, each checked by the server (in
// force, not yet completed, its month not production-closed) with its
// month's share set to 1; one refused completes none.

#include "framework/forms/TvqDialog.h"

#include <QStringList>

class QDateTimeEdit;

namespace orvia::modules::production {

class TTEB004SetForm : public TvqDialog {
    Q_OBJECT
public:
    explicit TTEB004SetForm(TADOConnection& connection, QWidget* parent = nullptr);

    QStringList Tickets; // set by the opener: the checked tickets, or the current one
    QDateTimeEdit* eCompleteTime = nullptr;

    // "确定": the tickets completed and the dialog closed with OK; false (the reason shown) when refused.
    bool BitBtn1Click();

private:
    TADOConnection& m_connection;
};

} // namespace orvia::modules::production
