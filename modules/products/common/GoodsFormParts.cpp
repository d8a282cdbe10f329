/*
 * Builds the recurring pieces of the product forms, such as class trees, side panels, lookups and
 * condition edits, and prepares a form's keys, rights and datasets. The functions keep no state
 * between calls; each works on the form, widget or dataset it is given. The widgets they return
 * have a Qt parent that owns them, so callers need not delete them. Some functions expect a
 * certain layout or a named child widget to be there already.
 */
#include "modules/products/common/GoodsFormParts.h"

#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/Permission.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TRule.h"
#include "framework/forms/TvqBaseInputForm.h"
#include "modules/products/common/GoodsRoutines.h"
#include "modules/products/common/TRelationRemovals.h"
#include "modules/products/common/TTAF068RelaQueryFrm.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Action.h"

#include <QFormLayout>
#include <algorithm>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QToolBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include <map>
#include <vector>

namespace orvia::modules::products {

void AddProductClassItems(TADOConnection& connection, QTreeWidgetItem* root, int keyRole, bool withCode)
{
    std::map<QString, QTreeWidgetItem*> byKey;
    // Parents are looked up only after all rows are read, so a child may come before its parent in
    // the result. With rows 1 (no parent), 2 (parent 1) and 3 (parent 9, stopped), 2 goes under 1,
    // while 1 and 3 go under root.
    std::vector<std::pair<QTreeWidgetItem*, QString>> pending;
    auto rows = bills::openRows(connection, QStringLiteral("SELECT ClsNo, ClsCd, ClsName, ParentClsNo FROM TAF067 WHERE StopUseState = 1 "
                                                           "ORDER BY NoPath, ListSn"));
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const QString name = rows->FieldByName(QStringLiteral("ClsName")).AsString();
        auto* item = new QTreeWidgetItem({withCode ? fieldText(*rows, QStringLiteral("ClsCd")) + u' ' + name : name});
        const QString key = fieldText(*rows, QStringLiteral("ClsNo"));
        item->setData(0, keyRole, key);
        byKey[key] = item;
        pending.emplace_back(item, fieldText(*rows, QStringLiteral("ParentClsNo")));
    }
    for (const auto& [item, parent] : pending) {
        const auto it = byKey.find(parent);
        (it == byKey.end() ? root : it->second)->addChild(item);
    }
}

void OfferRelationWindow(TvqRootForm& owner, TRelationRemovals& relations, const QString& kind, const QString& nameField,
                         const std::function<int(TTAF068RelaQueryFrm&)>& run)
{
    relations.SetKind(kind, nameField);
    // This only installs the callback; a fresh window is built each time Confirm is called. owner
    // and run are captured by reference, so both must outlive the last use of relations.Confirm.
    // Any result other than mrOk counts as not confirmed.
    relations.Confirm = [&owner, &run](const QString& relationKind, const QString& key, const QString& name) {
        TTAF068RelaQueryFrm window(&owner);
        window.setWindowFlag(Qt::Window);
        window.setDataModule(owner.DataModule());
        window.RelationKind = relationKind;
        window.RelationKey = key;
        window.RelationName = name;
        window.Initialize();
        return (run ? run(window) : window.ShowModal()) == mrOk;
    };
}

QFormLayout* AddConditionEdits(QWidget* panel, std::initializer_list<std::pair<const char*, const char*>> edits)
{
    auto* rows = new QFormLayout;
    for (const auto& [name, caption] : edits) {
        auto* edit = new QLineEdit(panel);
        edit->setObjectName(QString::fromLatin1(name));
        rows->addRow(QString::fromUtf8(caption), edit);
    }
    // A box layout gets the rows on top, a panel without a layout takes them as its own, and any
    // other layout gets them appended.
    if (auto* outer = qobject_cast<QBoxLayout*>(panel->layout())) outer->insertLayout(0, rows);
    else if (!panel->layout()) panel->setLayout(rows);
    else panel->layout()->addItem(rows);
    return rows;
}

TvqLookUpComboBox2* NewChoiceLookup(QWidget* host, const char* name, const char* dispatchCode)
{
    auto* combo = new TvqLookUpComboBox2(host);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setDispatchCode(QString::fromLatin1(dispatchCode));
    combo->setDisplayNullText(QStringLiteral("<全  部>"));
    return combo;
}

bool SelectTreeKey(QTreeWidget* tree, const QString& key, int keyRole)
{
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->data(0, keyRole).toString() == key) {
            tree->setCurrentItem(*it);
            return true;
        }
    return false;
}

