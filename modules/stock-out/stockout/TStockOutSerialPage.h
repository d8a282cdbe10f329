#pragma once
// "序列号": the serial numbers the listed stock-out took out, on a page below
// the list, all of them or those of one line chosen in "PrdWithinNum" (the
// lines that carry serial numbers). The chooser is open only while the page
// is in front. Shown only where serial numbers are in use (object 3222).

#include "framework/data/ado/TCustomADODataSet.h"

#include <QObject>
#include <QString>

class QComboBox;

namespace orvia {
class TDataSet;
class TDBGrid;
class TvqQueryInputForm;
} // namespace orvia

namespace orvia::modules::stock_out {

class TStockOutSerialPage : public QObject {
public:
    TStockOutSerialPage(TvqQueryInputForm& form, const QString& kind);

    // The bill's serial numbers, and the chooser refilled from its lines (ListNum above 0), "<全  部>" chosen;
    // nothing read again for the bill shown unless asked.
    void ShowBill(const QString& billNo, TDataSet& lines, bool again = false);
    // The page where serial numbers are in use (before the form's first show), else none.
    void ShowWhereInUse();
    QComboBox* Chooser() const { return m_chooser; }
    TDBGrid* Grid() const { return m_grid; }
    QWidget* Page() const { return m_page; }
    TADODataSet Serials;

private:
    void applyChoice();
    TvqQueryInputForm& m_form;
    QString m_kind, m_billNo;
    QComboBox* m_chooser = nullptr;
    TDBGrid* m_grid = nullptr;
    QWidget* m_page = nullptr;
};

} // namespace orvia::modules::stock_out
