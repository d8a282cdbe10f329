#pragma once
// "项目期初录入": the openings of a subject accounted by project in one
// company, a row per project with the debit and credit accumulated before the
// opening and the opening balance, their sums below the rows. "确定" writes
// them; "取消" asks before it leaves what was typed.

#include "framework/forms/TvqDialog.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Event.h"

#include <vector>

class QLabel;

namespace orvia {
class TDBGrid;
}

namespace orvia::modules::ledger {

class TTCC003Rule;

class TTCC003_ProjInputFrom : public TvqDialog {
    Q_OBJECT
public:
    explicit TTCC003_ProjInputFrom(TTCC003Rule& rule, QWidget* parent = nullptr);
    ~TTCC003_ProjInputFrom() override;

    void LoadProjects(const QString& subjectNo, const QString& subjectName, const QString& comNo);
    // "删除": the current row goes, without asking.
    void DeleteRow();
    // "确定": false with the reason shown when refused (the rows stay).
    bool Save();
    // "取消": true when the operator agrees to leave without saving.
    bool Cancel();
    QString TotalsText() const;

    TClientDataSet Rows;
    TDBGrid* Grid = nullptr;
    QLabel* SubjectLabel = nullptr;
    QLabel* TotalsLabel = nullptr;

private:
    void refreshTotals();
    TTCC003Rule& m_rule;
    QString m_comNo, m_subjectNo;
    std::vector<Event<TField&>::Connection> m_links;
    Event<TDataSet&>::Connection m_afterPost;
};

} // namespace orvia::modules::ledger
