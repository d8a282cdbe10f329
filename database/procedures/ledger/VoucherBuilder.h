#pragma once
// Builds the rows of the voucher that a list of business bills posts to, by
// the voucher templates of their kinds, without writing anything: the voucher
// entry form shows the rows and its save writes them with the bill links.
//
// Per bill its kind's general template applies to the bill's totals; in
// detail mode the template of each line's product class adds rows for that
// line. A row's amount is the template's amount item, its side the
// template's, turned over for a negative amount. The subject's marks decide
// whether the row keeps the bill's party and department. Rows of a template
// row marked for merging join the earlier row of the same template row,
// subject, side, party and department. Each bill line is linked to the
// voucher row it fed.

#include "platform/core/Currency.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace orvia::procedures {
class ProcSql;
}

namespace orvia::procedures::posting {

struct BillKey {
    QString kind;
    QString no;
};

struct BuiltRow {
    int rowMark = 0;
    QString templateNo;
    int templateRowMark = 0;
    QString subjectNo;
    QString brief;
    int side = 1;
    Currency sum;
    bool caCalc = false;
    bool deptCalc = false;
    QString partyType, party, deptNo, empNo;
    QString exteriorMoneyNo, moneyKindName;
    double exchangeRate = 0;
    Currency exteriorSum;
};

struct BuiltLink {
    int rowMark = 0; // of the voucher row
    QString kind, no;
    int lineRowMark = 0;
};

struct BuiltVoucher {
    std::vector<BuiltRow> rows;
    std::vector<BuiltLink> links;
};

// Why a voucher cannot be built: 1 a kind without its template, 2 a line
// without the template of its sub-item, 3 a template row on a subject that
// is missing, not a leaf or stopped, 4 anything else (a bill not there, too
// many bills).
struct BuildRefusal {
    int code = 0;
    QString message;
};

inline constexpr int MaxBillsPerVoucher = 100;

// The bills as "kind<TAB>number" lines.
std::vector<BillKey> parseBillKeys(const QString& text);

// Fills `voucher`; returns the refusal, code 0 when built.
BuildRefusal buildVoucher(ProcSql& sql, const std::vector<BillKey>& bills, BuiltVoucher& voucher);

} // namespace orvia::procedures::posting
