#pragma once
// "合同登记单": what every kind of contract shares. One row of TBC046 per
// contract with its party, class, form, dates and sum; the sum shows in
// Chinese capitals beside it. The class decides whether the sum is typed or
// comes from the contract's lines (goods, service income, payout) and which
// side is party A. A new contract is the operator's, of today, not yet
// approved ("STA") and open ("Active"). The kinds (purchase, expense, sales)
// differ in their result view, their major kind and the pages they carry.

#include "framework/forms/queryinput/TvqQueryInputForm.h"
#include "platform/db/Field.h"

#include <vector>

class QComboBox;
class QPlainTextEdit;
class QFormLayout;
class QLineEdit;
class QRadioButton;

namespace orvia {
class TDateEdit;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::contracts {

class TContractBillsTab;
class TTBB024DetailForm;
class TTAF315DetailForm;
class TTBC046_RelateForm;
class TTBC048DetailForm;
class TTBC048_2DetailForm;
class TTBC049DetailForm;
class TTBC050DetailForm;
class TTBF001DetailForm;
class TTBF002DetailForm;
class TTBF005DetailForm;
class TTBF012DetailForm;
class TTAF310DetailForm;
class TTBF001_1DetailForm;

// What tells one kind of contract from another.
struct TContractKind {
    QString BlKindNo;    // "TBC046_1", "TBC046_2", "TBC046_3"
    QString Caption;     // the form's caption
    QString ResultView;  // the kind's result view
    QString MostTypeNo;  // the root of the kind's classes in the class tree
    QString GathPayType; // "1" receipt, "2" payment
    QString PartyCaption; // the external unit's caption on the input panel
};

class TTBC046_BaseForm : public TvqQueryInputForm {
    Q_OBJECT
public:
    ~TTBC046_BaseForm() override;
    static TBillFormDescriptor Describe(const TContractKind& kind);

    const TContractKind& ContractKind() const { return m_kind; }
    QString GetContractBlKindNo() const { return m_kind.BlKindNo; }
    QString GetContractMostTypeNo() const { return m_kind.MostTypeNo; }
    QString GetGathPayType() const { return m_kind.GathPayType; }
    QString GetResultViewName() const { return m_kind.ResultView; }

    // The read-only edit that shows the contract sum in capitals.
    QLineEdit* ChsContractSum() const { return m_capitals; }
    // Whether the contract's sum comes from its lines: its class has goods,
    // service-income or payout lines (an unknown class too: nothing typed).
    static bool SumFromLines(TADOConnection& connection, const QString& classNo);

    // The query panel. A typed contract code is the whole condition; else
    // every filled control adds its term, with one of the four date ranges
    // (signing, effect, end, making) in use.
    QLineEdit *QBlNo = nullptr, *QContractNo = nullptr, *QContractName = nullptr, *QProjNo = nullptr;
    TvqLookUpComboBox2 *QContractTypeNo = nullptr, *QComNo = nullptr, *QExteriorUnitNo = nullptr, *QOperationEmpNo = nullptr;
    struct TDateRange {
        QRadioButton* choice = nullptr;
        TDateEdit* from = nullptr;
        TDateEdit* to = nullptr;
        const char* field = "";
    };
    TDateRange QEndorseDt, QInureDt, QEndDt, QRecDt;
    QComboBox* DJGroup = nullptr; // "<全  部>", "已审批", "未审批", "审批中"
    QComboBox* GBGroup = nullptr; // "全部", "未关闭", "已关闭"
    // Makes the range the one in use: the others are emptied and disabled.
    void ChooseDateRange(const TDateRange& range);
    TSqlCondition GetStartCondition() const override;

    // The tab pages of the kind, each shown while the current contract's
    // class has its switch on (none where the kind has no such page).
    TTBC048DetailForm* GoodsLines() const { return m_goods; }
    TTBC048_2DetailForm* MaterialLines() const { return m_materials; }
    TTBC049DetailForm* ServiceLines() const { return m_services; }
    TTBC050DetailForm* PayoutLines() const { return m_payouts; }
    TTBB024DetailForm* Clauses() const { return m_clauses; }
    TTAF315DetailForm* Progress() const { return m_progress; }
    TTBC046_RelateForm* RelatedContracts() const { return m_related; }
    TTBF001_1DetailForm* ReceiptPlan() const { return m_receiptPlan; }
    TTBF001DetailForm* PaymentPlan() const { return m_paymentPlan; }
    TTBF002DetailForm* Stages() const { return m_stages; }
    TTBF005DetailForm* FixedIncome() const { return m_fixedIncome; }
    TTBF012DetailForm* Facilities() const { return m_facilities; }
    TTAF310DetailForm* Attachments() const { return m_attachments; }
    // The bills made against the contract, by the page code of their kind ("JHD", "XHD", "FWSRD", "LYD").
    TContractBillsTab* ExecutedBills(const QString& pageCode) const;
    // The first page "简述": the current contract's description, read only.
    QPlainTextEdit* ContractDescrText() const { return m_descrText; }
    // The page codes of the kind's tabs, whose operations the tab rights ("细表权限") grant.
    QString DetailPageCodes() const;

protected:
    TTBC046_BaseForm(const TContractKind& kind, const TBillFormDescriptor& descriptor, QWidget* parent);

    // A state list of the kind's query panel: its first entry "<全  部>" adds nothing.
    struct TStateFilter {
        QComboBox* list = nullptr;
        std::vector<QString> terms; // the condition of each entry after the first, on the kind's result view
    };
    TStateFilter AddStateFilter(const QString& caption, const QString& name, const QStringList& entries, std::vector<QString> terms);
    std::vector<TStateFilter> m_stateFilters;

    void InitNewRecord() override;
    void DataSetOpened(TDataSet& dataSet) override;
    // The tabs need the data module the rule is made with.
    std::unique_ptr<TRule> CreateRule() override;
    void DoRefreshTimer() override;
    void SetFormState(uint8_t state) override;
    // The switch of the current contract's class in the result row (0 when off or none).
    bool switchOn(const char* name) const;

private:
    QFormLayout* m_queryRows = nullptr;
    void buildQueryPanel();
    void showCapitals();
    void classChanged();
    void setPartyLabels();
    void enableSum();
    bool entering() const;

    void createDetailForms();

    TContractKind m_kind;
    QLineEdit* m_capitals = nullptr;
    QPlainTextEdit* m_descrText = nullptr;
    TTBC048DetailForm* m_goods = nullptr;
    TTBC048_2DetailForm* m_materials = nullptr;
    TTBC049DetailForm* m_services = nullptr;
    TTBC050DetailForm* m_payouts = nullptr;
    TTBB024DetailForm* m_clauses = nullptr;
    TTAF315DetailForm* m_progress = nullptr;
    TTBC046_RelateForm* m_related = nullptr;
    TTBF001_1DetailForm* m_receiptPlan = nullptr;
    TTBF001DetailForm* m_paymentPlan = nullptr;
    TTBF002DetailForm* m_stages = nullptr;
    TTBF005DetailForm* m_fixedIncome = nullptr;
    TTBF012DetailForm* m_facilities = nullptr;
    TTAF310DetailForm* m_attachments = nullptr;
    struct TBillsPage {
        QString pageCode;
        const char* classSwitch;
        TContractBillsTab* tab;
    };
    std::vector<TBillsPage> m_billPages;
    Event<TField&>::Connection m_sumLink, m_classLink;
};

} // namespace orvia::modules::contracts
