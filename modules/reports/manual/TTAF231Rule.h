#pragma once
// The rule of the manual report data bill (kind "TAF231"): one bill per
// report, company and month holds the figures typed into a user report.
// The entry grid lays the report out as rows and value columns, marks the
// cells offered for entry ("DNP16" with mark 3) and is recalculated through
// the report engine whenever it changes; a save writes every row × column
// as TAF232 lines.
//
// Grid fields: RowNo "行号", ProjectNo, ProjectName "项目", HomochColumn,
// ProphaseColumn, then per report column RepColBudget_<column> (its name as
// label) and RepColBudget_<column>_C (the entry mark "100").

#include "framework/data/bills/TBillNumber.h"
#include "framework/forms/TRule.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace orvia {

// The companies a report's figures may be entered for, to choose from.
struct TReportUnitsChoice {
    struct TUnit {
        QString Id, Code, Name;
    };
    QString Caption;
    std::vector<TUnit> Candidates;
    QStringList Chosen; // the keys chosen, in advance and on OK
};

namespace formula {
class ReportCellList;
class ReportCalculation;
class ReportValueSet;
} // namespace formula

class TTAF231Rule : public TRule {
public:
    explicit TTAF231Rule(TADOConnection* connection, std::unique_ptr<TBillNumber> billNumber = nullptr);
    ~TTAF231Rule() override;

    static QString ValueField(const QString& column) { return QStringLiteral("RepColBudget_") + column; }

    void BuildEntryGrid(TDataSet& grid, const QString& report, const QString& blNoList);
    void Recalculate(TDataSet& grid, const QString& report, const QString& company, const QDate& month);
    bool ExistsManualData(const QString& report, const QString& company, const QDate& month);
    // Every row, or only the rows whose cell in the entry column is offered for entry.
    void FilterEntryRows(TDataSet& grid, bool showAll);
    void SetEntryColumn(const QString& columnNo, const QString& columnName)
    {
        m_entryColumnNo = columnNo;
        m_entryColumnName = columnName;
    }
    QString GetEntryColumnName() const { return m_entryColumnName; }
    // The figures of the grid as the bill's lines (delete only when the bill goes).
    void WriteEntryRows(const QString& blNo, const QString& report, TDataSet* grid);
    // The checks of a save of the master: month and company filled, no other
    // bill of the report, company and month; the month made its first day.
    void CheckMaster(TDataSet& master);
    bool Busy() const { return m_busy; }
    // Lets the user choose the report's companies (TAF233) and stores them.
    void EditReportUnits(const QString& report, const QString& reportName);
    // Shows the choice and answers whether it was confirmed; the module sets
    // its window here, tests answer in its place.
    static std::function<bool(TReportUnitsChoice&)>& UnitChooser();

protected:
    void BeforeSave() override;
    void AfterAppendPost() override;
    void AfterEditPost() override;
    void BeforeDeleteBill() override;

private:
    // The lines of the registered bill ("TAF231") from the registered grid ("TAF232").
    void writeRegisteredRows(bool deleting);
    TADOConnection& connection() const { return *m_connection; }
    TADOConnection* m_connection;
    bool m_busy = false;
    QString m_entryColumnNo;
    QString m_entryColumnName;
    // The calculation of the grid last recalculated, kept while its report,
    // company and month stay: a figure typed in recalculates in memory only
    // the cells that read it, and writes back only the cells that changed.
    struct EntryCalculation;
    void calculateWhole(TDataSet& grid, const QString& report, const QString& company, const QDate& month);
    void calculateChanges(TDataSet& grid);
    std::unique_ptr<EntryCalculation> m_calc;
};

} // namespace orvia
