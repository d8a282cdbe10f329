#pragma once
// "销售发票": the sales invoice books with their invoices. A book is
// registered ("注册") with its first number and its count, which makes one
// invoice per number; it is changed or deleted only while none of its
// invoices was used, voided or logged out. "注销" logs out a book's unused
// invoices, "作废" voids one invoice; each has its undo.

#include "framework/forms/queryinput/TvqQueryInputForm.h"

#include <functional>

class QLineEdit;

namespace orvia {
class TDateEdit;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::sales {

class TTBB003InputRule;

class TTBB003Form : public TvqQueryInputForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBB003Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

    // The query panel.
    TvqLookUpComboBox2 *QComNo = nullptr, *vqLookUpComboBox22 = nullptr, *vqLookUpComboBox23 = nullptr, *vqLookUpComboBox24 = nullptr,
                       *vqLookUpComboBox25 = nullptr, *vqLookUpComboBox26 = nullptr, *RecManNo = nullptr;
    QLineEdit *wwDBEdit5 = nullptr, *wwDBEdit6 = nullptr, *wwDBEdit7 = nullptr;
    TDateEdit *wwDBDateTimePicker3 = nullptr, *wwDBDateTimePicker4 = nullptr;
    TSqlCondition GetStartCondition() const override;

    TTBB003InputRule& BookRule() const;
    void ActLogOutExecute();
    void ActUnLogOutExecute();
    void ActBlankOutExecute();
    void ActUnBlankOutExecute();
    // Enables the four operations for the loaded book and its current invoice.
    void UpdateBookActions();

protected:
    void FormCreate() override;
    void InitNewRecord() override;
    bool CheckBeforePost() override;
    bool FormEditBefore() override;
    bool FormDeleteBefore() override;
    void DataSetOpened(TDataSet& dataSet) override;
    QString GetDetailSelectSQL() const override;
    QString GetNoSumFieldNames() const override { return QStringLiteral("StartNo,InvPages"); }
    QString GetDetailNoSumFieldNames() const override { return QStringLiteral("InvNo,InvVerifyNo,RowNo"); }

private:
    // After an operation: the list read again, the book and its invoice found again.
    void reloadAt(const Variant& invoice);
    // Runs an operation (its refusal shown), then reloads.
    void perform(const std::function<void()>& operation, const Variant& invoice);
    // Asks the question about the current invoice; false for No or without one.
    bool confirmInvoice(const char* question, Variant& invoice);
    std::vector<Event<TDataSet&>::Connection> m_links;
    std::vector<Event<TField&>::Connection> m_fieldLinks;
};

} // namespace orvia::modules::sales
