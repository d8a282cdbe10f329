/*
 * Builds the secondary menus of a bill form and runs what is picked in them. DisposeMenuByBase has
 * to come first, as it creates the related-object menus; SetOperateBarMenus then hangs them on the
 * bar's buttons, and ApplyRights decides what stays visible once the form's rights pass is over.
 * Picked items carry a kind or configuration code, from which the form to open is found. Menus not
 * built yet are null and are passed over.
 */
#include "framework/forms/input/TInputFormMenus.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/FormRoutines.h"
#include "framework/forms/TVQOperateObjectBar.h"
#include "framework/forms/TvqBaseInputForm.h"
#include "framework/forms/input/InputFormRoutines.h"
#include "framework/forms/input/TMenuByBase.h"
#include "framework/registry/BillClassRegistry.h"
#include "framework/registry/ConfigFormRegistry.h"
#include "platform/db/Field.h"
#include "platform/interfaces/Rights.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QMenu>
#include <memory>

namespace orvia {

namespace {

// The handle a bill form needs to change its kind's settings.
constexpr int BillSettingsHandle = 2366;
// The object whose form may always change them.
constexpr int BillSettingsObject = 8107;

// Prefers the window that contains the form; a form that is itself top-level is its own window(),
// so the application's top-level windows are searched by name. Null when there is no "MainForm".
QWidget* mainWindowOf(QWidget* form)
{
    if (QWidget* w = form->window(); w && w != form && w->objectName() == u"MainForm") return w;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == u"MainForm") return w;
    return nullptr;
}

} // namespace

TInputFormMenus::TInputFormMenus(TvqBaseInputForm& form) : QObject(&form), m_form(form)
{
    m_configureMenu = new QMenu(&form);
    m_configureMenu->setObjectName(QStringLiteral("ConfigureMenu"));
}

void TInputFormMenus::DisposeMenuByBase()
{
    TvqDM* dm = m_form.DataModule();
    if (!dm) return;
    // One builder per menu, because the click handler belongs to the builder: A and B are built
    // with the same arguments and differ only in how a picked kind is opened.
    auto make = [this](void (TInputFormMenus::*click)(QAction*)) {
        auto* builder = new TMenuByBase(&m_form);
        builder->OnRelatedClick = [this, click](QAction* item) { (this->*click)(item); };
        if (TAction* a = m_form.FindDetailPopeAction()) builder->DetailPopeAction = a;
        return builder;
    };
    const int login = dm->LoginInfo.LoginID;
    const QString kind = m_form.GetBlKindNo();
    m_builderA = make(&TInputFormMenus::OpenRelatedObject);
    m_menuA = m_builderA->GetPopupMenu(*dm, login, kind, QStringLiteral("1"));
    m_menuA->setObjectName(QStringLiteral("MenuByBaseA"));
    m_builderB = make(&TInputFormMenus::OpenRelatedObjectModal);
    m_menuB = m_builderB->GetPopupMenu(*dm, login, kind, QStringLiteral("1"));
    m_menuB->setObjectName(QStringLiteral("MenuByBaseB"));
    m_builderC = make(&TInputFormMenus::OpenRelatedObject);
    m_menuC = m_builderC->GetPopupMenu(*dm, login, kind, QStringLiteral("2"));
    m_menuC->setObjectName(QStringLiteral("MenuByBaseC"));
    moveFunCfgLast(m_menuA);
    moveFunCfgLast(m_menuB);
    m_form.Action(QStringLiteral("VQ_2_ActMenuByBase"))->setVisible(!m_menuA->isEmpty());
}

// Call it once per built menu: a second call would connect the item again and run the action twice
// per click. Taking the item out and adding it again puts it at the end.
void TInputFormMenus::moveFunCfgLast(QMenu* menu)
{
    for (QAction* item : menu->actions())
        if (item->objectName() == u"VQ_2_ActFunCfg") {
            menu->removeAction(item);
            menu->addAction(item);
            connect(item, &QAction::triggered, this, [this] { m_form.Action(QStringLiteral("VQ_2_ActFunCfg"))->Execute(); });
            return;
        }
}

