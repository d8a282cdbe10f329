#pragma once
// "资产结构台账" (YYZJCX): how each company's assets divide at a closing date
// into funds (its accounts' balances), current accounts (the six items of its
// open receivables and payables), stock and fixed assets, with a total per
// company and a total line. The operator chooses the companies the panels
// sum and, in each group, the accounts or items that count; "图表" hands the
// same choice to the working-capital trend. It only reads.

#include "framework/forms/TvqStandardForm.h"
#include "modules/cash/structure/TAccountTrendDlg.h"
#include "platform/core/Currency.h"
#include "platform/db/ClientDataSet.h"

#include <QDate>
#include <QSet>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QPushButton;

namespace orvia {
class TAction;
class TActionList;
class TDataSource;
class TDateEdit;
class TDBGrid;
class TGridSelect;
} // namespace orvia

namespace orvia::modules::cash {

class TAccountManageFrm : public TvqStandardForm {
    Q_OBJECT
public:
    enum Group { Funds = 0, Current = 1, Stock = 2, Assets = 3 };
    enum Kind { AllAccounts = 0, BankAccounts = 1, CashAccounts = 2 };

    Q_INVOKABLE explicit TAccountManageFrm(QWidget* parent = nullptr);
    ~TAccountManageFrm() override;

    TDateEdit* wwDBDateTimePicker1 = nullptr; // "截止日期:"
    QCheckBox *CheckBoxZJ = nullptr, *CheckBoxWL = nullptr, *CheckBoxCH = nullptr, *CheckBoxZC = nullptr, *CheckBoxQB = nullptr;
    QCheckBox *NoGLBox = nullptr, *NoHang = nullptr, *CheckBoxYYZJ = nullptr, *CheckBoxQBZC = nullptr;
    QCheckBox* chkIfCheckAll = nullptr;
    QButtonGroup* RadioGroupNav = nullptr; // "全部" / "银行" / "现金"
    TDBGrid *GridCom = nullptr, *GridAccount = nullptr, *GridWL2 = nullptr, *GridCH2 = nullptr, *GridZCSHow = nullptr;
    std::array<QWidget*, 4> Panels{};
    std::array<QLabel*, 4> PanelTotals{};            // StaticTextAccount, StaticTextWL, StaticTextCH, StaticTextZC
    std::array<QPushButton*, 4> ChooseAllButtons{};  // "全选"
    std::array<QPushButton*, 4> ChooseNoneButtons{}; // "全不选"
    TClientDataSet datasetMaster, DataSetAccount, balanceMoneyProc2, StoredProcCHmoney2, ADODataSetZCSHow;
    // The per-company rows behind the three summaries, of the chosen companies; their grids stay hidden.
    TClientDataSet balanceMoneyProc, StoredProcCHmoney, ADODataSetZC;
    TDBGrid *GridWL = nullptr, *GridCH = nullptr, *GridZC = nullptr;
    TAction *CurrentExamineAction = nullptr, *actRefresh = nullptr, *actExportExcel = nullptr, *VQ_2_ActHelp = nullptr;
    // Installed on the trend dialog when it is made (tests answer its windows there).
    std::function<void(TAccountTrendDlg&)> prepareTrend;

    struct Totals {
        Currency funds, bank, cash, current, stock, assets;
        Currency shownFunds(Kind kind) const { return kind == BankAccounts ? bank : kind == CashAccounts ? cash : funds; }
    };

    // Reads every balance at the closing date again, the choices kept.
    void RefreshByDate();
    void ToggleCompany(const QString& comNo);
    void ChooseAllCompanies(bool on);
    void ToggleAccount(const QString& accountNo);
    // A summary row of current accounts, stock or fixed assets, by its key.
    void ToggleItem(Group group, const QString& key);
    // "全选" / "全不选" of a group's panel.
    void SetPanelChoice(Group group, bool on);
    void SetAccountKind(Kind kind);
    // The click of one of the condition rows' boxes.
    void CheckBoxQBClick(QCheckBox* sender);
    bool GroupShown(Group group) const { return m_shown[size_t(group)]; }

    Totals CompanyTotals(const QString& comNo) const;
    // Over the chosen companies.
    Totals ChosenTotals() const;
    QStringList ChosenCompanies() const;
    TrendChoice BuildTrendChoice() const;
    // "图表": the trend of the same choice; the dialog's answer.
    int ShowChart();
    TAccountTrendDlg* TrendDialog() const { return m_trend.get(); }

protected:
    void FormShow() override;
    void SetPope() override;

private:
    struct Row {
        QString id, com, key, name;
        Currency sum;
        bool bank = false;
    };
    void build();
    void arrangeGroups();
    void showAll();
    void fillCompanies();
    void fillAccounts();
    void fillSummary(Group group);
    void fillDetail(Group group);
    void showPanelTotals();
    void exportGrid();
    Kind kind() const;
    bool rowCounts(Group group, const Row& row) const;
    bool rowShown(Group group, const Row& row) const;
    // A row choice on a grid (key "ID", tick `mark`); `changed` takes the ticked keys after a click.
    TGridSelect* choiceSet(TDBGrid* grid, std::function<void(const QSet<QString>&)> changed);
    // The choice shows the keys (no event).
    void showChoice(TGridSelect* select, const QStringList& keys);
    const std::vector<Row>& rowsOf(Group group) const;
    QSet<QString>& choiceOf(Group group);

    TActionList* m_actions = nullptr;
    struct Company {
        QString no, name, code;
    };
    std::vector<Company> m_companies;
    std::array<std::vector<Row>, 4> m_rows;
    QSet<QString> m_chosenCompanies;
    // Accounts by number; the other groups by their summary key (item text, item name, asset type).
    std::array<QSet<QString>, 4> m_choice;
    bool m_loaded = false;
    QDate m_loadedDate;
    bool m_hangingInUse = true;
    std::array<bool, 4> m_shown{true, true, true, true};
    std::array<bool, 4> m_lastShown{true, true, true, true};
    bool m_layoutUnchanged = true;
    std::unique_ptr<TAccountTrendDlg> m_trend;
    std::vector<TDataSource*> m_sources;
    TGridSelect* m_companySelect = nullptr;
    std::array<TGridSelect*, 4> m_selects{};       // accounts and the three summaries
    std::array<TGridSelect*, 4> m_detailSelects{}; // the three details
    bool m_syncing = false;
};

} // namespace orvia::modules::cash
