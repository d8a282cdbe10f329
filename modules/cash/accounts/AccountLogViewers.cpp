/*
 * Adds two log actions to an accounts window and opens the shared change-log viewer for either,
 * set up by the kinds given. The actions keep a pointer to this object, so it has to live as long
 * as they can be triggered.
 */
#include "modules/cash/accounts/AccountLogViewers.h"

#include "framework/forms/TvqBaseCustomizeTableForm.h"
#include "modules/system/config/TvqViewHistoryForm.h"
#include "platform/ui/Action.h"

namespace orvia::modules::cash {

TAccountLogViewers::TAccountLogViewers(TvqBaseCustomizeTableForm& form, const TAccountLogKinds& kinds) : m_form(form), m_kinds(kinds)
{
    for (const auto& [name, caption, bank] : {std::tuple{kinds.countAction, kinds.countCaption, false}, std::tuple{kinds.bankAction, "开户银行修改日志", true}}) {
        TAction* action = form.ActionList()->addAction(QString::fromLatin1(name), QString::fromUtf8(caption));
        action->setTag(-1);
        // Copied because a lambda can't portably capture a structured binding before C++20.
        const bool ofBanks = bank;
        action->OnExecute = [this, ofBanks](TAction*) { Show(ofBanks); };
    }
}

void TAccountLogViewers::Show(bool bank)
{
    system::TvqViewHistoryForm viewer(&m_form);
    viewer.setWindowFlag(Qt::Window);
    viewer.setDataModule(m_form.DataModule());
    const QString table = QString::fromLatin1(m_kinds.table);
    // The bank log is narrowed to accounts of this table; the number log needs no condition, as
    // its kind is the table's own.
    viewer.SetQueryParams(bank ? QStringLiteral("5") : QString::fromLatin1(m_kinds.numberKind), bank ? QStringLiteral("原开户银行") : QStringLiteral("原账号"),
                          bank ? QStringLiteral("开户银行") : QStringLiteral("账号"), QString::fromLatin1(m_kinds.columns),
                          bank ? QStringLiteral("AND No IN (SELECT AccountNo FROM %1)").arg(table) : QString());
    // The viewer is a local, so runViewer must be done with it on return.
    if (runViewer) {
        viewer.ShowAsWindow();
        runViewer(viewer);
    } else {
        viewer.ShowModal();
    }
}

} // namespace orvia::modules::cash
