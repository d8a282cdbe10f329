#pragma once
// The "序列号" page beside a stock bill's lines: the serial numbers recorded
// for the bill shown, of all its lines or of one (its row mark), read only.

#include "framework/data/ado/TCustomADODataSet.h"

#include <QString>

class QTabWidget;
class QVBoxLayout;

namespace orvia {
class TADOConnection;
class TDataSource;
class TDBGrid;
}

namespace orvia::modules::stock_receipts {

// The serial-number window of the account set's programs, where one is registered, for a listed bill:
// its kind and number, the select of its lines (with `Num`), its company and depot, and whether it only
// shows them; false when none is. Every bill form asks for it under this one signature.
inline constexpr const char* SerialWindowRoutine = "TTBC025ManageListNoForm";
using SerialWindowSignature = void(QWidget* owner, const QString& kind, const QString& billNo, const QString& detailSql,
                                   const QString& company, const QString& depot, bool viewOnly);
bool HasSerialWindow();
bool OpenSerialWindow(QWidget* owner, const QString& kind, const QString& billNo, const QString& detailSql, const QString& company,
                      const QString& depot, bool viewOnly = false);

class TBillSerialPage {
public:
    // A page of `pages` over `view` (a view of TBC025 rows with BlKindNo, BlNo, RowMark, PrdNm and ListNo).
    TBillSerialPage(QTabWidget& pages, const QString& view);
    TBillSerialPage(const TBillSerialPage&) = delete;
    TBillSerialPage& operator=(const TBillSerialPage&) = delete;

    // The bill's serial numbers, of the line of `rowMark` (-1: every line); the number found.
    int Show(TADOConnection& connection, const QString& kind, const QString& billNo, int rowMark);
    TADODataSet Rows;
    QWidget* Page() const { return m_page; }
    // Above the grid, for what chooses the line.
    QVBoxLayout* Box() const { return m_box; }
    TDBGrid* Grid() const { return m_grid; }

private:
    QString m_view;
    QWidget* m_page = nullptr;
    QVBoxLayout* m_box = nullptr;
    TDataSource* m_source = nullptr;
    TDBGrid* m_grid = nullptr;
};

} // namespace orvia::modules::stock_receipts
