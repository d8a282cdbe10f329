#pragma once
// The objects that open the pages of the budget work area to an operator:
// the report, the execution values, the data and the structure. The super
// user (login 1) holds all of them.

#include <QSet>

namespace orvia {
class TvqDM;
}

namespace orvia::modules::budget {

inline constexpr int ReportPageObject = 2324;
inline constexpr int ExecPageObject = 3511;
inline constexpr int DataPageObject = 3512;
inline constexpr int StructPageObject = 3513;

// The page kinds of a report's host.
enum class PageKind { Keep = 0, Home = 1, Structure = 2, Data = 3, Exec = 4, Report = 5 };

struct BudgetPageRights {
    bool report = false, exec = false, data = false, structure = false;
    bool any() const { return report || exec || data || structure; }
    static BudgetPageRights Of(TvqDM& dm);
};

// The structure asked for without its right gives the data, else the execution values, else the report.
PageKind AllowedPageKind(PageKind kind, const BudgetPageRights& rights);

} // namespace orvia::modules::budget
