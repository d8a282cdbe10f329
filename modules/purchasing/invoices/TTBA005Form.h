#pragma once
// "采购发票期初录入": the amounts each settlement party stood open for when
// the books were started, one row a bill of that time. In verification they
// count as debits beside the receipts; a row in a verification group is
// neither changed nor deleted.

#include "framework/forms/TvqBaseCustomizeTableForm.h"
#include "platform/db/Event.h"

#include <vector>

class QLineEdit;

namespace orvia {
class TDBRadioGroup;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::purchasing {

class TSettlementPartyLookups;

class TTBA005Form : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBA005Form(QWidget* parent = nullptr);
    ~TTBA005Form() override;
    static TBillFormDescriptor Describe();

    TSettlementPartyLookups& Party() const { return *m_party; }
    TDBRadioGroup* PartyType() const { return m_type; }
    // The query panel.
    QLineEdit* QueryStartNo() const { return m_qStartNo; }
    QLineEdit* QueryVerifyNo() const { return m_qVerifyNo; }
    QLineEdit* QueryBlNo() const { return m_qBlNo; }
    QLineEdit* QuerySum() const { return m_qSum; }
    TvqLookUpComboBox2* QueryCompany() const { return m_qCom; }
    TvqLookUpComboBox2* QueryPartyType() const { return m_qPartyType; }
    TvqLookUpComboBox2* QueryParty() const { return m_qParty; }
    TSqlCondition GetQueryCondition() const override;

protected:
    QString GetKeyFieldName() const override { return QStringLiteral("StartNo"); }
    QString GetViewName() override { return QStringLiteral("VBA005"); }
    bool HasResultFooter() const override { return true; }
    QString GetNoSumFieldNames() const override { return QStringLiteral("StartNo,CAUnitNo,InvVerifyNo"); }
    std::unique_ptr<TRule> CreateRule() override;
    void InitNewRecord() override;
    void DataSetOpened(TDataSet& dataSet) override;
    bool FormEditBefore() override;
    bool FormDeleteBefore() override;

private:
    // Refuses a row in a verification group in a box.
    bool refuseVerified(const QString& refusal);

    TSettlementPartyLookups* m_party = nullptr;
    TDBRadioGroup* m_type = nullptr;
    QLineEdit *m_qStartNo = nullptr, *m_qVerifyNo = nullptr, *m_qBlNo = nullptr, *m_qSum = nullptr;
    TvqLookUpComboBox2 *m_qCom = nullptr, *m_qPartyType = nullptr, *m_qParty = nullptr;
    std::vector<Event<TField&>::Connection> m_links;
};

} // namespace orvia::modules::purchasing
