/*
 * Builds a popup menu for one bill kind from five queries and handles the clicks on its items.
 * GetPopupMenu stores its arguments and rebuilds the menu; the click handlers later use the stored
 * kind and the object number found by that build. Administrative items depend on the host's own
 * object, related items on the objects in use and on the operator's rights. A related item carries
 * its bill kind in its object name, from which RelatedKindOf reads it back.
 */
#include "framework/forms/input/TMenuByBase.h"

#include "framework/data/ado/TBatchOpenObject.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/datamodules/Permission.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/input/InputFormRoutines.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QSet>

namespace orvia {

namespace {

const QString RelatedPrefix = QStringLiteral("MenuByBase");

// Collects the trimmed values of one field as a set; rows that are not open give an empty set. The
// dataset is left at its end.
QSet<QString> column(TDataSet& rows, const QString& field)
{
    QSet<QString> values;
    if (!rows.Active()) return values;
    for (rows.First(); !rows.Eof(); rows.Next()) values.insert(rows.FieldByName(field).AsString().trimmed());
    return values;
}

} // namespace

TMenuByBase::TMenuByBase(QWidget* ownerForm) : QObject(ownerForm), m_owner(ownerForm)
{
    m_menu = new QMenu(ownerForm);
    m_menu->setObjectName(QStringLiteral("MenuByBasePopup"));
}

// The menu is also a child of the form. If the form has destroyed it first, the QPointer is null
// and the delete does nothing.
TMenuByBase::~TMenuByBase() { delete m_menu; }

QString TMenuByBase::RelatedKindOf(const QAction* item)
{
    // Cuts off the ten characters of the prefix: "MenuByBaseX12" gives "X12". The prefix itself is
    // not checked, so only related items give a meaningful kind.
    return item ? item->objectName().mid(RelatedPrefix.size()) : QString();
}

QMenu* TMenuByBase::GetPopupMenu(TvqDM& dm, int loginId, const QString& blKindNo, const QString& relevancyType)
{
    m_loginId = loginId;
    m_blKindNo = blKindNo;
    m_relevancyType = relevancyType;
    buildMenu(dm);
    return m_menu;
}

void TMenuByBase::buildMenu(TvqDM& dm)
{
    // Clearing deletes the actions the menu owns, so pointers to items of an earlier build must
    // not be kept.
    m_menu->clear();
    const QString enabled = dm.EnabledObjects.isEmpty() ? sql::quotedLiteral(QString()) : dm.EnabledObjects;
    // Commas around both the list and the quoted number make only whole entries match: in
    // ",'12','123'," the number 12 is found and 23 is not. The list must have no spaces after its
    // commas.
    auto isEnabled = [&enabled](const QString& objectNo) {
        return QString(u',' + enabled + u',').contains(u",'" + objectNo.trimmed() + u"',");
    };
    QSet<QString> permitted;
    // Login 1 is not checked against the rights. For another operator the set stays empty when
    // there is no Permission object, and then no related item is offered.
    if (m_loginId != 1 && dm.Permission) {
        TDataSet objects;
        dm.Permission->GetObjectList(objects);
        permitted = column(objects, QStringLiteral("ObjectNo"));
    }
    const QString kind = sql::quotedLiteral(m_blKindNo);
    const QString product = dm.ProductNoList.isEmpty() ? sql::quotedLiteral(QString()) : dm.ProductNoList;
    TADODataSet related, entry, detailPages, configurable, identity;
    // The three values go in through one arg call, so a value that itself contains "%2" is not
    // replaced again.
    related.SetCommandText(
        QStringLiteral("SELECT TAS113.BlKindNO, TAS113.BasedKindNo, TAS113.ListSn, VAS030_01.ObjectName, VAS030_01.ObjectNo "
                       "FROM TAS113 LEFT JOIN VAS030_01 ON VAS030_01.BlKindNo = TAS113.BasedKindNo "
                       "WHERE TAS113.RelevancyObjectType = %1 AND TAS113.BlKindNO = %2 AND VAS030_01.PrdNo = %3 "
                       "AND VAS030_01.StopUseState = 1 ORDER BY TAS113.ListSn")
            .arg(sql::quotedLiteral(m_relevancyType), kind, product));
    // The host's own object, when its kind shows in the menus.
    entry.SetCommandText(QStringLiteral("SELECT VAS030_01.ObjectNo FROM VAS030_01 LEFT JOIN TAS030 ON TAS030.BlKindNo = VAS030_01.BlKindNo "
                                        "WHERE VAS030_01.SysNo IS NOT NULL AND COALESCE(TAS030.IfDisplayInMenu, 1) = 1 "
                                        "AND VAS030_01.BlKindNo = %1")
                             .arg(kind));
    detailPages.SetCommandText(QStringLiteral("SELECT DISTINCT ObjectNo FROM TAQ015"));
    configurable.SetCommandText(QStringLiteral("SELECT ObjectNo FROM TAS115 WHERE OutStartState = 1 AND FunctionType = '1' "
                                               "AND IfUserCfg = 1 UNION SELECT ObjectNo FROM TAS030 WHERE ObjectNo IS NOT NULL"));
    identity.SetCommandText(QStringLiteral("SELECT BlKindNo FROM TAS030 WHERE BlKindNo = %1 AND IfNeedIdntNo = 1 "
                                           "AND IfDisplayInMenu = 1 AND StopUseState = 1")
                                .arg(kind));
    // Built while the host form is made: the five reads go as one request.
    TBatchOpenObject batch;
    for (TADODataSet* ds : {&related, &entry, &detailPages, &configurable, &identity}) {
        ds->SetConnection(&dm.DBConn);
        batch.AddDataSet(*ds);
    }
    batch.OpenAll();

    // Reset first, so that a build without the administrative entries does not keep the object of
    // the previous kind.
    m_objectNo = 0;
    const bool entryFound = entry.Active() && !entry.IsEmpty();
    const QString entryObject = entryFound ? entry.FieldByName(QStringLiteral("ObjectNo")).AsString().trimmed() : QString();
    // The administrative entries need all three: relevancy type "1", a row for the host's own
    // object, and that object being in use.
    const bool rightsEntries = m_relevancyType == u"1" && entryFound && isEnabled(entryObject);
    if (rightsEntries) {
        m_objectNo = entryObject.toInt();
        if (m_blKindNo.compare(u"TAQ005_1", Qt::CaseInsensitive) != 0) {
            QAction* pope = m_menu->addAction(QStringLiteral("权限设置"));
            pope->setObjectName(QStringLiteral("BasePopeMenu"));
            connect(pope, &QAction::triggered, this, [this] { popeMenuClick(); });
        }
        if (DetailPopeAction && column(detailPages, QStringLiteral("ObjectNo")).contains(entryObject)) {
            QAction* detail = m_menu->addAction(DetailPopeAction->text());
            detail->setObjectName(QStringLiteral("VQ_2_DetailPopeMenu"));
            // The host's action is tested again at the click, since it may have been destroyed
            // after the menu was built.
            connect(detail, &QAction::triggered, this, [this] {
                if (DetailPopeAction) DetailPopeAction->trigger();
            });
        }
        if (column(configurable, QStringLiteral("ObjectNo")).contains(entryObject))
            m_menu->addAction(QStringLiteral("功能配置"))->setObjectName(QStringLiteral("VQ_2_ActFunCfg"));
    }
    QSet<QString> names;
    for (related.First(); !related.Eof(); related.Next()) {
        const QString objectNo = related.FieldByName(QStringLiteral("ObjectNo")).AsString().trimmed();
        if (!isEnabled(objectNo)) continue;
        if (m_loginId != 1 && !permitted.contains(objectNo)) continue;
        const QString name = RelatedPrefix + related.FieldByName(QStringLiteral("BasedKindNo")).AsString().trimmed();
        // The join can give several objects for one kind. The first in ListSn order that passes
        // the checks above makes the item; as refused rows have not entered the set, they do not
        // block a later one.
        if (names.contains(name)) continue;
        names.insert(name);
        QAction* item = m_menu->addAction(related.FieldByName(QStringLiteral("ObjectName")).AsString());
        item->setObjectName(name);
        connect(item, &QAction::triggered, this, [this, item] {
            if (OnRelatedClick) OnRelatedClick(item);
        });
    }
    // The numbering settings are offered where their window exists.
    if (rightsEntries && !identity.IsEmpty() && HasBlKindIdentityDlg()) {
        QAction* set = m_menu->addAction(QStringLiteral("单据设置"));
        set->setObjectName(QStringLiteral("VQ_2_ActBillSet"));
        connect(set, &QAction::triggered, this, [this] { billSetClick(); });
    }
}

void TMenuByBase::popeMenuClick()
{
    if (m_blKindNo.isEmpty()) return;
    // Pending events are handled before the wait cursor is set, so the closing menu can be
    // repainted first.
    QApplication::processEvents();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The destructor takes the override cursor off on the way out, also when opening the window
    // throws. Each override needs exactly one restore.
    struct Restore {
        ~Restore() { QApplication::restoreOverrideCursor(); }
    } restore;
    ShowObjectPopeForm(m_owner, m_objectNo);
}

// Editable is read at the click, so the host may still set it after the menu is built.
void TMenuByBase::billSetClick() { RunBlKindIdentityDlg(m_owner, sql::quotedLiteral(m_blKindNo), Editable); }

} // namespace orvia
