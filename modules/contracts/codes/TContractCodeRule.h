#pragma once
// The save of a small contract code table: the required fields filled, the
// unique fields unique (within a scope column where one is given, e.g. the
// clauses of one class), an order number for a new row at the end of its
// scope, and system rows neither changed nor deleted. The table's unique
// indexes hold the same when two clients save at once.

#include "framework/forms/TBillFormDescriptor.h"

namespace orvia::modules::contracts {

struct TCodeTableChecks {
    struct Unique {
        QString Column;
        QString Scope;   // "" : the whole table
        QString Message; // "" : the field's label and "字段值不允许重复！"; "%1" takes the label
    };
    QString Required;            // comma list, checked in this order
    std::vector<Unique> Uniques; // checked after the required fields unless RequiredLast
    bool RequiredLast = false;
    QString ListSnScope;         // a new row's ListSn: the scope's largest + 1 ("" : not numbered)
    QString SystemMark;          // a true column marks system rows ("" : none)
};

class TContractCodeRule : public TDescribedRule {
public:
    TContractCodeRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* list,
                      TCodeTableChecks checks);
    QString GetBillNoField() override { return m_keyField; }

    // The field's label as a message names it: without the edit's closing colon.
    static QString LabelOf(const TField& field);
    // The factory of a described form whose saves are checked so.
    static TRuleFactory Factory(TCodeTableChecks checks);

protected:
    void BeforeSave() override;
    void BeforeDeleteBill() override;

private:
    QString masterText(const QString& field) const;
    bool isSystemRow() const;
    void checkUnique();
    TCodeTableChecks m_checks;
    QString m_table, m_keyField;
};

} // namespace orvia::modules::contracts
