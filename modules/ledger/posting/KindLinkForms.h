#pragma once
// "进销单据与会计科目的关联设置" and "单据与凭证类型关联设置": the links of bill
// kinds to a business and a tax subject, and to a voucher type. A link is
// known by all its values: a kind may have several links, never the same
// one twice.

#include "modules/ledger/settings/LedgerCodeTableForm.h"

namespace orvia::modules::ledger {

// Refuses a link with a value missing, or one another row already has.
class KindLinkRule : public TDescribedRule {
public:
    KindLinkRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* result, QStringList fields);
    QString GetBillNoField() override { return QStringLiteral("ID"); }
    bool UseBillFlow() override { return false; }

protected:
    void BeforeSave() override;

private:
    QString m_table;
    QStringList m_fields;
};

class TTAC016Rule : public KindLinkRule {
public:
    TTAC016Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* result);
};

class TTAC017Rule : public KindLinkRule {
public:
    TTAC017Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* result);
};

class TTAC016Form : public LedgerCodeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAC016Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

protected:
    std::unique_ptr<TRule> CreateRule() override;
};

class TTAC017Form : public LedgerCodeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAC017Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

protected:
    std::unique_ptr<TRule> CreateRule() override;
};

} // namespace orvia::modules::ledger