void TInputFormMenus::OpenRelatedObject(QAction* item)
{
    const QString code = TMenuByBase::RelatedKindOf(item);
    if (code.isEmpty()) return;
    QWidget* main = mainWindowOf(&m_form);
    if (!main) return;
    // The first action whose Hint equals the kind code wins; running it opens the kind just as the
    // main window's own menu does.
    for (TActionList* list : main->findChildren<TActionList*>())
        for (TAction* a : list->actions())
            if (a->property("Hint").toString() == code) {
                a->Execute();
                return;
            }
    TvqDM* dm = m_form.DataModule();
    if (!dm) return;
    // Created on first need and reused, so that later related objects share one list.
    if (!m_relatedActions) m_relatedActions = new TActionList(&m_form, QStringLiteral("RelatedObjectActions"));
    if (TAction* a = NewMainMenuAction(main, dm->GetObjectNoOfBillKind(code), dm->GetBillKindName(code), code,
                                       *m_relatedActions))
        a->Execute();
}

// Null or a widget that is not a TForm is not run and gives 0, so callers may pass the result of a
// failed creation.
int TInputFormMenus::runForm(QWidget* made)
{
    if (auto* form = qobject_cast<TForm*>(made)) return m_form.RunDialog(*form);
    return 0;
}

void TInputFormMenus::OpenRelatedObjectModal(QAction* item)
{
    const QString code = TMenuByBase::RelatedKindOf(item);
    if (code.isEmpty()) return;
    // Owned here: the form is freed once the dialog run has returned.
    std::unique_ptr<QWidget> made(CreateObjectForm(GetBillClass(code), code, ShowHidden));
    runForm(made.get());
}

void TInputFormMenus::ApplyRights()
{
    const TvqDM* dm = m_form.DataModule();
    // One true condition is enough. The order counts: dm and rights are tested for null before the
    // terms that use them.
    const IRights* rights = m_form.rights();
    m_billSettings = m_form.ObjectNo == BillSettingsObject || !dm || dm->LoginInfo.LoginID == 1 || !rights ||
                     rights->hasRight(BillSettingsHandle);
    if (m_builderA) m_builderA->Editable = m_billSettings;
    // The rights pass shows the actions again: the menus decide after it.
    if (m_menuA && m_menuA->isEmpty()) m_form.Action(QStringLiteral("VQ_2_ActMenuByBase"))->setVisible(false);
    if (m_menuC && m_menuC->isEmpty()) m_form.Action(QStringLiteral("VQ_2_ActReportRela"))->setVisible(false);
    // Comes after the rights pass, because FillConfigureMenu looks at whether the configure action
    // is still visible.
    LoadConfigureMenu();
}

// Menus are looked up by object name under the form, so they must exist by now. A button whose
// mark has no handle in the rows, or whose menu is missing, is left as it is.
void TInputFormMenus::SetOperateBarMenus(TDataSet& handleData)
{
    TVQOperateObjectBar* bar = m_form.OperateBar();
    auto handleOf = [&handleData](const char* mark) { return HandleOfButtonMark(handleData, QString::fromLatin1(mark)); };
    auto menuNamed = [this](const char* name) { return m_form.findChild<QMenu*>(QString::fromLatin1(name)); };
    auto attach = [&](const char* mark, QMenu* menu, bool dropDown) {
        const Variant handle = handleOf(mark);
        if (handle.isNull() || !menu) return;
        bar->SetButtonMenu(handle.toString(), menu, dropDown, true);
    };
    attach("actDyOperate", menuNamed("VQ_2_DyOperateMenu"), true);
    attach("VQ_2_actDyOperate", menuNamed("VQ_2_pmDyOperate"), true);
    attach("ActColumnView", menuNamed("IndividuationPopupMenu"), false);
    attach("VQ_2_ActMenuByBase", m_menuA, true);
    if (const Variant h = handleOf("actAppendButton"); !h.isNull()) bar->SetDropDownMode(h.toString(), 2);
    const Variant column = handleOf("ActColumnView");
    // Kept as text for TFieldClassMenu, which switches this button's mode at each menu rebuild; an
    // invalid value says that the bar has no such button.
    m_columnViewHandle = column.isNull() ? QVariant() : QVariant(column.toString());
    // Starts in mode 2, the mode for one class or none, until a rebuild finds more.
    if (!column.isNull()) bar->SetDropDownMode(column.toString(), 2);
    attach("actDyCortrolBill", menuNamed("DyCortrolMenu"), true);
    attach("VQ_2_ActReportRela", m_menuC, true);
    // Last, so that the bar is sized with all menus and modes in place.
    bar->AutoSizeRightBar();
}

