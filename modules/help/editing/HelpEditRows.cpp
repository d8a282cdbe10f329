/*
 * Holds the help rows of one window in memory from Load to Save; in between, rows are added,
 * ordered, linked and dropped there, and the database changes only in Save and DeleteHelp. A
 * dropped row that was already saved leaves its id in m_removedIds, which Save turns into deletes.
 * RowsOf, Find and MatchDictionary hand out pointers into m_rows, so these hold only until rows
 * are added, removed, replaced or loaded again. HarvestWindowHelp walks a live window and passes
 * its captions to AddHelpItem, which turns away blank and repeated names.
 */
#include "modules/help/editing/HelpEditRows.h"

#include "database/schema/declarations/HelpDeclaration.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/rights/TOperationScope.h"
#include "framework/forms/TvqStandardForm.h"
#include "framework/forms/TVQOperateObjectBar.h"
#include "modules/help/HelpItems.h"
#include "modules/help/editing/HelpPhrases.h"
#include "platform/db/Field.h"
#include "platform/ui/grid/DBGrid.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QMultiHash>
#include <algorithm>

namespace orvia::help {

TOperation HelpEditOperation()
{
    return TOperation::OfObject(schema::declarations::HelpEditObject, schema::declarations::HelpEditHandle);
}

// Each mark is removed once, where it first stands, and the trim takes the blank left in front of
// it: "客户 :" loses ":" and becomes "客户". A second colon of the same kind stays unless a blank
// precedes it, so "A:B:" gives "AB:".
QString HelpItemName(const QString& caption)
{
    QString name = caption;
    for (const QString& mark : {QStringLiteral(":"), QStringLiteral("："), QStringLiteral(" ："), QStringLiteral(" :")})
        if (const qsizetype at = name.indexOf(mark); at >= 0) name.remove(at, mark.size());
    return name.trimmed();
}

void HelpEditRows::Load(TADOConnection& connection, const QString& formsNo)
{
    m_formsNo = formsNo;
    // Pending deletes go together with the old rows: ids left in m_removedIds would be deleted by
    // the next Save, even after another window was loaded.
    m_rows.clear();
    m_removedIds.clear();
    auto rows = bills::openRows(connection,
                                QStringLiteral("SELECT ID, FormsNo, Cls, HelpName, HelpPhraseNo, ListSn, FormsName FROM TAF301 "
                                               "WHERE FormsNo = :Key ORDER BY Cls, ListSn, ID"),
                                {{QStringLiteral("Key"), Variant(formsNo)}});
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const auto text = [&](const char* f) { return rows->FieldByName(QString::fromLatin1(f)).AsString(); };
        // The phrase number is trimmed because AddHelpItem, ClearUnlinked and Save tell an
        // unlinked row by its empty number; padding blanks would make it look linked.
        m_rows << HelpEditRow{rows->FieldByName(QStringLiteral("ID")).AsInteger(), text("FormsNo"), text("Cls"), text("HelpName"),
                              text("HelpPhraseNo").trimmed(), text("FormsName"), rows->FieldByName(QStringLiteral("ListSn")).AsInteger()};
    }
}

QList<HelpEditRow*> HelpEditRows::RowsOf(const QString& cls)
{
    QList<HelpEditRow*> out;
    for (HelpEditRow& r : m_rows)
        if (r.cls == cls) out << &r;
    // Stable, so rows that share a ListSn keep their order in m_rows, which after Load is the
    // order of their IDs.
    std::stable_sort(out.begin(), out.end(), [](const HelpEditRow* a, const HelpEditRow* b) { return a->listSn < b->listSn; });
    return out;
}

// The classes that have at least one row, each once and in this fixed order rather than the order
// of the rows. A row whose class text is none of these four is not reported, and ClearUnlinked
// then leaves its number as it is.
QStringList HelpEditRows::Classes() const
{
    QStringList out;
    for (int cls : {int(hcDescription), int(hcOperation), int(hcField), 0})
        for (const HelpEditRow& r : m_rows)
            if (r.cls == HelpClassText(cls)) {
                out << r.cls;
                break;
            }
    return out;
}

