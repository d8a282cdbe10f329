#pragma once
// The query controls and terms the stock-in list and the inspection list share
// over the stock-ins' view: radio rows, the upstream kinds a stock-in comes
// from (and the tables their bills live in), the supplying party by kind and
// the confirmation state.

#include "framework/data/rights/TSqlCondition.h"
#include "modules/purchasing/common/PurchaseFormParts.h"

#include <QString>
#include <QStringList>

class QButtonGroup;
class QObject;
class QFormLayout;

namespace orvia {
class TADOConnection;
class TvqRootForm;
class TVQQueryTemplateDlg;
class TvqLookUpComboBox2;
}

namespace orvia::modules::stock_receipts {

// A row of radio buttons (ids 0 …), the first checked.
QButtonGroup* AddRadioRow(QFormLayout& rows, const QString& caption, const QString& name, const QStringList& items);
// "转入种类:" offering the kinds a stock-in is made from.
TvqLookUpComboBox2* AddSourceKindRow(QFormLayout& rows, const QString& name);
// The table of the bills of an upstream kind whose operation types the list can ask for; empty for others.
QString SourceBillTable(const QString& kind);
// Another upstream kind clears the operation types asked for; they are offered only for one kind (not finished
// goods), and then only that kind's types.
void LinkSourceOperationTypes(QObject& owner, TvqLookUpComboBox2& kinds, TvqLookUpComboBox2& types);
// One upstream kind chosen: the stock-ins of its bills of the chosen operation types.
void AddSourceOperationTypeTerm(TSqlCondition& c, const TvqLookUpComboBox2* kinds, const TvqLookUpComboBox2* types);
// The parties of a kind (0 all, 1 customers, 2 suppliers, 3 companies) offered, none chosen.
void OfferPartiesOfKind(TvqLookUpComboBox2& parties, int kind);
void AddPartyTerms(TSqlCondition& c, int kind, const TvqLookUpComboBox2* parties);
// 1 unconfirmed, 2 confirmed; 0 both.
void AddAffirmStateTerm(TSqlCondition& c, int choice);

// A query-template condition on a day range: both dates, labelled by what heads their row (the radio button
// choosing the row, say).
void AddDayCondition(TVQQueryTemplateDlg& dialog, const QString& field, const purchasing::TDayRangeEdits& days, const QWidget* label);

// The depots offered are those of the chosen companies (all while none is chosen); with `clear` another
// choice of companies clears the depots chosen.
void OfferDepotsOfCompanies(QObject& owner, TvqLookUpComboBox2& companies, TvqLookUpComboBox2& depots, bool clear);

// While the staff box has the focus it offers the employees serving in the chosen departments and those
// below them (everyone while none is chosen).
void OfferDepartmentTreeStaff(TvqLookUpComboBox2& staff, const TvqRootForm& form, const TvqLookUpComboBox2& departments);

// The query-template conditions the stock-in list and the inspection list share over the stock-ins' view,
// on the controls of those names in the panel.
void AddStockInConditions(TVQQueryTemplateDlg& dialog, QWidget& panel, const purchasing::TDayPairChoice& days);

// Whether the depot checks the quality of what arrives in it.
bool DepotChecksArrivals(TADOConnection& connection, const QString& depot);

// The in-depot check conditions of the stock-in lists: "检验状态:" (all, waiting, checked), "检验人:",
// "检验时间:" and "合格状态:" (all, none unqualified, some unqualified).
struct TCheckQueryRows {
    QButtonGroup* state = nullptr;
    TvqLookUpComboBox2* inspectors = nullptr;
    purchasing::TDayRangeEdits times;
    QWidget* timesLabel = nullptr;
    QButtonGroup* quality = nullptr;
    QFormLayout* rows = nullptr;
    int firstRow = 0, endRow = 0;

    void SetShown(bool shown) const;
    bool Shown() const;
    // The check-state group on or off; the inspectors and the times follow it while "已 检 验" is chosen.
    void EnableState(bool on) const;
    void EnableQuality(bool on) const;
    // The check state (always, or only while shown and enabled) and the quality state while enabled.
    void AddTerms(TSqlCondition& c, bool stateAlways) const;
    // Who completed the check and when, while enabled.
    void AddCompletionTerms(TSqlCondition& c) const;
};
TCheckQueryRows AddCheckQueryRows(QFormLayout& rows, TADOConnection* connection);

} // namespace orvia::modules::stock_receipts
