#pragma once
// The expense subjects of a budget kind, chosen in order: the subject tree
// narrows the candidates to a branch, and choosing a kind loads its current
// subjects as the chosen list. The caller reads the chosen ids and writes the
// links itself.

#include "framework/forms/TvqDialog.h"
#include "modules/expenses/budgets/subjects/SubjectChoiceLists.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QTreeWidget;

namespace orvia::modules::budgets {

class TTAC003SetRelevancySubjectDlg : public TvqDialog {
    Q_OBJECT
public:
    explicit TTAC003SetRelevancySubjectDlg(TADOConnection& connection, QWidget* parent = nullptr);

    QComboBox* BudgetKindNo() const { return m_kind; }
    QTreeWidget* TypeTreeView() const { return m_tree; }
    QLabel* SelTitle() const { return m_selTitle; }
    SubjectChoiceLists& Lists() { return *m_lists; }

    // The candidates offered; the chosen list starts empty.
    void SetCandidates(std::vector<SubjectRow> rows) { m_lists->SetCandidates(std::move(rows)); }
    // Chooses the kind, which loads its subjects as the chosen list.
    void SetBudgetKind(const QString& kindNo);
    QString BudgetKind() const;
    // OK may pass without a kind.
    bool KindNotRequired = false;
    // Chooses the tree node of the path ("/0A1/" is the "全部" root).
    bool SelectNode(const QString& path);

    // "添加": the current candidate joins the chosen list; the refusal shown, empty when added.
    QString AddCurrent();
    // "确定": the refusal shown, empty when the dialog closes with OK.
    QString Confirm();
    QStringList GetSelectedIds() const { return m_lists->GetSelectedIds(); }

private:
    void loadKindSubjects();
    void fillTree();
    void updateTitle();

    TADOConnection& m_connection;
    QComboBox* m_kind;
    QTreeWidget* m_tree;
    QLabel* m_selTitle;
    QLineEdit* m_search;
    SubjectChoiceLists* m_lists;
    QString m_branch;
};

} // namespace orvia::modules::budgets