HelpEditRow* HelpEditRows::Find(const QString& cls, const QString& name)
{
    for (HelpEditRow& r : m_rows)
        if (r.cls == cls && r.helpName == name) return &r;
    return nullptr;
}

// The caption is cleaned by HelpItemName before the lookup, so "客户:" and "客户" count as the same
// name. The new row has id 0, which makes Save insert it, and no text yet.
bool HelpEditRows::AddHelpItem(const QString& cls, const QString& caption)
{
    const QString name = HelpItemName(caption);
    if (name.isEmpty() || Find(cls, name)) return false;
    // After the rows without a text, and after the linked ones that keep their places.
    int listSn = 1;
    // Walks the class in order and moves the number on past each unlinked row and each linked row
    // standing exactly at it. With a linked row at 1, an unlinked one at 2 and a linked one at 5,
    // it goes 1, 2, 3 and stops: the new row gets 3 and the linked row keeps 5.
    for (const HelpEditRow* r : RowsOf(cls))
        if (r->helpPhraseNo.isEmpty() || r->listSn == listSn) ++listSn;
    m_rows << HelpEditRow{0, m_formsNo, cls, name, QString(), QString(), listSn};
    return true;
}

// Works on the ListSn values alone; m_rows keeps its order and RowsOf sorts by the new numbers.
// Nothing happens when no row of the class stands at the starting position.
void HelpEditRows::MoveRow(const QString& cls, int from, int to)
{
    if (from == to) return;
    const QList<HelpEditRow*> rows = RowsOf(cls);
    HelpEditRow* moved = nullptr;
    for (HelpEditRow* r : rows)
        if (r->listSn == from) moved = r;
    if (!moved) return;
    for (HelpEditRow* r : rows) {
        // The moved row is left out of the shifting and gets its number last. Dragged from 4 to 2,
        // the rows at 2 and 3 become 3 and 4; dragged from 2 to 4, the rows at 3 and 4 become 2
        // and 3.
        if (r == moved) continue;
        if (to <= r->listSn && r->listSn < from) ++r->listSn;
        else if (from < r->listSn && r->listSn <= to) --r->listSn;
    }
    moved->listSn = to;
}

void HelpEditRows::ClearUnlinked()
{
    // The ids are collected before the rows go, as they are the only trace by which Save can
    // delete the rows in the table. A row with id 0 was never saved and needs no delete.
    for (const HelpEditRow& r : m_rows)
        if (r.helpPhraseNo.isEmpty() && r.id > 0) m_removedIds << r.id;
    m_rows.removeIf([](const HelpEditRow& r) { return r.helpPhraseNo.isEmpty(); });
    // Numbering again closes the gaps the removed rows left: linked rows at 2, 5 and 6 become 1, 2
    // and 3.
    for (const QString& cls : Classes()) {
        int n = 0;
        for (HelpEditRow* r : RowsOf(cls)) r->listSn = ++n;
    }
}

void HelpEditRows::Remove(const QString& cls, const QString& name)
{
    for (qsizetype i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].cls == cls && m_rows[i].helpName == name) {
            if (m_rows[i].id > 0) m_removedIds << m_rows[i].id;
            m_rows.removeAt(i);
            // One row at most is removed, as AddHelpItem keeps the name unique within its class;
            // returning here also ends the loop over the list just shortened.
            return;
        }
}

