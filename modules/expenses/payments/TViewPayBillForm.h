#pragma once
// The read-only windows between claims and the payments that pay them:
// "付款单" lists the payments of one claim (those its pool entries name and
// those verified with them), each with every claim it pays as
// "number(amount)"; "报销清单" lists the claims of a payment, all of them.
// A number opens its bill.

#include "framework/forms/TvqDialog.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <functional>
#include <memory>

class QLabel;

namespace orvia {
class IGridLayoutStore;
class TADOConnection;
class TBillDataBrowseFrm;
class TDBGrid;
class TDialogFilterColumn;
class TVQGridEhFooter;
class TvqDM;
class TvqLookUpComboBox2;
}

namespace orvia::modules::expenses {

// What the two windows share: the result grid with its " 合计:" footer under the number column and the
// sum of the money column, the number column as a link to the bill (read only), and the operator's
// saved column layout.
class TBillListWindow : public TvqDialog {
    Q_OBJECT
public:
    TBillListWindow(TADOConnection& connection, const char* numberField, const char* sumField, QWidget* parent);
    ~TBillListWindow() override;
    TADODataSet DataSetResult;
    TDBGrid* Grid() const { return m_grid; }
    // The operator's column layout of the grid: applied on show, saved after the column chooser.
    void SetLayoutStore(IGridLayoutStore& store, const QString& userName);
    // The footer follows the rows shown.
    void RefreshFooter();
    // The read-only window of the current row's bill, as a double click on its number opens it.
    void BrowseCurrentBill();
    std::function<int(TBillDataBrowseFrm&)> runBrowse;

protected:
    // The bill kind of the current row and the title of its window.
    virtual std::pair<QString, QString> CurrentBillKind() const = 0;
    void FormShow() override;
    void saveLayout();
    TADOConnection& m_connection;
    TDBGrid* m_grid;
    IGridLayoutStore* m_layouts = nullptr;
    QString m_layoutUser;

private:
    QString m_numberField;
    std::unique_ptr<TVQGridEhFooter> m_footer;
};

class TViewChargeExpenseForm : public TBillListWindow {
    Q_OBJECT
public:
    explicit TViewChargeExpenseForm(TADOConnection& connection, QWidget* parent = nullptr);
    // The claims of the comma list (every one of them); false, with phrase 1158, when none is found.
    bool LoadClaims(const QString& claimNos);
    void ShowClaims(const QString& claimNos);

protected:
    std::pair<QString, QString> CurrentBillKind() const override;
};

class TViewPayBillForm : public TBillListWindow {
    Q_OBJECT
public:
    explicit TViewPayBillForm(TADOConnection& connection, QWidget* parent = nullptr);
    ~TViewPayBillForm() override;
    void SetClaimCaption(const QString& claimNo, const QString& sumText);
    // The payments of the claim with their related claims; false, with phrase 7634, when it has none.
    bool LoadClaimPayments(const QString& claimNo);
    bool LoadPayments(const QStringList& payments);
    // The personal payments: those paying the listed employees (party kind "YG") a claim of theirs, each with
    // those claims; the employees are bound into the query, no other employee's payment is read. False, with
    // phrase 7634, when there is none.
    bool LoadPersonalPayments(const QStringList& employees);
    // "单据状态": "" all, "0" unpaid (not "END"), "1" paid ("END").
    void SetStateFilter(const QString& state);
    // The personal payments' filters: company "Com", employees "QEmp" and state "State"; each
    // change filters the list again (an empty one lets every payment through).
    TvqLookUpComboBox2* CompanyFilter() const { return m_com; }
    TvqLookUpComboBox2* EmployeeFilter() const { return m_emp; }
    TvqLookUpComboBox2* StateFilter() const { return m_state; }
    void ApplyFilters();
    // "字段" (ActViewCol): the columns shown, the money columns a group of their own.
    void ChooseColumns();
    std::function<int(TDialogFilterColumn&)> runColumns;
    // "导出": the list to a file named the caption and the server's day ("YYMMDD").
    QString ExportName() const;
    void ExportList();
    std::function<bool(TDBGrid&, const QString& name)> runExport;
    // "查看报销单" (ActViewExpense): the claims the current payment pays.
    void ViewExpense();
    std::function<int(TViewChargeExpenseForm&)> runClaims;
    // The related claims of a listed payment, as the window shows them.
    QString RelatedText(const QString& payBn) const;

protected:
    std::pair<QString, QString> CurrentBillKind() const override;

private:
    QLabel* m_caption;
    QLabel* m_sum;
    QWidget* m_filters = nullptr;
    TvqLookUpComboBox2* m_com = nullptr;
    TvqLookUpComboBox2* m_emp = nullptr;
    TvqLookUpComboBox2* m_state = nullptr;
    QString m_stateValue;
    bool m_presetting = false;
    QString m_filterCompany;
    QSet<QString> m_filterEmployees;
    // Rows of (PayBN, claim, amount) become the payments' related claims, each claim once a payment.
    void addRelated(TDataSet& rows);
    // The payments whose numbers the condition picks, newest first; the related claims are read before.
    bool openPayments(const QString& condition, const bills::SqlArgs& args);
    QHash<QString, QStringList> m_related; // payment -> "claim(sum)" pieces
    QHash<QString, QStringList> m_claims;  // payment -> its claims
};

// "查看个人付款": the payments of the operator's claims, shown modally unless `run` answers it.
void ShowPersonalPayments(TvqDM& dm, const QStringList& employees, const QString& operatorName, QWidget* parent,
                          const std::function<int(TViewPayBillForm&)>& run = {});

// "查看付款": the claim's payments window, shown modally unless `run` answers it.
void ShowClaimPayments(TvqDM& dm, const QString& claimNo, const QString& sumText, QWidget* parent,
                       const std::function<int(TViewPayBillForm&)>& run = {});

} // namespace orvia::modules::expenses
