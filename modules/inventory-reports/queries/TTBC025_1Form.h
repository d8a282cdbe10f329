#pragma once
// "单品存货查询": for serial-numbered items, where each unit came from, where it went
// and whether it is still in stock. "进货" lists the units as they entered stock,
// "销货" as they left; a row is one serial number with its receipt and issue,
// prices, gross profit and stock age, and units still in stock are highlighted.
// Nothing is read until the user queries a tab.

#include "framework/forms/TvqDialog.h"

#include <array>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;

namespace orvia {
class TADODataSet;
class TDataSource;
class TDBGrid;
class TDateEdit;
class TGridColumnAutoFit;
class TTreeSqlSource;
class TvqLookUpComboBox2;
class TvqLookUpTreeView;
} // namespace orvia

namespace orvia::modules::inventory_reports {

class TTBC025_1Form : public TvqDialog {
    Q_OBJECT
public:
    enum PageKind { Receipts = 0, Issues = 1 };

    // One tab: its conditions, its rows and its grid.
    struct Page {
        PageKind kind = Receipts;
        QWidget* sheet = nullptr;
        QLineEdit* BlNo = nullptr;
        TvqLookUpComboBox2* PrdwithinNo = nullptr;
        QLineEdit* ListNo = nullptr;
        TvqLookUpComboBox2* DepotNo = nullptr;
        TvqLookUpComboBox2* CAUnitNo = nullptr;
        TDateEdit* DtFrom = nullptr;
        TDateEdit* DtTo = nullptr;
        TvqLookUpComboBox2* BrdNo = nullptr;
        TvqLookUpTreeView* ClassTree = nullptr;
        TTreeSqlSource* classRows = nullptr;
        QLineEdit* DepotAgeFrom = nullptr;
        QLineEdit* DepotAgeTo = nullptr;
        QComboBox* KCState = nullptr; // receipts only: 全部 / 有库存 / 无库存
        std::unique_ptr<TADODataSet> data;
        TDataSource* source = nullptr;
        TDBGrid* grid = nullptr;
        TGridColumnAutoFit* fitter = nullptr;
    };

    explicit TTBC025_1Form(QWidget* parent = nullptr);
    ~TTBC025_1Form() override;

    Page& page(PageKind kind) { return m_pages[kind]; }
    PageKind ActivePage() const;
    void SetActivePage(PageKind kind);
    TDBGrid* GetActiveGrid() { return page(ActivePage()).grid; }
    QTabWidget* Tabs() const { return m_tabs; }
    QLabel* RecordCountLabel() const { return m_count; }

    // The query action: the active tab's condition, its rows read again.
    void Query();
    QString BuildPageCondition(PageKind kind);
    void OpenPageData(PageKind kind, const QString& condition, const QString& order = QString());
    // The active tab's grid to an .xls file the user names.
    void ExportActiveGrid();
    // The active tab's columns: which stand in the grid and in which order.
    void ShowColumnSettings();
    // Whether the shown row of the tab is a unit still in stock (the highlighted rows).
    bool InStock(PageKind kind, int row);

protected:
    void FormShow() override;

private:
    void buildPage(PageKind kind);
    void showRecordCount();
    void openLinkedBill(Page& p, const QString& numberField);

    std::array<Page, 2> m_pages;
    QTabWidget* m_tabs = nullptr;
    QLabel* m_count = nullptr;
    bool m_prepared = false;
};

// Shows the query modally over the owner's data module (the routine "TTBC025_1Form").
void ShowSerialStockQuery(QWidget* owner);

} // namespace orvia::modules::inventory_reports
