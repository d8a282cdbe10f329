#include "framework/forms/BillPrinting.h"

#include "framework/data/ado/TADOTransaction.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/checks/PrintPermits.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TvqBaseInputForm.h"
#include "framework/forms/print/PrintTarget.h"
#include "framework/forms/print/TvqPrintDialog.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QDialog>
#include <QFormLayout>
#include <QLabel>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace orvia {

namespace {

// The field that names the shown bill: its number, else its key.
QString keyFieldOf(TvqBaseInputForm& form)
{
    return form.datasetMaster.FindField(form.GetBlNoFieldName()) ? form.GetBlNoFieldName() : form.GetKeyFieldName();
}

QString shownKey(TvqBaseInputForm& form)
{
    TDataSet& master = form.datasetMaster;
    if (!master.Active() || master.IsEmpty()) return {};
    const TField* f = master.FindField(keyFieldOf(form));
    return f ? f->AsString() : QString();
}

// The names of the kind's stored templates, in their order (the bill-print
// ones are the designer's).
QStringList templateNames(TvqBaseInputForm& form)
{
    TADODataSet names;
    names.SetConnection(&form.DataModule()->DBConn);
    names.SetCommandText(QStringLiteral("SELECT SuiteName FROM TAF200 WHERE BlStyle = :Style AND COALESCE(IfBillPrint, 0) = 0 "
                                        "ORDER BY Ord, ID"));
    names.Parameters().ParamByName(QStringLiteral("Style")).SetValue(form.GetRule()->BlKindNo());
    names.Open();
    QStringList out;
    for (names.First(); !names.Eof(); names.Next()) out << names.Fields(0).AsString();
    return out;
}

// The template the user picks, with the copies asked for. A kind without
// stored templates prints on the plain layout: nothing to pick.
struct TemplateChoice {
    bool go = true;
    QString name;
    int copies = 1;
};

TemplateChoice chooseTemplate(TvqBaseInputForm& form)
{
    TemplateChoice c;
    const QStringList names = templateNames(form);
    if (names.isEmpty()) return c;
    // One dialog for the form's life.
    auto* dialog = form.findChild<TvqPrintDialog*>(QStringLiteral("PrintDialog"), Qt::FindDirectChildrenOnly);
    if (!dialog) dialog = new TvqPrintDialog(&form);
    dialog->TemplateNames = names;
    c.go = dialog->Execute();
    c.name = dialog->ChosenTemplateName;
    c.copies = dialog->Copies();
    return c;
}

// A template that prints effective bills only refuses the others.
bool effectiveForTemplate(TvqBaseInputForm& form, const QStringList& keys, const TemplateChoice& c)
{
    if (c.name.isEmpty()) return true;
    if (checks::CanPrintBills(form.GetRule()->BlKindNo(), keys, c.name, form.GetBlProcStateNoFieldName(), keyFieldOf(form),
                              &form.DataModule()->DBConn))
        return true;
    messageBox(&form, keys.size() < 2 ? QStringLiteral("单据未生效，不能打印！") : QStringLiteral("所选的打印单据必须全部生效才能打印！"),
               QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    return false;
}

// Each bill starts on a page of its own.
void paint(QPrinter& printer, const std::vector<TBillLayoutData>& bills)
{
    QPainter painter;
    if (!painter.begin(&printer)) throw Exception(QStringLiteral("打印机无法打印，单据未打印。"));
    for (size_t i = 0; i < bills.size(); ++i) {
        if (i && !printer.newPage()) throw Exception(QStringLiteral("打印未完成，单据未打印。"));
        PaintBillLayout(painter, printer, bills[i]);
    }
    if (!painter.end()) throw Exception(QStringLiteral("打印未完成，单据未打印。"));
}

std::unique_ptr<QPrinter> onePrinter(TvqBaseInputForm& form, int copies)
{
    std::unique_ptr<QPrinter> printer = AcquirePrinter(&form);
    if (printer && (printer->copyCount() > 1 || copies > 1)) {
        messageBox(&form, QStringLiteral("每次只能打印一份，已改为打印一份。"), form.GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
        printer->setCopyCount(1);
    }
    return printer;
}

// The records and the used permits commit only with the printed pages.
void printAndRecord(TvqBaseInputForm& form, QPrinter& printer, const QStringList& keys, const std::vector<TBillLayoutData>& bills)
{
    TvqDM* dm = form.DataModule();
    const QString kind = form.GetRule()->BlKindNo();
    const QString when = BusinessClock::now().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    TADOTransaction transaction(dm->DBConn);
    for (const QString& key : keys) {
        checks::AddPrintRecord(kind, key, dm->LoginInfo.HandlerNo, when, &dm->DBConn);
        checks::ResetPrintAdmission(kind, key, &dm->DBConn);
    }
    paint(printer, bills);
    transaction.commit();
}

// The preview window owns the printer its pages are drawn for.
class PreviewDialog : public QDialog {
public:
    explicit PreviewDialog(QWidget* parent) : QDialog(parent), printer(QPrinter::HighResolution) {}
    QPrinter printer;
};

} // namespace

TBillLayoutData BillLayoutOf(TvqBaseInputForm& form)
{
    TBillLayoutData bill;
    bill.Title = form.windowTitle();
    if (auto* fields = qobject_cast<QFormLayout*>(form.panSingleTable()->layout()))
        for (int r = 0; r < fields->rowCount(); ++r) {
            auto* label = qobject_cast<QLabel*>(fields->itemAt(r, QFormLayout::LabelRole)
                                                    ? fields->itemAt(r, QFormLayout::LabelRole)->widget()
                                                    : nullptr);
            if (!label) continue;
            const QString field = label->objectName().mid(3);
            const TField* f = form.datasetMaster.Active() ? form.datasetMaster.FindField(field) : nullptr;
            bill.MasterFields.emplace_back(label->text(), f && !form.datasetMaster.IsEmpty() ? f->DisplayText() : QString());
        }
    if (TDBGrid* grid = form.DetailGrid(); grid && form.datasetDetail.Active()) {
        std::vector<const TColumn*> shown;
        for (int i = 0; i < grid->Columns().Count(); ++i)
            if (grid->Columns()[i].Visible() && grid->Columns()[i].Field()) shown.push_back(&grid->Columns()[i]);
        for (const TColumn* c : shown) bill.Columns << c->Title();
        TDataSet lines;
        lines.Clone(form.datasetDetail);
        for (lines.First(); !lines.Eof(); lines.Next()) {
            QStringList row;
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
    if (!checks::IsPrintAdmitted(kind, key, &dm->DBConn)) {
        messageBox(&form, QStringLiteral("单据") + key + QStringLiteral("已经被限制。\n请获得打印许可后，再打印。"),
                   QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    const TemplateChoice choice = chooseTemplate(form);
    if (!choice.go || !effectiveForTemplate(form, {key}, choice)) return false;
    std::unique_ptr<QPrinter> printer = onePrinter(form, choice.copies);
    if (!printer) return false;
    printAndRecord(form, *printer, {key}, {BillLayoutOf(form)});
    return true;
}

int PrintShownBills(TvqBaseInputForm& form, const QStringList& keys, const std::function<bool(const QString&)>& show)
{
    TvqDM* dm = form.DataModule();
    if (!dm || keys.isEmpty() || !form.GetRule()) return 0;
    QStringList admitted, refused;
    checks::SplitPrintAdmitted(form.GetRule()->BlKindNo(), keys, admitted, refused, &dm->DBConn);
    if (!refused.isEmpty())
        messageBox(&form, QStringLiteral("以下单据已被限制:\r") + refused.join(u'\r') + QStringLiteral("\r请获得打印许可后，再打印。"),
                   QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    if (admitted.isEmpty()) return 0;
    const TemplateChoice choice = chooseTemplate(form);
    if (!choice.go || !effectiveForTemplate(form, admitted, choice)) return 0;
    std::unique_ptr<QPrinter> printer = onePrinter(form, choice.copies);
    if (!printer) return 0;
    std::vector<TBillLayoutData> bills;
    QStringList printed;
    for (const QString& key : admitted) {
        if (!show(key) || shownKey(form) != key) continue;
        bills.push_back(BillLayoutOf(form));
        printed << key;
    }
    if (printed.isEmpty()) return 0;
    printAndRecord(form, *printer, printed, bills);
    return int(printed.size());
}

namespace {

// "打印" of the preview prints the previewed bills under the permit rule:
// the restricted ones are named and left out, the others printed and
// recorded, their permits used up.
void printFromPreview(TvqBaseInputForm& form, const QStringList& keys, const std::vector<TBillLayoutData>& bills,
                      const TemplateChoice& choice)
{
    TvqDM* dm = form.DataModule();
    if (!dm || !form.GetRule() || !effectiveForTemplate(form, keys, choice)) return;
    QStringList admitted, refused;
    checks::SplitPrintAdmitted(form.GetRule()->BlKindNo(), keys, admitted, refused, &dm->DBConn);
    if (!refused.isEmpty())
        messageBox(&form, QStringLiteral("以下单据已被限制:\r") + refused.join(u'\r') + QStringLiteral("\r请获得打印许可后，再打印。"),
                   QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    if (admitted.isEmpty()) return;
    std::vector<TBillLayoutData> printed;
    for (qsizetype i = 0; i < keys.size(); ++i)
        if (admitted.contains(keys[i])) printed.push_back(bills[size_t(i)]);
    std::unique_ptr<QPrinter> printer = onePrinter(form, 1);
    if (!printer) return;
    try {
        printAndRecord(form, *printer, admitted, printed);
    } catch (const Exception& e) {
        messageBox(&form, e.message(), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    }
}

QDialog* previewOf(TvqBaseInputForm& form, std::vector<TBillLayoutData> bills, const QStringList& keys,
                   const TemplateChoice& choice)
{
    auto* dialog = new PreviewDialog(&form);
    dialog->setObjectName(QStringLiteral("PrintPreview"));
    dialog->setWindowTitle(QStringLiteral("打印预览"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(dialog);
    auto* print = new QPushButton(QStringLiteral("打印"), dialog);
    print->setObjectName(QStringLiteral("btnPrint"));
    auto* bar = new QHBoxLayout;
    bar->addWidget(print);
    bar->addStretch();
    layout->addLayout(bar);
    dialog->printer.setPageSize(QPageSize(QPageSize::A4));
    auto* preview = new QPrintPreviewWidget(&dialog->printer, dialog);
    preview->setObjectName(QStringLiteral("PreviewWidget"));
    QObject::connect(print, &QPushButton::clicked, dialog, [&form, bills, keys, choice] { printFromPreview(form, keys, bills, choice); });
    QObject::connect(preview, &QPrintPreviewWidget::paintRequested, preview, [bills = std::move(bills)](QPrinter* p) {
        QPainter painter(p);
        for (size_t i = 0; i < bills.size(); ++i) {
            if (i) p->newPage();
            PaintBillLayout(painter, *p, bills[i]);
        }
    });
    layout->addWidget(preview);
    dialog->resize(720, 900);
    return dialog;
}

} // namespace

QDialog* PreviewShownBill(TvqBaseInputForm& form)
{
    if (shownKey(form).isEmpty() || !form.DataModule() || !form.GetRule()) return nullptr;
    const TemplateChoice choice = chooseTemplate(form);
    if (!choice.go) return nullptr;
    return previewOf(form, {BillLayoutOf(form)}, {shownKey(form)}, choice);
}

QDialog* PreviewShownBills(TvqBaseInputForm& form, const QStringList& keys, const std::function<bool(const QString&)>& show)
{
    if (keys.isEmpty() || !form.DataModule() || !form.GetRule()) return nullptr;
    const TemplateChoice choice = chooseTemplate(form);
    if (!choice.go) return nullptr;
    std::vector<TBillLayoutData> bills;
    QStringList shown;
    for (const QString& key : keys)
        if (show(key) && shownKey(form) == key) {
            bills.push_back(BillLayoutOf(form));
            shown << key;
        }
    return bills.empty() ? nullptr : previewOf(form, std::move(bills), shown, choice);
}

} // namespace orvia
