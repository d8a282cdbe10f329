#pragma once
// "权限申请列表": the rights applications with their state, filtered by the
// state box ("未设置" at first); apply, view, approve ("设置权限") and delete.
// Approval and deletion go through the rights procedures, which check on the
// server who may approve and refuse deleting an approved application.

#include "framework/forms/TvqDialog.h"
#include "platform/db/ClientDataSet.h"

#include <functional>

class QComboBox;

namespace orvia {
class TAction;
class TActionList;
class TDBGrid;
} // namespace orvia

namespace orvia::modules::budget {

class TTAF220Report_ApplyPopeFrm;

class TTAF221_PopeListForm : public TvqDialog {
    Q_OBJECT
public:
    explicit TTAF221_PopeListForm(QWidget* parent = nullptr);

    // The number of applications, counted when the list was made.
    int ApplicationCount() const { return m_count; }
    void ShowApplications(const QString& applicant, const QString& reportNo);
    // The list read again under the state box.
    void Reopen();
    TAction* Action(const QString& name) const;

    // How the application dialog is made ready and shown (tests answer its choices and its run).
    std::function<void(TTAF220Report_ApplyPopeFrm&)> prepareApplication;
    std::function<int(TTAF221_PopeListForm&)> runModal;

    TClientDataSet Applications;
    TDBGrid* GridApply = nullptr;
    QComboBox* ComboBoxApplyState = nullptr;

protected:
    void FormCreate() override;

private:
    int openApplication(const QString& caption, const QStringList& operators, const QStringList& reports, int mode, const QString& applyNo);
    void deleteApplication();
    TActionList* m_actions = nullptr;
    QString m_applicant, m_report;
    int m_count = 0;
};

} // namespace orvia::modules::budget
