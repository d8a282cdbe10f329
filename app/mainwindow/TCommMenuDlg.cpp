/*
 * Lets the operator pick and order menu entries in two lists and stores the result in TAF307.
 * Prepare splits the usable entries between m_chosen and m_candidates; fillLists redraws the list
 * widgets from these vectors, and a row leads back to its entry through the object number it
 * carries. A drag inside the chosen list changes the widget alone, so the handlers that change or
 * save m_chosen call takeListOrder first. Nothing is written before BtnOKClick. ReportMode and the
 * data module must be set before Prepare, which has to run before the dialog is used.
 */
#include "app/mainwindow/TCommMenuDlg.h"

#include "framework/controls/TSystemFoldingFrame.h"
#include "framework/data/bills/BillSql.h"

#include "framework/data/datamodules/TMenuData.h"
#include "framework/controls/lookup/TVQSelectListBox.h"
#include "framework/data/ado/TADOCommand.h"
#include "framework/data/ado/TADOTransaction.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"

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
// The item role holding an entry's ObjectNo, the link from a row back to its Entry.
constexpr int ObjectRole = Qt::UserRole;

// Rows come out in ascending order whatever order they were clicked in. moveMarkedBlock needs this
// to take first() and last() as the outer marked rows, and moveMarked to keep the entries in list
// order.
QList<int> markedRows(QListWidget* box)
{
    QList<int> rows;
    for (int i = 0; i < box->count(); ++i)
        if (box->item(i)->isSelected()) rows << i;
    return rows;
}
} // namespace

TCommMenuDlg::TCommMenuDlg(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("CommMenuDlg"));
    setCaption(QStringLiteral("自定义常用菜单"));
    LabelCaption()->setText(QStringLiteral("自定义常用菜单"));
    resize(720, 460);

    auto* grid = new QGridLayout(ClientArea());
    SystemFrame = new TSystemFoldingFrame(ClientArea());
    SystemFrame->setObjectName(QStringLiteral("SystemFrame"));
    lbUnSelect = new QListWidget(ClientArea());
    lbUnSelect->setObjectName(QStringLiteral("lbUnSelect"));
    lbUnSelect->setSelectionMode(QAbstractItemView::ExtendedSelection);
    VQSelectListBox = new TVQSelectListBox(ClientArea());
    grid->addWidget(SystemFrame, 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("待选菜单"), ClientArea()), 0, 1);
    grid->addWidget(lbUnSelect, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("已定义菜单"), ClientArea()), 0, 3);
    grid->addWidget(VQSelectListBox, 1, 3);

    auto* arrows = new QVBoxLayout;
    // The buttons stack in the order of the calls. The slot takes no argument, so the checked flag
    // of clicked is dropped.
    const auto arrow = [&](const char* name, const char* caption, void (TCommMenuDlg::*slot)()) {
        auto* b = new QPushButton(QString::fromUtf8(caption), ClientArea());
        b->setObjectName(QString::fromLatin1(name));
        connect(b, &QPushButton::clicked, this, slot);
        arrows->addWidget(b);
        return b;
    };
    arrows->addStretch(1);
    actSelect = arrow("actSelect", "右移", &TCommMenuDlg::actSelectExecute);
    actSelectAll = arrow("actSelectAll", "全部右移", &TCommMenuDlg::actSelectAllExecute);
    actUnselect = arrow("actUnselect", "左移", &TCommMenuDlg::actUnselectExecute);
    actUnSelectAll = arrow("actUnSelectAll", "全部左移", &TCommMenuDlg::actUnSelectAllExecute);
    actUp = arrow("actUp", "上移", &TCommMenuDlg::actUpExecute);
    actDown = arrow("actDown", "下移", &TCommMenuDlg::actDownExecute);
    arrows->addStretch(1);
    grid->addLayout(arrows, 1, 2);

    btnOK = AddButton(QStringLiteral("btnOK"), QStringLiteral("确定"));
    connect(btnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    // Prepare does not fill the lists itself; they are filled when this callback runs, so it has
    // to be in place before Prepare chooses the start node.
    SystemFrame->OnSystemChange = [this] { systemChanged(); };
    // A double click runs the same action as the arrow button: it moves the marked rows, not
    // specifically the one clicked.
    connect(lbUnSelect, &QListWidget::itemDoubleClicked, this, [this] { actSelectExecute(); });
    connect(chosenBox(), &QListWidget::itemDoubleClicked, this, [this] { actUnselectExecute(); });
}

