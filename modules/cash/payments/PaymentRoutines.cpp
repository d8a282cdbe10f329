/*
 * Drives TTCB002Form for callers that are not the form itself: it asks for the kind of payment,
 * fills a new payment from another bill's data, and confirms or deletes a payment by number.
 * MakePaymentFromSource copies the general source into a TPaymentSource and hands it to
 * CreatePaymentFromSource, which picks the form and lets FillPaymentFromSource write the fields.
 * Confirming and deleting share throughForm, whose form lives only for the one call, whereas a
 * filled form stays alive for its owner.
 */
#include "modules/cash/payments/PaymentRoutines.h"

#include "framework/forms/FormRoutines.h"
#include "framework/forms/TvqDialog.h"
#include "framework/registry/BillClassRegistry.h"
#include "modules/cash/payments/TTCB002Form.h"
#include "modules/cash/payments/TTCB002Rule.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/WaitCursor.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orvia::modules::cash {

namespace {

// The widget is owned at every step: if it is null or of another class, the throw destroys
// whatever was made. Ownership moves to the typed pointer only once the cast has succeeded.
std::unique_ptr<TTCB002Form> makeForm(const QString& kind)
{
    std::unique_ptr<QWidget> made(CreateObjectForm(GetBillClass(kind), kind, ShowHidden));
    auto* form = qobject_cast<TTCB002Form*>(made.get());
    if (!form) throw Exception(QStringLiteral("“%1”不是付款单。").arg(kind));
    made.release();
    return std::unique_ptr<TTCB002Form>(form);
}

// Makes a form, lets the caller prepare it, runs the work and destroys the form on return, also
// when something throws. The panel must outlive the call, because as parent it would otherwise
// delete a form that is still owned here.
template <class Work>
bool throughForm(const QString& kind, QWidget* panel, const std::function<void(TTCB002Form&)>& prepare, Work work)
{
    std::unique_ptr<TTCB002Form> form;
    {
        // The wait cursor covers only the making of the form, so prepare and work run under the
        // normal cursor.
        WaitCursor wait;
        form = makeForm(kind);
    }
    if (panel) {
        // Hidden before it takes the form, so the form does not appear inside it; it is not shown
        // again here.
        panel->hide();
        form->setParent(panel);
    }
    if (prepare) prepare(*form);
    return work(*form);
}

} // namespace

QString ChoosePaymentKind(QWidget* owner, const std::function<int(TvqDialog&)>& run)
{
    TvqDialog dialog(owner);
    dialog.setObjectName(QStringLiteral("TTCB002KindForm"));
    dialog.setWindowTitle(QStringLiteral("请选择付款方式"));
    dialog.LabelCaption()->setText(QStringLiteral("请选择付款方式"));
    auto* rows = new QVBoxLayout(dialog.ClientArea());
    auto* kinds = new QButtonGroup(&dialog);
    for (auto [name, caption, id] : {std::tuple{"rbCash", "现金付款单", 0}, std::tuple{"rbBank", "银行付款单", 1}}) {
        auto* b = new QRadioButton(QString::fromUtf8(caption), dialog.ClientArea());
        b->setObjectName(QString::fromLatin1(name));
        kinds->addButton(b, id);
        rows->addWidget(b);
    }
    // One button is checked from the start, so confirming always yields a kind: OK without a
    // further click has id 1 and returns "TCB002_2". Any result other than mrOk returns an empty
    // string.
    kinds->button(1)->setChecked(true);
    QObject::connect(dialog.AddButton(QStringLiteral("btnOK"), QStringLiteral("确定")), &QPushButton::clicked, &dialog,
                     [&dialog] { dialog.setModalResult(mrOk); });
    dialog.resize(260, 160);
    if ((run ? run(dialog) : dialog.ShowModal()) != mrOk) return {};
    return kinds->checkedId() == 1 ? QStringLiteral("TCB002_2") : QStringLiteral("TCB002_1");
}

// The caller keeps the form between calls, and it is made anew only when the kind differs: a form
// of "TCB002_1" is reused for that kind but replaced for "TCB002_2". The returned pointer is
// borrowed from the caller's unique_ptr. Null means the fill did not start, though the form is
// still held.
TTCB002Form* CreatePaymentFromSource(std::unique_ptr<TTCB002Form>& form, const QString& kind, const TPaymentSource& source, QWidget* listener)
{
    if (!form || form->Descriptor().BillKind != kind) form = makeForm(kind);
    form->Listener = listener;
    return FillPaymentFromSource(*form, source) ? form.get() : nullptr;
}

