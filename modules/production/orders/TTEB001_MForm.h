#pragma once
// "物料浏览窗": for chosen production orders (or scheduling bills) one row per
// material their material lists need: the quantity required, issued and
// still to issue, the stock in the production company's counted depots, and
// the shortage (0 when the stock covers what is still to issue, else the
// missing quantity, negative). Stock below zero covers nothing. The bills
// must be of one company. On the page "缺料请购" the short materials are
// ticked and "关联请购处理" starts a purchase requisition of the production
// company for what they lack. On "关联公司物料查看" the stock of each depot of
// a supplying company stands beside it, and the open purchase orders of the
// production company by their state can be shown. The counted depots are
// remembered for the operator when the window closes.

#include "framework/forms/TvqDialog.h"
#include "platform/core/Currency.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DataSource.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabBar;
class QWidget;

namespace orvia {
class TDBGrid;
class TGridSelect;
class TvqBaseInputForm;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::production {

class TTEB001_MForm : public TvqDialog {
    Q_OBJECT
public:
    explicit TTEB001_MForm(TvqDM& dataModule, QWidget* parent = nullptr);
    ~TTEB001_MForm() override;

    // 0: the bills are production orders, 1: scheduling bills.
    enum SourceKinds { Orders = 0, Schedules = 1 };
    // The bills to browse; the refusal when they are of several companies (or none), else empty.
    QString SetBills(const QStringList& billNos, int sourceKind);
    const QString& ProductionCompany() const { return m_company; }
    // The depots whose stock counts, a comma list of depot numbers; empty: every depot of the company.
    TvqLookUpComboBox2* Depots() const { return m_depots; }
    // "公司:" (the production company, fixed by the bills) and "仓库:", remembered together.
    QWidget* Paneldepot = nullptr;
    TvqLookUpComboBox2* PrdCom = nullptr;
    // "供料公司:" (any company but the production one) and "供料仓库:" (one of its depots, or all of them), with
    // "仅显示存在库存物料": a column per depot of the supplying company, on the related company's page.
    TvqLookUpComboBox2 *SerCom = nullptr, *SerDepot = nullptr;
    QCheckBox* CKState = nullptr;
    // "是否显示采购物料状态": a column per purchase-order state with what the production company has on order.
    QCheckBox* CGState = nullptr;
    // The columns made for the supplying company's depots ("TEB_CKCOL" + depot) and the purchase states ("TEB_CGCOL" + state).
    static QString DepotColumn(const QString& depot) { return QStringLiteral("TEB_CKCOL") + depot; }
    static QString StateColumn(const QString& state) { return QStringLiteral("TEB_CGCOL") + state; }
    // "生产订单:" (orders) or "排产单: " (scheduling bills): one of the bills browsed, or "全部".
    QComboBox *SCDD = nullptr, *PCD = nullptr;
    // "物料状态:": all rows, the short ones, those without shortage.
    QRadioButton *AllRows = nullptr, *ShortRows = nullptr, *EnoughRows = nullptr;
    // "外购状态:" and "自制状态:" (all, with the flag, without it), shown on the requisition page when function 105 is in use.
    QRadioButton *BoughtAll = nullptr, *Bought = nullptr, *NotBought = nullptr;
    QRadioButton *MadeAll = nullptr, *Made = nullptr, *NotMade = nullptr;
    void Refresh();

    // The pages: 0 "物料查看" ... 4 "缺料请购". The lend-out and sale pages are offered only where their bills can be opened.
    enum Pages { ViewPage = 0, RelatedPage = 1, BorrowPage = 2, SalePage = 3, RequisitionPage = 4 };
    QTabBar* TabControl1 = nullptr;
    void SetPage(int page);
    // The ticks of the short materials and "全选".
    TGridSelect* Ticks() const { return m_ticks.get(); }
    QCheckBox* IfCheckAll = nullptr;
    QPushButton* bybotton = nullptr;
    // "关联请购处理": a new purchase requisition of the production company with a line for what each ticked short
    // material lacks; the form, left open for the user to finish and save, or null when refused (the reason shown).
    TvqBaseInputForm* ActByExecute();
    // How the requisition is shown; as a window of its own by default (tests look at it in its place).
    std::function<void(TvqBaseInputForm&)> showRequisition;

    // "记录数:" with the rows shown, and "仓库:" with the names of the counted depots.
    QLabel *RecordCount = nullptr, *DepotNames = nullptr;
    TDataSet Materials;
    TDBGrid* Grid() const { return m_grid; }
    // The shortage of a material: what the stock (none below zero) leaves uncovered of the open quantity, as a negative number.
    static Currency Shortage(Currency stock, Currency open);

protected:
    void FormClose(TCloseAction& action) override;

private:
    void refilter();
    // The rows' columns anew: the fixed ones, then one per depot and one per purchase state.
    void shapeMaterials(const std::vector<std::pair<QString, QString>>& depots, const std::vector<std::pair<QString, QString>>& states);
    void showColumns();
    void chooseSupplier();
    void nameDepots();
    // The bills the rows are of: the one chosen, else all of them.
    QStringList shownBills() const;
    QWidget *m_orderRow = nullptr, *m_scheduleRow = nullptr;
    std::vector<QString> m_depotColumns, m_stateColumns;
    bool m_quiet = false;
    bool accepts(TDataSet& row) const;
    QStringList m_bills;
    int m_kind = Orders;
    QString m_company;
    TvqLookUpComboBox2* m_depots = nullptr;
    TDataSource m_source;
    TDBGrid* m_grid = nullptr;
    QWidget* m_flags = nullptr;
    QWidget* m_supplier = nullptr;
    bool m_flagFilters = false;
    std::unique_ptr<TGridSelect> m_ticks;
    std::unique_ptr<TvqBaseInputForm> m_requisition;
};

} // namespace orvia::modules::production