QListWidget* TCommMenuDlg::chosenBox() const { return VQSelectListBox->SelectBox(); }

// Rebuilds m_chosen in row order, finding entries by object number. The result is adopted only
// when no entry got lost on the way: with five chosen entries and a list box not yet filled,
// ordered has size 0, 0 differs from 5, and m_chosen stays as it was.
void TCommMenuDlg::takeListOrder()
{
    // A drop inside the chosen list reorders its rows: the list's order is the entries' order.
    std::vector<Entry> ordered;
    for (int i = 0; i < chosenBox()->count(); ++i) {
        const int no = chosenBox()->item(i)->data(ObjectRole).toInt();
        const auto it = std::find_if(m_chosen.begin(), m_chosen.end(), [no](const Entry& e) { return e.ObjectNo == no; });
        if (it != m_chosen.end()) ordered.push_back(*it);
    }
    if (ordered.size() == m_chosen.size()) m_chosen = std::move(ordered);
}

// Collects the usable entries in steps: menu objects, then the templates on them, then in report
// mode the cut to the related ones. The stored rows pick their entries out of that set in order,
// and the remainder become the candidates. Starting from cleared vectors lets it run again on the
// same dialog.
void TCommMenuDlg::Prepare(int loginId, const TMenuData& menu)
{
    WaitCursor wait;
    m_loginId = loginId;
    m_chosen.clear();
    m_candidates.clear();

    // The objects his menu offers (the server's answer for him); in report
    // mode the reports among his related objects, whatever his rights.
    QSet<int> related;
    if (ReportMode) {
        TADODataSet relation;
        relation.SetConnection(&DataModule()->DBConn);
        relation.SetCommandText(QStringLiteral("SELECT RelevancyObjectNo FROM TAF338 WHERE LoginID = %1").arg(loginId));
        relation.Open();
        for (relation.First(); !relation.Eof(); relation.Next())
            related.insert(relation.FieldByName(QStringLiteral("RelevancyObjectNo")).AsInteger());
    }
    QHash<int, Entry> objects;
    for (const TMenuNode& n : menu.Tree) {
        // When several nodes carry the same object, the first one met gives the entry its name and
        // ListSn.
        if (n.TypeCode != 2 || objects.contains(n.ObjectNo())) continue;
        if (ReportMode ? n.ObjectTypeNo != 2 : !menu.IsUsable(n.ObjectNo())) continue;
        objects.insert(n.ObjectNo(), {n.ObjectNo(), n.NodeName, n.ListSn});
    }
    // A copy, because objects must keep the plain menu objects for finding a template's report
    // while templates are being added to usable.
    QHash<int, Entry> usable = objects;
    addTemplates(usable, objects);
    // Taken before the cut to related objects, so that saving in report mode also clears stored
    // rows of reports that are no longer related to him.
    m_modeObjects = usable.keys();
    // The test is on the entry's own number: a template needs a TAF338 row of its own, and the row
    // of its report does not bring it along.
    if (ReportMode)
        for (auto it = usable.begin(); it != usable.end();)
            it = related.contains(it.key()) ? std::next(it) : usable.erase(it);
    TADODataSet rows;
    rows.SetConnection(&DataModule()->DBConn);
    rows.SetCommandText(QStringLiteral("SELECT ObjectNo, ListSn FROM TAF307 WHERE LoginID = %1 AND ObjectType = %2 "
                                       "ORDER BY ListSn, ID")
                            .arg(loginId)
                            .arg(objectType()));
    rows.Open();
    QSet<int> taken;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const int no = rows.FieldByName(QStringLiteral("ObjectNo")).AsInteger();
        // A stored row whose object is no longer usable, or which repeats an earlier one, is
        // passed over: stored 7, 9, 7 with 9 unusable gives just 7.
        if (!usable.contains(no) || taken.contains(no)) continue;
        taken.insert(no);
        m_chosen.push_back(usable.value(no));
    }
    for (const Entry& e : usable)
        if (!taken.contains(e.ObjectNo)) m_candidates.push_back(e);
    // QHash hands out its entries in no fixed order; this sort is what gives the candidates their
    // sequence.
    std::sort(m_candidates.begin(), m_candidates.end(), [](const Entry& a, const Entry& b) { return a.ListSn < b.ListSn; });

    // The systems of his menu objects; in report mode those on the paths of
    // his related objects.
    if (!m_frameConnected) {
        // Prepare may run more than once, but the frame gets its connection a single time.
        SystemFrame->SetConnection(&DataModule()->DBConn);
        m_frameConnected = true;
    }
    const QString products = DataModule()->ProductNoList;
    if (ReportMode) {
        // This load does not take the operator's login; the systems are narrowed to the paths of
        // his related objects afterwards, so FilterSystems has to follow it.
        SystemFrame->LoadSystems(1, products, TSystemFoldingFrame::ReportObjects);
        auto paths = bills::openRows(DataModule()->DBConn,
                                     QStringLiteral("SELECT DISTINCT V.NoPath FROM VAS030_01 V INNER JOIN TAF338 R "
                                                    "ON R.RelevancyObjectNo = V.ObjectNo WHERE R.LoginID = :login"),
                                     {{QStringLiteral("login"), loginId}});
        QStringList list;
        for (paths->First(); !paths->Eof(); paths->Next()) list << paths->Fields(0).AsString();
        SystemFrame->FilterSystems(list);
    } else {
        SystemFrame->LoadSystems(loginId, products, TSystemFoldingFrame::MenuObjects);
    }
    SystemFrame->ChooseStartNode();
    if (chosenBox()->count() > 0) chosenBox()->item(0)->setSelected(true);
}

