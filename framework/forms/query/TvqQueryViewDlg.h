#pragma once
// The preview of a condition panel: the condition-group editors move the
// form's condition panel into FQueryPanShow, lay it out with
// TQueryTemplate::Preview and show this dialog modally; it has no logic of its own.

#include "framework/forms/TvqDialog.h"

class QScrollArea;

namespace orvia {

class TvqQueryViewDlg : public TvqDialog {
    Q_OBJECT
public:
    explicit TvqQueryViewDlg(QWidget* parent = nullptr);

    // The white panel in the middle and the borderless scroll box on it.
    QWidget* qureymain = nullptr;
    QScrollArea* FQueryPanShow = nullptr;
};

} // namespace orvia
