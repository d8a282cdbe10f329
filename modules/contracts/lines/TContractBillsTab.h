#pragma once
// The bills made against the contract on screen, one kind per tab: goods
// receipts ("进货单"), deliveries ("销货单"), service income bills ("服务收入单")
// and requisitions ("领用单"), with their amounts and states. A bill names its
// contract by its own kind and number fields; a double click opens it in its
// own form, and "删除…" deletes it through that form (its checks, its question
// and the operator's right on that kind). The tabs write nothing themselves.

#include "framework/forms/queryinput/TVQDetailForm.h"

#include <functional>
#include <utility>
#include <vector>

namespace orvia {
class TvqBaseInputForm;
}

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
        const char* deleteCaption; // "删除进货单" …
        const char* deleteHandle;  // its right on the tab's page
    };
    TContractBillsTab(const TBills& bills, QWidget* parent);
    ~TContractBillsTab() override;

    // The current row's bill deleted through its own form; the tab and the contract read again after it went.
    void DeleteBill();
    // Seam: the bill's form before its delete runs.
    std::function<void(TvqBaseInputForm&)> prepareBillForm;

protected:
    std::unique_ptr<TDetailRule> GetDetailRule() override;
    QString GetNoSumFields() const override { return QStringLiteral("ID"); }
    void BeforeApplyTabPope() override;
    void RefreshActions() override;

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