void TCommMenuDlg::addTemplates(QHash<int, Entry>& entries, const QHash<int, Entry>& objects)
{
    // A template stands under its object, after the object's own entries.
    TADODataSet templates;
    templates.SetConnection(&DataModule()->DBConn);
    templates.SetCommandText(QStringLiteral("SELECT ReportTemplateNo, ReportTemplateName, ReportObjectNo FROM TAF225 "
                                            "WHERE ReportFilterComponentMessage IS NOT NULL AND ReportTotalField IS NOT NULL "
                                            "ORDER BY ReportTemplateNo"));
    templates.Open();
    for (templates.First(); !templates.Eof(); templates.Next()) {
        // The report number is read as text and trimmed first. Text that is no number converts to
        // 0 and finds nothing unless an object is numbered 0.
        const auto object = objects.constFind(templates.FieldByName(QStringLiteral("ReportObjectNo")).AsString().trimmed().toInt());
        const int no = templates.FieldByName(QStringLiteral("ReportTemplateNo")).AsInteger();
        // Objects and templates share one key space here, so a template whose number is already
        // taken is left out instead of replacing that entry.
        if (object == objects.constEnd() || entries.contains(no)) continue;
        // A template of an object with ListSn 12 gets 10012 and so sorts behind objects with a
        // lower ListSn than that. The last field keeps the report's number, by which fillLists
        // finds the template's system.
        entries.insert(no, {no, templates.FieldByName(QStringLiteral("ReportTemplateName")).AsString().trimmed(),
                            object->ListSn + 10000, object->ObjectNo});
    }
}

