/*
 * Moves menu objects between a candidate list and a selection, and writes the selection to TAF348
 * on OK. Prepare loads the candidates with reload and then fills the system frame, whose change
 * event leads through systemChanged to fillLists. The two vectors m_candidates and m_selected hold
 * the truth; the list boxes are only redrawn from them, so changes go through the vectors first.
 * The checked box of chkAdd and chkUnAdd decides both which objects are candidates and whether OK
 * inserts or deletes.
 */
#include "app/desktop/TAddMyDeskObjectDlg.h"

#include "framework/data/datamodules/TMenuData.h"
#include "framework/controls/TSystemFoldingFrame.h"
#include "framework/controls/lookup/TVQSelectListBox.h"
#include "framework/data/ado/TADOTransaction.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>
#include <algorithm>

namespace orvia {

namespace {
// Items carry their object number here, so a marked row is traced to its entry by number and not
// by a name that two objects may share.
constexpr int ObjectRole = Qt::UserRole;
} // namespace

TAddMyDeskObjectDlg::TAddMyDeskObjectDlg(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("AddMyDeskObjectDlg"));
    setCaption(QStringLiteral("添加对象"));
    LabelCaption()->setText(QStringLiteral("添加对象"));
    resize(720, 480);
    auto* grid = new QGridLayout(ClientArea());
    auto* top = new QHBoxLayout;
    chkAdd = new QCheckBox(QStringLiteral("添加对象"), ClientArea());
    chkAdd->setObjectName(QStringLiteral("chkAdd"));
    chkAdd->setChecked(true);
    chkUnAdd = new QCheckBox(QStringLiteral("取消对象"), ClientArea());
    chkUnAdd->setObjectName(QStringLiteral("chkUnAdd"));
    top->addWidget(chkAdd);
    top->addWidget(chkUnAdd);
    top->addStretch(1);
    grid->addLayout(top, 0, 0, 1, 4);
    SystemFrame = new TSystemFoldingFrame(ClientArea());
    SystemFrame->setObjectName(QStringLiteral("SystemFrame"));
    lbUnSelect = new QListWidget(ClientArea());
    lbUnSelect->setObjectName(QStringLiteral("lbUnSelect"));
    lbUnSelect->setSelectionMode(QAbstractItemView::ExtendedSelection);
    VQSelectListBox = new TVQSelectListBox(ClientArea());
    VQSelectListBox->SelectBox()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid->addWidget(SystemFrame, 2, 0);
    grid->addWidget(new QLabel(QStringLiteral("待选菜单"), ClientArea()), 1, 1);
    grid->addWidget(lbUnSelect, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("已定义菜单"), ClientArea()), 1, 3);
    grid->addWidget(VQSelectListBox, 2, 3);
    auto* arrows = new QVBoxLayout;
    // Captions are narrow literals with Chinese text and therefore read as UTF-8; the object names
    // are plain Latin.
    const auto arrow = [&](const char* name, const char* caption, void (TAddMyDeskObjectDlg::*slot)()) {
        auto* b = new QPushButton(QString::fromUtf8(caption), ClientArea());
        b->setObjectName(QString::fromLatin1(name));
        connect(b, &QPushButton::clicked, this, slot);
        arrows->addWidget(b);
    };
    arrows->addStretch(1);
    arrow("actSelect", "右移", &TAddMyDeskObjectDlg::actSelectExecute);
    arrow("actSelectAll", "全部右移", &TAddMyDeskObjectDlg::actSelectAllExecute);
    arrow("actUnselect", "左移", &TAddMyDeskObjectDlg::actUnselectExecute);
    arrow("actUnSelectAll", "全部左移", &TAddMyDeskObjectDlg::actUnSelectAllExecute);
    arrows->addStretch(1);
    grid->addLayout(arrows, 2, 2);
    auto* types = new QHBoxLayout;
    const auto type = [&](const char* name, const char* caption) {
        auto* b = new QCheckBox(QString::fromUtf8(caption), ClientArea());
        b->setObjectName(QString::fromLatin1(name));
        types->addWidget(b);
        return b;
    };
    showBill = type("showBill", "单据");
    showReport = type("showReport", "报表");
    showBase = type("showBase", "基础");
    types->addStretch(1);
    grid->addLayout(types, 3, 0, 1, 4);

    BtnOK = AddButton(QStringLiteral("BtnOK"), QStringLiteral("确定"));
    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    // The two boxes act as a pair: clicking one sets the other to the opposite, so exactly one is
    // checked. The selection is then emptied by Prepare, because objects picked for adding make no
    // sense for taking out. Before the first Prepare there is no menu and only the boxes change.
    connect(chkAdd, &QCheckBox::clicked, this, [this] {
        const QSignalBlocker quiet(chkUnAdd);
        chkUnAdd->setChecked(!chkAdd->isChecked());
        if (m_menu) Prepare(m_loginId, m_clsNo, *m_menu, true);
    });
    connect(chkUnAdd, &QCheckBox::clicked, this, [this] {
        const QSignalBlocker quiet(chkAdd);
        chkAdd->setChecked(!chkUnAdd->isChecked());
        if (m_menu) Prepare(m_loginId, m_clsNo, *m_menu, true);
    });
    for (QCheckBox* b : {showBill, showReport, showBase})
        connect(b, &QCheckBox::clicked, this, [this, b] { typeClicked(b); });
    SystemFrame->OnSystemChange = [this] { systemChanged(); };
    // Double-clicks take the same way as the arrow buttons, so the limit on the selection holds
    // for them too.
    connect(lbUnSelect, &QListWidget::itemDoubleClicked, this, [this] { actSelectExecute(); });
    connect(VQSelectListBox->SelectBox(), &QListWidget::itemDoubleClicked, this, [this] { actUnselectExecute(); });
}

