#pragma once
// "商品价格设置_导入窗": the prices of one kind read from a sheet whose first
// row names the columns: "商品名称" and one column per price item of the
// kind, titled with the item's name. Names are matched among the rows of the
// price window that opened it (a name on two of its rows is reported and
// skipped); the prices go in one call of the price procedure, by kind and
// product, every row or none.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/import/TImportFromExcelFrm.h"

#include <vector>

namespace orvia::modules::sales {

struct TPriceWindowRow {
    QString name;    // PrdNm
    QString product; // PrdWithinNo
};

class TTBB029_3_1Frm : public TImportFromExcelFrm {
    Q_OBJECT
public:
    TTBB029_3_1Frm(TADOConnection& connection, const QString& kind, std::vector<TPriceWindowRow> rows, QWidget* parent = nullptr);

    // What the grid shows until a sheet is chosen: no rows, the product name and the lowest price (when an item of the kind).
    TADODataSet StartDataSet;

    const QStringList& Items() const { return m_items; }
    const QStringList& ItemNames() const { return m_itemNames; }
    QString FormatHint();

protected:
    void FormShow() override;
    bool IsSheetImportable(const QString& sheetName) override;
    void ImportSheet(TDataSet& sheet) override;
    void GetFormatHint(QStringList& lines) override;

private:
    TADOConnection& m_connection;
    QString m_kind;
    std::vector<TPriceWindowRow> m_rows;
    QStringList m_items;
    QStringList m_itemNames;
};

} // namespace orvia::modules::sales
