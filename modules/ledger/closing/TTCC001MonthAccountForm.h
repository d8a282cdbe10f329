#pragma once
// "总账结账处理": the companies that have opened their general ledger on the
// left, the closed and pre-closed months of the chosen one on the right (the
// newest last), narrowed to a range of years; "结账" closes the next month,
// "反结账" takes back the last closed one, "预结账" pre-closes the months up
// to a chosen one with its progress shown and a cancel after the current
// month. The window cannot be closed while a closing runs.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/TvqDialog.h"
#include "framework/forms/TvqRootForm.h"
#include "modules/ledger/closing/TTCC001AccountRule.h"

#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;

namespace orvia {
class TDBGrid;
class TDateEdit;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::ledger {

// "预结账"'s question: the company and the last month to pre-close; "确定"
// closes it only when the rule agrees to the month.
class TTCC001PreCloseDialog : public TvqDialog {
    Q_OBJECT
public:
    TTCC001PreCloseDialog(TTCC001AccountRule& rule, QWidget* parent = nullptr);
    TvqLookUpComboBox2* PreRecKonComNo = nullptr;
    TDateEdit* PreRecKonYearMonth = nullptr;
    bool Accept();

private:
    TTCC001AccountRule& m_rule;
};

// "月末结账（总账）查询窗": a company and, when given, one month of it.
class TTCC001MonthQueryDialog : public TvqDialog {
    Q_OBJECT
public:
    explicit TTCC001MonthQueryDialog(QWidget* parent = nullptr);
    TvqLookUpComboBox2* QComNo = nullptr;
    TDateEdit* TimeFrom = nullptr;
};

// "报表重新结账": the companies, templates (none chosen: all) and dates of a
// rebuild of the stored statements.
class TTCC001RecalcDialog : public TvqDialog {
    Q_OBJECT
public:
    explicit TTCC001RecalcDialog(QWidget* parent = nullptr);
    TvqLookUpComboBox2* ComNoList = nullptr;
    TvqLookUpComboBox2* TemplateList = nullptr;
    TDateEdit* dtFrom = nullptr;
    TDateEdit* dtTo = nullptr;
    // The keys chosen in a list, none when nothing is.
    static QStringList Chosen(TvqLookUpComboBox2& list);
};

class TTCC001MonthAccountForm : public TvqRootForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCC001MonthAccountForm(QWidget* parent = nullptr);
    ~TTCC001MonthAccountForm() override;

    TADOQuery DataSetComNo;
    TADODataSet datasetResult;
    TDBGrid* GridComNo = nullptr;
    TDBGrid* gridResult = nullptr;
    QLabel* LabelCom = nullptr;
    QPushButton* BitBtn7 = nullptr; // 结账
    QPushButton* BitBtn6 = nullptr; // 反结账
    QPushButton* BitBtnPreRecKon = nullptr; // 预结账
    QPushButton* BitBtnQuery = nullptr; // 查询
    QPushButton* BitBtn3 = nullptr; // 报表数据重算
    TvqLookUpComboBox2* FYearFen = nullptr;
    TvqLookUpComboBox2* FYearFenTo = nullptr;
    // The progress window's parts.
    QWidget* PanelCacl = nullptr;
    QLabel* LabelState = nullptr;
    QProgressBar* ProgressBarCacl = nullptr;
    QPushButton* BitBtnCancel = nullptr;
    TTCC001AccountRule* Rule() const { return m_rule.get(); }

    void CloseNextMonth();
    void ReopenLastMonth();
    void PreCloseMonths();
    // "报表数据重算": the statements of the chosen companies, templates and months stored again.
    void RecalculateStatements();
    std::function<int(TTCC001RecalcDialog&)> runRecalcDialog;
    // "查询": the company asked for made current, its list narrowed to the month when one is given.
    void QueryMonths();
    std::function<int(TTCC001MonthQueryDialog&)> runQueryDialog;
    // The closed and pre-closed months of the current company in the chosen years, oldest first.
    void ShowMonths();
    bool ClosingRuns() const { return m_running; }
    // How the pre-closing question is answered (tests); empty: modally.
    std::function<int(TTCC001PreCloseDialog&)> runPreCloseDialog;
    // Called at each progress report (tests press 取消 in it).
    std::function<void()> onProgressShown;

protected:
    void FormShow() override;
    void FormCloseQuery(bool& canClose) override;

private:
    void run(int mode);
    bool progress(int maximum, int position, const QString& caption, bool finished);
    void fillYears();
    void filterYears();
    std::unique_ptr<TTCC001AccountRule> m_rule;
    Event<TDataSet&>::Connection m_scrolled;
    bool m_running = false;
    bool m_cancel = false;
    int m_queriedMonth = 0; // year × 100 + month asked for in the query window, 0: every month
};

} // namespace orvia::modules::ledger
