#pragma once
// "采购返款单": the rebates a supplier granted the company, each of a rebate
// kind and brand class with the days it arose and was put in, ascribed to a
// department and an employee. The list's total is the sum of every listed
// bill's rebates; a verified bill keeps only its remarks open. The sales
// rebate bill is the same window over its own kind and tables, for
// customers, with a contract number (TRebateBook).

#include "framework/forms/queryinput/TvqQueryInputForm.h"
#include "platform/db/Event.h"

#include <memory>
#include <vector>

class QButtonGroup;
class QLineEdit;
class QRadioButton;

namespace orvia {
class TDateEdit;
class TDatasetX;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::purchasing {

// What a rebate bill window is made of: its kind, tables and list view, its
// party (caption and lookup), the rebate kinds it offers, its title, and
// whether the bill carries a contract number (queried by its text).
struct TRebateBook {
    QString kind, masterTable, detailTable, listView;
    QString partyCaption, partyDispatch;
    QString rebateKinds, rebateKindTree;
    QString name;
    // The title: the phrase's text, or `title` without a phrase.
    int titlePhrase = 0;
    QString title;
    bool contract = false;
    // Whether a bill's first rebate arose and is put in on the bill's business day.
    bool rowDaysFromBill = false;
    // The relation codes that keep a taken bill's remarks open.
    QString relationCode;
};

class TTBA006Form : public TvqQueryInputForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBA006Form(QWidget* parent = nullptr);
    TTBA006Form(const TRebateBook& book, QWidget* parent);
    ~TTBA006Form() override;
    static TRebateBook PurchaseBook();
    static TBillFormDescriptor Describe(const TRebateBook& book = PurchaseBook());
    const TRebateBook& Book() const { return m_book; }
    QLineEdit* QueryContractNo() const { return m_qContract; }

    // The query panel.
    TvqLookUpComboBox2* QueryCompany() const { return m_qCom; }
    TvqLookUpComboBox2* QuerySupplier() const { return m_qSupplier; }
    TvqLookUpComboBox2* QueryKind() const { return m_qKind; }
    TvqLookUpComboBox2* QueryMaker() const { return m_qMaker; }
    QLineEdit* QueryBlNo() const { return m_qBlNo; }
    // 0 all, 1 approved, 2 not yet approved.
    void SetQueryApproval(int item);
    // 0 business date, 1 day the rebate arose, 2 day it was put in: the chosen range's edits.
    void ChooseDateRange(int range);
    TDateEdit* QueryDateFrom(int range) const { return m_ranges[range].from; }
    TDateEdit* QueryDateTo(int range) const { return m_ranges[range].to; }
    TSqlCondition GetStartCondition() const override;

    // "返款金额合计:" of the bill shown and "返款合计:" of the whole list.
    QLineEdit* BillTotal() const { return m_billTotal; }
    QLineEdit* ListTotal() const { return m_listTotal; }

protected:
    void InitNewRecord() override;
    void DataSetOpened(TDataSet& dataSet) override;
    void RefreshActionStates() override;
    QString GetDefaultQueryCondition() const override;
    QString GetQueryTemplateKind() const override { return QStringLiteral("BlKindNo='%1'").arg(m_book.kind); }

private:
    struct Range {
        QRadioButton* choice = nullptr;
        TDateEdit* from = nullptr;
        TDateEdit* to = nullptr;
    };
    void refreshTotals();

    TRebateBook m_book;
    QLineEdit* m_qContract = nullptr;
    std::vector<std::unique_ptr<TDatasetX>> m_lineHelpers;
    std::vector<Event<TField&>::Connection> m_lineLinks;
    std::vector<Event<TDataSet&>::Connection> m_totalLinks;
    TvqLookUpComboBox2 *m_qCom = nullptr, *m_qSupplier = nullptr, *m_qKind = nullptr, *m_qMaker = nullptr;
    QLineEdit* m_qBlNo = nullptr;
    QButtonGroup* m_approval = nullptr;
    Range m_ranges[3];
    QLineEdit *m_billTotal = nullptr, *m_listTotal = nullptr;
};

} // namespace orvia::modules::purchasing
