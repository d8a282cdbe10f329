#pragma once
// "常用摘要": the summary phrases kept for vouchers (TAC024), numbered in the
// order they were made; the chosen one's text becomes a row's summary.

#include "framework/forms/TvqDialog.h"

class QTreeWidget;

namespace orvia {
class TADOConnection;
}

namespace orvia::modules::ledger {

class TBriefQueryFrm : public TvqDialog {
    Q_OBJECT
public:
    explicit TBriefQueryFrm(TADOConnection& connection, QWidget* parent = nullptr);
    QTreeWidget* List = nullptr;
    // The text of the chosen phrase; empty when none is chosen.
    QString ChosenText() const;
};

} // namespace orvia::modules::ledger
