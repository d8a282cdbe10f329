/*
 * Checks and completes a kit while it is saved. BeforeSave posts a pending line, checks record and
 * lines and stores the price from KitPrice, which the form also calls during input;
 * BeforeAppendPost gives a new kit's number its prefix. A deletion skips the checks and the price.
 */
#include "modules/products/kits/TTAF078Rule.h"

#include "framework/data/checks/RecordChecks.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

namespace orvia::modules::products {

TTAF078Rule::TTAF078Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                         TADODataSet* lines, TADODataSet* list)
    : TDescribedRule(connection, descriptor, master, lines, list)
{
}

Currency TTAF078Rule::KitPrice(TDataSet& lines)
{
    // The walk runs over a clone, so the current line of the caller's dataset does not move.
    TDataSet view;
    view.Clone(lines);
    Currency total;
    for (view.First(); !view.Eof(); view.Next()) {
        const TField& num = view.FieldByName(QStringLiteral("Num"));
        const TField& price = view.FieldByName(QStringLiteral("PrdConsultPrc"));
        if (num.IsNull() || price.IsNull()) continue;
        // Rounding is done per line, before adding: two lines of 0.3333 × 1.35 = 0.449955 count
        // 0.4500 each and make 0.9000, where rounding only the sum would give 0.8999.
        total += (Currency::fromDouble(num.AsFloat()) * price.AsCurrency()).rounded(4);
    }
    return total;
}

void TTAF078Rule::BeforeSave()
{
    TDescribedRule::BeforeSave();
    if (SaveMode == SaveModes::Delete) return;
    TADODataSet& master = *GetDatasetInfo(DatasetKind::Master)->DataSet;
    TADODataSet& lines = *GetDatasetInfo(DatasetKind::Detail)->DataSet;
    checks::CheckRequiredFields(master, QStringLiteral("WholePrdName,WholePrdCode"));
    // A line still being entered is posted first, so that the checks and the price take it in.
    if (lines.State() != dsBrowse) lines.Post();
    // Every line, not only the current one; a kit without lines is refused the same way.
    if (lines.IsEmpty()) checks::CheckRequiredFields(lines, QStringLiteral("PrdWithinNo,Num"));
    TDataSet view;
    view.Clone(lines);
    for (view.First(); !view.Eof(); view.Next()) {
        checks::CheckRequiredFields(view, QStringLiteral("PrdWithinNo,Num"));
        if (view.FieldByName(QStringLiteral("Num")).AsFloat() == 0) checks::CheckRequiredFields(view, QStringLiteral("Num"));
    }
    if (master.State() == dsBrowse) master.Edit();
    master.FieldByName(QStringLiteral("WholePrdPrc")).SetValue(Variant(KitPrice(lines)));
    master.Post();
}

void TTAF078Rule::BeforeAppendPost()
{
    TDescribedRule::BeforeAppendPost();
    TADODataSet& master = *GetDatasetInfo(DatasetKind::Master)->DataSet;
    const QString number = master.FieldByName(QStringLiteral("WholePrdNo")).AsString().trimmed();
    // Counter value 15 becomes T15. A number that already starts with T is left alone, so a second
    // pass adds no second prefix.
    if (number.isEmpty() || number.startsWith(u'T')) return;
    master.Edit();
    master.FieldByName(QStringLiteral("WholePrdNo")).SetValue(Variant(u'T' + number));
    master.Post();
}

} // namespace orvia::modules::products
