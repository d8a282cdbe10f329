/*
 * Makes a receipt or payment from another bill in three steps: settle cash or bank, find the maker
 * registered for that kind and medium, and run it on the source. The makers sit in one map for the
 * whole program, so an area must register its maker before the first request. FundMedium::Ask has
 * two roles: as a request it leaves the choice open, as an answer it means the user cancelled.
 * CreatePaymentOrReceiptForm stands apart and supplies an empty form.
 */
#include "modules/cash/routines/FundBillMakers.h"

#include "framework/data/datamodules/ObjectAvailability.h"
#include "framework/forms/FormRoutines.h"
#include "framework/forms/TvqBaseCustomizeTableForm.h"
#include "framework/forms/TvqDialog.h"
#include "framework/registry/BillClassRegistry.h"
#include "modules/cash/routines/IFundBillForm.h"
#include "modules/cash/routines/FundRoutines.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/WaitCursor.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <map>
#include <memory>

namespace orvia::modules::cash {

namespace {

// The objects of each kind's two media, and how the user is asked between them.
struct KindMedia {
    FundBillKind kind;
    const char *cashObject, *bankObject;
    const char *question, *cash, *bank, *name;
};
// A kind added to FundBillKind needs a row here; without one, mediaOf falls back to the first row
// and the user would see the receipt's texts.
constexpr KindMedia Media[] = {
    {FundBillKind::Receipt, "2980", "2981", "请选择收款方式", "现金收款", "银行收款", "收款单"},
    {FundBillKind::Payment, "2984", "2983", "请选择付款方式", "现金付款", "银行付款", "付款单"},
};

const KindMedia& mediaOf(FundBillKind kind)
{
    for (const KindMedia& m : Media)
        if (m.kind == kind) return m;
    return Media[0];
}

std::map<std::pair<FundBillKind, FundMedium>, FundBillMaker>& makers()
{
    // Created on first use, so makers registered during static initialisation of other units find
    // the map ready whatever the order.
    static std::map<std::pair<FundBillKind, FundMedium>, FundBillMaker> all;
    return all;
}

} // namespace

IFundBillForm* CreatePaymentOrReceiptForm(FundBillKind kind, FundMedium medium)
{
    const bool bank = medium == FundMedium::Bank;
    // A bank payment gives TCB002_2, a cash receipt TCB001_1. Ask is not resolved here and counts
    // as cash, so the medium should be settled beforehand.
    const QString code = kind == FundBillKind::Receipt ? (bank ? QStringLiteral("TCB001_2") : QStringLiteral("TCB001_1"))
                                                       : (bank ? QStringLiteral("TCB002_2") : QStringLiteral("TCB002_1"));
    // Held by the unique_ptr so that the form is destroyed if it turns out not to be a fund bill
    // and the exception leaves.
    std::unique_ptr<QWidget> made(CreateObjectForm(GetBillClass(code), code, ShowHidden));
    auto* form = dynamic_cast<IFundBillForm*>(made.get());
    if (!form) throw Exception(QStringLiteral("“%1”不是收付款单。").arg(code));
    if (auto* table = qobject_cast<TvqBaseCustomizeTableForm*>(made.get())) table->ShowContinueBox = false;
    form->EndAfterSave = true;
    made->setAttribute(Qt::WA_DeleteOnClose);
    // From here the form belongs to itself and is deleted when it closes. The caller must not
    // delete it, nor use the pointer after the close.
    made.release();
    return form;
}

// Registering the same kind and medium again replaces the earlier maker.
void RegisterFundBillMaker(FundBillKind kind, FundMedium medium, FundBillMaker maker) { makers()[{kind, medium}] = std::move(maker); }

FundMedium ChooseFundMedium(FundBillKind kind, QWidget* owner, const std::function<int(TvqDialog&)>& run)
{
    const KindMedia& m = mediaOf(kind);
    TvqDialog dialog(owner);
    dialog.setObjectName(kind == FundBillKind::Receipt ? QStringLiteral("TTCB001KindForm") : QStringLiteral("TTCB002KindForm"));
    dialog.setWindowTitle(QString::fromUtf8(m.question));
    dialog.LabelCaption()->setText(dialog.windowTitle());
    auto* rows = new QVBoxLayout(dialog.ClientArea());
    auto* kinds = new QButtonGroup(&dialog);
    for (const auto& [name, caption, id] : {std::tuple{"rbCash", m.cash, 0}, std::tuple{"rbBank", m.bank, 1}}) {
        auto* b = new QRadioButton(QString::fromUtf8(caption), dialog.ClientArea());
        b->setObjectName(QString::fromLatin1(name));
        // The ids 0 and 1 are what checkedId returns at the end, where 1 is read as bank and
        // anything else as cash.
        kinds->addButton(b, id);
        rows->addWidget(b);
    }
    kinds->button(0)->setChecked(true);
    QObject::connect(dialog.AddButton(QStringLiteral("btnOK"), QStringLiteral("确定")), &QPushButton::clicked, &dialog,
                     [&dialog] { dialog.setModalResult(mrOk); });
    dialog.resize(260, 160);
    // A given `run` stands in for the modal display and must return mrOk to have the choice taken;
    // any other result counts as cancelled.
    if ((run ? run(dialog) : dialog.ShowModal()) != mrOk) return FundMedium::Ask;
    return kinds->checkedId() == 1 ? FundMedium::Bank : FundMedium::Cash;
}

FundMedium SettleFundMedium(FundBillKind kind, FundMedium asked, QWidget* owner, const std::function<int(TvqDialog&)>& run)
{
    const KindMedia& m = mediaOf(kind);
    // This comes before the explicit request: with bank bills off, even a caller asking for Bank
    // gets Cash.
    if (!IsBankBillFunctionOn()) return FundMedium::Cash;
    if (asked != FundMedium::Ask) return asked;
    const bool cash = IsObjectEnabled(QString::fromLatin1(m.cashObject)), bank = IsObjectEnabled(QString::fromLatin1(m.bankObject));
    // With just one of the two objects enabled there is nothing to ask: cash off and bank on gives
    // Bank, the reverse gives Cash. Equal answers, both on or both off, go to the user.
    if (cash != bank) return bank ? FundMedium::Bank : FundMedium::Cash;
    return ChooseFundMedium(kind, owner, run);
}

IFundBillForm* CreateCashBankBillFromSource(FundBillKind kind, FundMedium medium, const TFundBillSource& source, QWidget* caller,
                                            const std::function<int(TvqDialog&)>& askMedium)
{
    const FundMedium settled = SettleFundMedium(kind, medium, caller, askMedium);
    if (settled == FundMedium::Ask) return nullptr;
    const auto maker = makers().find({kind, settled});
    // A missing maker is an error with a message, unlike the null of a cancelled choice. A bank
    // receipt would read "银行收款单尚不能由其他单据生成。".
    if (maker == makers().end())
        throw Exception(QStringLiteral("%1%2尚不能由其他单据生成。").arg(QString::fromUtf8(settled == FundMedium::Bank ? "银行" : "现金"),
                                                                          QString::fromUtf8(mediaOf(kind).name)));
    // Set only after the medium is settled, so the user does not answer the question under a wait
    // cursor.
    WaitCursor wait;
    return maker->second(source, caller);
}

} // namespace orvia::modules::cash
