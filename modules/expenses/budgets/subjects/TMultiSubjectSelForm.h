#pragma once
// Several budget subjects chosen at once, no two of them ancestor and
// descendant: the kind either fixed by the caller, who supplies the
// candidates (mode 0), or chosen here, the candidates being the subjects
// linked to it (mode 1). "添加种类科目" links further subjects to the kind.

#include "framework/forms/TvqDialog.h"
#include "modules/expenses/budgets/subjects/SubjectChoiceLists.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace orvia::modules::budgets {

class TTAC003SetRelevancySubjectDlg;

class TMultiSubjectSelForm : public TvqDialog {
    Q_OBJECT
public:
    explicit TMultiSubjectSelForm(TADOConnection& connection, QWidget* parent = nullptr);

    QComboBox* BudgetKindNo() const { return m_kind; }
    QLineEdit* EditFilter() const { return m_filter; }
    QCheckBox* CKNamePath() const { return m_namePath; }
    QLabel* LabelSelCount() const { return m_count; }
    SubjectChoiceLists& Lists() { return *m_lists; }

    void SetKindMode(int mode);
    int KindMode() const { return m_mode; }
    // The kind shown (mode 0) or chosen (mode 1), and the kinds offered (all when empty).
    void SetBudgetKind(const QString& kindNo, const QStringList& allowedKinds = {});
    QString BudgetKind() const;
    // Mode 0: the candidates the caller offers.
    void SetCandidates(std::vector<SubjectRow> rows);
    void SetSelectedIds(const QStringList& ids) { m_lists->SetSelectedIds(ids); }
    QStringList GetSelectedIds() const { return m_lists->GetSelectedIds(); }
    void SetLockedIds(const QStringList& ids) { m_lists->SetLockedIds(ids); }

    // "确定": the refusal shown, empty when the dialog closes with OK.
    QString Confirm();
    // "添加种类科目": the refusal shown, empty when done or cancelled.
    QString AddKindSubjects();
    // Runs the kind's subject dialog (tests answer it); shows it modally when unset.
    std::function<int(TTAC003SetRelevancySubjectDlg&)> runSubjectDialog;

private:
    void loadKindSubjects();

    TADOConnection& m_connection;
    std::vector<SubjectRow> m_all;
    QComboBox* m_kind;
    QLineEdit* m_filter;
    QCheckBox* m_namePath;
    QLabel* m_count;
    SubjectChoiceLists* m_lists;
    int m_mode = 0;
};

} // namespace orvia::modules::budgets
