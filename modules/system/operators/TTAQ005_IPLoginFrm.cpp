/*
 * Edits one operator's login addresses as grid rows and stores them as a single text. SetOperator
 * supplies the login id and the list; AddressesOf splits the text into rows, and SaveAddressList
 * joins the rows again and sends them to the server. m_list holds the text last loaded or saved,
 * and CancelEdit goes back to it. m_mode decides which actions are enabled, whether the grid can
 * be written and whether eventFilter restricts the keys.
 */
#include "modules/system/operators/TTAQ005_IPLoginFrm.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/system/rights/ActionButton.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace orvia::modules::system {

TTAQ005_IPLoginFrm::TTAQ005_IPLoginFrm(QWidget* parent) : TvqRootForm(parent)
{
    setObjectName(QStringLiteral("TAQ005_IPLoginFrm"));
    resize(800, 600);
    auto* layout = new QVBoxLayout(this);
    m_actions = new TActionList(this, QStringLiteral("ActionList1"));
    actEdit = m_actions->addAction(QStringLiteral("actEdit"), QStringLiteral("设置"));
    actEdit->OnExecute = [this](TAction*) { Edit(); };
    actDelete = m_actions->addAction(QStringLiteral("actDelete"), QStringLiteral("删除"));
    actDelete->OnExecute = [this](TAction*) { DeleteCurrent(); };
    actPost = m_actions->addAction(QStringLiteral("actPost"), QStringLiteral("保存"));
    actPost->OnExecute = [this](TAction*) { SaveAddressList(); };
    actCancel = m_actions->addAction(QStringLiteral("actCancel"), QStringLiteral("取消"));
    actCancel->OnExecute = [this](TAction*) { CancelEdit(); };
    auto* bar = new QHBoxLayout;
    for (auto [action, name] : {std::pair{actEdit, "btnEdit"}, {actDelete, "btnDelete"}, {actPost, "btnPost"}, {actCancel, "btnCancel"}})
        bar->addWidget(ActionButton(this, action, QString::fromLatin1(name)));
    bar->addStretch(1);
    layout->addLayout(bar);
    MasterGrid = new TDBGrid(this);
    MasterGrid->setObjectName(QStringLiteral("MasterGrid"));
    layout->addWidget(MasterGrid, 1);
    datasetMaster.FieldDefs().Add(QStringLiteral("ip"), ftString, 20);
    datasetMaster.CreateDataSet();
    MasterGrid->SetDataSet(&datasetMaster);
    if (MasterGrid->Columns().Count() > 0) {
        MasterGrid->Columns()[0].SetTitle(QStringLiteral("IP地址"));
        MasterGrid->Columns()[0].SetWidth(160);
    }
    MasterGrid->SetReadOnly(true);
    MasterGrid->installEventFilter(this);
    // A key press may go to a child widget of the grid instead of the grid itself, so the children
    // present now get the filter as well.
    for (QObject* child : MasterGrid->findChildren<QObject*>()) child->installEventFilter(this);
    // setMode touches the four actions and the grid, so it can run only once they exist.
    setMode(Browse);
    Initialize();
}

QStringList TTAQ005_IPLoginFrm::AddressesOf(const QString& list)
{
    // "{a}x{b}" gives the rows a and b; text outside the braces is dropped. "{}" gives an empty
    // row, which the next save removes.
    static const QRegularExpression entry(QStringLiteral("\\{([^{}]*)\\}"));
    QStringList out;
    for (auto it = entry.globalMatch(list); it.hasNext();) out << it.next().captured(1);
    return out;
}

void TTAQ005_IPLoginFrm::SetOperator(const QString& loginId, const QString& list)
{
    m_loginId = loginId;
    m_list = list;
    loadAddressList();
}

// Fills the grid from m_list, not from what it shows, so row changes that were not saved are lost
// here.
void TTAQ005_IPLoginFrm::loadAddressList()
{
    datasetMaster.DisableControls();
    datasetMaster.EmptyDataSet();
    for (const QString& a : AddressesOf(m_list)) datasetMaster.AppendRecord({a});
    datasetMaster.First();
    datasetMaster.EnableControls();
}

void TTAQ005_IPLoginFrm::setMode(int mode)
{
    m_mode = mode;
    MasterGrid->SetReadOnly(mode == Browse);
    updateActions();
}

