/*
 * Gives fund-bill tabs their common checks, pool lookup, menu and message texts. The owner's kind
 * and states arrive through SetOwnerBill and are what OwnerInEffect and ReadPoolEntry judge by, so
 * they must be current before either is asked. The refusals and the question insert the verb
 * character into shared sentences, so one class serves both directions of money.
 */
#include "framework/forms/queryinput/TFundBillTab.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"

#include <QMenu>

namespace orvia {

TFundBillTab::TFundBillTab(QChar verb, QWidget* parent) : TVQDetailForm(parent), m_verb(verb)
{
    m_actions = new TActionList(this, QStringLiteral("ActionListFund"));
}

TFundBillTab::~TFundBillTab() = default;

void TFundBillTab::SetOwnerBill(const QString& kind, const QString& processState, const QString& actionState)
{
    // Trimming turns a blank kind into an empty one, and OwnerKind then falls back to the tab's
    // own kind.
    m_kind = kind.trimmed();
    m_processState = processState.trimmed();
    m_actionState = actionState.trimmed();
}

bool TFundBillTab::OwnerInEffect() const
{
    return m_processState.compare(QLatin1String("REA"), Qt::CaseInsensitive) == 0 &&
           m_actionState.compare(QLatin1String("Active"), Qt::CaseInsensitive) == 0;
}

TFundBillTab::PoolEntry TFundBillTab::ReadPoolEntry() const
{
    PoolEntry entry;
    // With no data module or no bill number the default entry is returned, with found still false.
    if (!DataModule() || BillNo().isEmpty()) return entry;
    // COALESCE makes a null open sum read as 0, and ORDER BY ID makes the first row the one with
    // the lowest ID when a bill has several.
    auto rows = bills::openRows(DataModule()->DBConn,
                                QStringLiteral("SELECT CANo, PayBN, COALESCE(NoVerifySum, 0) FROM TCC010 WHERE BlKindNo = :Kind AND BlNo = :No "
                                               "ORDER BY ID"),
                                {{QStringLiteral("Kind"), Variant(OwnerKind())}, {QStringLiteral("No"), Variant(BillNo())}});
    if (rows->IsEmpty()) return entry;
    entry.found = true;
    entry.caNo = rows->Fields(0).AsString().trimmed();
    entry.settledBy = rows->Fields(1).AsString().trimmed();
    entry.open = rows->Fields(2).AsCurrency();
    return entry;
}

void TFundBillTab::OfferOnly(const QList<TAction*>& actions)
{
    QMenu* menu = PopupEdit();
    if (!menu) return;
    // Hides whatever the menu holds at this moment, so the tab's own actions have to be added
    // afterwards.
    for (QAction* inherited : menu->actions()) inherited->setVisible(false);
    for (TAction* a : actions) menu->addAction(a);
}

void TFundBillTab::inform(const QString& text, const QString& caption)
{
    MessageBox(this, text, caption.isEmpty() ? captionHint() : caption, MB_OK | MB_ICONINFORMATION);
}

bool TFundBillTab::ask(const QString& text)
{
    // "No" is the default button, so a stray Enter does not confirm.
    return MessageBox(this, text, captionHint(), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

void TFundBillTab::RefuseNotInEffect() { inform(QStringLiteral("当前单据未生效，不能%1款！").arg(m_verb)); }

// arg() replaces both %1 marks with the one character: 付 gives "当前单据已付款，是否取消付款？".
bool TFundBillTab::AskTakeBack() { return ask(QStringLiteral("当前单据已%1款，是否取消%1款？").arg(m_verb)); }

void TFundBillTab::RefuseConfirmed(const QString& caption)
{
    inform(QStringLiteral("该单据已%1款确认，不能取消%1款!").arg(m_verb), caption);
}

} // namespace orvia
