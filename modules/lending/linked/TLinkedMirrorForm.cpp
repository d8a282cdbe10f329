/*
 * Presents the borrow bills of one kind for looking only, on top of the shared receipt-bill form.
 * Writing is closed in two places: the writing actions are hidden at each refresh of the action
 * states, and the edit and delete hooks refuse with a message naming the source bill. The two
 * concrete forms at the end supply just a kind and titles.
 */
#include "modules/lending/linked/TLinkedMirrorForm.h"

#include "framework/data/datamodules/TvqDM.h"
#include "modules/stock-receipts/borrowing/TTBC005Form.h"
#include "modules/stock-receipts/common/TReceiptBillRule.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"

namespace orvia::modules::lending {

namespace {

// The actions that would write a bill of the kind by hand.
constexpr const char* WritingActions[] = {"actAppend", "actAppendButton", "ActCopyAppend", "actEdit", "actDelete"};

} // namespace

TBillFormDescriptor TLinkedMirrorForm::Describe(const QString& kind)
{
    TBillFormDescriptor d = stock_receipts::TTBC005Form::DescribeBorrowBill(kind);
    // The other party here is a company of the group, so its number is looked up in TAF022, the
    // same table the constructor gives the party query.
    for (auto& lookup : d.Lookups)
        if (lookup.first == u"CAUnitNo") lookup.second = QStringLiteral("TAF022");
    return d;
}

TLinkedMirrorForm::TLinkedMirrorForm(const QString& kind, const QString& title, const QString& sourceTitle, QWidget* parent)
    : TReceiptBillForm(Describe(kind), title, parent, QStringLiteral("往来公司:"), QStringLiteral("TAF022")), m_kind(kind),
      m_sourceTitle(sourceTitle)
{
    setObjectName(QStringLiteral("%1Form").arg(kind));
    AddStockFigure(QStringLiteral("结存数量:"));
}

std::unique_ptr<TRule> TLinkedMirrorForm::CreateRule()
{
    return std::make_unique<stock_receipts::TReceiptBillRule>(DataModule()->DBConn, Descriptor(), &datasetMaster, &datasetDetail,
                                                              &datasetResult, m_kind);
}

void TLinkedMirrorForm::RefreshActionStates()
{
    // The base goes first: hiding comes last so that nothing it sets can bring a writing action
    // back.
    TReceiptBillForm::RefreshActionStates();
    for (const char* name : WritingActions)
        if (TAction* action = Action(QString::fromLatin1(name))) action->setVisible(false);
}

bool TLinkedMirrorForm::refuseByHand()
{
    // Without an open master the number stays empty and the message names the source bill by its
    // title alone.
    const QString source = datasetMaster.Active() ? datasetMaster.FieldByName(QStringLiteral("ShiftToBN")).AsString().trimmed() : QString();
    MessageBox(this, QStringLiteral("此单据由%1%2保存时生成，只能随该单据修改或删除。").arg(m_sourceTitle, source), GetPhrase(7008),
               MB_OK | MB_ICONINFORMATION);
    return false;
}

bool TLinkedMirrorForm::FormEditBefore() { return refuseByHand(); }

bool TLinkedMirrorForm::FormDeleteBefore() { return refuseByHand(); }

// No quantity is filled in as on an entry form, because the row must stay as its source bill wrote
// it.
void TLinkedMirrorForm::productChanged(TField& product) { refreshStock(!product.AsString().trimmed().isEmpty()); }

TTBC005_3Form::TTBC005_3Form(QWidget* parent)
    : TLinkedMirrorForm(QStringLiteral("TBC005_3"), QStringLiteral("关联借入单"), QStringLiteral("关联借出单"), parent)
{
}

TTBC005_4Form::TTBC005_4Form(QWidget* parent)
    : TLinkedMirrorForm(QStringLiteral("TBC005_4"), QStringLiteral("关联还出单"), QStringLiteral("关联借出还入单"), parent)
{
}

} // namespace orvia::modules::lending
