/*
 * Shows the communication kinds and lets the user mark one of them as the kind used for short
 * messages. The mark is set by an action offered both on the title panel and on the list, which
 * updates the table directly and then refreshes the list. Many standard actions are hidden, and
 * this is repeated whenever the rights are applied or the form is shown.
 */
#include "modules/organisation/hrcodes/TTAX019Form.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/rights/TOperationScope.h"
#include "platform/db/Field.h"
#include "platform/interfaces/Rights.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QLayout>
#include <QToolButton>

namespace orvia::modules::organisation {

TTAX019Form::TTAX019Form(QWidget* parent) : THrCodeTableForm(*FindHrCodeTable(u"TAX019"), parent)
{
    atcIfNode = ActionList()->addAction(QStringLiteral("atcIfNode"), QStringLiteral("设置短信通讯类别"), -1);
    atcIfNode->OnExecute = [this](TAction*) { MarkShortMessageKind(); };
    auto* button = new QToolButton(panTitle());
    button->setObjectName(QStringLiteral("btnIfNode"));
    button->setDefaultAction(atcIfNode);
    if (panTitle()->layout()) panTitle()->layout()->addWidget(button);
    if (ResultGrid()) ResultGrid()->addAction(atcIfNode);
    hideUnoffered();
}

void TTAX019Form::hideUnoffered()
{
    // Every kind is listed; neither started, stopped, printed, queried nor its columns chosen.
    KeepHidden({"actSX", "actNX", "actAll", "actSetStart", "actSetStop", "actPrinter", "ActMenuPrint", "actPreview", "actPrintDesign",
                "ActPrintAdmiss", "actViewCol", "actQuery"});
}

void TTAX019Form::SetPope()
{
    // Every action of this form stays usable whatever the operator's handles.
    for (TAction* a : ActionList()->actions()) a->setTag(TagNoRightNeeded);
    // Must follow the loop above, which overwrites the hidden tags.
    hideUnoffered();
    THrCodeTableForm::SetPope();
}

void TTAX019Form::FormShow()
{
    THrCodeTableForm::FormShow();
    // Hidden once more, so that nothing the base does on showing leaves these actions visible.
    hideUnoffered();
}

void TTAX019Form::DataSetOpened(TDataSet& dataSet)
{
    THrCodeTableForm::DataSetOpened(dataSet);
    // The list shows the short-message mark in place of the use state and the display order.
    if (&dataSet != &datasetResult) return;
    HideResultColumn(QStringLiteral("StopUseState"));
    HideResultColumn(QStringLiteral("ListSn"));
    // Only the kind used for short messages shows its mark; the others an empty cell.
    if (!ResultGrid()) return;
    TDBGridColumns& columns = ResultGrid()->Columns();
    // Kinds without the mark hold NULL, as MarkShortMessageKind writes it.
    for (int i = 0; i < columns.Count(); ++i)
        if (columns[i].FieldName().compare(u"MobileMessageMark", Qt::CaseInsensitive) == 0) columns[i].SetNullShowsEmpty(true);
}

// Works on the current row of the list; without an open, non-empty list it reports failure and
// changes nothing.
void TTAX019Form::MarkShortMessageKind()
{
    const auto done = [this](bool ok) {
        MessageBox(this, ok ? QStringLiteral("设置成功！") : QStringLiteral("设置失败，请与系统管理员联系！"), QStringLiteral("提示"),
                   MB_OK | MB_ICONINFORMATION);
    };
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return done(false);
    const QString kind = datasetResult.FieldByName(QStringLiteral("MessageClsNo")).AsString();
    try {
        TADOConnection& c = DataModule()->DBConn;
        TOperationScope tx(c, TOperation::OfObject(ObjectNo, 203));
        // Clearing every row before marking one leaves at most one kind marked. In the other order
        // the new mark would be wiped too.
        bills::execute(c, QStringLiteral("UPDATE TAX019 SET MobileMessageMark = NULL"));
        bills::execute(c, QStringLiteral("UPDATE TAX019 SET MobileMessageMark = 1 WHERE MessageClsNo = :Kind"),
                       {{QStringLiteral("Kind"), Variant(kind)}});
        tx.commit();
    } catch (const std::exception&) {
        return done(false);
    }
    // Read again only after the commit, so the list shows the new mark before the message appears.
    Refresh();
    done(true);
}

} // namespace orvia::modules::organisation