// Links are set in memory only and reach the table with Save. The names must match exactly, apart
// from the blanks trimmed off the window caption. A row without an entry, or with several of which
// none belongs to the menu path, keeps the link it had and is not returned.
QList<HelpEditRow*> HelpEditRows::MatchDictionary(TADOConnection& connection, int objectNo, const QString& windowCaption)
{
    QMultiHash<QString, THelpPhrase> byName;
    for (const THelpPhrase& p : LoadHelpPhrases(connection)) byName.insert(p.name, p);
    // The menu path of the object, from its system down to itself.
    const QStringList path = ObjectMenuPath(connection, objectNo);
    const QString description = HelpClassText(hcDescription);
    QList<HelpEditRow*> left;
    for (HelpEditRow& r : m_rows) {
        const QString name = r.cls == description ? windowCaption.trimmed() : r.helpName;
        const QList<THelpPhrase> entries = byName.values(name);
        if (entries.size() == 1) {
            r.helpPhraseNo = entries.front().phraseNo;
            continue;
        }
        if (entries.isEmpty()) continue;
        // Without a menu path there is nothing to choose by, so a row with several entries goes
        // straight to the user.
        bool linked = false, several = path.isEmpty();
        // Goes backwards, from the object up to its system, and stops at the first level with
        // exactly one entry. A level with several only marks the row as open; a higher level can
        // still settle it. With path X, Y, Z and entries of systems Y, Y and X, Z has none, Y has
        // two, and X links the row.
        for (auto part = path.crbegin(); part != path.crend() && !linked; ++part) {
            QList<const THelpPhrase*> ofSystem;
            for (const THelpPhrase& e : entries)
                if (e.sysName.trimmed() == part->trimmed()) ofSystem << &e;
            if (ofSystem.size() == 1) {
                r.helpPhraseNo = ofSystem.front()->phraseNo;
                linked = true;
            } else if (ofSystem.size() > 1) {
                several = true;
            }
        }
        if (!linked && several) left << &r;
    }
    return left;
}

// The comparison by id has to come before m_rows is overwritten, since it needs the old rows to
// see which saved ones are absent from the new list. The rows then all take this window's key,
// whatever key they came with.
void HelpEditRows::ReplaceRows(const QList<HelpEditRow>& rows)
{
    for (const HelpEditRow& r : m_rows)
        if (r.id > 0 && std::none_of(rows.begin(), rows.end(), [&](const HelpEditRow& n) { return n.id == r.id; })) m_removedIds << r.id;
    m_rows = rows;
    for (HelpEditRow& r : m_rows) r.formsNo = m_formsNo;
}

