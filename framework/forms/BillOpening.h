#pragma once
// Opening the bill behind a report row (the source bill) through the form
// registry: the form registered for the bill's kind is made without owner,
// shows the bill (input forms through their view, standard forms through
// ShowBill) modally and is freed again, whatever happens on the way.

#include <QString>
#include "platform/core/Variant.h"

#include <functional>

class QWidget;

namespace orvia {

class TvqBaseInputForm;

// The column that holds the number of a bill of `kind` (receipts, payments,
// expense and adjustment bills name it their own way; BlNo elsewhere).
QString BillNoColumn(const QString& kind);
// The kind whose form opens a bill of `kind` (a few kinds are shown by the form of another).
QString MappedBillKind(const QString& kind);
// The condition an input form's view takes for the bill; text values quoted with quotes doubled.
// Raises the conversion error for a non-numeric invoice number of "XSFP" and "CGFP".
QString OpenBillCondition(const QString& kind, const QString& billNo, const QString& billNoColumn,
                          const QString& billNoField);
// An operator who may not open the kind's object is told so (phrase 1017) and nothing opens.
void OpenBill(const QString& kind, const QString& billNo, const QString& billNoColumn);
// A bill of another kind deleted through its own form, made invisibly on
// `panel` (the bill's key field holding the value): the form's checks, its
// question and the operator's right on that kind decide, as in the form
// itself. `prepare` sees the form first (tests answer its dialogs there).
bool DeleteBillThroughForm(const QString& kind, const QString& keyField, const QString& keyValue, QWidget* panel,
                           const std::function<void(TvqBaseInputForm&)>& prepare = {});
// The bills of the comma list in one list window, with their kind; bills
// appended there start with the preset value (TvqBaseInputForm::SetPresetValue).
void OpenBillListView(const QString& kind, const QString& billNoList, const Variant& presetValue = {});
// The list window's condition: the kind and the numbers, each quoted.
QString BillListViewCondition(const QString& kind, const QString& billNoList, const QString& billNoField);
// The list window's tool bar: shown, with 新增 and 退出 enabled and the query
// panel's and Excel's actions hidden, at 800 × 480.
void PrepareBillListView(TvqBaseInputForm& input);
// The bills of an approver's list (their quoted numbers joined by commas) in the kind's form, on the
// current bill and in the state of bills opened from an approval list; other forms show modally.
// A kind without a form is reported to the user.
void OpenBillsForApproval(QWidget* owner, const QString& kind, const QString& quotedBillNos, const QString& billNo);

} // namespace orvia
