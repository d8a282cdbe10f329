#pragma once
// "月结转数据打印预览": a company month's depreciation by asset type as the
// table "折旧汇总表" on A4, in hundredths of a millimetre: the head, a row per
// type, the total row and the maker. Rows that do not fit go on to further
// pages, each with the title and head again. Totals are kept as exact money.

#include "framework/forms/print/TVQPrintPreview.h"
#include "platform/core/Currency.h"

#include <array>
#include <vector>

namespace orvia {
class TDataSet;
}

namespace orvia::modules::ledger {

class TTCC004_3PForm : public TVQPrintPreview {
    Q_OBJECT
public:
    explicit TTCC004_3PForm(QWidget* parent = nullptr);

    struct Row {
        QString type;
        std::array<Currency, 4> amounts; // original value, accumulated, of the month, net
    };
    // Where a line of the table falls: its page (0 the first) and its top.
    struct Place {
        int page = 0;
        int top = 0;
    };

    QString CompanyName, Year, Month, MakerName;
    // Reads the summary's rows (BankrollTypeName, PrimalValue, AddupDepreciSum, DepreciSum, CleanValue).
    void SetSummary(TDataSet& summary);
    const std::vector<Row>& Rows() const { return m_rows; }
    std::array<Currency, 4> Totals() const;
    // The rows', then the total row's and then the maker line's places.
    std::vector<Place> Layout() const;
    int PageCount() const;
    void DrawPreview(QPainter& painter, QPrinter& printer);

private:
    std::vector<Row> m_rows;
};

} // namespace orvia::modules::ledger
