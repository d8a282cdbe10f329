/*
 * Lets the user choose which serial kinds belong to one group. On show it reads the configured
 * group text, finds the group numbered GroupNo in it, and fills two lists from one query with
 * opposite conditions: codes inside the group and codes outside it. OK turns the selected list
 * into text for CallSerialGroups and closes the form only if that succeeds. GroupNo and
 * EditExisting must be set before the form is shown; SavedGroupNo holds the outcome.
 */
#include "modules/products/serials/TTAF306SetGroupListFrom.h"

#include "framework/data/datamodules/ConfigTexts.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/products/common/GoodsRoutines.h"
#include "modules/products/serials/TTAF306Rule.h"
#include "platform/core/SerialGroupText.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"

namespace orvia::modules::products {

TTAF306SetGroupListFrom::TTAF306SetGroupListFrom(QWidget* parent) : TSimpleRelatFrom(parent)
{
    setObjectName(QStringLiteral("TAF306SetGroupListFrom"));
    setCaption(QStringLiteral("设置序列号"));
    // Only OK and cancel: the editor opens editing.
    for (TAction* a : {ActEdit, ActClose})
        if (a) a->setVisible(false);
}

QString TTAF306SetGroupListFrom::groupCodes() const
{
    // The first group whose number equals the trimmed GroupNo wins. Codes A and B come out as
    // 'A','B', ready to stand inside IN (...).
    for (const SerialGroup& g : parseSerialGroups(GroupText))
        if (g.no == GroupNo.trimmed()) {
            QStringList codes;
            for (const QString& kind : g.kinds) codes << sql::quotedLiteral(serialKindCode(kind));
            return codes.join(u',');
        }
    return {};
}

QString TTAF306SetGroupListFrom::GetSelectedWhere()
{
    const QString codes = groupCodes();
    // Without codes an IN list would be empty, so a condition no row meets takes its place;
    // GetCandidateWhere then uses 1=1 and offers the whole table.
    return codes.isEmpty() ? QStringLiteral("1=2") : QStringLiteral("ListNo IN (%1)").arg(codes);
}

QString TTAF306SetGroupListFrom::GetCandidateWhere()
{
    const QString codes = groupCodes();
    return codes.isEmpty() ? QStringLiteral("1=1") : QStringLiteral("ListNo NOT IN (%1)").arg(codes);
}

void TTAF306SetGroupListFrom::FormShow()
{
    TSimpleRelatFrom::FormShow();
    // A repeated show must not reload the lists over the user's choice. Without a data module
    // m_shown stays false, so a later show can still load.
    if (m_shown || !DataModule()) return;
    m_shown = true;
    WaitCursor wait;
    // Must precede both loads, whose conditions are worked out from GroupText.
    GroupText = GetSysCfgText(QStringLiteral("TBC025"), &DataModule()->DBConn);
    SetEditMode(1);
    LoadRelationList(AllDataSet, SourceSQL, GetOrderBy(), VisibleFields, GetCandidateWhere());
    LoadRelationList(SelDataSet, SourceSQL, GetOrderBy(), VisibleFields, GetSelectedWhere());
}

bool TTAF306SetGroupListFrom::SaveRelation()
{
    if (!SelDataSet.Active() || SelDataSet.IsEmpty()) {
        MessageBox(this, QStringLiteral("至少选择一个序列号编码,才能保存分组。"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    QStringList kinds;
    // Pairs are joined by commas, as in 01:Box,02:Pallet.
    for (SelDataSet.First(); !SelDataSet.Eof(); SelDataSet.Next())
        kinds << fieldText(SelDataSet, QStringLiteral("ListNo")) + u':' + fieldText(SelDataSet, QStringLiteral("ListName"));
    try {
        const QString made = CallSerialGroups(DataModule()->DBConn, EditExisting ? QStringLiteral("REPLACE") : QStringLiteral("ADD"),
                                              GroupNo.trimmed(), kinds.join(u','));
        // An added group takes the returned number, or GroupNo if none came back. A throw skips
        // this line, so a refused write leaves SavedGroupNo as it was.
        SavedGroupNo = EditExisting || made.isEmpty() ? GroupNo.trimmed() : made;
    } catch (const std::exception& e) {
        // Nothing was stored: the editor stays open with the choice, to be mended or cancelled.
        MessageBox(this, QString::fromUtf8(e.what()), QStringLiteral("提示"), MB_OK | MB_ICONERROR);
        return false;
    }
    return true;
}

void TTAF306SetGroupListFrom::ActOkExecute()
{
    if (!SaveRelation()) return;
    clearKeyLists();
    close();
}

void TTAF306SetGroupListFrom::ActCancelExecute()
{
    TSimpleRelatFrom::ActCancelExecute();
    close();
}

} // namespace orvia::modules::products
