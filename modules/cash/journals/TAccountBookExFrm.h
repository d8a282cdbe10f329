#pragma once
// "银行日记账" (ZJRJZ) and "现金日记账" (XJRJZ): one account's journal over a
// settlement-date range beside its day report. Choosing a day, month or year
// of the report narrows the journal to it; the footers sum the movements
// shown. From the journal the cashier makes new bills on the account and
// edits, deletes, confirms and prints the bill behind a row, each through the
// bill's own form; the journal rebuilds after every save and stands on the
// bill. The builder computes every row; the two journals differ only in the
// accounts they offer and the bills they make.

#include "framework/forms/TvqStandardForm.h"
#include "modules/cash/journals/FundBillDispatch.h"

#include <QString>
#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QPushButton;

namespace orvia {
class TAction;
class TActionList;
class TDataSource;
class TDateEdit;
class TDBGrid;
class TGridColumnAutoFit;
class TvqBaseCustDialog;
class TvqDialog;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::cash {

class TAccountBookExRule;
class TDutyCenterGJForm;

class TAccountBookExFrm : public TvqStandardForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TAccountBookExFrm(QWidget* parent = nullptr);
    ~TAccountBookExFrm() override;

    TAccountBookExRule& Books() const { return *m_books; }

    // The title strip and the query panel.
    TvqLookUpComboBox2 *ComQuery = nullptr, *AccountQuery = nullptr, *Com = nullptr, *Account = nullptr;
    TDateEdit *DateTimeFrom = nullptr, *DateTimeTo = nullptr;
    QCheckBox *ViewAffirm = nullptr, *ViewUnAffirm = nullptr, *VeiwGath = nullptr, *VeiwPay = nullptr;
    TDBGrid *GridDay = nullptr, *GridDetail = nullptr;
    TAction *actPrinter = nullptr, *actQuery = nullptr, *actExport = nullptr, *actViewCol = nullptr, *ActGath = nullptr, *ActPay = nullptr, *actEdit = nullptr,
            *actDelete = nullptr, *ActAffirm = nullptr, *ActCancelAffirm = nullptr, *ActGathPayAffirm = nullptr, *ActCancelGathPayaffirm = nullptr,
            *ActPrintAdmiss = nullptr, *actPrintBl = nullptr, *actPrintDesignBl = nullptr, *actPrintPreviewBl = nullptr, *BitBtn2 = nullptr,
            *ActDutyCenterGJ = nullptr, *ActBuildRelation = nullptr;
    // New transfers out of the journal's account: the bank journal's "转户" and "提现", the cash journal's "交接" and "缴款".
    TAction *ActConvAccount = nullptr, *ActBringCash = nullptr, *ActConnect = nullptr, *ActPayFund = nullptr;
    // "隐藏日报数据" folds the day report away; "展开日报数据" brings it back.
    QPushButton *HideDayBtn = nullptr, *ShowDayBtn = nullptr;
    // Runs the responsibility-centre dialog of "归集" (tests answer it); empty: modally.
    std::function<int(TDutyCenterGJForm&)> runDutyCenterDialog;

    // Shows the query dialog (tests answer it); empty: modally. Its modal result.
    std::function<int(TvqDialog&)> runQueryDialog;
    // Sees each bill form the journal works through first (tests answer its dialogs).
    FundBillPrepare prepareBillForm;
    // The bill form of the last new bill or edit, while it lives.
    QWidget* OpenBillForm() const { return m_billForm.get(); }

    // Query dialog: OK rebuilds and stands on the last day; a first cancel closes the form.
    int ShowQueryDialog();
    void RefreshBook();
    // The detail narrowed to the day report's current row.
    void DayAfterScroll();
    void RefreshFooter(TDBGrid& grid);
    // A bill form opened from the journal saved its bill.
    void BillFormDone(QWidget* billForm);
    bool ConfirmCurrentBill(bool confirm);
    // "归集": the ticked movements, or the current one, take a responsibility centre; whether they did.
    bool GatherToDutyCentre();
    // "打印": the journal as shown, through the chosen template of its code (a
    // plain one of the grid when it has none), and a print record; whether it printed.
    bool PrintBook();
    // The day report on the day (or "YYYY-MM" / "YYYY" total), the detail on the bill.
    void Relocate(const QString& day, const QString& billNo);

protected:
    void FormShow() override;
    void SetPope() override;
    // What differs between the bank and the cash journal.
    virtual bool IsCash() const { return false; }
    virtual QString Code() const { return QStringLiteral("ZJRJZ"); }

private:
    void build();
    void positionDay();
    void refreshConfirmActions();
    void showColumns(TDataSet& rows, bool detail);
    void applyDirectionFilter();
    QString currentField(const char* name) const;
    void rowAction(const std::function<void(int type, const QString& billNo)>& work);

    std::unique_ptr<TAccountBookExRule> m_books;
    TActionList* m_actions = nullptr;
    TDataSource *m_detailSource = nullptr, *m_daySource = nullptr;
    QWidget* m_queryPanel = nullptr;
    QWidget* m_strip = nullptr;
    TvqBaseCustDialog* m_queryDialog = nullptr;
    QString m_queryCompany, m_queryAccount;
    QString m_dayFilter;
    bool m_firstShow = true;
    bool m_confirming = false;
    int m_queryResult = 0;
    std::unique_ptr<QWidget> m_billForm;
    TGridColumnAutoFit *m_dayFit = nullptr, *m_detailFit = nullptr;
};

// "现金日记账": the cash accounts, cash receipts and payments.
class TAccountBookEx_1Frm : public TAccountBookExFrm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TAccountBookEx_1Frm(QWidget* parent = nullptr);

protected:
    bool IsCash() const override { return true; }
    QString Code() const override { return QStringLiteral("XJRJZ"); }
};

} // namespace orvia::modules::cash