TvqDBLookUpComboBox2* AddMasterLookup(TvqBaseInputForm& form, const QString& field, const QString& caption,
                                      const QString& dispatchCode)
{
    QWidget* panel = form.panSingleTable();
    auto* combo = new TvqDBLookUpComboBox2(panel);
    combo->setObjectName(QStringLiteral("cmb") + field);
    combo->setDispatchCode(dispatchCode);
    combo->setDataSource(form.DataSourceMaster());
    combo->setDataField(field);
    auto* label = new QLabel(caption, panel);
    label->setObjectName(QStringLiteral("lab") + field);
    // The cast is unchecked: the input panel must already have a QFormLayout.
    static_cast<QFormLayout*>(panel->layout())->addRow(label, combo);
    return combo;
}

QFrame* AddSidePanel(QWidget* clientArea, const QString& splitterName, const QString& panelName, bool left)
{
    auto* split = clientArea->findChild<QSplitter*>(QStringLiteral("splitMain"));
    auto* sides = new QSplitter(Qt::Horizontal, clientArea);
    sides->setObjectName(splitterName);
    sides->setChildrenCollapsible(false);
    auto* panel = new QFrame(sides);
    panel->setObjectName(panelName);
    new QVBoxLayout(panel);
    panel->layout()->setContentsMargins(0, 0, 0, 0);
    if (split) {
        auto* layout = static_cast<QVBoxLayout*>(clientArea->layout());
        // The swap must come before split is moved into sides, because reparenting it would take
        // it out of the layout and leave nothing to replace. replaceWidget hands back the old
        // layout item, which the caller owns; deleting that item leaves the splitter itself alive.
        delete layout->replaceWidget(split, sides);
        layout->setStretchFactor(sides, 1);
        sides->addWidget(left ? panel : split);
        sides->addWidget(left ? split : panel);
        sides->setSizes(left ? QList<int>{200, 600} : QList<int>{560, 240});
    }
    return panel;
}

QFrame* AddLeftPanel(QWidget* clientArea, const QString& splitterName)
{
    return AddSidePanel(clientArea, splitterName, QStringLiteral("pnlLeft"), true);
}

QStringList OperateKeyList(TvqBaseInputForm& form)
{
    QStringList keys;
    for (const QString& key : form.GetOperateKeys().split(u',', Qt::SkipEmptyParts)) {
        QString k = key.trimmed();
        // Strips one pair of quotes; the size test spares a lone quote, which is both the first
        // and the last character. The text 'A1', ,'B2' gives A1 and B2.
        if (k.startsWith(u'\'') && k.endsWith(u'\'') && k.size() >= 2) k = k.mid(1, k.size() - 2);
        if (!k.isEmpty()) keys << k;
    }
    return keys;
}

void HideToolBarActions(TvqBaseInputForm& form, std::initializer_list<const char*> names)
{
    if (QToolBar* bar = form.ToolBar()) bar->hide();
    for (const char* name : names)
        if (TAction* a = form.Action(QString::fromLatin1(name))) a->setVisible(false);
}

void NumberRows(TDataSet& rows, const QString& field)
{
    {
        // Each step of the loop could otherwise fire AfterScroll. The guard ends with the block,
        // so the First below runs with the handler back in place.
        const auto quiet = rows.AfterScroll.suspend();
        int n = 0;
        for (rows.First(); !rows.Eof(); rows.Next()) {
            rows.Edit();
            rows.FieldByName(field).SetValue(Variant(QString::number(++n)));
            rows.Post();
        }
    }
    rows.First();
}

void FillMissingLabels(TDataSet& dataSet, std::initializer_list<std::pair<const char*, const char*>> labels)
{
    // A label equal to the field name is taken as not set; any other caption stays.
    for (const auto& [field, label] : labels)
        if (TField* f = dataSet.FindField(QString::fromLatin1(field)); f && f->DisplayLabel() == f->FieldName())
            f->SetDisplayLabel(QString::fromUtf8(label));
}

void UseKindObject(TvqBaseInputForm& form)
{
    TvqDM* dm = form.DataModule();
    if (!dm || form.ObjectNo > 0) return;
    // A negative answer becomes 0. The number is set before the rights are taken, since RightsOn
    // is asked for exactly this object.
    form.ObjectNo = std::max(dm->GetObjectNoOfBillKind(form.GetBlKindNo()), 0);
    if (form.GetRule()) form.GetRule()->ObjectNo = form.ObjectNo;
    if (form.Permission) form.TakeRights(form.Permission->RightsOn(form.ObjectNo));
}

QString KeyListFilter(TADOConnection& connection, const QString& sqlText, const std::vector<std::pair<QString, Variant>>& args)
{
    auto rows = bills::openRows(connection, sqlText, args);
    QStringList terms;
    // The keys become part of the filter text instead of bound values, so each goes through
    // quotedLiteral. With no rows a condition is still returned, as an empty text would hold none
    // at all.
    for (rows->First(); !rows->Eof(); rows->Next()) terms << QStringLiteral("ID = ") + sql::quotedLiteral(rows->Fields(0).AsString().trimmed());
    return terms.isEmpty() ? QStringLiteral("ID = ''") : terms.join(QStringLiteral(" or "));
}

} // namespace orvia::modules::products
