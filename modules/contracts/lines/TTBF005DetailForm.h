#pragma once
// "固定收入设置": the fixed charges of a contract over its term (a rent),
// each what it charges (a service item on a sales contract, an expense
// subject on an expense contract), how much per day or month and when it is
// paid. "生成" makes the dated lines of the contract's term not yet made
// (service-income or payout lines, a month cut short prorated by its days)
// and offers them in the lines' own window for the user to save; "生成收款计划"
// makes a sales contract's receipt plan rows, one per pay period. A second
// generation adds only what is missing. Each row is described in words
// ("ParaText"); "设置" (or a double click in the edit window) sets the row's
// pricing and payment in a window of its own.

#include "framework/forms/queryinput/TVQDetailForm.h"

#include <QDate>
#include <QDialog>

#include <functional>

class QComboBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace orvia::modules::contracts {

struct TFixedIncome;

// "固定收入设置": how a fixed charge is priced and paid.
class TTBF005SetDialog : public QDialog {
    Q_OBJECT
public:
    explicit TTBF005SetDialog(QWidget* parent = nullptr);
    void SetIncome(const TFixedIncome& income);
    // The income as set; false (after telling why) when the price is not a number above 0.
    bool GetIncome(TFixedIncome& income);
    QComboBox *TimeUnit = nullptr, *PayCyc = nullptr;
    QLineEdit* Price = nullptr;
    QRadioButton *Before = nullptr, *After = nullptr;
    QSpinBox* Days = nullptr;
};

class TTBC049DetailForm;
class TTBC050DetailForm;

class TTBF005DetailForm : public TVQDetailForm {
    Q_OBJECT
public:
    explicit TTBF005DetailForm(QWidget* parent = nullptr);
    ~TTBF005DetailForm() override;

    // 1 service income (sales contracts), 2 payout (expense contracts).
    void SetIncomeMode(int mode);
    // Told by the contract form whenever its current contract changes.
    void SetContractInfo(const QString& actState, bool linesAllowed, bool planAllowed, const QDate& start, const QDate& end);
    // The contract form's tabs the generated lines and plan rows go to.
    TTBC049DetailForm* ServiceLines = nullptr;
    TTBC050DetailForm* PayoutLines = nullptr;
    TVQDetailForm* ReceiptPlan = nullptr;

    TAction *ActCreate = nullptr, *ActGathPlan = nullptr, *ActSet = nullptr;
    void CreateLines();
    // "设置": the current row of the edit window priced and scheduled in TTBF005SetDialog.
    void SetIncome();
    std::function<int(TTBF005SetDialog&)> runSetDialog;
    void CreatePlan();

protected:
    std::unique_ptr<TDetailRule> GetDetailRule() override;
    void BeforeApplyTabPope() override;
    void RefreshActions() override;
    QString GetNoSumFields() const override { return QStringLiteral("RowNo,RowMark,PayCyc,PayDayNum,Price"); }

private:
    void say(const QString& text);
    // The chosen rows (ticked, else the current one) of the contract; false after telling why not.
    bool chosenRows(std::unique_ptr<TADODataSet>& rows);
    int m_mode = 2;
    QString m_actState = QStringLiteral("Active");
    bool m_linesAllowed = false, m_planAllowed = false;
    QDate m_start, m_end;
};

} // namespace orvia::modules::contracts