void HelpEditRows::Save(TADOConnection& connection, int objectNo, const QString& formsName)
{
    // A window without rows still has to be saved when rows were removed from it, so only both
    // lists being empty ends here.
    if (m_rows.isEmpty() && m_removedIds.isEmpty()) return;
    const Variant key(m_formsNo);
    {
        TOperationScope scope(connection, HelpEditOperation());
        // Deletes come before the updates and inserts, so a name freed by a removed row can be
        // used again in the same save.
        for (int id : m_removedIds) bills::execute(connection, QStringLiteral("DELETE FROM TAF301 WHERE ID = :ID"), {{QStringLiteral("ID"), Variant(id)}});
        // A name is unique within its class: the kept rows let go of theirs first, so that names
        // passed between rows (renamed one after the other) never meet.
        for (const HelpEditRow& r : m_rows)
            if (r.id > 0)
                bills::execute(connection, QStringLiteral("UPDATE TAF301 SET HelpName = :Free WHERE ID = :ID AND FormsNo = :Key"),
                               {{QStringLiteral("Free"), Variant(QChar(1) + QString::number(r.id))},
                                {QStringLiteral("ID"), Variant(r.id)},
                                {QStringLiteral("Key"), key}});
        for (const HelpEditRow& r : m_rows) {
            const bills::SqlArgs args{{QStringLiteral("Key"), key},
                                      {QStringLiteral("Cls"), Variant(r.cls)},
                                      {QStringLiteral("Name"), Variant(r.helpName)},
                                      {QStringLiteral("Phrase"), r.helpPhraseNo.isEmpty() ? Variant::null() : Variant(r.helpPhraseNo)},
                                      {QStringLiteral("Sn"), Variant(r.listSn)},
                                      {QStringLiteral("FormName"), Variant(formsName.trimmed())}};
            if (r.id > 0) {
                // The ID is added to a copy because the INSERT below uses the same arguments and
                // has no such parameter.
                bills::SqlArgs byId = args;
                byId.push_back({QStringLiteral("ID"), Variant(r.id)});
                bills::execute(connection,
                               QStringLiteral("UPDATE TAF301 SET Cls = :Cls, HelpName = :Name, HelpPhraseNo = :Phrase, ListSn = :Sn, "
                                              "FormsName = :FormName WHERE ID = :ID AND FormsNo = :Key"),
                               byId);
            } else {
                bills::execute(connection,
                               QStringLiteral("INSERT INTO TAF301 (FormsNo, Cls, HelpName, HelpPhraseNo, ListSn, FormsName) "
                                              "VALUES (:Key, :Cls, :Name, :Phrase, :Sn, :FormName)"),
                               args);
            }
        }
        const bills::SqlArgs formArgs{{QStringLiteral("Obj"), Variant(objectNo)}, {QStringLiteral("Key"), key}};
        if (bills::openRows(connection, QStringLiteral("SELECT ID FROM TAF335 WHERE ObjectNo = :Obj AND FormsProgramNo = :Key"), formArgs)
                ->IsEmpty()) {
            // A dialog keys as "<its owner>.<its class>": the owner's key is its parent.
            const qsizetype dot = m_formsNo.indexOf(u'.');
            // Cut at the first dot: "Main.Dialog" gets the parent "Main". A key without a dot, or
            // with one at its very start, has no parent and stores NULL.
            const QString parent = dot > 0 ? m_formsNo.left(dot) : QString();
            bills::execute(connection,
                           QStringLiteral("INSERT INTO TAF335 (ObjectNo, FormsProgramNo, ParentNo, Type) VALUES (:Obj, :Key, :Parent, 0)"),
                           {{QStringLiteral("Obj"), Variant(objectNo)},
                            {QStringLiteral("Key"), key},
                            {QStringLiteral("Parent"), parent.isEmpty() ? Variant::null() : Variant(parent)}});
        }
        scope.commit();
    }
    // Reading back gives the inserted rows their ids and empties m_removedIds. Without it a second
    // Save would insert the same rows again.
    Load(connection, m_formsNo);
}

// Unlike DeleteHelpPhrase, which keeps the help rows and only clears their link, this deletes the
// linked rows as well. A blank number returns before a transaction is opened.
void HelpEditRows::DeleteHelp(TADOConnection& connection, const QString& phraseNo)
{
    if (phraseNo.trimmed().isEmpty()) return;
    const bills::SqlArgs args{{QStringLiteral("No"), Variant(phraseNo.trimmed())}};
    {
        TOperationScope scope(connection, HelpEditOperation());
        bills::execute(connection, QStringLiteral("DELETE FROM TAF302 WHERE PhraseNo = :No"), args);
        bills::execute(connection, QStringLiteral("DELETE FROM TAF301 WHERE HelpPhraseNo = :No"), args);
        scope.commit();
    }
    // Loading drops edits that were not saved. ClearUnlinked then takes the rows without a text
    // out of the list, but their deletes wait in m_removedIds for the next Save.
    Load(connection, m_formsNo);
    ClearUnlinked();
}

namespace {

// Shown as the user would find it: the control and its parents visible, a
// tab page counting as shown; a control of another window (an owned dialog,
// the help editor itself) is none of this window's.
bool shown(const QWidget* w, const QWidget* top)
{
    for (; w && w != top; w = w->parentWidget()) {
        if (w->isWindow()) return false;
        // A tab page sits in the stack inside the QTabWidget, so the tab widget is its
        // grandparent. Qt hides the pages not in front; they pass here, while a control hidden on
        // its own or through another parent does not.
        if (w->isHidden() && !qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr)) return false;
    }
    return true;
}

// The "&" marking the shortcut key is no part of the name: "&Save" gives "Save". A null action
// gives an empty caption, which AddHelpItem turns away.
QString actionCaption(const QAction* a) { return a ? a->text().remove(u'&').trimmed() : QString(); }

