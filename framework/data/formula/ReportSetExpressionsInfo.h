#pragma once
// The catalogue of the formula editors: beside the statement formulas it
// turns the display text of user-report formulas (rows, columns, cells) into
// their stored form, and cuts a display text into view items, the coloured,
// clickable pieces of a formula, each with the stored key it stands for.
//
//     TReportSetExpressionsInfo info(conn);
//     info.DisplayToStoredEx("R1", "单元格(合计,本月) * 2");   // "CELL[RN1|COL1]*2"
//     info.MarkUpReportFormula(text);                          // info.ViewItems
//     const TViewItem* at = info.FindViewItem(caret, 0);
//
// A display text that names what the report does not hold converts to an
// empty text, with LastError naming the token.

#include "framework/data/formula/ExpressionsInfo.h"

#include <memory>
#include <vector>

namespace orvia::formula {

// A piece of a display text: 0 names nothing, 1 a call, 2 a report item or
// get-data function, 3 a named expression, 4 a number, 5 an operator or bracket.
struct TViewItem {
    int Kind = 0;
    int Start = 0;
    int NameLength = 0;
    int ArgLength = 0;
    QString Key;
    QString Detail;
    int End() const { return Start + NameLength + ArgLength; }
};

// The pieces of one display token.
struct TCallParts {
    QString Name;
    QString ReportName;
    QString First;
    QString Second;
};

class TReportSetExpressionsInfo : public TExpressionsInfo {
public:
    explicit TReportSetExpressionsInfo(TADOConnection& connection);

    std::vector<TViewItem> ViewItems;
    void ClearViewItems() { ViewItems.clear(); }

    QString StoredToDisplay(const QString& stored, bool showSubjects) override;
    // The stored form of a user report's formula for report `reportNo`.
    QString DisplayToStoredEx(const QString& reportNo, const QString& display);
    // The view items of a statement formula, and of a user report's formula.
    void MarkUpFormula(const QString& display);
    void MarkUpReportFormula(const QString& display);
    // The item under the caret (no selection), or the one item a selection holds whole.
    const TViewItem* FindViewItem(int selStart, int selLength) const;
    static TCallParts ParseCall(const QString& token);
    // A call's ";" items of Chinese parameter names in their stored form.
    QString ParamsToStored(const QString& code, const QString& params);

    // The rows and columns of every user report.
    struct TRow {
        QString ReportNo, ReportName, No, Name;
    };
    struct TColumn {
        QString No, Name, ReportNo, ReportName;
    };
    const std::vector<TRow>& ReportRows() const { return m_rows; }
    const std::vector<TColumn>& ReportColumns() const { return m_columns; }

protected:
    void AddViewItem(int kind, int start, int nameLength, int argLength, const QString& key, const QString& detail) override;

private:
    void markUp(const QString& display, bool reportFamily);
    QString resolveToken(const QString& reportNo, const QString& token);
    const TRow* findRow(const QString& reportNo, const QString& reportName, const QString& name) const;
    const TColumn* findColumn(const QString& reportNo, const QString& reportName, const QString& name) const;
    std::vector<TRow> m_rows;
    std::vector<TColumn> m_columns;
};

// The position (1-based) of the first quoted argument bracket of a text, 0 when none.
int FindQuotedArgStart(const QString& text);

} // namespace orvia::formula
