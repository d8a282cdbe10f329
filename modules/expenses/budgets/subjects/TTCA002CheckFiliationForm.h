#pragma once
// A budget holds each branch of the subject tree on one level: no subject
// together with an ancestor or descendant of it, or their amounts would
// overlap. The check gathers a budget's subjects with those about to be used
// and shows the offending pairs in "预算明细上下级关系检测结果".

#include "framework/forms/TvqDialog.h"
#include "modules/expenses/budgets/subjects/SubjectChoiceLists.h"

#include <functional>

class QLabel;
class QTableWidget;

namespace orvia::modules::budgets {

struct SubjectPair {
    SubjectRow parent, child;
};

// Every ancestor/descendant pair among the subjects (each listed once), in list order.
std::vector<SubjectPair> FindRelatedPairs(TADOConnection& connection, const QStringList& subjects);

class TTCA002CheckFiliationForm : public TvqDialog {
    Q_OBJECT
public:
    explicit TTCA002CheckFiliationForm(QWidget* parent = nullptr);

    QLabel* lbInfo() const { return m_info; }
    QTableWidget* gridResult() const { return m_grid; }
    void SetPairs(const QString& info, const std::vector<SubjectPair>& pairs);

private:
    QLabel* m_info;
    QTableWidget* m_grid;
};

// True when the budget's subjects (its lines and the subjects of its adjustments) with the new ones hold
// no pair; else the pairs are shown under the text (through `show` when given) and the answer is false.
bool CheckSubjectFiliation(TADOConnection& connection, const QString& budgetNo, const QStringList& newSubjects, const QString& info,
                           QWidget* parent, const std::function<int(TTCA002CheckFiliationForm&)>& show = {});

} // namespace orvia::modules::budgets