void TInputFormMenus::LoadConfigureMenu()
{
    TvqDM* dm = m_form.DataModule();
    if (!dm) return;
    // The outer join keeps a configuration whose name row is missing in TAS109; CfgNo is read from
    // TAS110, so such an item has no caption but still a code.
    auto rows = bills::openRows(dm->DBConn,
                                QStringLiteral("SELECT TAS110.CfgNo, TAS109.CfgName FROM TAS110 LEFT OUTER JOIN TAS109 "
                                               "ON TAS110.CfgNo = TAS109.CfgNo WHERE TAS110.BlKindNo = :kind "
                                               "AND TAS110.IfStartUserCfg = 1"),
                                {{QStringLiteral("kind"), Variant(m_form.GetBlKindNo())}});
    FillConfigureMenu(*rows);
}

void TInputFormMenus::FillConfigureMenu(TDataSet& rows)
{
    TAction* configure = m_form.Action(QStringLiteral("VQ_2_ActConfigure"));
    m_configureMenu->clear();
    // An action already hidden stays hidden, even with rows to offer. Without rows it is hidden
    // here, and nothing in this method shows it again.
    if (rows.Active() && !rows.IsEmpty() && configure->isVisible()) {
        for (rows.First(); !rows.Eof(); rows.Next()) {
            const QString no = rows.FieldByName(QStringLiteral("CfgNo")).AsString();
            QAction* item = m_configureMenu->addAction(rows.FieldByName(QStringLiteral("CfgName")).AsString());
            // CfgNo 12 gives the object name MENU_CONFI_12 and the Hint "12"; the click handler
            // reads only the Hint.
            item->setObjectName(QStringLiteral("MENU_CONFI_") + no);
            item->setToolTip(no);
            item->setProperty("Hint", no);
            connect(item, &QAction::triggered, this, [this, item] { ConfigureMenuItemClick(item); });
        }
        configure->setMenu(m_configureMenu);
    } else {
        configure->setVisible(false);
    }
}

void TInputFormMenus::ConfigureMenuItemClick(QAction* item)
{
    const QString code = item ? item->property("Hint").toString() : QString();
    if (!code.isEmpty()) OpenConfigureForm(code);
}

void TInputFormMenus::OpenConfigureForm(const QString& code)
{
    const QMetaObject* formClass = FindConfigFormClass(code);
    if (!formClass) return;
    // Works only for classes with an invokable constructor taking a QWidget*; otherwise
    // newInstance returns null, which runForm ignores. Made without a parent, so the unique_ptr is
    // the sole owner.
    std::unique_ptr<QObject> made(formClass->newInstance(Q_ARG(QWidget*, nullptr)));
    runForm(qobject_cast<QWidget*>(made.get()));
}

// The flag is false until ApplyRights has run.
void TInputFormMenus::BillSet() { ShowBillSettings(&m_form, m_form.GetBlKindNo(), m_billSettings); }

void TInputFormMenus::FunCfg() { ShowBillFunConfig(&m_form, m_form.GetBlKindNo(), m_form.ObjectNo); }

void TInputFormMenus::Help() { ShowObjectHelpForm(&m_form, m_form.ObjectNo); }

void TInputFormMenus::HelpOfKind(const QString& kind, const QString& title, const QString& question)
{
    if (ExecuteObjectHelp(&m_form, m_form.ObjectNo, QString::fromLatin1(m_form.metaObject()->className()), kind, title))
        return;
    // Reached only when no help of this kind was shown. "No" is the default button, so a plain
    // Enter does not open the help form.
    if (m_form.MessageBox(&m_form, question, QStringLiteral("提示"), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, 0) == IDYES)
        ShowObjectHelpForm(&m_form, m_form.ObjectNo);
}

} // namespace orvia
