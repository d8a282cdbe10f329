#pragma once
// The approval views a bill form opens over its own connection: the state of a
// bill's approval (kept between showings, as the check-and-audit object keeps
// it) and the history of the older approval engine (one showing each).

#include "framework/dialogs/approval/DyOperateViewDialog.h"

#include <QPointer>

namespace orvia {

class TDyOperateView {
public:
    explicit TDyOperateView(TADOConnection& connection, QWidget* owner = nullptr);
    ~TDyOperateView();
    TDyOperateView(const TDyOperateView&) = delete;
    TDyOperateView& operator=(const TDyOperateView&) = delete;

    // When set, stands in for the dialog's own rebuild of a bill's steps.
    TVQDyOperateViewDialog::RebuildEvent RebuildExamineFlow;

    // Makes the dialog on first use, hands it the kind and the list with its
    // bill-number and state fields, loads the bill and shows it modally.
    int ShowOperateView(const QString& kind, const QString& billNo, const QString& state, TDataSet* list,
                        const QString& keyField, const QString& stateField);
    TVQDyOperateViewDialog* Dialog() const { return m_dialog; }

private:
    TADOConnection& m_connection;
    QPointer<QWidget> m_owner;
    QPointer<TVQDyOperateViewDialog> m_dialog;
};

// Shows the older engine's approval history of the bill modally.
int ShowExamineView(TADOConnection& connection, const QString& billNo, const QString& kind = {},
                    QWidget* owner = nullptr);

} // namespace orvia
