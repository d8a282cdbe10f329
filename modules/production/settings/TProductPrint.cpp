/*
 * Prints, previews and designs the sheet of one product, with its bill of materials and routing.
 * Print and Preview go the same way: choose a template name, load that template, open the
 * product's data, then output. Printing from Print or from the designer passes through printNow,
 * which takes the permit and writes the record. Design starts from a stored template or from the
 * layout made by layOut.
 */
#include "modules/production/settings/TProductPrint.h"

#include "framework/data/checks/PrintPermits.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TvqRootForm.h"
#include "framework/forms/print/PrintTarget.h"
#include "framework/forms/print/TvqPrintDesignForm.h"
#include "framework/forms/print/TvqPrintDialog.h"
#include "framework/print/TBillPrintTemplate.h"
#include "framework/print/TCellElement.h"
#include "framework/print/TDataTableElement.h"
#include "framework/print/TTemplatePages.h"
#include "platform/core/BusinessClock.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QAction>
#include <QPrinter>

#include <utility>

namespace orvia::modules::production {

using print::TBillPrintTemplate;

namespace {

QString stamp() { return BusinessClock::now().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")); }

} // namespace

TProductPrint::TProductPrint(TvqRootForm& form, QString product, TDBGrid* bom, TDBGrid* routing)
    : m_form(form), m_product(std::move(product)), m_bom(bom), m_routing(routing)
{
}

std::unique_ptr<TBillPrintTemplate> TProductPrint::makeTemplate() const
{
    // Each call gives a fresh template owned by the caller. The data module is used without a test
    // here, so Print, Preview and Design check it before they come this way.
    auto t = std::make_unique<TBillPrintTemplate>(&m_form.DataModule()->DBConn);
    t->BlStyle = Kind;
    t->PKName = QStringLiteral("PrdWithinNo");
    t->MasterName = QStringLiteral("VAF068_4");
    return t;
}

// The caption as the title, then the bill of materials and the routing, each read by the product.
void TProductPrint::layOut(TBillPrintTemplate& t) const
{
    // Emptied first, so that building the default layout again does not double the elements.
    t.ClearElements();
    auto* title = new print::TCellElement(false);
    title->BottomVisible = true;
    title->FontName = m_form.font().family();
    title->FontStyle = print::fsBold;
    title->FontSize = 12;
    title->SetLeft(8000);
    title->SetTop(1000);
    title->SetWidth(3000);
    title->SetHeight(500);
    title->Alignment = 2;
    title->TextContent = m_form.Caption();
    t.AddElement(title);
    // Tables are stacked from the top, 3000 apart: the materials at 2000 and the routing at 5000.
    // A missing grid takes no room, so the routing alone moves up to 2000.
    int top = 2000;
    const std::pair<TDBGrid*, const char*> tables[] = {{m_bom, "VEA012"}, {m_routing, "VEA003"}};
    for (const auto& [grid, view] : tables) {
        if (!grid) continue;
        print::TDataTableElement* table = t.AddGridTable(grid, 800, top, grid == m_bom ? QStringLiteral("材料清单") : QStringLiteral("工艺流程"));
        table->SetTableName(QString::fromLatin1(view));
        table->FKName = QStringLiteral("PrdWithinNo");
        top += 3000;
    }
    t.CheckDetailTable();
}

QString TProductPrint::choose(bool preview)
{
    // This template serves just to list the names; the callers make another one to load the chosen
    // name into.
    const QStringList names = makeTemplate()->GetTemplateNames(false);
    if (names.isEmpty()) {
        // Nothing to print on: the user may design the first template.
        const QString question = preview ? QStringLiteral("该单无任何打印套板可用于打印预览，是否进行打印设计？")
                                         : QStringLiteral("该单无任何打印套板可用于打印，是否进行打印设计？");
        if (messageBox(&m_form, question, QStringLiteral("提示"), MB_YESNO | MB_ICONQUESTION) != IDYES) return {};
        // The design action's own state decides whether the user may design. Even after a design
        // the result is empty, so printing has to be started again.
        if (DesignAction && DesignAction->isVisible() && DesignAction->isEnabled()) DesignAction->trigger();
        else
            messageBox(&m_form, preview ? QStringLiteral("无打印设计权限，请与管理员联系") : QStringLiteral("无打印设计权限，请与管理员联系。"),
                       QStringLiteral("提示"), MB_OK);
        return {};
    }
    TvqPrintDialog dialog(&m_form);
    dialog.TemplateNames = names;
    // An empty name tells Print and Preview to stop, here because the dialog was cancelled.
    return dialog.Execute() ? dialog.ChosenTemplateName : QString();
}

// The permit is taken before the pages are painted and the record written after; a refused product is named.
bool TProductPrint::printNow(TBillPrintTemplate& t)
{
    TvqDM& dm = *m_form.DataModule();
    // Claimed before a printer is asked for, so a refused product never gets as far as the
    // printer.
    checks::TPrintClaim claim(Kind, {m_product}, &dm.DBConn);
    if (!claim.Refused().isEmpty()) {
        messageBox(&m_form, QStringLiteral("单据") + m_product + QStringLiteral("已经被限制。\n请获得打印许可后，再打印。"), QStringLiteral("提示"),
                   MB_OK | MB_ICONINFORMATION);
        return false;
    }
    std::unique_ptr<QPrinter> printer = AcquirePrinter(&m_form);
    // Leaving without a printer skips Confirm, so no print is recorded for pages that were not
    // painted.
    if (!printer) return false;
    printer->setDocName(m_form.Caption());
    print::RenderTemplate(t, *printer);
    // Comes after rendering; if that throws, the print stays unconfirmed.
    claim.Confirm(stamp());
    return true;
}

bool TProductPrint::Print()
{
    if (!m_form.DataModule() || m_product.isEmpty()) return false;
    const QString name = choose(false);
    if (name.isEmpty()) return false;
    const std::unique_ptr<TBillPrintTemplate> t = makeTemplate();
    // The layout is loaded before the data is opened for it; a template that cannot be loaded ends
    // the print without output.
    if (!t->LoadFromTable(name)) return false;
    t->OpenData(m_product);
    return printNow(*t);
}

bool TProductPrint::Preview()
{
    TvqDM* dm = m_form.DataModule();
    if (!dm || m_product.isEmpty()) return false;
    const QString name = choose(true);
    if (name.isEmpty()) return false;
    const std::unique_ptr<TBillPrintTemplate> t = makeTemplate();
    if (!t->LoadFromTable(name)) return false;
    t->OpenData(m_product);
    // The preview's own 打印 checks the permit and keeps the record.
    t->SetPermitInfo(Kind, m_product, dm->LoginInfo.HandlerNo, BusinessClock::now().serial());
    t->Preview();
    return true;
}

bool TProductPrint::Design()
{
    // A product is not required here, unlike in Print and Preview: a layout can be designed
    // without one.
    if (!m_form.DataModule()) return false;
    // Declared before the designer, which holds a plain pointer to it; locals are destroyed in
    // reverse order, so the template outlives the designer.
    const std::unique_ptr<TBillPrintTemplate> t = makeTemplate();
    TvqPrintDesignForm designer(&m_form);
    designer.SetTemplate(t.get());
    const QString product = m_product;
    designer.DefaultTemplateBuilder = [this](TBillPrintTemplate& tt) { layOut(tt); };
    designer.DataOpener = [product](TBillPrintTemplate& tt) { tt.OpenData(product); };
    designer.PrintHandler = [this](TBillPrintTemplate& tt) {
        // The designer can be open with no product, and then its print does nothing.
        if (!m_product.isEmpty()) printNow(tt);
    };
    // When no stored template loads, the design starts from the default layout.
    if (!designer.LoadTemplate(designer.GetFirstTemplateName())) layOut(*t);
    t->OpenData(m_product);
    designer.Execute();
    // True means the designer was run, whatever the user did in it.
    return true;
}

} // namespace orvia::modules::production