// Needs the data module to be set. The menu is kept by address and used again when the operator
// switches between adding and taking out, so it must outlive the dialog's use.
void TAddMyDeskObjectDlg::Prepare(int loginId, const QString& clsNo, const TMenuData& menu, bool loadSelection)
{
    WaitCursor wait;
    m_loginId = loginId;
    m_clsNo = clsNo;
    m_menu = &menu;
    // Must come before reload, which leaves selected objects out of the candidates.
    if (loadSelection) m_selected.clear();
    reload();

    // The systems holding objects he has rights on.
    if (!m_frameConnected) {
        SystemFrame->SetConnection(&DataModule()->DBConn);
        m_frameConnected = true;
    }
    // Follows reload, so that a system change raised by the frame draws the new candidates and not
    // the former ones.
    SystemFrame->LoadSystems(loginId, DataModule()->ProductNoList, TSystemFoldingFrame::MenuObjects);
    SystemFrame->ChooseStartNode();
}

// Rebuilds m_candidates from the menu tree, the class's rows in TAF348 and the current selection.
// It does not touch the list boxes; fillLists does that.
void TAddMyDeskObjectDlg::reload()
{
    // The class is compared as a number, as in BtnOKClick; a text that is no number counts as 0 in
    // both.
    auto rows = bills::openRows(DataModule()->DBConn,
                                QStringLiteral("SELECT ObjectNo FROM TAF348 WHERE LoginID = :login AND ClsNo = :cls"),
                                {{QStringLiteral("login"), m_loginId}, {QStringLiteral("cls"), m_clsNo.toInt()}});
    QSet<int> members;
    for (rows->First(); !rows->Eof(); rows->Next()) members.insert(rows->Fields(0).AsInteger());
    QSet<int> selected;
    for (const Entry& e : m_selected) selected.insert(e.ObjectNo);
    // Adding: his objects not yet in the class; taking out: the members.
    std::vector<Entry> found;
    QHash<int, int> at;
    for (const TMenuNode& n : m_menu->Tree) {
        const int no = n.ObjectNo();
        if (n.TypeCode != 2 || !m_menu->IsUsable(no) || selected.contains(no)) continue;
        // When adding, members are skipped; when taking out, non-members are. An object that
        // stands several times in the tree is listed once, under the name of its first usable
        // place.
        if (members.contains(no) != chkUnAdd->isChecked() || at.contains(no)) continue;
        at.insert(no, int(found.size()));
        found.push_back({no, n.NodeName, n.ObjectTypeNo});
    }
    m_candidates = std::move(found);
}

// With no type box checked every type passes. Two checked boxes would let nothing through, which
// is why typeClicked allows one at most. The chosen system limits the candidates in either case.
bool TAddMyDeskObjectDlg::passes(const Entry& e) const
{
    if (showBill->isChecked() && e.ObjectTypeNo != 1) return false;
    if (showReport->isChecked() && e.ObjectTypeNo != 2) return false;
    if (showBase->isChecked() && e.ObjectTypeNo != 3) return false;
    return m_underSystem.contains(e.ObjectNo);
}

void TAddMyDeskObjectDlg::typeClicked(QCheckBox* box)
{
    // Unchecking a box leaves the others alone, so the operator can return to showing all types.
    if (box->isChecked())
        for (QCheckBox* other : {showBill, showReport, showBase})
            if (other != box) {
                const QSignalBlocker quiet(other);
                other->setChecked(false);
            }
    fillLists();
}

