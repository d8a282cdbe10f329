/*
 * Lists the serial-number groups held in one configuration text and starts the changes to them.
 * The text is parsed into an in-memory dataset that only feeds the grid; nothing is saved from it.
 * Adding and editing go through the group editor, deleting through the data server's procedure,
 * and after each of them the text is read again, so the grid shows what is stored. Before an edit
 * or a delete, the products are asked whether one of them uses the group.
 */
#include "modules/products/serials/TTAF068PrdListNoSetForm.h"

#include "framework/data/datamodules/ConfigTexts.h"
#include "framework/data/datamodules/SqlRoutines.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/products/common/GoodsRoutines.h"
#include "modules/products/serials/TTAF306Rule.h"
#include "modules/products/serials/TTAF306SetGroupListFrom.h"
#include "platform/core/SerialGroupText.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"

#include <QVBoxLayout>

#include <algorithm>

namespace orvia::modules::products {

TTAF068PrdListNoSetForm::TTAF068PrdListNoSetForm(QWidget* parent) : TvqStandardForm(parent)
{
    setObjectName(QStringLiteral("TAF068PrdListNoSetForm"));
    setCaption(QStringLiteral("序列号组设置"));
    m_actions = new TActionList(this, QStringLiteral("ActionList1"));
    // The settings of the groups need no right of their own: the container is opened from the product form.
    actAppend = m_actions->addAction(QStringLiteral("actAppend"), QStringLiteral("新增"));
    actAppend->OnExecute = [this](TAction*) { Append(); };
    actEdit = m_actions->addAction(QStringLiteral("actEdit"), QStringLiteral("修改"));
    actEdit->OnExecute = [this](TAction*) { Edit(); };
    actDelete = m_actions->addAction(QStringLiteral("actDelete"), QStringLiteral("删除"));
    actDelete->OnExecute = [this](TAction*) { Delete(); };
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    ListNogrid = new TDBGrid(ClientArea());
    ListNogrid->setObjectName(QStringLiteral("ListNogrid"));
    ListNogrid->SetReadOnly(true);
    ListNogrid->SetRowSelect(true);
    layout->addWidget(ListNogrid);
    GroupListNoDataSet.FieldDefs().Add(QStringLiteral("GroupListNo"), ftString, 50);
    GroupListNoDataSet.FieldDefs().Add(QStringLiteral("GroupList"), ftString, 500);
    // The dataset is created empty here because the constructor has no data module yet; rows come
    // with LoadGroups.
    GroupListNoDataSet.CreateDataSet();
    m_source.setDataSet(&GroupListNoDataSet);
    ListNogrid->SetDataSource(&m_source);
    updateActions();
}

void TTAF068PrdListNoSetForm::FormShow()
{
    TvqStandardForm::FormShow();
    LoadGroups();
}

// Replaces all rows, so the cursor ends on the first group; a caller that wants another row must
// locate it afterwards. Without a data module the old rows stay.
void TTAF068PrdListNoSetForm::LoadGroups()
{
    TvqDM* dm = DataModule();
    if (!dm) return;
    GroupListNoDataSet.DisableControls();
    GroupListNoDataSet.EmptyDataSet();
    for (const SerialGroup& g : parseSerialGroups(GetSysCfgText(QStringLiteral("TBC025"), &dm->DBConn))) {
        GroupListNoDataSet.Append();
        GroupListNoDataSet.FieldByName(QStringLiteral("GroupListNo")).SetValue(Variant(g.no));
        // One row per group, its kinds joined by commas: the kinds A and B show as A,B.
        GroupListNoDataSet.FieldByName(QStringLiteral("GroupList")).SetValue(Variant(g.kinds.join(u',')));
        GroupListNoDataSet.Post();
    }
    GroupListNoDataSet.First();
    GroupListNoDataSet.EnableControls();
    // The titles come from the phrase table and need the connection, so they are set at loading
    // and not in the constructor.
    const std::pair<const char*, int> labels[] = {{"GroupListNo", 8179}, {"GroupList", 8178}};
    for (const auto& [field, phrase] : labels)
        if (TColumn* c = ListNogrid->Columns().FindColumnByField(QString::fromLatin1(field)))
            c->SetTitle(GetPhraseText(Variant(phrase), &dm->DBConn));
    updateActions();
}

// Empty text when there is no row, which Edit and Delete take as nothing to do.
QString TTAF068PrdListNoSetForm::currentGroup() const
{
    return GroupListNoDataSet.IsEmpty() ? QString() : fieldText(const_cast<TClientDataSet&>(GroupListNoDataSet), QStringLiteral("GroupListNo"));
}

// Must follow every change of the rows. The container's menu mirrors these enabled states.
void TTAF068PrdListNoSetForm::updateActions()
{
    const bool any = GroupListNoDataSet.Active() && !GroupListNoDataSet.IsEmpty();
    actEdit->setEnabled(any);
    actDelete->setEnabled(any);
}

void TTAF068PrdListNoSetForm::runEditor(const QString& groupNo, bool existing)
{
    TTAF306SetGroupListFrom editor(this);
    // The editor has this form as parent; the flag makes it a window of its own instead of a
    // widget inside the form.
    editor.setWindowFlag(Qt::Window);
    editor.GroupNo = groupNo;
    editor.EditExisting = existing;
    editor.setDataModule(DataModule());
    editor.Permission = Permission;
    editor.Initialize();
    if (RunEditor)
        RunEditor(editor);
    else
        editor.ShowModal();
    // Done even if the editor was left without saving. The cursor then goes to the number the
    // editor reports as saved, or else to the one it was given.
    LoadGroups();
    const QString at = editor.SavedGroupNo.isEmpty() ? groupNo : editor.SavedGroupNo;
    GroupListNoDataSet.Locate(QStringLiteral("GroupListNo"), Variant(at));
}

// Proposes the highest number plus one, and 0 when there is no group. With groups 0, 1 and 4 the
// proposal is 5; the gaps at 2 and 3 are not filled.
void TTAF068PrdListNoSetForm::Append()
{
    int next = 0;
    for (GroupListNoDataSet.First(); !GroupListNoDataSet.Eof(); GroupListNoDataSet.Next())
        next = std::max(next, fieldText(GroupListNoDataSet, QStringLiteral("GroupListNo")).toInt() + 1);
    runEditor(QString::number(next), false);
}

// Tells whether a product uses the group and, if so, informs the user with the given phrase, its
// number shown in the caption. Callers just stop on true.
bool TTAF068PrdListNoSetForm::namedByProduct(const QString& groupNo, int phraseNo)
{
    if (!ExistsRecordOn(DataModule()->DBConn, QStringLiteral("TAF068"), QStringLiteral("ListNoGroup = :G"),
                        {{QStringLiteral("G"), Variant(groupNo.toInt())}}))
        return false;
    TADOConnection* conn = &DataModule()->DBConn;
    MessageBox(this, GetPhraseText(Variant(phraseNo), conn),
               GetPhraseText(Variant(7008), conn) + QStringLiteral("(%1)").arg(phraseNo), MB_OK | MB_ICONINFORMATION);
    return true;
}

void TTAF068PrdListNoSetForm::Edit()
{
    const QString group = currentGroup();
    // Asked before the editor opens, so nobody types changes to a group in use.
    if (group.isEmpty() || namedByProduct(group, 8146)) return;
    runEditor(group, true);
}

void TTAF068PrdListNoSetForm::Delete()
{
    const QString group = currentGroup();
    if (group.isEmpty()) return;
    TADOConnection* conn = &DataModule()->DBConn;
    // Cancel is the default button, so a plain Enter deletes nothing.
    if (MessageBox(this, GetPhraseText(Variant(1002), conn), GetPhraseText(Variant(7008), conn),
                   MB_OKCANCEL | MB_DEFBUTTON2 | MB_ICONINFORMATION) != IDOK)
        return;
    if (!namedByProduct(group, 8145)) {
        try {
            CallSerialGroups(*conn, QStringLiteral("DELETE"), group);
        } catch (const std::exception& e) {
            // A refusal by the data server is shown and not passed on, so the reload below still
            // runs and the grid matches the stored text.
            MessageBox(this, QString::fromUtf8(e.what()), QStringLiteral("提示"), MB_OK | MB_ICONERROR);
        }
    }
    LoadGroups();
}

} // namespace orvia::modules::products
