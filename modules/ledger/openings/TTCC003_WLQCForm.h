#pragma once
// "往来期初录入": the openings of a current-account subject per settlement
// party: each row a party type and party, the side of its balance, the
// balance and the year's debit and credit before the start, its year-start
// balance following; a new row starts on the side of the row posted last. "确定" writes them and the subject's opening takes
// their totals; "退出" writes nothing.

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

class TTCC003_WLQCForm : public TvqDialog {
    Q_OBJECT
public:
    explicit TTCC003_WLQCForm(TTCC003Rule& rule, QWidget* parent = nullptr);
    ~TTCC003_WLQCForm() override;

    // The subject's party openings of the company.
    void LoadDetail(const QString& comNo, const QString& subjectNo, const QString& subjectName);
    // "删除": the current row goes, without asking; the totals follow.
    void DeleteRow();
    // "确定": false with the reason shown when refused (the rows stay).
    bool Save();
    // The totals below the rows: year-start, balance, debit and credit on the subject's side.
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
    Event<TDataSet&>::Connection m_afterPost, m_afterInsert;
    QString m_lastSide;
};

} // namespace orvia::modules::ledger
