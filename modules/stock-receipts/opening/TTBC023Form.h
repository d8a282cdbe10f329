#pragma once
// "期初存货录入单": the opening stock of one company's depot, product by
// product with quantity, cost, storage place and stock-in date. The bills in a
// list with their rows below; a bill is entered in the pop-up dialog. "审核"
// books an unaudited bill into the real-time stock and "取消审核" takes it
// out again; an audited bill, and every bill of a company whose opening month
// is closed, stays as it is. "导入" reads bills from a workbook and
// "查看期初存货" shows the opening stock summed per depot and per product.

#include "framework/data/datamodules/DatasetX.h"
#include "framework/forms/queryinput/TvqQueryInputForm.h"
#include "platform/db/Event.h"

#include <functional>
#include <memory>
#include <vector>

namespace orvia {
class TvqDialog;
class TvqLookUpComboBox2;
}

namespace orvia::modules::stock_receipts {

class TBillSerialPage;

class TOpeningStockImport;
class TOpeningStockTotals;

class TTBC023Form : public TvqQueryInputForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBC023Form(QWidget* parent = nullptr);
    ~TTBC023Form() override;
    static TBillFormDescriptor Describe();

    // "审核" / "取消审核" of the current listed bill; the text shown, empty when done.
    QString ToggleAudit();
    // Whether the current listed bill may be audited (or its audit taken back) now.
    bool AuditAllowed() const;
    // The first storage place of the depot (smallest code), empty when it has none.
    QString FirstDepositary(const QString& depot) const;
    // The sums of the rows' quantities ("#,##0.##") and costs ("#,##0.00").
    QString NumSum();
    QString MoneySum();
    // "下填入库日期": the current row's stock-in date into every following row.
    void FillDownInDate();

    // "导入": the format window, then the chosen workbook's bills.
    void ExcelInput();
    // The format window; its result (mrOk after "确定").
    int ShowImportFormat();
    // The bills of the workbook, the list refreshed after them; true when some were written.
    bool ImportOpeningStockFile(const QString& fileName);
    TOpeningStockImport& Import();
    // Tests answer these; empty: the window shown modally, the user's file choices.
    std::function<int(TvqDialog&)> runFormatDialog;
    std::function<QString()> chooseImportFile, chooseFormatFile;
    // "查看期初存货": the totals window, preset to the company and depot of the bill shown.
    void ShowTotals();
    std::function<void(TOpeningStockTotals&)> runTotals;

    TvqLookUpComboBox2* QueryCompany() const { return m_qCom; }
    TvqLookUpComboBox2* QueryDepot() const { return m_qDepot; }
    TvqLookUpComboBox2* QueryProduct() const { return m_qProduct; }
    TSqlCondition GetStartCondition() const override;
    void RefreshActionStates() override;

    // The "序列号" page: the serial numbers of the listed bill's current line, shown while it has any and
    // "查看序列号" asked for them ("隐藏序列号" puts them away).
    TBillSerialPage* SerialPage() const { return m_serials.get(); }
    bool SerialPageShown() const;
    void ShowSerialsOfLine();

protected:
    // Closing offers the real-time stock adjustment, where one is installed.
    void BeforeFormClose() override;
    void InitNewRecord() override;
    void DataSetOpened(TDataSet& dataSet) override;
    bool CheckBeforePost() override;
    bool FormEditBefore() override;
    bool FormDeleteBefore() override;
    QString GetDeleteConfirmText() const override;
    QString GetGridCurrentField() override { return QStringLiteral("InStDt"); }
    QString GetQueryTemplateKind() const override { return QStringLiteral("BlKindNo='TBC023'"); }
    QString GetDetailSelectSQL() const override { return QStringLiteral("SELECT * FROM VBC024"); }

private:
    bool entering() const;
    // The listed bill may change: its company's opening month is open and it is not audited.
    bool listedBillOpen(const QString& verb);
    void depotChanged();
    void productChanged();
    void quantityChanged();
    void costChanged();
    void unitCostChanged();
    void rowInserted();
    void recalc(int changed);

    TvqLookUpComboBox2 *m_qCom = nullptr, *m_qDepot = nullptr, *m_qProduct = nullptr;
    std::vector<std::unique_ptr<TDatasetX>> m_lineHelpers;
    std::vector<Event<TField&>::Connection> m_links, m_lineLinks;
    std::vector<Event<TDataSet&>::Connection> m_rowLinks;
    std::vector<Event<TField&, QString&, bool>::Connection> m_texts;
    std::unique_ptr<TOpeningStockImport> m_import;
    std::unique_ptr<TBillSerialPage> m_serials;
    bool m_serialsWanted = true;
    bool m_calculating = false;
};

} // namespace orvia::modules::stock_receipts
