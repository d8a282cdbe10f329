/*
 * Opens, lists and deletes bills through the form registered for their kind. Each entry point
 * makes the form under a wait cursor, turns kind and number into an SQL condition and hands that
 * to the input form, which then runs modally or deletes. OpenBill first maps the kind to the one
 * whose form shows it and checks the operator's right to open it. The form is held by a
 * unique_ptr, so it is freed on an early return or an exception as well.
 */
#include "framework/forms/BillOpening.h"

#include "framework/data/datamodules/ConfigTexts.h"
#include "framework/data/datamodules/ObjectMenuRoutines.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/FormRoutines.h"
#include "framework/forms/MessageRoutines.h"
#include "framework/forms/TvqBaseInputForm.h"
#include "platform/ui/Action.h"
#include "framework/registry/BillClassRegistry.h"
#include "platform/core/Exceptions.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"

#include <memory>

namespace orvia {

namespace {


// Blanks around the number are allowed, but text, an empty string or a value outside the int range
// raises. Callers put the result into SQL without quotes, which works because it is a plain
// integer.
int invoiceNumber(const QString& billNo)
{
    bool ok = false;
    const int n = billNo.trimmed().toInt(&ok);
    if (!ok) throw EConvertError(QStringLiteral("“%1”不是有效的整数值").arg(billNo));
    return n;
}

} // namespace

QString BillNoColumn(const QString& kind)
{
    // Compares the beginning, so variants of a kind share its column: "TCB001_2" gives GathBN. The
    // comparison is case-sensitive, unlike the one in MappedBillKind.
    if (kind.startsWith(u"TCB001")) return QStringLiteral("GathBN");
    if (kind.startsWith(u"TCB002")) return QStringLiteral("PayBN");
    if (kind.startsWith(u"TCA004")) return QStringLiteral("ChargeExpenseNo");
    if (kind.startsWith(u"TCB005")) return QStringLiteral("AdjustBlNo");
    return QStringLiteral("BlNo");
}

// Compares in capitals but returns an unmapped kind as it was given. None of the results is itself
// mapped further, so mapping a kind twice does no harm.
QString MappedBillKind(const QString& kind)
{
    const QString k = kind.toUpper();
    if (k == u"TCC009") return QStringLiteral("TCC010_2");
    if (k == u"TBC013") return QStringLiteral("TBC013Ex");
    if (k == u"TBC015") return QStringLiteral("TBC015_1");
    return kind;
}

// The special kinds come first and mostly use fixed column names; `field` counts only in the last
// line. `column` says what the number given stands for, which matters for TBB003 and TBA004.
QString OpenBillCondition(const QString& kind, const QString& billNo, const QString& column, const QString& field)
{
    const QString k = kind.toUpper();
    const QString c = column.toUpper();
    // The view shows books and not single invoices, so the invoice number is first turned into the
    // number of its book.
    if (k == u"XSFP")
        return QStringLiteral("1=1 and InvBookNo = (select top 1 InvBookNo from tbb004 where InvNo=%1)").arg(invoiceNumber(billNo));
    if (k == u"CGFP")
        return QStringLiteral("1=1 and InvVerifyNo in (select distinct InvVerifyNo from tba004 where InvNo=%1)")
            .arg(invoiceNumber(billNo));
    if (k == u"TBC001_3" || k == u"TBC001_4") return QStringLiteral("1=1 and Blno= ") + sql::quotedLiteral(billNo);
    // The same kind can be reached by an invoice number or by a book number. With INVNO or BLNO
    // the number is looked up in TBB004 to find the book, with INVBOOKNO it is the book. Any other
    // column falls through to the general condition at the end.
    if (k == u"TBB003") {
        if (c == u"INVNO" || c == u"BLNO")
            return QStringLiteral("1=1 and InvBookNo in (SELECT InvBookNo FROM TBB004 WHERE InvNo in (%1))").arg(sql::quotedLiteral(billNo));
        if (c == u"INVBOOKNO") return QStringLiteral("1=1 and InvBookNo in (%1)").arg(sql::quotedLiteral(billNo));
    }
    if (k == u"TBA004" && c == u"INVNO") return QStringLiteral("1=1 and InvNo in (%1)").arg(sql::quotedLiteral(billNo));
    // A voucher's number is its integer key.
    if (k == u"TCC001") return QStringLiteral("VoucherID=%1").arg(invoiceNumber(billNo));
    return QStringLiteral("%1=%2").arg(field, sql::quotedLiteral(billNo));
}

void OpenBill(const QString& kind, const QString& billNo, const QString& billNoColumn)
{
    const QMetaObject* cls = GetBillClass(MappedBillKind(kind));
    // A bill opens only for an operator who may open the object of the kind whose form shows it.
    if (TvqDM* dm = TvqDM::Instance()) {
        const int objectNo = dm->GetObjectNoOfBillKind(MappedBillKind(kind));
        if (objectNo > 0 && !ObjectOpenAllowed(*dm, objectNo, MappedBillKind(kind))) {
            ShowMsg(GetPhraseText(1017, &dm->DBConn));
            return;
        }
    }
    // Declared outside the block so that the form lives on while the wait cursor ends with the
    // block, before the modal window appears.
    std::unique_ptr<QWidget> form;
    {
        WaitCursor wait;
        form.reset(CreateObjectForm(cls, MappedBillKind(kind), ShowHidden));
    }
    // The kind as mapped: a voucher list (TCC009) shows its bill in the form of TCC010_2.
    const QString k = MappedBillKind(kind).toUpper();
    if (auto* input = qobject_cast<TvqBaseInputForm*>(form.get())) {
        // The form's rule names the number field; a form without a rule falls back to BlNo.
        const QString field = input->GetRule() ? input->GetRule()->GetBillNoField() : QStringLiteral("BlNo");
        // The condition is built from the kind as the caller gave it, not from the mapped one, so
        // the branches of OpenBillCondition see the original kind.
        input->OpenBillForView(OpenBillCondition(kind, billNo, billNoColumn, field));
        // An invoice opens its book or verification with the invoice's own line current.
        if (k == u"XSFP" || k == u"CGFP") input->datasetDetail.Locate(QStringLiteral("InvNo"), Variant(billNo.trimmed().toInt()));
        input->LoadObjectNo();
        if (!k.startsWith(u"TCB007_")) input->setWindowState(Qt::WindowNoState);
        input->ShowBillModal();
    } else if (auto* standard = qobject_cast<TvqStandardForm*>(form.get())) {
        // Only these kinds are told which bill to show; other standard forms open without the
        // number.
        if (k == u"TBA003" || k == u"TCC010_1" || k == u"TCC010_2" || k == u"TCC010_3" || k == u"TBA024")
            standard->ShowBill(billNo);
        standard->setWindowState(Qt::WindowNoState);
        standard->ShowModal();
    }
}

bool DeleteBillThroughForm(const QString& kind, const QString& keyField, const QString& keyValue, QWidget* panel,
                           const std::function<void(TvqBaseInputForm&)>& prepare)
{
    const TBillClassEntry* entry = FindBillClassEntry(kind);
    // A blank key is refused before a form is made, so no delete is tried with an empty value.
    if (!entry || keyValue.trimmed().isEmpty()) return false;
    std::unique_ptr<QWidget> form;
    {
        WaitCursor wait;
        form.reset(CreateObjectForm(entry->formClass, kind, ShowHidden));
    }
    auto* input = qobject_cast<TvqBaseInputForm*>(form.get());
    if (!input) return false;
    // With a parent and its own window flags the form stays a window that belongs to the panel.
    // The unique_ptr still frees it, and a deleted child takes itself off its parent, so it is not
    // freed twice.
    if (panel) {
        form->hide();
        form->setParent(panel, form->windowFlags());
        form->hide();
    }
    input->LoadObjectNo();
    // Runs once the object number is loaded and before the delete, the last point at which the
    // caller can set up the form.
    if (prepare) prepare(*input);
    // The result is the form's own answer; the earlier exits return false as well, so false does
    // not tell why nothing was deleted.
    return input->DeleteBillWhere(QStringLiteral("%1 = %2").arg(keyField, sql::quotedLiteral(keyValue.trimmed())));
}

QString BillListViewCondition(const QString& kind, const QString& billNoList, const QString& billNoField)
{
    QStringList quotedNumbers;
    // Blanks around the commas and empty parts are dropped: "A1, A2," gives two quoted numbers, A1
    // and A2.
    for (const QString& no : billNoList.split(u',', Qt::SkipEmptyParts)) quotedNumbers << sql::quotedLiteral(no.trimmed());
    return QStringLiteral("BlKindNo = %1 AND %2 in (%3)").arg(sql::quotedLiteral(kind), billNoField, quotedNumbers.join(u','));
}

// A kind without a registered class, or one whose form is not an input form, does nothing and
// gives no message.
void OpenBillListView(const QString& kind, const QString& billNoList, const Variant& presetValue)
{
    const TBillClassEntry* entry = FindBillClassEntry(kind);
    if (!entry) return;
    std::unique_ptr<QWidget> form;
    {
        WaitCursor wait;
        form.reset(CreateObjectForm(entry->formClass, kind, ShowHidden));
    }
    auto* input = qobject_cast<TvqBaseInputForm*>(form.get());
    if (!input) return;
    // New bills appended from the list start with the caller's value.
    input->SetPresetValue(presetValue);
    const QString field = input->GetRule() ? input->GetRule()->GetBillNoField() : QStringLiteral("BlNo");
    // The condition also fixes BlKindNo, so a bill of another kind with the same number stays out
    // of the list.
    input->OpenBillForView(BillListViewCondition(kind, billNoList, field));
    input->LoadObjectNo();
    PrepareBillListView(*input);
    input->ShowModal();
}

// Called just before the list is shown, after the view and the object number are set. The bar and
// the actions are looked up by name, and one the form lacks is passed over.
void PrepareBillListView(TvqBaseInputForm& input)
{
    if (QWidget* bar = input.findChild<QWidget*>(QStringLiteral("CoolBar"))) bar->show();
    for (const char* name : {"actAppendButton", "actAppend", "actClose"})
        if (TAction* a = input.Action(QString::fromLatin1(name))) a->setEnabled(true);
    for (const char* name : {"ActHideQueryPan", "ActExcel"})
        if (TAction* a = input.Action(QString::fromLatin1(name))) a->setVisible(false);
    input.resize(800, 480);
}

// quotedBillNos goes into the condition as it is, so the caller must already have quoted each
// number. billNo is passed on separately as the bill to stand on.
void OpenBillsForApproval(QWidget* owner, const QString& kind, const QString& quotedBillNos, const QString& billNo)
{
    const TBillClassEntry* entry = FindBillClassEntry(kind);
    if (!entry) {
        messageBox(owner, QStringLiteral("该单据不属于本系统,不能查看！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    std::unique_ptr<QWidget> form;
    {
        WaitCursor wait;
        form.reset(CreateObjectForm(entry->formClass, kind, ShowHidden));
    }
    if (auto* input = qobject_cast<TvqBaseInputForm*>(form.get())) {
        const QString field = input->GetRule() ? input->GetRule()->GetBillNoField() : QStringLiteral("BlNo");
        input->OpenBillsFromApprovalList(QStringLiteral("%1 in (%2)").arg(field, quotedBillNos), billNo);
        input->ShowModal();
    } else if (auto* standard = qobject_cast<TForm*>(form.get())) {
        standard->ShowModal();
    }
}

} // namespace orvia
