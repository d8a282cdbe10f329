#pragma once
// The out-account windows of business bills: the approved business bills of
// a company not gathered yet on the first page, and on the others the bills
// that settle them (receipts and payments, invoices) of the settlement persons
// those bills name. The ticked rows are totalled with the bills that count
// against the rest taken off; when the settling bills match the business
// bills the two amounts turn red. "出帐" gathers the ticked rows into a new
// out-account bill under the shared number, listed below with the ones made
// before, where one can be deleted to free its bills again.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/TvqStandardForm.h"
#include "modules/ledger/outaccount/OutAccountPages.h"
#include "platform/core/Currency.h"

class QComboBox;
class QDateEdit;
class QListWidget;

namespace orvia {
class TDBGrid;
class TVQTogetherPage;
}

namespace orvia::modules::ledger {

struct OutAccountWindowKind {
    const char* objectName;
    const char* caption;
    const char* typeNo;
    // The business bills' page comes first; the settling pages follow.
    std::vector<OutAccountPageDecl> pages;
    // A settling page offers the bills of the persons of the business bills
    // matching every choice, or (false) matching only the company and the person.
    std::vector<bool> narrowedWhole;
    // The page whose amount is compared with the business bills', and whether it shows its total negated.
    int settlingPage;
    bool settlingNegated;
    // Kinds whose amounts count against the rest of their page.
    std::vector<QString> against;
    OutAccountRuleMaker rule;
    FieldPairs savedColumns;
    // A click on the title of the check column ticks every row of the page, the next one none.
    bool tickAllByTitle;
};

class TOutAccountWindow : public TvqStandardForm {
    Q_OBJECT
public:
    ~TOutAccountWindow() override;

    static constexpr int MaxPages = 3;
    QComboBox* QComNo = nullptr;
    // "<全  部>" (no value) or the department, employee, settlement-person type and person to narrow to.
    QComboBox* DeptComboBox = nullptr;
    QComboBox* EmpComboBox = nullptr;
    QComboBox* SquareManTypeNo = nullptr;
    QComboBox* SquareManNo = nullptr;
    QDateEdit* dtFrom = nullptr;
    QDateEdit* dtTo = nullptr;
    QDateEdit* OutAccountTime = nullptr;
    TVQTogetherPage* Pages[MaxPages] = {};
    TADODataSet PageRows[MaxPages];
    TADODataSet Saved;
    TDBGrid* SavedGrid = nullptr;
    // " <全部结算人>" and the settlement persons of the listed bills, by name; choosing one shows that person's bills only.
    QListWidget* SquareManListBox = nullptr;

    // The candidates of the chosen company, days and persons, none ticked.
    void QueryCandidateBills();
    bool Tick(int page, const QString& kind, const QString& no);
    // The signed totals of the ticked rows of a page: amount, untaxed amount, tax.
    struct Totals {
        Currency sum, untaxed, tax;
        int count = 0;
    };
    Totals PageTotals(int page) const;
    QString SaveOutAccount();
    bool DeleteOutAccount(const QString& outAccountNo);
    void QuerySaved();
    // "自动选择": ticks, person by person, the bills whose amounts settle each
    // other; ticks made before stay.
    void AutoSelect();
    // What a click on a page's column title does.
    void ClickTitle(int page, const QString& fieldName);

protected:
    TOutAccountWindow(QWidget* parent, const OutAccountWindowKind& kind);
    void FormShow() override;

private:
    void refreshSummary();
    void fillPersons();
    void refreshPersonList();
    void showPerson();
    int pageCount() const { return int(m_kind.pages.size()); }
    const OutAccountWindowKind& m_kind;
    bool m_tickedAll[MaxPages] = {};
    bool m_shown = false;
    // Off while many ticks change at once.
    bool m_summing = true;
};

// Sales bills with the receipts and payments that settle them.
class TTCC012_SaleFrm : public TOutAccountWindow {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCC012_SaleFrm(QWidget* parent = nullptr);
    enum Page { Sales, Funds, PageCount };
};

// Goods receipts with their invoices and the payments and receipts that settle them.
class TTCC012_StockFrm : public TOutAccountWindow {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCC012_StockFrm(QWidget* parent = nullptr);
    enum Page { Purchases, Invoices, Funds, PageCount };
};

} // namespace orvia::modules::ledger
