#pragma once
// "报表权限列表": the viewers of one report, filtered by the department tree;
// "设置" (for an operator who may) chooses them anew, and a report without
// viewers goes straight to the choice.

#include "framework/forms/TvqDialog.h"
#include "platform/db/ClientDataSet.h"

#include <functional>
#include <optional>

class QPushButton;
class QTreeWidget;

namespace orvia {
class TDBGrid;
}

namespace orvia::modules::budget {

class TTAF220_ViewManListFrm : public TvqDialog {
    Q_OBJECT
public:
    explicit TTAF220_ViewManListFrm(QWidget* parent = nullptr);

    // Answers whether the list was shown.
    bool Execute(const QString& reportNo, bool maySet);
    void LoadViewers();
    // The choice of viewers; on OK they are stored and the list shown.
    void ChooseViewers();
    void SaveViewers(const QStringList& loginIds);
    // Filters the list to the department's branch ("-1": all).
    void FilterByDepartment(const QString& deptNo);

    // The operator choice (tests answer it): the preset IDs in, the chosen ones out, none when cancelled.
    std::function<std::optional<QStringList>(const QStringList& preset)> chooseOperators;
    std::function<int(TTAF220_ViewManListFrm&)> runModal;

    TClientDataSet Viewers;
    TDBGrid* GridViewers = nullptr;
    QTreeWidget* DeptTreeView = nullptr;
    QPushButton* BtnSet = nullptr;

private:
    int show();
    QString m_report;
    bool m_showing = false, m_shown = false;
};

} // namespace orvia::modules::budget
