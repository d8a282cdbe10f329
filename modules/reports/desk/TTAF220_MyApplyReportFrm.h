#pragma once
// "我申请的报表": the reports the operator applied for and does not see yet.
// A report is withdrawn from all his pending applications through the
// server's procedure, which also drops applications left without reports.

#include "framework/forms/TvqDialog.h"

#include <QStringList>

class QPushButton;
class QTableWidget;

namespace orvia {

class TTAF220_MyApplyReportFrm : public TvqDialog {
    Q_OBJECT
public:
    explicit TTAF220_MyApplyReportFrm(QWidget* parent = nullptr);

    // The operator's login number and the reports to leave out (quoted list; empty: none).
    void OpenMyApplications(const QString& loginNo, const QString& excluded);
    void ReloadMyApplications();
    // "删除": the current report withdrawn after phrase 7789 is confirmed.
    void WithdrawApplication();
    // "退出": OK once something changed, else Cancel.
    void ExitWindow();

    // The listed reports: number and name.
    QStringList ReportNos() const { return m_numbers; }
    QTableWidget* Grid = nullptr;
    QPushButton* BtnDelete = nullptr;
    QPushButton* BtnExit = nullptr;
    bool Changed() const { return m_changed; }

private:
    QString m_loginNo;
    QStringList m_excluded;
    QStringList m_numbers;
    bool m_changed = false;
};

} // namespace orvia
