#pragma once
// What the out-account windows share: the tick pages over candidate views,
// the gathering of the ticked rows into a new out-account bill saved by the
// window's rule, and the delete that frees a saved bill's rows again.

#include "framework/data/ado/TCustomADODataSet.h"

#include <QString>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QDate;
class QDateEdit;
class QHBoxLayout;
class QSplitter;
class QVBoxLayout;

namespace orvia {
class TDBGrid;
class TGridSelect;
class TvqDM;
class TvqStandardForm;
class TVQTogetherPage;
}

namespace orvia::modules::ledger {

class TTCC012Rule;

using FieldPairs = std::vector<std::pair<const char*, const char*>>;

struct OutAccountPageDecl {
    const char* name;
    const char* caption;
    const char* view;
    // The page's fields copied into the gathered row: page field -> TCC013 field.
    FieldPairs copied;
    FieldPairs shown; // field, title
};

// The row key a page ticks by: kind and number (a receipt and a payment may share a number).
extern const QString OutAccountMarkField;
extern const QString OutAccountKeyField;
QString OutAccountKey(const QString& kind, const QString& no);

void OpenEmptyRows(TADODataSet& rows, TADOConnection& conn, const QString& source);
void ShowPageColumns(TDBGrid& grid, TDataSet& rows, const FieldPairs& shown);
QString ErrorTextOf(const std::exception& e);

// The ticked rows of one page, with the fields its gathered rows take.
struct TickedPage {
    const TGridSelect* select;
    TADODataSet* rows;
    const FieldPairs* copied;
};
using OutAccountRuleMaker = std::function<std::unique_ptr<TTCC012Rule>(TADOConnection&, TADODataSet*, TADODataSet*, TADODataSet*)>;

// Saves a new out-account bill of the company from the ticked rows; its number,
// or empty when the rule refused (the user was told why).
QString SaveTickedRows(TvqStandardForm& form, const OutAccountRuleMaker& makeRule, const QString& company, const QDate& day,
                       const std::vector<TickedPage>& pages);
// Deletes a saved out-account bill after the user agreed; true when gone.
bool DeleteSavedOutAccount(TvqStandardForm& form, const OutAccountRuleMaker& makeRule, const QString& outAccountNo);

// The rest of a window's query row: "业务日期:" … "至:", "出帐日期:" and the
// commands "查询", "出帐" and "删除"; below it the splitter that takes the pages
// and the list of saved bills.
struct OutAccountFrame {
    QDateEdit* from;
    QDateEdit* to;
    QDateEdit* outDay;
    QSplitter* split;
};
OutAccountFrame LayOutAccountFrame(TvqStandardForm& form, QVBoxLayout& outer, QHBoxLayout& query, std::function<void()> queryBills,
                                   std::function<void()> save, std::function<void()> remove);
// A tick page over its rows, ticked by kind and number.
TVQTogetherPage* AddTickPage(QSplitter& split, TADODataSet& rows, const OutAccountPageDecl& decl);
// The list of saved out-account bills, last in the splitter.
TDBGrid* AddSavedList(QSplitter& split);

// Ticks the listed row of a page; false when it is not listed.
bool TickRow(TGridSelect* select, TADODataSet& rows, const QString& kind, const QString& no);

} // namespace orvia::modules::ledger