void TTAQ005_IPLoginFrm::updateActions()
{
    // Setting and deleting belong to browsing, saving and cancelling to editing. The delete action
    // is therefore off while a row is being typed.
    actEdit->setEnabled(m_mode == Browse);
    actDelete->setEnabled(m_mode == Browse);
    actPost->setEnabled(m_mode != Browse);
    actCancel->setEnabled(m_mode != Browse);
}

void TTAQ005_IPLoginFrm::Edit()
{
    setMode(Editing);
    MasterGrid->setFocus();
    // An empty list has no row to edit, so a first one is appended; otherwise the current row is
    // opened.
    if (datasetMaster.IsEmpty()) datasetMaster.Append();
    else datasetMaster.Edit();
}

void TTAQ005_IPLoginFrm::DeleteCurrent()
{
    if (datasetMaster.IsEmpty()) return;
    // The second button, No, is the default, so pressing Enter does not delete the row.
    if (MessageBox(this, QStringLiteral("是否删除该记录？"), GetPhrase(7008), MB_YESNO | MB_ICONINFORMATION | MB_DEFBUTTON2) != IDYES)
        return;
    datasetMaster.Delete();
    SaveAddressList();
}

void TTAQ005_IPLoginFrm::CancelEdit()
{
    // The open row is dropped before the dataset is emptied and filled again.
    if (datasetMaster.State() != dsBrowse) datasetMaster.Cancel();
    loadAddressList();
    setMode(Browse);
}

bool TTAQ005_IPLoginFrm::SaveAddressList()
{
    // Posts the row still being typed; otherwise its text would not yet be part of the rows read
    // below.
    if (datasetMaster.State() != dsBrowse) datasetMaster.Post();
    const int at = datasetMaster.RecNo();
    // Blank rows go; every other row is an entry, in grid order.
    std::vector<int> blanks;
    for (datasetMaster.First(); !datasetMaster.Eof(); datasetMaster.Next())
        if (datasetMaster.FieldByName(QStringLiteral("ip")).AsString().trimmed().isEmpty()) blanks.push_back(datasetMaster.RecNo());
    // Deletes from the back, because a deletion moves the later rows up. With blanks at 2 and 4,
    // removing 2 first would turn row 4 into row 3, and the stored number would hit the wrong row.
    for (auto it = blanks.rbegin(); it != blanks.rend(); ++it) {
        datasetMaster.SetRecNo(*it);
        datasetMaster.Delete();
    }
    QString list;
    for (datasetMaster.First(); !datasetMaster.Eof(); datasetMaster.Next())
        list += u'{' + datasetMaster.FieldByName(QStringLiteral("ip")).AsString().trimmed() + u'}';
    try {
        TADOStoredProc proc;
        if (TvqDM* dm = DataModule()) proc.SetConnection(&dm->DBConn);
        proc.SetProcedureName(QStringLiteral("RAQ005_SetLoginAddresses;1"));
        proc.Parameters().Refresh();
        proc.Parameters().ParamByName(QStringLiteral("@LoginID")).SetValue(m_loginId.toInt());
        proc.Parameters().ParamByName(QStringLiteral("@AddressList")).SetValue(list);
        proc.ExecProc();
    } catch (const std::exception& e) {
        ShowMessage(GetPhrase(7543) + QStringLiteral("：") + QString::fromUtf8(e.what()));
        // Leaves before m_list and the mode change, so after a failed save CancelEdit still
        // returns to the list from before it.
        return false;
    }
    m_list = list;
    // Goes back near the former row, within the rows that are left: position 5 with 3 rows
    // remaining becomes 3, and a position below 1 becomes 1.
    if (!datasetMaster.IsEmpty()) datasetMaster.SetRecNo(std::min(std::max(at, 1), datasetMaster.RecordCount()));
    setMode(Browse);
    return true;
}

// While editing the grid takes digits, dots and the keys that move and erase.
bool TTAQ005_IPLoginFrm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && m_mode == Editing) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString t = key->text();
        // Returning true swallows the key. "a" is stopped, while "7" and "." pass. Arrow keys
        // carry no text and Backspace a character that is not printable, so both go through.
        if (!t.isEmpty() && t.at(0).isPrint() && !(t.at(0).isDigit() || t.at(0) == u'.')) return true;
    }
    return TvqRootForm::eventFilter(watched, event);
}

} // namespace orvia::modules::system