void TAddMyDeskObjectDlg::systemChanged()
{
    // A copy of the frame's objects is kept, so type clicks can filter again without asking the
    // frame.
    m_underSystem = SystemFrame->ChosenObjects();
    fillLists();
}

void TAddMyDeskObjectDlg::fillLists()
{
    // Only the candidates are filtered. The selection is shown whole, so picks made under one
    // system stay visible while another is chosen.
    lbUnSelect->clear();
    for (const Entry& e : m_candidates)
        if (passes(e)) {
            auto* item = new QListWidgetItem(e.Name, lbUnSelect);
            item->setData(ObjectRole, e.ObjectNo);
        }
    // The first candidate is marked, so the right arrow has something to move straight away.
    if (lbUnSelect->count() > 0) lbUnSelect->item(0)->setSelected(true);
    QListWidget* chosen = VQSelectListBox->SelectBox();
    chosen->clear();
    for (const Entry& e : m_selected) {
        auto* item = new QListWidgetItem(e.Name, chosen);
        item->setData(ObjectRole, e.ObjectNo);
    }
}

// Moves the entries marked in the box from one vector to the end of the other, keeping their order
// among themselves. Entries hidden by the filter have no row, cannot be marked and stay where they
// are.
void TAddMyDeskObjectDlg::move(QListWidget* box, std::vector<Entry>& from, std::vector<Entry>& to)
{
    QSet<int> marked;
    // The numbers are taken out first, because fillLists destroys the items.
    for (QListWidgetItem* item : box->selectedItems()) marked.insert(item->data(ObjectRole).toInt());
    for (auto it = from.begin(); it != from.end();) {
        if (marked.contains(it->ObjectNo)) {
            to.push_back(*it);
            it = from.erase(it);
        } else {
            ++it;
        }
    }
    fillLists();
}

void TAddMyDeskObjectDlg::actSelectExecute()
{
    const int adding = int(lbUnSelect->selectedItems().size());
    if (adding == 0) return;
    // The limit is checked for the whole group before anything moves: with 99 selected, one more
    // is accepted, but two make 101 and neither is taken.
    if (adding + int(m_selected.size()) > MaxSelected) {
        MessageBox(this, QStringLiteral("最多能定义%1个常用菜单。").arg(MaxSelected), GetPhrase(7008), MB_OK | MB_ICONQUESTION);
        return;
    }
    move(lbUnSelect, m_candidates, m_selected);
}

void TAddMyDeskObjectDlg::actSelectAllExecute()
{
    // Marks only the rows shown, so "all" means the candidates under the present system and type.
    lbUnSelect->selectAll();
    actSelectExecute();
}

// A returned entry shows up among the candidates only if it passes the current filter; otherwise
// it appears once its system and type are chosen.
void TAddMyDeskObjectDlg::actUnselectExecute() { move(VQSelectListBox->SelectBox(), m_selected, m_candidates); }

void TAddMyDeskObjectDlg::actUnSelectAllExecute()
{
    VQSelectListBox->SelectBox()->selectAll();
    actUnselectExecute();
}

// Reads the list box and so gives the filtered candidates, whereas SelectedNames reads the vector.
QStringList TAddMyDeskObjectDlg::CandidateNames() const
{
    QStringList out;
    for (int i = 0; i < lbUnSelect->count(); ++i) out << lbUnSelect->item(i)->text();
    return out;
}

QStringList TAddMyDeskObjectDlg::SelectedNames() const
{
    QStringList out;
    for (const Entry& e : m_selected) out << e.Name;
    return out;
}

void TAddMyDeskObjectDlg::BtnOKClick()
{
    // With nothing selected the database is left alone and the dialog still ends with mrOk.
    if (!m_selected.empty()) {
        TADOConnection& conn = DataModule()->DBConn;
        TADOTransaction tx(conn);
        // chkAdd can decide here because switching it empties the selection; the entries therefore
        // belong to the operation now checked.
        const QString text = chkAdd->isChecked()
                                 ? QStringLiteral("INSERT INTO TAF348 (LoginID, ClsNo, ObjectNo) VALUES (:login, :cls, :object)")
                                 : QStringLiteral("DELETE FROM TAF348 WHERE LoginID = :login AND ClsNo = :cls AND ObjectNo = :object");
        for (const Entry& e : m_selected)
            bills::execute(conn, text,
                           {{QStringLiteral("login"), m_loginId},
                            {QStringLiteral("cls"), m_clsNo.toInt()},
                            {QStringLiteral("object"), e.ObjectNo}});
        // Reached only after the statements for all entries have run, so the class changes in one
        // transaction.
        tx.commit();
    }
    setModalResult(mrOk);
}

} // namespace orvia
