#pragma once
// The period analysis of a dynamic report page: growth against the previous
// period (环比) or the same month of the year before (同比), each item's
// share of a base item (结构百分比), and the monthly, quarterly or yearly
// layout of the month columns. The page keeps two datasets with the same
// fields: the rows shown and a copy of the computed amounts; every run first
// restores the shown rows from the copy, so options switch back and forth
// without computing again and the amounts come back exactly.
//
//     TReportAnsy ansy;
//     ansy.AnalysisKind = TReportAnsy::Growth;
//     ansy.Analyze(rows, copy, itemIds);   // rows rewritten in place
//     ansy.SetupColumns(gridData);         // shown, hidden, ordered, formatted

#include "platform/db/Event.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace orvia {

class TClientDataSet;
class TDataSet;
class TField;

class TReportAnsy {
public:
    enum PeriodKinds { Monthly = 0, Quarterly = 1, Yearly = 2 };
    enum CompareKinds { PreviousPeriod = 0, SameMonth = 1 };
    enum AnalysisKinds { Amount = 0, Growth = 1, Structure = 2 };

    virtual ~TReportAnsy() = default;

    // The row ID of the base item of structure percentages; empty until chosen.
    QString BaseNodeNo;
    int PeriodKind = Monthly;
    int CompareKind = PreviousPeriod;
    int AnalysisKind = Amount;

    // Restores `shown` from `copy` and rewrites its cells for the analysis;
    // `itemIds` are the item rows' IDs in tree order (an item, then its children).
    virtual void Analyze(TClientDataSet& shown, TDataSet& copy, const QStringList& itemIds);
    // Shows, hides, orders and formats the period columns of the grid's dataset.
    void SetupColumns(TDataSet& grid);
    // The text of a period cell: "##,##0.00", as a percentage under growth or structure.
    QString FormatCell(const TField& field) const;

    // "BEGINNING", then the month columns ("yyyyMM", BCD) sorted as text.
    static QStringList PeriodList(const TDataSet& data);
    // The month of a list entry (its characters 5 and 6); 0 for "BEGINNING".
    static int MonthOf(const QString& entry);
    // Whether a month is shown in the period kind (quarterly 3, 6, 9, 12; yearly 12).
    static bool MonthAdmitted(int periodKind, int month);

private:
    void applyStructure(TDataSet& shown, TDataSet& copy, const QStringList& ids, const QStringList& periods);
    void applyPeriodGrowth(TDataSet& shown, TDataSet& copy, const QStringList& ids, const QStringList& periods);
    void applyYearGrowth(TDataSet& shown, TDataSet& copy, const QStringList& ids, QStringList periods);
    bool percentages(const TField& field) const;
    std::vector<Event<TField&, QString&, bool>::Connection> m_formatters;
};

} // namespace orvia
