#pragma once
// "合同号选择窗": the approved, active contracts with what was paid of each
// and what is left, narrowed by number, name, class, form, company, external
// unit, department (with those below it), staff and signing days, and by what
// the operator may see of the contracts. By default only contracts with
// something left to pay are offered. OK hands back the chosen contract's bill
// number.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/query/TvqQueryDialog.h"
#include "modules/purchasing/picking/TPickQueryPanel.h"
#include "platform/db/Event.h"

#include <functional>
#include <optional>

class QLineEdit;

namespace orvia {
class TvqDM;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::contracts {

class TTBC046QueryDialog : public TvqQueryDialog {
    Q_OBJECT
public:
    explicit TTBC046QueryDialog(QWidget* parent = nullptr);
    ~TTBC046QueryDialog() override;

    // The caller's SELECT of contracts in place of the built-in one (its columns as the built-in one's).
    QString CallerSql;
    // A condition of the caller's own, added to every query.
    TSqlCondition ExtraCondition;
    bool OnlyUnpaid = true;

    bool IsConditionPopup() const override { return true; }
    TSqlCondition GetWhereParams() override;
    // Reads the contracts with the condition of the controls.
    void Query() override;
    // Opens the list on the condition given (the fixed terms added).
    void OpenResult(const TSqlCondition& condition);
    // The bill number of the current contract; empty without one.
    QString GetBlNo() const;

    TADODataSet DataSetResult;
    purchasing::TPickQueryPanel Conditions;
    QLineEdit* QContractName;
    TvqLookUpComboBox2 *QContractClsNo, *QContractTypeNo, *QExteriorUnitNo;

protected:
    // The SELECT of the contracts offered, wrapped by the query.
    virtual TSqlCondition SourceSql() const;
    // The terms every query keeps, each " AND ...".
    virtual void AddFixedTerms(TSqlCondition& c);
    // What the operator may see of the contracts (operation 202), read once.
    const QString& rightsCondition();
    // A bill-number control of an heir's panel, matched as typed.
    QLineEdit* m_blNo = nullptr;

private:
    std::optional<QString> m_rights;
    Event<TDataSet&>::Connection m_openLink;
};

// What the operator may see (operation 202) of the contracts of the kinds, each kind by its own rights over the
// contract's company, department and staff.
QString ContractRightsCondition(const QStringList& kinds, TvqDM* dm);

// The bill number of a contract the user chooses in the picker (over the caller's SELECT and with its extra
// condition, where given); none when the dialog was not closed with OK or no contract was current.
std::optional<QString> SelectContract(TvqDM& dm, QWidget* owner, const QString& callerSql, const TSqlCondition& extraCondition,
                                      const std::function<int(TTBC046QueryDialog&)>& run = {});

} // namespace orvia::modules::contracts