void harvestToolBar(const QList<QAction*>& actions, HelpEditRows& rows)
{
    const QString op = HelpClassText(hcOperation);
    for (QAction* a : actions) {
        if (!a->isVisible() || a->isSeparator()) continue;
        // An action with a menu stands for its items: their captions are added and its own is not.
        // Menus inside that menu are not opened.
        if (QMenu* menu = a->menu()) {
            for (QAction* item : menu->actions())
                if (item->isVisible() && !item->isSeparator()) rows.AddHelpItem(op, actionCaption(item));
            continue;
        }
        rows.AddHelpItem(op, actionCaption(a));
    }
}

} // namespace

void HarvestWindowHelp(QWidget& window, bool moduleWindow, HelpEditRows& rows)
{
    const QString field = HelpClassText(hcField);
    const QString op = HelpClassText(hcOperation);
    const QString title = window.windowTitle().trimmed();
    if (moduleWindow) {
        rows.AddHelpItem(HelpClassText(hcDescription), QStringLiteral("用途"));
        if (auto* form = qobject_cast<TvqStandardForm*>(&window); form && form->OperateBar())
            for (QToolButton* b : form->OperateBar()->Buttons()) {
                if (b->isHidden()) continue;
                if (QMenu* menu = b->menu()) {
                    // Here the button's own caption is added before its items, whereas
                    // harvestToolBar leaves the caption of a menu action out.
                    rows.AddHelpItem(op, b->text());
                    harvestToolBar(menu->actions(), rows);
                } else if (QAction* a = b->defaultAction(); a && a->isVisible()) {
                    rows.AddHelpItem(op, actionCaption(a));
                }
            }
    }
    const QList<QWidget*> children = window.findChildren<QWidget*>();
    for (QWidget* w : children) {
        if (!shown(w, &window)) continue;
        // The buttons of the operation bar were taken above from its own list.
        if (moduleWindow && qobject_cast<TVQOperateObjectBar*>(w->parentWidget())) continue;
        if (auto* label = qobject_cast<QLabel*>(w)) {
            const QString text = label->text().trimmed();
            // Labels placed more than 20 pixels left of their parent's edge are out of sight, and
            // one repeating the window title names no field. Rich text would bring its markup into
            // the name.
            if (label->x() < -20 || text.isEmpty() || text == title || Qt::mightBeRichText(text)) continue;
            rows.AddHelpItem(field, text);
        } else if (auto* check = qobject_cast<QCheckBox*>(w)) {
            // QCheckBox and QToolButton both derive from QAbstractButton, so they are tested
            // before it; after it, check boxes would be listed as operations.
            rows.AddHelpItem(field, check->text().remove(u'&'));
        } else if (auto* tool = qobject_cast<QToolButton*>(w)) {
            if (moduleWindow) continue;
            rows.AddHelpItem(op, tool->defaultAction() ? actionCaption(tool->defaultAction()) : tool->text().remove(u'&'));
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            rows.AddHelpItem(op, button->text().remove(u'&'));
        } else if (auto* grid = qobject_cast<TDBGrid*>(w)) {
            // A title with "|" carries its group headings in front, and only the part after the
            // last bar is the name: "金额|税额" gives "税额".
            for (int i = 0; i < grid->Columns().Count(); ++i)
                if (grid->Columns()[i].Visible()) rows.AddHelpItem(field, grid->Columns()[i].Title().section(u'|', -1));
        } else if (auto* bar = qobject_cast<QToolBar*>(w)) {
            // Outside module windows the bar's tool buttons are also met as children of their own;
            // AddHelpItem keeps whichever comes first.
            harvestToolBar(bar->actions(), rows);
        } else if (auto* list = qobject_cast<QListWidget*>(w)) {
            for (int i = 0; i < list->count(); ++i) rows.AddHelpItem(field, list->item(i)->text());
        }
    }
}

} // namespace orvia::help
