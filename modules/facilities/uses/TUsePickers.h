#pragma once
// The pickers of a use registration. "新增分配设施" (TTDG003_8Form): the free,
// enabled use numbers of enabled facilities under the chosen node, or under
// every ticked node, of the kind-and-class tree; a number already chosen is
// no candidate. "新增待分配员工" (TTDG003_9Form): the employees in service,
// all or of the chosen department and those below it; one employee may be
// chosen more than once.

#include "modules/facilities/uses/TTwoListPicker.h"

namespace orvia {
class TSigleNaviTreeView;
class TvqDM;
}

namespace orvia::modules::facilities {

class TTDG003_8Form : public TTwoListPicker {
    Q_OBJECT
public:
    explicit TTDG003_8Form(TvqDM& dm, QWidget* parent = nullptr);
    // The candidates of the tree's choice, less the chosen numbers.
    void LoadCandidates();
    // The kinds and classes, with boxes to tick.
    TSigleNaviTreeView* ClassTree() const { return m_classes; }

private:
    TvqDM& m_dm;
    TSigleNaviTreeView* m_classes = nullptr;
};

class TTDG003_9Form : public TTwoListPicker {
    Q_OBJECT
public:
    explicit TTDG003_9Form(TvqDM& dm, QWidget* parent = nullptr);
    // The candidates of the chosen department ("-1": all).
    void ShowDepartment(const QString& deptNo);
    // The candidates of the department chosen, whoever is chosen already.
    void LoadCandidates();

private:
    std::vector<Row> m_all;
};

} // namespace orvia::modules::facilities
