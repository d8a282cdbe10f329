#pragma once
// "项目期初录入": the openings of a subject accounted by project in one
// company, a row per project with the debit and credit accumulated before the
// opening and the opening balance, their sums below the rows. "确定" writes
// them; "取消" asks before it leaves what was typed.

#include "modules/ledger/openings/TOpeningRowsDialog.h"
#include "platform/db/Event.h"

#include <vector>

namespace orvia::modules::ledger {

class TTCC003Rule;

class TTCC003_ProjInputFrom : public TOpeningRowsDialog {
    Q_OBJECT
public:
    explicit TTCC003_ProjInputFrom(TTCC003Rule& rule, QWidget* parent = nullptr);
    ~TTCC003_ProjInputFrom() override;

    void LoadProjects(const QString& subjectNo, const QString& subjectName, const QString& comNo);
    bool Save() override;

protected:
    void refreshTotals() override;
    bool mayLeave() override;

private:
    TTCC003Rule& m_rule;
    QString m_comNo, m_subjectNo;
    std::vector<Event<TField&>::Connection> m_links;
    Event<TDataSet&>::Connection m_afterPost;
};

} // namespace orvia::modules::ledger
