#pragma once
// The month end window of a business area: the companies that have opened
// the area on the left, the closed months of the chosen one on the right
// (the newest last); "结账" closes the next month after a confirmation,
// "取消结账" takes back the last closed one. The forms of the areas differ
// only in their area.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/TvqRootForm.h"
#include "modules/ledger/closing/TTCC004InputRule.h"

#include <functional>
#include <memory>

class QDateEdit;
class QHBoxLayout;
class QLabel;
class QPushButton;

namespace orvia {
class TDBGrid;
}

namespace orvia::modules::ledger {

class TAreaClosingForm : public TvqRootForm {
    Q_OBJECT
public:
    TAreaClosingForm(ClosingArea area, const QString& caption, QWidget* parent);
    ~TAreaClosingForm() override;

    TADOQuery DataSetComNo;
    TADODataSet datasetResult;
    TDBGrid* GridComNo = nullptr;
    TDBGrid* gridResult = nullptr;
    QLabel* Label11 = nullptr;
    QPushButton* actReckon = nullptr; // 结账
    QPushButton* actUnReckon = nullptr; // 取消结账

    void CloseNextMonth();
    void ReopenLastMonth();
    // The closed months of the current company, oldest first.
    void ShowMonths();

    // The month a set-wide area closes first (its first day), asked before the first closing.
    QDateEdit* FirstMonth = nullptr;

protected:
    void FormShow() override;
    // Runs before the confirmed month is closed; false closes nothing.
    virtual bool BeforeClose(const QString& company, int ym);
    bool SetWide() const { return m_area.startColumn.isEmpty(); }
    void tell(const QString& text);
    // The current company's name ("" for a set-wide area).
    QString companyName() const;
    QString company() const;
    // The month the current company closes next (yyyymm), 0 when it has no start.
    int monthToClose() const;
    QHBoxLayout* topBar() const { return m_top; }

private:
    QHBoxLayout* m_top = nullptr;
    ClosingArea m_area;
    std::unique_ptr<TTCC004InputRule> m_rule;
    Event<TDataSet&>::Connection m_scrolled;
};

class TVQRecKonListViewDialog;

// "业务结账": purchases, sales and stock. "未生效单据" lists the unfinished
// bills of the month to close, with their batch date change.
class TTCC004_OperForm : public TAreaClosingForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCC004_OperForm(QWidget* parent = nullptr);
    ~TTCC004_OperForm() override;

    QPushButton* actPendingBills = nullptr;
    // The unfinished bills of the month to close.
    TADODataSet PendingBills;
    // Shows the list of unfinished bills; tests answer it in its place.
    std::function<void(TVQRecKonListViewDialog&)> RunPendingBills;
    void ShowPendingBills();
};

// "资金结账".
class TTCC004FundMonthAccountForm : public TAreaClosingForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCC004FundMonthAccountForm(QWidget* parent = nullptr);
};

// "费用结账".
class TTCC004ChargeMonthAccountForm : public TAreaClosingForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCC004ChargeMonthAccountForm(QWidget* parent = nullptr);
};

// "工资结账": the month's income granted and its tax computed again by the server as it closes.
class TTTCC004_4Form : public TAreaClosingForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTTCC004_4Form(QWidget* parent = nullptr);
};

// "生产结账".
class TTCC004_2Form : public TAreaClosingForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCC004_2Form(QWidget* parent = nullptr);
};

// "业绩核算结帐": the months of the whole account set, from the month chosen at the first closing.
class TTCC004_5Form : public TAreaClosingForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCC004_5Form(QWidget* parent = nullptr);
};

} // namespace orvia::modules::ledger