// The object set is kept so that refills after a move can filter again without asking the frame.
void TCommMenuDlg::systemChanged()
{
    m_underSystem = SystemFrame->ChosenObjects();
    fillLists();
}

// The candidates are cut to the chosen system, while the chosen list shows m_chosen whole. Row i
// of the chosen list is therefore m_chosen[i] after a fill, which moveMarkedBlock relies on.
// Refilling drops the marks.
void TCommMenuDlg::fillLists()
{
    // A template stands under its report's systems.
    const auto fill = [this](QListWidget* box, const std::vector<Entry>& entries, bool all) {
        const QSignalBlocker quiet(box);
        box->clear();
        for (const Entry& e : entries) {
            if (!all && !m_underSystem.contains(e.ReportObjectNo ? e.ReportObjectNo : e.ObjectNo)) continue;
            auto* item = new QListWidgetItem(e.Name, box);
            item->setData(ObjectRole, e.ObjectNo);
        }
    };
    fill(lbUnSelect, m_candidates, false);
    fill(chosenBox(), m_chosen, true);
}

QStringList TCommMenuDlg::ChosenNames() const
{
    QStringList out;
    for (int i = 0; i < chosenBox()->count(); ++i) out << chosenBox()->item(i)->text();
    return out;
}

QStringList TCommMenuDlg::CandidateNames() const
{
    QStringList out;
    for (int i = 0; i < lbUnSelect->count(); ++i) out << lbUnSelect->item(i)->text();
    return out;
}

// A move that would pass the limit is refused whole, not cut short: with 98 chosen entries, adding
// 2 is allowed and adding 3 is not.
bool TCommMenuDlg::withinLimit(int adding)
{
    if (int(m_chosen.size()) + adding <= MaxCommonMenus) return true;
    MessageBox(this, QStringLiteral("最多能定义%1个常用菜单。").arg(MaxCommonMenus), GetPhrase(7008), MB_OK | MB_ICONQUESTION);
    return false;
}

// The box is not touched in the loop, so its row numbers stay valid while the vector shrinks.
// Entries are looked up by number because the candidate box may show just a part of its vector.
// The caller refills the boxes afterwards.
void TCommMenuDlg::moveMarked(QListWidget* box, std::vector<Entry>& from, std::vector<Entry>& to)
{
    for (int row : markedRows(box)) {
        const int no = box->item(row)->data(ObjectRole).toInt();
        const auto it = std::find_if(from.begin(), from.end(), [no](const Entry& e) { return e.ObjectNo == no; });
        if (it == from.end()) continue;
        to.push_back(*it);
        from.erase(it);
    }
}

void TCommMenuDlg::actSelectExecute()
{
    const int marked = int(markedRows(lbUnSelect).size());
    if (marked == 0 || !withinLimit(marked)) return;
    // Has to come before the move: afterwards m_chosen holds entries the list box lacks, the sizes
    // differ, and takeListOrder would discard a dragged order.
    takeListOrder();
    moveMarked(lbUnSelect, m_candidates, m_chosen);
    fillLists();
}

// Moves the candidates shown for the chosen system, not the whole of m_candidates. The limit is
// tested before marking, so a refusal leaves the marks alone.
void TCommMenuDlg::actSelectAllExecute()
{
    if (!withinLimit(lbUnSelect->count())) return;
    lbUnSelect->selectAll();
    actSelectExecute();
}

void TCommMenuDlg::actUnselectExecute()
{
    takeListOrder();
    moveMarked(chosenBox(), m_chosen, m_candidates);
    // A removed entry goes back to its place among the candidates.
    std::stable_sort(m_candidates.begin(), m_candidates.end(),
                     [](const Entry& a, const Entry& b) { return a.ListSn < b.ListSn; });
    // An entry outside the chosen system now waits in m_candidates and shows up once its system is
    // chosen.
    fillLists();
}

