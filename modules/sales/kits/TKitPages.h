#pragma once
// The kit entry of the sales order window: with "成套录入" an order's goods are
// entered as product total rows ("产品总页"), each a kit or a single product,
// and the goods lines follow them: a kit row expands into one line per
// component, a single-product row owns one line. "成套商品明细" shows one kit
// broken into its components beside its standard make-up; what is changed
// there is written back into the goods lines and the kit row when the page is
// left, another kit is chosen or the order is saved. The goods grid is
// read-only meanwhile: deliveries work on its lines only.

#include "framework/data/ado/TCustomADODataSet.h"
#include "modules/sales/kits/KitLines.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Event.h"

#include <QHash>
#include <QObject>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;

namespace orvia {
class TAction;
class TDBGrid;
class TDataSetBringFieldsValue;
class TTxSumFieldCalc;
} // namespace orvia

namespace orvia::modules::sales {

class TTBB001FormEx;

// What a product is in the order's company: units and rate (null where unknown).
struct KitProduct {
    Variant unit, assistUnit, taxRate;
};
class TTaxSplitFields;
class TLineGridActions;

class TKitPages : public QObject {
    Q_OBJECT
public:
    explicit TKitPages(TTBB001FormEx& form);
    ~TKitPages() override;

    // The kit detail page's rows (in memory, never saved by themselves).
    TClientDataSet DataSetDetailTJ;
    QCheckBox* CheckBoxWholeIn() const { return m_wholeIn; }
    TDBGrid* DBGridTotal() const { return m_totalGrid; }
    TDBGrid* DBGridDetailTJ() const { return m_detailGrid; }
    QComboBox* WholePrdNameList() const { return m_kitList; }
    QLineEdit* WholePrdMargin() const { return m_margin; }
    QWidget* TotalPage() const { return m_totalPage; }
    QWidget* KitDetailPage() const { return m_detailPage; }
    QWidget* BrowseTotalPage() const { return m_browseTotal; }
    QWidget* BrowseKitDetailPage() const { return m_browseDetail; }
    // Footer texts of the kit detail page: "合计：", the reference price and the sums.
    QString KitFooter(const char* field) const;

    // Whether goods lines are entered directly ("plain mode"), not from total rows.
    bool PlainMode() const { return m_plain; }
    void SetEntryMode(bool kit);
    // The entry mode of a state: kit mode while a new order is entered with
    // "成套录入", or for an order that has total rows.
    void StateChanged();
    // The current bill's total rows were read: kit mode when it has any.
    void BillLoaded();
    // "成套录入" clicked while a new order is entered.
    void WholeInClicked(bool checked);
    // Before the save: empty total rows dropped, then every row whose
    // untaxed amount and tax do not make its amount at the cent is listed
    // (8059) and the save stopped.
    bool CheckBeforePost();
    // The kit page shown is written back (before the save and on leaving it).
    void WriteBackShownKit();

    // The goods lines of the kit row with the mark, anew.
    void ExpandKit(int rowMark);
    // The kit page of the kit row with the mark, from its goods lines.
    void LoadKitDetail(int rowMark);
    // The kit page written into the goods lines and the kit row with the mark.
    void ApplyKitDetail(int rowMark);
    // "取参考价格": every page row at its product's list price.
    void TakeReferencePrices();
    void CalcKitDetailFooter();

    void TotalsOpened();

protected:
    // The pointer over the product total grid gives it the focus, unless it has it.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void makeInputPages();
    void makeBrowsePages();
    void detailFieldChanged(TField& field);
    void totalFieldChanged(TField& field);
    void totalRowInserted();
    void totalRowDeleting();
    void totalRowScrolled();
    void lockKitRate();
    void copyTotalRowToLine(int rowMark);
    void deleteLinesOf(int rowMark);
    void deleteLinesWhere(const std::function<bool(const TDataSet&)>& doomed);
    KitProduct productOf(const QString& product) const;
    void renumberLines();
    void pageChanged(int index);
    void browsePageChanged(int index);
    void fillKitList();
    void kitChosen(int index);
    bool totalRowIsKit() const;
    // The current total row is a kit with a product and a quantity.
    bool currentKitUsable() const;
    // Nothing of the order is delivered (or it is new): its kits may change.
    bool kitsChangeable() const;
    int currentTotalMark() const;
    int nextLineMark();
    std::vector<KitComponent> components(const QString& kit) const;
    void showTab(QWidget* page, bool shown);
    void refreshEditable();

    TTBB001FormEx& m_form;
    QCheckBox* m_wholeIn = nullptr;
    QWidget *m_totalPage = nullptr, *m_detailPage = nullptr, *m_browseTotal = nullptr, *m_browseDetail = nullptr;
    TDBGrid *m_totalGrid = nullptr, *m_detailGrid = nullptr;
    QComboBox *m_kitList = nullptr, *m_browseKitList = nullptr;
    QLineEdit *m_kitNum = nullptr, *m_kitPrice = nullptr, *m_kitSum = nullptr, *m_margin = nullptr;
    QLineEdit *m_browseNum = nullptr, *m_browsePrice = nullptr, *m_browseSum = nullptr;
    QPushButton* m_marginButton = nullptr;
    TLineGridActions *m_totalActions = nullptr, *m_detailActions = nullptr;
    std::unique_ptr<TTxSumFieldCalc> m_totalCalc, m_detailCalc;
    std::unique_ptr<TTaxSplitFields> m_totalTax, m_detailTax;
    std::unique_ptr<TDataSetBringFieldsValue> m_kitRates;
    std::vector<Event<TField&>::Connection> m_totalLinks, m_detailLinks;
    std::vector<Event<TDataSet&>::Connection> m_totalEvents;
    QHash<QString, QString> m_footers;
    bool m_plain = true;
    bool m_totalGridEntered = false;
    bool m_busy = false, m_footerBusy = false, m_listBusy = false;
    bool m_newRowsKits = false;
    int m_shownKit = 0;  // the kit row whose page is shown
    QWidget* m_leftPage = nullptr;
};

} // namespace orvia::modules::sales
