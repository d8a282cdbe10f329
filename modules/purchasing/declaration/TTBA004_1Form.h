#pragma once
// "采购发票申报管理": the purchase invoices by their declaration month, with
// the sums of what is listed; "申报" opens the picker that declares invoices
// for a month or withdraws their declaration.

#include "framework/forms/TvqBaseCustomizeTableForm.h"

#include <functional>

class QComboBox;
class QLabel;

namespace orvia {
class TDateEdit;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::purchasing {

class TTBA004_DeclareFrom;

class TTBA004_1Form : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBA004_1Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

    TvqLookUpComboBox2* Company() const { return m_company; }
    TvqLookUpComboBox2* InvType() const { return m_type; }
    TDateEdit* MakeOutFrom() const { return m_from; }
    TDateEdit* MakeOutTo() const { return m_to; }
    TDateEdit* DeclareMonth() const { return m_month; }
    QComboBox* DeclareState() const { return m_state; }
    QLabel* Count() const { return m_count; }
    TSqlCondition GetQueryCondition() const override;
    // The list read anew under the filters above it.
    void RefreshDeclareList();
    // "申报": the picker for the company, this month's invoice days and the month chosen; the list after it.
    void Declare();
    std::function<int(TTBA004_DeclareFrom&)> runPicker;

protected:
    QString GetKeyFieldName() const override { return QStringLiteral("BlNo"); }
    QString GetViewName() override { return QStringLiteral("VBA004"); }
    bool HasResultFooter() const override { return true; }
    QString GetNoSumFieldNames() const override { return QStringLiteral("InvNo,InvVerifyNo"); }
    std::unique_ptr<TRule> CreateRule() override;
    void FormShow() override;

private:
    TvqLookUpComboBox2 *m_company = nullptr, *m_type = nullptr;
    TDateEdit *m_from = nullptr, *m_to = nullptr, *m_month = nullptr;
    QComboBox* m_state = nullptr;
    QLabel* m_count = nullptr;
    bool m_listed = false;
};

} // namespace orvia::modules::purchasing