bool FillPaymentFromSource(TTCB002Form& f, const TPaymentSource& source)
{
    f.AppendForCompany(source.company);
    // If the append did not take hold, stop before any field is written.
    if (f.GetFormState() != FormStates::Append) return false;
    // Blank values are stored as null and others trimmed, so " A01 " becomes "A01".
    const auto set = [&](const char* name, const QString& value) {
        f.datasetMaster.FieldByName(QString::fromLatin1(name)).SetValue(value.trimmed().isEmpty() ? Variant::null() : Variant(value.trimmed()));
    };
    set("SquareManTypeNo", source.partyType.isEmpty() ? QStringLiteral("WLDW") : source.partyType);
    set("SquareManNo", source.party);
    set("OriginBlKindNo", source.sourceKind);
    set("OriginBlNo", source.sourceNo);
    set("DeptNo", source.deptNo);
    set("EmpNo", source.empNo);
    set("GathPayTypeNo", source.gathPayType);
    set("OtherGathPayClsNo", source.gathPayClass);
    set("SquareManAccountNo", source.payeeAccount);
    set("ContractNo", source.contractNo);
    set("ProjNo", source.projectNo);
    set("BudgetBlNo", source.budgetNo);
    set("Memo", source.memo);
    f.datasetMaster.FieldByName(QStringLiteral("ExteriorMoneySum")).SetAsCurrency(source.sum);
    f.datasetMaster.FieldByName(QStringLiteral("SquareSum")).SetAsCurrency(source.sum);
    // Written only when asked for; otherwise the field keeps what the append gave it.
    if (source.settlesPayables) f.datasetMaster.FieldByName(QStringLiteral("ShiftToMark")).SetValue(Variant(1));
    // The payment settles the source bill's own pool entry.
    f.PaymentRule()->SetLinkedEntries(source.entries);
    return true;
}

IFundBillForm* MakePaymentFromSource(const QString& kind, const TFundBillSource& source, QWidget* caller)
{
    TPaymentSource payment;
    payment.company = source.company;
    payment.partyType = source.partyType;
    payment.party = source.party;
    payment.sourceKind = source.sourceKind;
    payment.sourceNo = source.sourceNo;
    payment.deptNo = source.deptNo;
    payment.empNo = source.empNo;
    // An empty type is not copied, so the default of TPaymentSource stands.
    if (!source.gathPayType.isEmpty()) payment.gathPayType = source.gathPayType;
    payment.gathPayClass = source.gathPayClass;
    payment.payeeAccount = source.partyAccount;
    payment.contractNo = source.contractNo;
    payment.projectNo = source.projNo;
    payment.budgetNo = source.budgetNo;
    payment.entries = source.entries;
    payment.sum = source.sum;
    payment.memo = source.memo;
    // The form is the user's until he saves the payment.
    std::unique_ptr<TTCB002Form> form(dynamic_cast<TTCB002Form*>(
        CreatePaymentOrReceiptForm(FundBillKind::Payment, kind == u"TCB002_2" ? FundMedium::Bank : FundMedium::Cash)));
    // On failure the form is destroyed with its unique_ptr; on success release passes it to the
    // caller, who must then own it.
    if (!form || !CreatePaymentFromSource(form, kind, payment, caller)) return nullptr;
    return form.release();
}

bool ConfirmPaymentThroughForm(bool confirm, const QString& kind, const QString& billNo, QWidget* panel,
                               const std::function<void(TTCB002Form&)>& prepare)
{
    // The flag goes through unchanged, so one path serves both values of confirm.
    return throughForm(kind, panel, prepare, [&](TTCB002Form& form) { return form.ConfirmBillByNumber(billNo, confirm); });
}

bool DeletePaymentThroughForm(const QString& kind, const QString& billNo, QWidget* panel, const std::function<void(TTCB002Form&)>& prepare)
{
    return throughForm(kind, panel, prepare, [&](TTCB002Form& form) { return form.DeleteBillByNumber(billNo); });
}

} // namespace orvia::modules::cash