void TCommMenuDlg::actUnSelectAllExecute()
{
    chosenBox()->selectAll();
    actUnselectExecute();
}

// With A B C D E and B, D marked, up has anchor 1 and at 0, giving B D A C E; down has anchor 3
// and at 3 + 2 - 2 = 3, giving A C E B D. If the anchor already stands at the edge nothing moves,
// even when other marked rows are scattered.
void TCommMenuDlg::moveMarkedBlock(bool up)
{
    takeListOrder();
    const QList<int> marked = markedRows(chosenBox());
    if (marked.isEmpty()) return;
    // The marked entries gather into one block next to the first (up) or last (down) of them.
    const int anchor = up ? marked.first() : marked.last();
    if (up ? anchor == 0 : anchor == int(m_chosen.size()) - 1) return;
    std::vector<Entry> block, rest;
    for (int i = 0; i < int(m_chosen.size()); ++i) (marked.contains(i) ? block : rest).push_back(m_chosen[i]);
    // Where the block starts among the unmarked entries.
    int at = 0;
    if (up) {
        at = anchor - 1; // the block starts one above the first marked entry
    } else {
        at = anchor + 2 - int(block.size()); // the block ends one below the last marked entry
    }
    at = std::clamp(at, 0, int(rest.size()));
    rest.insert(rest.begin() + at, block.begin(), block.end());
    m_chosen = std::move(rest);
    fillLists();
    // The refill dropped the marks; setting them again lets the next click carry the same block
    // further.
    for (int i = at; i < at + int(block.size()); ++i) chosenBox()->item(i)->setSelected(true);
}

void TCommMenuDlg::actUpExecute() { moveMarkedBlock(true); }

void TCommMenuDlg::actDownExecute() { moveMarkedBlock(false); }

void TCommMenuDlg::BtnOKClick()
{
    takeListOrder();
    // Tested again because Prepare takes over the stored rows without applying the limit.
    if (int(m_chosen.size()) > MaxCommonMenus) {
        MessageBox(this, QStringLiteral("最多能定义%1个常用菜单，请重新定义。").arg(MaxCommonMenus), GetPhrase(7008),
                   MB_OK | MB_ICONQUESTION);
        return;
    }
    TADOConnection& conn = DataModule()->DBConn;
    TADOTransaction tx(conn);
    const auto run = [&conn](const QString& text) {
        TADOCommand command;
        command.SetConnection(&conn);
        command.SetCommandText(text);
        command.Execute();
    };
    if (!ReportMode) {
        run(QStringLiteral("DELETE FROM TAF307 WHERE LoginID = %1 AND ObjectType = 1").arg(m_loginId));
    } else if (!m_modeObjects.isEmpty()) {
        // His common reports of this product's reports and templates go; others stay.
        QStringList numbers;
        for (int no : m_modeObjects) numbers << QString::number(no);
        // The surrounding test keeps an empty number list away from here, as IN () is not valid
        // SQL.
        run(QStringLiteral("DELETE FROM TAF307 WHERE LoginID = %1 AND ObjectType = 2 AND ObjectNo IN (%2)")
                .arg(m_loginId)
                .arg(numbers.join(u',')));
    }
    // The position becomes the new ListSn, counted from 0, which is the order Prepare reads back.
    for (int i = 0; i < int(m_chosen.size()); ++i)
        run(QStringLiteral("INSERT INTO TAF307 (LoginID, ObjectNo, ListSn, ObjectType) VALUES (%1, %2, %3, %4)")
                .arg(m_loginId)
                .arg(m_chosen[i].ObjectNo)
                .arg(i)
                .arg(objectType()));
    // An exception from one of the statements skips both this commit and the mrOk, so the dialog
    // does not close as if it had saved.
    tx.commit();
    setModalResult(mrOk);
}

} // namespace orvia
