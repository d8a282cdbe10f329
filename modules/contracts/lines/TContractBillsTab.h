#pragma once
// The bills made against the contract on screen, one kind per tab: goods
// receipts ("进货单"), deliveries ("销货单"), service income bills ("服务收入单")
// and requisitions ("领用单"), with their amounts and states. A bill names its
// contract by its own kind and number fields; a double click opens it in its
// own form. The tabs write nothing.

#include "framework/forms/queryinput/TVQDetailForm.h"

#include <utility>
#include <vector>

namespace orvia::modules::contracts {

class TContractBillsTab : public TVQDetailForm {
    Q_OBJECT
public:
    struct TBills {
        const char* objectName;
        const char* view;   // the bills' view
        const char* kind;   // their own bill kind in it
        const char* numberField; // the field that names the contract's number
        std::vector<std::pair<const char*, const char*>> shown; // column, label
    };
    TContractBillsTab(const TBills& bills, QWidget* parent);
    ~TContractBillsTab() override;

protected:
    std::unique_ptr<TDetailRule> GetDetailRule() override;
    QString GetNoSumFields() const override { return QStringLiteral("ID"); }

private:
    TBills m_bills;
};

class TTBC001DetailForm : public TContractBillsTab {
    Q_OBJECT
public:
    explicit TTBC001DetailForm(QWidget* parent = nullptr);
};

class TTBC003DetailForm : public TContractBillsTab {
    Q_OBJECT
public:
    explicit TTBC003DetailForm(QWidget* parent = nullptr);
};

class TTBC027DetailForm : public TContractBillsTab {
    Q_OBJECT
public:
    explicit TTBC027DetailForm(QWidget* parent = nullptr);
};

class TTBC028Detailform : public TContractBillsTab {
    Q_OBJECT
public:
    explicit TTBC028Detailform(QWidget* parent = nullptr);
};

} // namespace orvia::modules::contracts
