#pragma once
// The code tables that pair the budget and expense vocabularies: budget kind
// with budget subject, expense subject with its accounting subjects, budget
// subject with the bill types its claims may carry. Each is a list of links
// with an input panel of lookups; a pair that must be unique is refused
// when it exists on another row.

#include "framework/forms/TvqBaseCustomizeTableForm.h"

namespace orvia::modules::budgets {

struct TBudgetLinkTable {
    const char* code; // the base-data kind the form is opened and its rights held under
    const char* table;
    const char* view;
    const char* fields;     // written by the form
    const char* required;   // filled before a save; "" none
    const char* uniquePair; // two fields that pair once; "" none
    std::vector<std::tuple<const char*, const char*, const char*>> lookups; // field, code table, caption
};

class TBudgetLinkForm : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    TBudgetLinkForm(const TBudgetLinkTable& table, const QString& caption, QWidget* parent);
    static TBillFormDescriptor Describe(const TBudgetLinkTable& table);

    QString GetBlKindNo() const override { return QString::fromLatin1(m_table.code); }

protected:
    std::unique_ptr<TRule> CreateRule() override;
    void FormShow() override;
    void DataSetOpened(TDataSet& dataSet) override;

private:
    const TBudgetLinkTable& m_table;
};

// "预算种类预算科目关联设置".
class TTAC002Form : public TBudgetLinkForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAC002Form(QWidget* parent = nullptr);
    static const TBudgetLinkTable& Table();

protected:
    // "显示启用记录" lists the links whose kind and subject are both in use, "显示停用记录" those with either stopped.
    void ApplyResultFilter() override;
};

// "费用科目与会计科目的关联设置": an expense subject may have several rows.
class TTAC005Form : public TBudgetLinkForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAC005Form(QWidget* parent = nullptr);
    static const TBudgetLinkTable& Table();
};

// "预算科目票据关联设置".
class TTAC007Form : public TBudgetLinkForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAC007Form(QWidget* parent = nullptr);
    static const TBudgetLinkTable& Table();
};

} // namespace orvia::modules::budgets
