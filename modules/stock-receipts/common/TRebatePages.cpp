/*
 * Puts a bill's rebate lines on two grid pages of a form, one on the entry side over the form's
 * own lines and one on the list side over Listed, and shows or hides both together. The two line
 * actions end in the subclass's AppendLine and DeleteLine, and one callback hears of them and of
 * posts and deletes on the lines.
 */
#include "modules/stock-receipts/common/TRebatePages.h"

#include "framework/forms/queryinput/TvqQueryInputForm.h"
#include "modules/purchasing/common/PurchaseFormParts.h"
#include "platform/ui/Action.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/grid/DBGrid.h"

#include <QTabWidget>

namespace orvia::modules::stock_receipts {

TRebatePages::TRebatePages(TvqQueryInputForm& form, TADODataSet& lines, TDataSet& master, const QString& kind, const QString& table,
                           const TRebatePageNames& names)
    : QObject(&form), m_form(form), m_lines(lines), m_master(master), m_kind(kind)
{
    // "ADOTBC021" and "VBC021Dt" for the lines of TBC021, and so on.
    m_lines.SetName(u"ADO" + table);
    Listed.SetName(u'V' + table.mid(1) + u"Dt");
    auto* source = new TDataSource(this);
    source->setDataSet(&m_lines);
    m_grid = purchasing::AddGridPage(form.PgCtlDetail(), source, names.inputPage, QStringLiteral("DBGrid1"), QStringLiteral("返款信息"),
                                     false);
    auto* listedSource = new TDataSource(this);
    listedSource->setDataSet(&Listed);
    m_listedGrid =
        purchasing::AddGridPage(form.PageControl1(), listedSource, names.listedPage, names.listedGrid, QStringLiteral("返款信息"), true);
}

// The links go first, so that no post or delete of the form's lines calls back while this object
// is being taken apart.
TRebatePages::~TRebatePages() { m_actionLinks.clear(); }

void TRebatePages::SetShown(bool on)
{
    m_shown = on;
    // Each page is looked up in both tab widgets; indexOf gives -1 in the one that does not hold
    // it.
    for (QTabWidget* pages : {m_form.PgCtlDetail(), m_form.PageControl1()})
        for (QWidget* page : {m_grid->parentWidget(), m_listedGrid->parentWidget()})
            if (const int at = pages->indexOf(page); at >= 0) pages->setTabVisible(at, on);
}

bool TRebatePages::entering() const
{
    return m_form.GetFormState() == FormStates::Append || m_form.GetFormState() == FormStates::Edit;
}

void TRebatePages::AddLineActions(const QString& appendName, const QString& deleteName, std::function<void()> changed)
{
    m_grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    for (const auto& [name, append] : {std::pair{appendName, true}, std::pair{deleteName, false}}) {
        TAction* action = m_form.ActionList()->addAction(name, append ? QStringLiteral("新增") : QStringLiteral("删除"));
        // Copied to a plain variable because a lambda may capture a structured binding only from
        // C++20 on.
        const bool adds = append;
        action->OnExecute = [this, adds, changed](TAction*) {
            if (adds) AppendLine();
            else DeleteLine();
            if (changed) changed();
        };
        m_grid->addAction(action);
    }
    // An action that deletes from these lines reaches `changed` twice, through this link and from
    // the action itself, so the callback must bear being repeated.
    for (Event<TDataSet&>* event : {&m_lines.AfterPost, &m_lines.AfterDelete})
        m_actionLinks.push_back(event->connect([changed](TDataSet&) {
            if (changed) changed();
        }));
}

} // namespace orvia::modules::stock_receipts
