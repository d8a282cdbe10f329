#pragma once
// "采购发票清单录入": the purchase invoices in a list, one entered at a time.
// An invoice names its settlement party: an external unit (a supplier) or
// another company, each through its own lookup in the same place. Its amount
// is the net amount and the tax. An invoice in a verification group is
// neither changed nor deleted here; the tab of receipts and contracts makes
// invoices for its bill through this form run unseen.

#include "framework/forms/TvqBaseCustomizeTableForm.h"
#include "platform/db/Event.h"

#include <QPointer>

#include <vector>

class QComboBox;
class QLineEdit;
class QRadioButton;

namespace orvia {
class TDateEdit;
class TvqDBLookUpComboBox2;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::purchasing {

class TSettlementPartyLookups;
class TTBA004InputRule;

class TTBA004Form : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBA004Form(QWidget* parent = nullptr);
    ~TTBA004Form() override;
    static TBillFormDescriptor Describe();

    TTBA004InputRule* InvoiceRule();
    // The external unit a caller wants in the next new invoice.
    QString DefaultCAUnitNo;
    // Told of every saved invoice (the bill form hosting the invoice tab).
    QPointer<QObject> NotifyTarget;

    // The party lookups of the input panel: an external unit for "WLDW", a company for "GS".
    TSettlementPartyLookups& Party() const { return *m_party; }

    // The bill an invoice is made for by the invoice tab: a new invoice of its company and party for the
    // amount it has not had invoices for, linked to it when saved.
    struct TSourceBill {
        QString table, blNo, company, partyType, party;
        Currency amount;
    };
    void AppendFor(const TSourceBill& source);
    // The tab's delete: the invoice leaves its verification group and goes, without the form's questions;
    // false (the error shown) when it stays.
    bool DeleteFromTab(const QString& invoiceNo);

    // The query panel.
    QLineEdit* QueryBlNo() const { return m_qBlNo; }
    QLineEdit* QueryInvNo() const { return m_qInvNo; }
    QLineEdit* QueryVerifyNo() const { return m_qVerifyNo; }
    QLineEdit* QueryInvSum() const { return m_qInvSum; }
    QLineEdit* QueryUnTxSum() const { return m_qUnTxSum; }
    QLineEdit* QueryTax() const { return m_qTax; }
    TvqLookUpComboBox2* QueryCompany() const { return m_qCom; }
    TvqLookUpComboBox2* QueryPartyType() const { return m_qPartyType; }
    TvqLookUpComboBox2* QueryParty() const { return m_qParty; }
    TvqLookUpComboBox2* QueryInvType() const { return m_qInvType; }
    TvqLookUpComboBox2* QueryMaker() const { return m_qMaker; }
    QRadioButton* ByMakeOutDay() const { return m_byMakeOut; }
    QRadioButton* ByRecDay() const { return m_byRec; }
    TDateEdit* MakeOutFrom() const { return m_makeOutFrom; }
    TDateEdit* MakeOutTo() const { return m_makeOutTo; }
    TDateEdit* RecFrom() const { return m_recFrom; }
    TDateEdit* RecTo() const { return m_recTo; }
    QComboBox* QueryAccountState() const { return m_qAccount; }
    TSqlCondition GetQueryCondition() const override;

signals:
    // An invoice was saved (the hosting bill form reloads its tab).
    void InvoiceSaved(TTBA004Form* form);

protected:
    QString GetKeyFieldName() const override { return QStringLiteral("BlNo"); }
    QString GetViewName() override { return QStringLiteral("VBA004"); }
    QString GetFixedFilter() const override { return QStringLiteral("BlKindNo='TBA004'"); }
    bool NeedResultMark() const override { return true; }
    bool HasResultFooter() const override { return true; }
    QString GetNoSumFieldNames() const override { return QStringLiteral("InvNo,InvVerifyNo"); }
    std::unique_ptr<TRule> CreateRule() override;
    void InitNewRecord() override;
    void DataSetOpened(TDataSet& dataSet) override;
    bool FormEditBefore() override;
    bool FormDeleteBefore() override;
    QString GetDeleteConfirmText() const override;
    void AfterBillSaved() override;
    void ShowOperateError(const std::exception& e) override;

private:
    // Refuses an invoice in a verification group ("不能修改！" or "不能删除！") in a box.
    bool refuseVerified(const QString& refusal);
    void sumAmounts();
    void chooseDayPair(bool byMakeOut);

    TSettlementPartyLookups* m_party = nullptr;
    QLineEdit *m_qBlNo = nullptr, *m_qInvNo = nullptr, *m_qVerifyNo = nullptr, *m_qInvSum = nullptr, *m_qUnTxSum = nullptr,
              *m_qTax = nullptr;
    TvqLookUpComboBox2 *m_qCom = nullptr, *m_qPartyType = nullptr, *m_qParty = nullptr, *m_qInvType = nullptr, *m_qMaker = nullptr;
    QRadioButton *m_byMakeOut = nullptr, *m_byRec = nullptr;
    TDateEdit *m_makeOutFrom = nullptr, *m_makeOutTo = nullptr, *m_recFrom = nullptr, *m_recTo = nullptr;
    QComboBox* m_qAccount = nullptr;
    std::vector<Event<TField&>::Connection> m_links;
    bool m_fromTab = false;
};

} // namespace orvia::modules::purchasing
