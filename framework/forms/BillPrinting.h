#pragma once
// Printing and previewing the bills of an input form. The user picks one of
// the kind's stored print templates in the print dialog first (cancel prints
// nothing), a template that prints effective bills only refuses the others,
// and a template with content draws the bills (one still empty prints the
// plain layout). A kind without templates offers the print designer instead,
// which lays out a first template from the form; without the design right the
// user is sent to the administrator. A bill whose printing is
// restricted needs a permit; a print writes
// its print record and uses up the permit in one transaction that commits
// only when the pages were printed, so a failed print leaves the permit
// unused. The preview needs no permit and records nothing; its "打印" prints
// the previewed bills under the same rule.

#include "framework/forms/print/TBillLayout.h"

#include <QPoint>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <initializer_list>
#include <memory>

class QDialog;

namespace orvia {

class TDBGrid;
class TvqBaseInputForm;
namespace print {
class TBillPrintTemplate;
class TDataTableElement;
} // namespace print

// The base steps of the input form's print-template hooks.
std::unique_ptr<print::TBillPrintTemplate> CreateBillPrintTemplate(TvqBaseInputForm& form);
void FillBillPrintTemplate(TvqBaseInputForm& form, print::TBillPrintTemplate& printTemplate);
void FillBillPrintTemplateHead(TvqBaseInputForm& form, print::TBillPrintTemplate& printTemplate);
// Adds the grid as a data table of the template at the origin, described by
// the caption; its view and key field come from the first of the rule's
// dataset kinds whose description names a table. None without a grid.
print::TDataTableElement* AddGridToPrintTemplate(TvqBaseInputForm& form, print::TBillPrintTemplate& printTemplate, TDBGrid* grid,
                                                 const QPoint& origin, const QString& caption,
                                                 std::initializer_list<uint8_t> kinds = {5, 1});

// The print design window for the form's kind, on the shown bill: the named
// template (null: the kind's first one) or, when there is none, the first
// template laid out from the form. Its "打印" prints the shown bill under the
// permit rule.
void DesignBillPrint(TvqBaseInputForm& form, const QVariant& templateName);

// The shown bill as the layout draws it: the form's title, the labelled
// master fields of its input panel and the visible columns of its detail grid.
TBillLayoutData BillLayoutOf(TvqBaseInputForm& form);
// True when the pages were printed and recorded.
bool PrintShownBill(TvqBaseInputForm& form);
// Prints the bills of the keys on one printer, each on pages of its own:
// `show` brings each bill onto the form first. Bills without a permit are
// named and left out; the print records and the used permits of the printed
// bills commit together with the pages. The number of bills printed.
int PrintShownBills(TvqBaseInputForm& form, const QStringList& keys, const std::function<bool(const QString&)>& show);
// The preview window of the shown bill (owned by the form, shown modelessly
// by the caller); none when no bill is shown.
QDialog* PreviewShownBill(TvqBaseInputForm& form);
// The preview of the bills of the keys, each on pages of its own (`show`
// brings each onto the form); none when no bill could be shown.
QDialog* PreviewShownBills(TvqBaseInputForm& form, const QStringList& keys, const std::function<bool(const QString&)>& show);

} // namespace orvia
