/*
 * Takes bills from an input form to paper, to a preview window or into the template designer. The
 * prints and previews of bills first let the user choose a template, then collect the bills' keys
 * and plain layouts, and turn both into a BillPages that paints either the template or the plain
 * layout. The form itself is shared state: keys and plain layouts are read from whichever bill it
 * shows at that moment, so several bills have to be brought onto it one after another. Paper
 * output goes through printAndRecord, which claims the permits, paints and then confirms, in that
 * order. Previews paint without a claim and reach that path only through their print handler.
 */
#include "framework/forms/BillPrinting.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/checks/PrintPermits.h"
#include "framework/data/datamodules/ConfigTexts.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TvqBaseInputForm.h"
#include "framework/forms/input/TBillRunReport.h"
#include "framework/forms/print/PrintTarget.h"
#include "framework/forms/print/TVQPrintPreview.h"
#include "framework/forms/print/TvqPrintDesignForm.h"
#include "framework/forms/print/TvqPrintDialog.h"
#include "framework/print/TBillPrintTemplate.h"
#include "framework/print/TCellElement.h"
#include "framework/print/TDataTableElement.h"
#include "framework/print/TTemplatePages.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QDialog>
#include <QFormLayout>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace orvia {

using print::TBillPrintTemplate;

namespace {

// The field that names the shown bill, by which its master row and its
// lines are read: its number, else its key.
QString keyFieldOf(TvqBaseInputForm& form)
{
    // An open master is asked whether it really has the number field. A closed one has no fields
    // to ask, so there a configured name is enough.
    const bool numbered = form.datasetMaster.Active() ? form.datasetMaster.FindField(form.GetBlNoFieldName()) != nullptr
                                                      : !form.GetBlNoFieldName().isEmpty();
    return numbered ? form.GetBlNoFieldName() : form.GetKeyFieldName();
}

// Gives an empty string for a closed or empty master and for an unknown field alike. Callers
// therefore read an empty key as "no bill is shown".
QString shownValue(TvqBaseInputForm& form, const QString& field)
{
    TDataSet& master = form.datasetMaster;
    if (!master.Active() || master.IsEmpty()) return {};
    const TField* f = master.FindField(field);
    return f ? f->AsString() : QString();
}

QString shownKey(TvqBaseInputForm& form) { return shownValue(form, keyFieldOf(form)); }

// The template the user picks, with the copies asked for. A kind without
// stored templates prints on the plain layout: nothing to pick.
struct TemplateChoice {
    // False after a cancel and also when the kind has no template; `none` tells the two apart.
    bool go = true;
    QString name;
    int copies = 1;
    // The kind has no template to print with.
    bool none = false;
};

TemplateChoice chooseTemplate(TvqBaseInputForm& form)
{
    TemplateChoice c;
    // The kind's ordinary templates, in their order (the bill-print ones are the designer's).
    const QStringList names = form.CreatePrintTemplate()->GetTemplateNames(false);
    // Both flags are set: `none` lets the caller bring up the designer, and `go` then stops the
    // print or preview, even if a template was designed meanwhile.
    if (names.isEmpty()) {
        c.go = false;
        c.none = true;
        return c;
    }
    // One dialog for the form's life.
    auto* dialog = form.findChild<TvqPrintDialog*>(QStringLiteral("PrintDialog"), Qt::FindDirectChildrenOnly);
    if (!dialog) dialog = new TvqPrintDialog(&form);
    dialog->TemplateNames = names;
    c.go = dialog->Execute();
    c.name = dialog->ChosenTemplateName;
    c.copies = dialog->Copies();
    return c;
}

// A kind without templates is designed first: the designer lays out a first
// template from the form. Without the design right the user is sent to the
// administrator.
void designInstead(TvqBaseInputForm& form, const QString& refusal)
{
    TAction* design = form.Action(QStringLiteral("actPrintDesign"));
    // A missing, hidden or disabled action counts as having no design right, and the refusal text
    // is shown instead.
    if (design && design->isVisible() && design->isEnabled()) design->Execute();
    else messageBox(&form, refusal, form.GetPhrase(7008), MB_OK);
}

// Asks before opening the designer, and anything but Yes ends it. PrintShownBills goes to
// designInstead directly, without this question.
void offerDesigner(TvqBaseInputForm& form, bool preview)
{
    const QString question = preview ? QStringLiteral("该单无任何打印套板可用于打印预览，是否进行打印设计？")
                                     : QStringLiteral("该单无任何打印套板可用于打印，是否进行打印设计？");
    if (messageBox(&form, question, QStringLiteral("提示"), MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    designInstead(form, preview ? QStringLiteral("无打印设计权限，请与管理员联系") : QStringLiteral("无打印设计权限，请与管理员联系。"));
}

// A template that prints effective bills only refuses the others.
bool effectiveForTemplate(TvqBaseInputForm& form, const QStringList& keys, const TemplateChoice& c)
{
    // Without a template name there is no template whose rule could refuse the bills.
    if (c.name.isEmpty()) return true;
    if (checks::CanPrintBills(form.GetRule()->BlKindNo(), keys, c.name, form.GetBlProcStateNoFieldName(), keyFieldOf(form),
                              &form.DataModule()->DBConn))
        return true;
    // The bills are judged together, so one refusal stops the whole job. The wording follows the
    // count: one key gets the singular text, two or more the text that all must be effective.
    messageBox(&form, keys.size() < 2 ? QStringLiteral("单据未生效，不能打印！") : QStringLiteral("所选的打印单据必须全部生效才能打印！"),
               QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    return false;
}

// The chosen template opened on the bills of the keys, or none when it has
// nothing to draw (then the plain layout prints).
std::shared_ptr<TBillPrintTemplate> templateFor(TvqBaseInputForm& form, const TemplateChoice& c, const QStringList& keys)
{
    // A null result is the signal on which pagesFor falls back to the plain layout.
    if (c.name.isEmpty() || keys.isEmpty()) return nullptr;
    std::shared_ptr<TBillPrintTemplate> t = form.CreatePrintTemplate();
    // The load has to come before the count, which is taken from the loaded template.
    if (!t->LoadFromTable(c.name) || t->ElementCount() == 0) return nullptr;
    // The template gets all its bills in one string: keys A1 and A2 are opened as "A1,A2".
    t->OpenData(keys.join(u','));
    return t;
}

// What is printed: the pages of the chosen template, or the plain layout of
// each bill, each bill starting on a page of its own.
struct BillPages {
    // Shared because a print started from the preview draws with the same template object the
    // preview shows.
    std::shared_ptr<TBillPrintTemplate> templ;
    // One entry per bill, painted only when `templ` is null.
    std::vector<TBillLayoutData> plain;
    // The template's pages that reach the printer.
    int firstPage = 1, lastPage = 1 << 30;

    // Has to run before the painter begins on the printer, because the first page is started there
    // and takes the paper set by then.
    void setUp(QPrinter& printer) const
    {
        if (templ)
            print::ApplyTemplatePaper(*templ, printer);
        else
            printer.setPageSize(QPageSize(QPageSize::A4));
    }
    void paintOn(QPainter& painter, QPrinter& printer) const
    {
        if (templ) {
            print::RenderTemplate(*templ, painter, printer, firstPage, lastPage);
            return;
        }
        for (size_t i = 0; i < plain.size(); ++i) {
            // The first bill uses the page that the painter's begin has opened, so three bills ask
            // for two new pages here. A refused page throws, which keeps printAndRecord from
            // reaching its Confirm.
            if (i && !printer.newPage()) throw Exception(QStringLiteral("打印未完成，单据未打印。"));
            PaintBillLayout(painter, printer, plain[i]);
        }
    }
};

// Returns normally only when begin, all the painting and end have succeeded. Each failure leaves
// as an exception, and printAndRecord relies on that to tell a printed job from a failed one.
void paint(QPrinter& printer, const BillPages& pages)
{
    pages.setUp(printer);
    QPainter painter;
    if (!painter.begin(&printer)) throw Exception(QStringLiteral("打印机无法打印，单据未打印。"));
    pages.paintOn(painter, printer);
    // The end is checked too, since a job can still fail when the printer closes it.
    if (!painter.end()) throw Exception(QStringLiteral("打印未完成，单据未打印。"));
}

// Gives null when no printer was acquired, and the callers then stop without printing.
std::unique_ptr<QPrinter> onePrinter(TvqBaseInputForm& form, int copies)
{
    std::unique_ptr<QPrinter> printer = AcquirePrinter(&form);
    // More than one copy, whether asked for in the template dialog or set on the printer, brings a
    // message and is cut to one. With 3 from the dialog and 1 on the printer, one copy is printed.
    if (printer && (printer->copyCount() > 1 || copies > 1)) {
        messageBox(&form, FormatPhrase(form.GetPhrase(1041), {QStringLiteral("\r")}), form.GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
        printer->setCopyCount(1);
    }
    return printer;
}

// The permits are taken on the server before the pages are painted and the
// records written after: a job that fails gives its permits back. A bill
// another workstation printed in between is refused here.
bool printAndRecord(TvqBaseInputForm& form, QPrinter& printer, const QStringList& keys, const BillPages& pages)
{
    TvqDM* dm = form.DataModule();
    // The claim has to live across the painting: if paint throws, it is destroyed without having
    // been confirmed.
    checks::TPrintClaim claim(form.GetRule()->BlKindNo(), keys, &dm->DBConn);
    // One refused bill stops the whole job before anything is painted, because the pages were
    // already made up for all the keys.
    if (!claim.Refused().isEmpty()) {
        messageBox(&form, QStringLiteral("以下单据已被限制:\r") + claim.Refused().join(u'\r') + QStringLiteral("\r请获得打印许可后，再打印。"),
                   QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    paint(printer, pages);
    // Reached only when paint has returned without an exception, so the time recorded is that of
    // the finished job.
    claim.Confirm(BusinessClock::now().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    return true;
}

// The preview of bills keeps what it draws and the bills it shows.
class BillPreview : public TVQPrintPreview {
public:
    using TVQPrintPreview::TVQPrintPreview;
    // Has to stay with the dialog: SetTemplate gets only a raw pointer to the template, and the
    // plain painter reads the layouts from here on each call.
    BillPages pages;
    // In the same order as `pages.plain` when the plain layout is used; printFromPreview pairs the
    // two by index.
    QStringList keys;
};

// The bills of the keys brought onto the form one by one: their numbers as
// shown and, for the plain layout, their pages.
struct ShownBills {
    // Grows in step with `plain`, so the same index means the same bill in both.
    QStringList keys;
    std::vector<TBillLayoutData> plain;
};

ShownBills showBills(TvqBaseInputForm& form, const QStringList& keys, const std::function<bool(const QString&)>& show)
{
    ShownBills out;
    for (const QString& key : keys) {
        // A true result from `show` is not enough: the form must then really show that key, or a
        // different bill would be laid out under it. Keys that fail either test are dropped
        // without a message, so the result can be shorter than the input or empty.
        if (!show(key) || shownKey(form) != key) continue;
        out.keys << key;
        // The layout is taken now because the next round replaces the bill on the form.
        out.plain.push_back(BillLayoutOf(form));
    }
    return out;
}

// Takes `shown` by value so that callers can move it in; a caller that still needs the keys has to
// copy them first.
BillPages pagesFor(TvqBaseInputForm& form, const TemplateChoice& choice, ShownBills shown)
{
    BillPages pages;
    pages.templ = templateFor(form, choice, shown.keys);
    // Exactly one of the two is handed on: with a usable template the collected plain layouts are
    // dropped.
    if (!pages.templ) pages.plain = std::move(shown.plain);
    return pages;
}

} // namespace

// Builds an empty template bound to the form's kind, tables and key field; elements come later,
// from a stored template or from FillBillPrintTemplate. The callbacks set here hold the form by
// reference, so the template must not outlive the form.
std::unique_ptr<TBillPrintTemplate> CreateBillPrintTemplate(TvqBaseInputForm& form)
{
    TvqDM* dm = form.DataModule();
    auto t = std::make_unique<TBillPrintTemplate>(dm ? &dm->DBConn : nullptr);
    // The same field that shownKey reads, so the keys later given to OpenData are values of this
    // field.
    t->PKName = keyFieldOf(form);
    t->StateField = form.GetBlProcStateNoFieldName();
    t->EffectiveStateCheck = true;
    if (TRule* rule = form.GetRule()) {
        const TDatasetInfo* master = rule->GetDatasetInfo(DatasetKind::Master);
        if (master) {
            // The kind whose templates print the bill: the declared one, else the rule's.
            t->BlStyle = form.Descriptor().PrintTemplate.isEmpty() ? rule->BlKindNo() : form.Descriptor().PrintTemplate;
            // When neither the descriptor nor the rule names a kind, the master's table name
            // serves in its place.
            if (t->GetBlStyle().isEmpty()) t->BlStyle = master->TableName;
        }
        const TDatasetInfo* list = rule->GetDatasetInfo(DatasetKind::List);
        // The list dataset is preferred as the bill source; if it is undescribed or names no
        // table, the master takes its place.
        if (!list || list->TableName.isEmpty()) list = master;
        if (list) {
            t->MasterName = list->TableName;
            // Only an open dataset can tell its fields. Otherwise the field list is left as the
            // template was created with it.
            if (list->DataSet && list->DataSet->Active()) {
                QStringList fields;
                // Hidden fields are left out: with A and C visible and B hidden, the list becomes
                // "A,C".
                for (int i = 0; i < list->DataSet->FieldCount(); ++i)
                    if (list->DataSet->Fields(i).Visible()) fields << list->DataSet->Fields(i).FieldName();
                t->MasterFieldList = fields.join(u',');
            }
        }
    }
    t->StateNameField = form.GetBlProcStateNameFieldName();
    t->StateNameText = [&form](const TField& field) { return form.GetStateNameText(field); };
    // Only values of kind 1 reach the form's print hook; other kinds are ignored here.
    t->OnData = [&form](const QVariant& value, int kind) {
        if (kind == 1) form.DoPrintHook(value);
    };
    // The stamp needs the connection for the menu name. Its time is taken when the template is
    // created, not when the pages are printed.
    if (dm)
        t->StampText = GetMenuNameCfg(&dm->DBConn) + QStringLiteral("  ") +
                       BusinessClock::now().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) + QStringLiteral("  打印");
    return t;
}

// Clears first, so filling the same template again does not double its elements. Head and detail
// go through the form's own methods, and the detail table is checked only after both have added
// their parts.
void FillBillPrintTemplate(TvqBaseInputForm& form, TBillPrintTemplate& t)
{
    t.ClearElements();
    form.FillPrintTemplateHead(t);
    form.FillPrintTemplateDetail(t);
    t.CheckDetailTable();
}

void FillBillPrintTemplateHead(TvqBaseInputForm& form, TBillPrintTemplate& t)
{
    auto* title = new print::TCellElement(false);
    title->BottomVisible = true;
    // The caption label gives the title its font and, if not blank, its text. Without the label
    // the form's own font is used, and the window title stands in for missing text.
    const QLabel* caption = form.findChild<QLabel*>(QStringLiteral("LabTitle"));
    const QFont font = caption ? caption->font() : form.font();
    title->FontName = font.family();
    title->FontStyle = (font.bold() ? print::fsBold : 0) | (font.italic() ? print::fsItalic : 0);
    title->FontSize = 12;
    // The title runs from 8000 to 11000 across and from 1000 to 1500 down; the panel's controls
    // are added with 1650, which leaves 150 below it.
    title->SetLeft(8000);
    title->SetTop(1000);
    title->SetWidth(3000);
    title->SetHeight(500);
    title->Alignment = 2;
    title->TextContent = caption && !caption->text().isEmpty() ? caption->text() : form.windowTitle();
    t.AddControlElements(form.panSingleTable(), 800, 1650);
    t.AddElement(title);
}

print::TDataTableElement* AddGridToPrintTemplate(TvqBaseInputForm& form, TBillPrintTemplate& t, TDBGrid* grid, const QPoint& origin,
                                                 const QString& caption, std::initializer_list<uint8_t> kinds)
{
    if (!grid) return nullptr;
    print::TDataTableElement* table = t.AddGridTable(grid, origin.x(), origin.y(), caption);
    if (TRule* rule = form.GetRule())
        for (uint8_t kind : kinds)
            if (const TDatasetInfo* info = rule->GetDatasetInfo(kind); info && !info->TableName.isEmpty()) {
                // The first kind that names a table wins. With the default {5, 1}, kind 1 is
                // consulted only when 5 has no description or no table name. If none fits, the
                // table is still returned, without a table name or key set here.
                table->SetTableName(info->TableName);
                // The lines belong to their bill by the field the form reads them by.
                table->FKName = keyFieldOf(form);
                break;
            }
    return table;
}

// Reads the form as it stands, so the wanted bill must already be shown. The detail lines come
// from the dataset rather than the grid, which supplies only the choice and order of columns.
TBillLayoutData BillLayoutOf(TvqBaseInputForm& form)
{
    TBillLayoutData bill;
    bill.Title = form.windowTitle();
    // Master fields are found only on a panel with a form layout; with another layout the list
    // stays empty.
    if (auto* fields = qobject_cast<QFormLayout*>(form.panSingleTable()->layout()))
        for (int r = 0; r < fields->rowCount(); ++r) {
            auto* label = qobject_cast<QLabel*>(fields->itemAt(r, QFormLayout::LabelRole)
                                                    ? fields->itemAt(r, QFormLayout::LabelRole)->widget()
                                                    : nullptr);
            // Rows without a text label have nothing to name the field by, so they are passed
            // over.
            if (!label) continue;
            // The field name is the label's object name without its first three characters:
            // "LabBlNo" reads the field "BlNo".
            const QString field = label->objectName().mid(3);
            const TField* f = form.datasetMaster.Active() ? form.datasetMaster.FindField(field) : nullptr;
            // A label whose field is unknown, or whose master has no row, keeps its line with an
            // empty value.
            bill.MasterFields.emplace_back(label->text(), f && !form.datasetMaster.IsEmpty() ? f->DisplayText() : QString());
        }
    if (TDBGrid* grid = form.DetailGrid(); grid && form.datasetDetail.Active()) {
        std::vector<const TColumn*> shown;
        // Columns without a bound field are skipped, since each row is later read by field name.
        for (int i = 0; i < grid->Columns().Count(); ++i)
            if (grid->Columns()[i].Visible() && grid->Columns()[i].Field()) shown.push_back(&grid->Columns()[i]);
        for (const TColumn* c : shown) bill.Columns << c->Title();
        TDataSet lines;
        // The lines are walked on a clone, so the loop moves the clone's cursor and leaves the
        // form's current line alone.
        lines.Clone(form.datasetDetail);
        for (lines.First(); !lines.Eof(); lines.Next()) {
            QStringList row;
            // Looked up by name in the clone, because the column's own field belongs to the form's
            // dataset. The cells follow the order of `Columns`.
            for (const TColumn* c : shown) row << lines.FieldByName(c->FieldName()).DisplayText();
            bill.Rows.push_back(row);
        }
    }
    return bill;
}

bool PrintShownBill(TvqBaseInputForm& form)
{
    TvqDM* dm = form.DataModule();
    const QString key = shownKey(form);
    if (!dm || key.isEmpty() || !form.GetRule()) return false;
    const QString kind = form.GetRule()->BlKindNo();
    // Asked before any dialog opens, so a restricted bill is turned away at once. printAndRecord
    // claims the permit again, since this answer may have aged while the user was choosing.
    if (!checks::IsPrintAdmitted(kind, key, &dm->DBConn)) {
        messageBox(&form, QStringLiteral("单据") + key + QStringLiteral("已经被限制。\n请获得打印许可后，再打印。"),
                   QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    const TemplateChoice choice = chooseTemplate(form);
    if (choice.none) offerDesigner(form, false);
    if (!choice.go || !effectiveForTemplate(form, {key}, choice)) return false;
    std::unique_ptr<QPrinter> printer = onePrinter(form, choice.copies);
    if (!printer) return false;
    // The plain layout is read in any case, and pagesFor drops it when the template can draw.
    return printAndRecord(form, *printer, {key}, pagesFor(form, choice, {{key}, {BillLayoutOf(form)}}));
}

int PrintShownBills(TvqBaseInputForm& form, const QStringList& keys, const std::function<bool(const QString&)>& show)
{
    TvqDM* dm = form.DataModule();
    if (!dm || keys.isEmpty() || !form.GetRule()) return 0;
    QStringList admitted, refused;
    // Unlike the claim in printAndRecord, a refusal here only removes the bill: with three keys
    // and one refused, the other two go on.
    checks::SplitPrintAdmitted(form.GetRule()->BlKindNo(), keys, admitted, refused, &dm->DBConn);
    if (!refused.isEmpty())
        messageBox(&form, QStringLiteral("以下单据已被限制:\r") + refused.join(u'\r') + QStringLiteral("\r请获得打印许可后，再打印。"),
                   QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    if (admitted.isEmpty()) return 0;
    const TemplateChoice choice = chooseTemplate(form);
    if (choice.none) designInstead(form, form.GetPhrase(1042));
    if (!choice.go || !effectiveForTemplate(form, admitted, choice)) return 0;
    std::unique_ptr<QPrinter> printer = onePrinter(form, choice.copies);
    if (!printer) return 0;
    // Bills are brought onto the form only after template and printer are settled, so a cancel up
    // to here leaves the form on its bill.
    ShownBills shown = showBills(form, admitted, show);
    if (shown.keys.isEmpty()) return 0;
    // Copied before `shown` is moved into pagesFor, which would otherwise leave no keys to claim
    // and count.
    const QStringList printed = shown.keys;
    // The count covers bills that were admitted and could be shown: of five keys with one refused
    // and one not shown, three are printed. If the claim refuses any of them, the result is 0.
    return printAndRecord(form, *printer, printed, pagesFor(form, choice, std::move(shown))) ? int(printed.size()) : 0;
}

namespace {

// "打印" of the preview prints the previewed bills under the permit rule:
// the restricted ones are named and left out, the others printed and
// recorded, their permits used up. A template narrowed to the permitted
// bills shows all of them again afterwards.
void printFromPreview(TvqBaseInputForm& form, BillPreview& preview, const TemplateChoice& choice)
{
    TvqDM* dm = form.DataModule();
    const QStringList& keys = preview.keys;
    // The template's rule is put to all previewed bills, including those that the permit check
    // below may leave out.
    if (!dm || !form.GetRule() || !effectiveForTemplate(form, keys, choice)) return;
    QStringList admitted, refused;
    checks::SplitPrintAdmitted(form.GetRule()->BlKindNo(), keys, admitted, refused, &dm->DBConn);
    if (!refused.isEmpty())
        messageBox(&form, QStringLiteral("以下单据已被限制:\r") + refused.join(u'\r') + QStringLiteral("\r请获得打印许可后，再打印。"),
                   QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    if (admitted.isEmpty()) return;
    BillPages printed;
    // The template is shared, not copied, so opening it on other bills below also changes what the
    // preview draws.
    printed.templ = preview.pages.templ;
    // Picks the plain layouts by position: with keys A, B, C and only A and C admitted, entries 0
    // and 2 are taken. With a template the plain list is empty and nothing is copied.
    for (qsizetype i = 0; i < keys.size(); ++i)
        if (admitted.contains(keys[i]) && !preview.pages.plain.empty()) printed.plain.push_back(preview.pages.plain[size_t(i)]);
    const bool narrowed = printed.templ && admitted.size() < keys.size();
    if (printed.templ) {
        // The preview shows the bills to print, and the user picks its pages;
        // a cancel leaves it showing them.
        if (narrowed) {
            printed.templ->OpenData(admitted.join(u','));
            preview.Redraw();
        }
        // Comes after the reopening, so the pages are picked from the bills that will really
        // print.
        if (!preview.ChoosePages(printed.firstPage, printed.lastPage)) return;
    }
    std::unique_ptr<QPrinter> printer = onePrinter(form, 1);
    if (!printer) return;
    printer->setDocName(QStringLiteral("单据打印"));
    // A failed job is reported here and not passed on, so control still reaches the step that
    // reopens a narrowed template on all the bills.
    try {
        printAndRecord(form, *printer, admitted, printed);
    } catch (const Exception& e) {
        messageBox(&form, e.message(), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    }
    if (narrowed) {
        printed.templ->OpenData(keys.join(u','));
        preview.Redraw();
    }
}

// Expects the caller to have checked the data module and the rule, as both are used here without a
// test.
QDialog* previewOf(TvqBaseInputForm& form, const TemplateChoice& choice, ShownBills shown)
{
    auto* dialog = new BillPreview(&form);
    // The window deletes itself on closing, so a caller must not use the pointer after that.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Has to come before the next line, which moves `shown` away.
    dialog->keys = shown.keys;
    dialog->pages = pagesFor(form, choice, std::move(shown));
    TvqDM* dm = form.DataModule();
    dialog->BlKindNo = form.GetRule()->BlKindNo();
    dialog->BlNos = dialog->keys.join(u',');
    dialog->HandlerNo = dm->LoginInfo.HandlerNo;
    dialog->PrintTime = BusinessClock::now();
    // The template gets the same kind, numbers, handler and time as the dialog, so both carry one
    // moment instead of reading the clock twice.
    if (dialog->pages.templ)
        dialog->pages.templ->SetPermitInfo(dialog->BlKindNo, dialog->BlNos, dialog->HandlerNo, dialog->PrintTime.serial());
    else {
        dialog->Printer().setPageSize(QPageSize(QPageSize::A4));
        // Capturing the bare dialog pointer is enough because the painter is stored in that same
        // dialog.
        dialog->PagePainter = [dialog](QPainter& painter, QPrinter& printer) { dialog->pages.paintOn(painter, printer); };
    }
    // Runs long after this function has returned, so the choice is captured by copy. The cast
    // holds because the handler is set on a BillPreview only.
    dialog->PrintHandler = [&form, choice](TVQPrintPreview& preview) {
        printFromPreview(form, static_cast<BillPreview&>(preview), choice);
    };
    // Null for the plain layout, which is drawn by the PagePainter set above. Ownership stays with
    // `pages`.
    dialog->SetTemplate(dialog->pages.templ.get());
    return dialog;
}

} // namespace

// Asks neither for a permit nor whether the bill is effective; both wait for the preview's print
// handler.
QDialog* PreviewShownBill(TvqBaseInputForm& form)
{
    if (shownKey(form).isEmpty() || !form.DataModule() || !form.GetRule()) return nullptr;
    const TemplateChoice choice = chooseTemplate(form);
    if (choice.none) offerDesigner(form, true);
    if (!choice.go) return nullptr;
    return previewOf(form, choice, {{shownKey(form)}, {BillLayoutOf(form)}});
}

QDialog* PreviewShownBills(TvqBaseInputForm& form, const QStringList& keys, const std::function<bool(const QString&)>& show)
{
    if (keys.isEmpty() || !form.DataModule() || !form.GetRule()) return nullptr;
    const TemplateChoice choice = chooseTemplate(form);
    if (choice.none) offerDesigner(form, true);
    if (!choice.go) return nullptr;
    // Runs after the template choice, so a cancelled dialog does not move the form to another
    // bill.
    ShownBills shown = showBills(form, keys, show);
    return shown.keys.isEmpty() ? nullptr : previewOf(form, choice, std::move(shown));
}

void DesignBillPrint(TvqBaseInputForm& form, const QVariant& templateName)
{
    TvqDM* dm = form.DataModule();
    if (!dm || !form.GetRule()) return;
    // Declared before the designer, which holds only a raw pointer to it, and so destroyed after
    // it.
    std::unique_ptr<TBillPrintTemplate> t = form.CreatePrintTemplate();
    form.PreparePrintData(*t);
    TvqPrintDesignForm designer(&form);
    designer.SetTemplate(t.get());
    // Read once and captured by value: opening data and printing both stay with the bill shown
    // when the designer was opened.
    const QString key = shownKey(form);
    designer.DefaultTemplateBuilder = [&form](TBillPrintTemplate& tt) { form.FillPrintTemplate(tt); };
    designer.DataOpener = [key](TBillPrintTemplate& tt) { tt.OpenData(key); };
    designer.PrintHandler = [&form, key](TBillPrintTemplate& tt) {
        const QString kind = form.GetRule()->BlKindNo();
        // A bill without a number always prints.
        if (!key.isEmpty() && !checks::IsPrintAdmitted(kind, key, &form.DataModule()->DBConn)) {
            messageBox(&form, QStringLiteral("单据") + key + QStringLiteral("已经被限制。\n请获得打印许可后，再打印。"), QStringLiteral("提示"),
                       MB_OK | MB_ICONINFORMATION);
            return;
        }
        std::unique_ptr<QPrinter> printer = onePrinter(form, 1);
        if (!printer) return;
        printer->setDocName(QStringLiteral("单据打印"));
        // The page bounds keep their defaults, so the designer prints the whole template.
        BillPages pages;
        pages.templ = std::shared_ptr<TBillPrintTemplate>(&tt, [](TBillPrintTemplate*) {}); // the designer's, not owned
        try {
            printAndRecord(form, *printer, {key}, pages);
        } catch (const Exception& e) {
            messageBox(&form, e.message(), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        }
    };
    const QVariant name = templateName.isNull() ? designer.GetFirstTemplateName() : templateName;
    // When nothing could be loaded, the layout is built from the form in the very template the
    // designer already holds.
    if (!designer.LoadTemplate(name)) form.FillPrintTemplate(*t);
    // Follows the loading or filling, so that the data is opened for the template in its final
    // layout.
    t->OpenData(key);
    designer.Execute();
}

} // namespace orvia
