#pragma once
// Whether a company's opening date of a business area may be set or
// cancelled: not while the area is closed for a month, holds business data,
// or (for the business area) opening stock, (ledger) opening balances or
// (assets) asset registrations. One routine answers the forms (through an
// answering procedure) and the saves (queued in the save's batch).

#include <QString>
#include <vector>

namespace orvia::procedures {

class ProcSql;

// The areas by number 1..7 (业务, 资金, 往来, 总账, 支出, 生产, 资产).
struct OpeningArea {
    int no;
    const char* word;        // the area's word in messages
    const char* dateColumn;  // its opening date in TAF022
    const char* closing;     // the prefix of its closing columns in TCC004 (State, Dt, EmpNo); null: none
    std::vector<const char*> businessTables; // tables whose rows of the company are the area's business data
    bool businessOnSet;    // business data keep the date from being set or changed
    bool businessOnCancel; // ... from being cancelled
};

// Why an opening date must stay: the kind of the first refusal, empty when it may change.
namespace OpeningRefusals {
inline constexpr const char* Closed = "closed";     // the area is closed for a month
inline constexpr const char* Stock = "stock";       // opening stock or monthly cost balances
inline constexpr const char* Balances = "balances"; // opening balances of the ledger
inline constexpr const char* Business = "business"; // the area holds business data
inline constexpr const char* Assets = "assets";     // asset registrations (cancelling the assets date)
} // namespace OpeningRefusals

const std::vector<OpeningArea>& openingAreas();
// The area of a mode text ("TAF022_1" ... "TAF022_7") or of a date column; null when none.
const OpeningArea* findOpeningArea(const QString& modeOrColumn);

// The first reason (OpeningRefusals) the area's opening date of the company must stay as it is when
// it is set or changed (cancelling false) or cancelled; empty when it may change.
QString companyOpeningRefusal(ProcSql& sql, const QString& comNo, const OpeningArea& area, bool cancelling);
// Whether any area of the company holds business data.
bool companyHasBusinessData(ProcSql& sql, const QString& comNo, const OpeningArea* area = nullptr);
bool companyAreaClosed(ProcSql& sql, const QString& comNo, const OpeningArea& area);

} // namespace orvia::procedures
