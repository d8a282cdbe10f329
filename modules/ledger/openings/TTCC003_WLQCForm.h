#pragma once
// "往来期初录入": the openings of a current-account subject per settlement
// party: each row a party type and party, the side of its balance, the
// balance and the year's debit and credit before the start, its year-start
// balance following; a new row starts on the side of the row posted last. "确定" writes them and the subject's opening takes
// their totals; "退出" writes nothing.

#include "modules/ledger/openings/TOpeningRowsDialog.h"
#include "platform/db/Event.h"

#include <vector>

namespace orvia::modules::ledger {

class TTCC003Rule;

class TTCC003_WLQCForm : public TOpeningRowsDialog {
    Q_OBJECT
public:
    explicit TTCC003_WLQCForm(TTCC003Rule& rule, QWidget* parent = nullptr);
    ~TTCC003_WLQCForm() override;

    // The subject's party openings of the company.
    void LoadDetail(const QString& comNo, const QString& subjectNo, const QString& subjectName);
    bool Save() override;

protected:
    // The totals below the rows: balance, debit and credit on the subject's side.
    void refreshTotals() override;

private:
    TTCC003Rule& m_rule;
    QString m_comNo, m_subjectNo;
    std::vector<Event<TField&>::Connection> m_links;
    Event<TDataSet&>::Connection m_afterPost, m_afterInsert;
    QString m_lastSide;
    bool m_foreign = false;
};

} // namespace orvia::modules::ledger
