#pragma once
// "外币期初录入": the opening of a subject kept in a foreign currency, in
// one row of both currencies: the balance and the debit and credit of the
// year before the start, the year-start balances following. "确定" writes
// both; "删除" sets them to zero; "退出" writes nothing.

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

class TTCC003_1Frm : public TvqDialog {
    Q_OBJECT
public:
    explicit TTCC003_1Frm(TTCC003Rule& rule, QWidget* parent = nullptr);
    ~TTCC003_1Frm() override;

    void LoadOpening(const QString& comNo, const QString& subjectNo, const QString& subjectName);
    // "确定": false with the reason shown when refused.
    bool Save();
    // "删除": both currencies' figures to zero, where the foreign ones are kept.
    void Zero();

    TClientDataSet Rows;
    TDBGrid* Grid = nullptr;
    QLabel* SubjectName = nullptr;
    QLabel* WBStaly = nullptr;

private:
    TTCC003Rule& m_rule;
    QString m_comNo, m_subjectNo, m_subjectName;
    std::vector<Event<TField&>::Connection> m_links;
};

} // namespace orvia::modules::ledger
