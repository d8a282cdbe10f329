#pragma once
// "报销单选择窗": claims with their receipt lines, found by part of their
// number (which alone decides) or else within the caller's fixed condition;
// OK gives the numbers of the ticked claims, or the current one's when none
// is ticked. The caller writes what it does with them.

#include "framework/forms/TvqDialog.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"

#include <QSet>
#include <QStringList>

class QLineEdit;

namespace orvia {
class TADOConnection;
class TDBGrid;
}

namespace orvia::modules::expenses {

class TTCA004_SelDialog : public TvqDialog {
    Q_OBJECT
public:
    explicit TTCA004_SelDialog(TADOConnection& connection, QWidget* parent = nullptr);

    // A condition on VCA004 every query takes (the values bound).
    void SetFixedCondition(const QString& sql, const bills::SqlArgs& args);
    QLineEdit* QChargeExpenseNo() const { return m_no; }
    void Query();
    TADODataSet Claims, Lines;
    // Ticks or unticks the claim of the number.
    void Mark(const QString& claimNo, bool on = true);
    QStringList ListedClaims() const;
    // "导入": the ticked claims (else the current one) become the result; no claim listed refuses (phrase 7012).
    bool Import();
    QStringList SelectedClaimNos;

private:
    void loadLines();
    TADOConnection& m_connection;
    QLineEdit* m_no;
    TDBGrid* m_claims;
    QString m_fixed;
    bills::SqlArgs m_fixedArgs;
    QSet<QString> m_marked;
};

} // namespace orvia::modules::expenses
