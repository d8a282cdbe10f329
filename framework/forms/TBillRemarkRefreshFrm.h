#pragma once
// The remarks of one bill inside another window (a document viewer, say):
// the same list without border in a host panel, its actions in the list's
// pop-up menu, the number of remarks in its title, and a refresh on a timer
// the user switches on.
//
//     auto* remarks = new TBillRemarkRefreshFrm(dm.DBConn, panel);  // fills the panel
//     remarks->ShowRemarks(number, kind, false, QStringLiteral("批注"));
//     remarks->ShowRemarkCount();
//     remarks->show();

#include "framework/forms/TBillRemarkDialog.h"

#include <QTimer>

class QCheckBox;
class QMenu;
class QSpinBox;

namespace orvia {

class TBillRemarkRefreshFrm : public TBillRemarkDialog {
    Q_OBJECT
public:
    // Placed in `host` with client alignment.
    TBillRemarkRefreshFrm(TADOConnection& connection, QWidget* host);

    // The title: "批注(" + the number of remarks + " 条)", "批注(0 条)" with the list closed.
    void ShowRemarkCount();
    // Refreshes every `intervalMs` milliseconds until stopped.
    void StartAutoRefresh(int intervalMs);
    void StopAutoRefresh();
    void RefreshAndCount();

    QMenu* PopupMenu() const { return m_menu; }
    QCheckBox* AutoRefreshBox() const { return m_auto; }
    QSpinBox* SecondsBox() const { return m_seconds; }
    const QTimer& RefreshTimer() const { return m_timer; }

protected:
    void RemarksChanged() override;

private:
    void updateActions();
    void autoRefreshChanged();
    QMenu* m_menu;
    QCheckBox* m_auto;
    QSpinBox* m_seconds;
    TAction* m_refresh = nullptr;
    QTimer m_timer;
};

} // namespace orvia
