#include "modules/help/HelpModule.h"

#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/HelpCenterRoutines.h"
#include "framework/forms/input/InputFormRoutines.h"
#include "framework/registry/TVQMethodRegist.h"
#include "modules/help/TVQHelpMainForm.h"
#include "modules/help/TVqHelpObjectForm.h"
#include "modules/help/THelpMode.h"
#include "modules/help/TVQHelpListForm.h"
#include "modules/help/HelpNavigation.h"
#include "modules/help/site/HelpSite.h"
#include "modules/help/learning/LearningCentre.h"
#include "modules/help/mustknow/TInfo_TAS164Form.h"
#include "modules/help/mustknow/TYZYHForm.h"
#include "modules/help/editing/THelpLoginFm.h"
#include "modules/help/editing/TTVQVQEditHelpMain.h"
#include "framework/registry/BillClassRegistry.h"

namespace orvia::modules::help {

namespace {

using orvia::help::TVqHelpObjectForm;

TvqDM* dataModuleOf(QWidget* owner)
{
    for (QWidget* w = owner; w; w = w->parentWidget())
        if (auto* form = qobject_cast<TvqRootForm*>(w); form && form->DataModule()) return form->DataModule();
    return TvqDM::Instance();
}

// The site the capture pass writes, over the program's data module.
orvia::help::THelpSite* captureSite()
{
    static std::unique_ptr<orvia::help::THelpSite> site;
    if (!site && TvqDM::Instance()) site = std::make_unique<orvia::help::THelpSite>(TvqDM::Instance()->DBConn, orvia::help::HelpSiteRoot());
    return site.get();
}

} // namespace

void registerHelpModule()
{
    // The help editor of a window, made by the window's edit-help button.
    RegisterBillClass(QStringLiteral("VQEditHelpMain"), &orvia::help::TTVQVQEditHelpMain::staticMetaObject);
    // The main window's help entries.
    TVQMethodRegist::RegisterMethod<bool(QWidget*)>(QStringLiteral("ActYZYH"), [](QWidget* owner) {
        // One wizard for the main window, made on its first use.
        auto* wizard = owner ? owner->findChild<orvia::help::TYZYHForm*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
        std::unique_ptr<orvia::help::TYZYHForm> own;
        if (!wizard) {
            wizard = new orvia::help::TYZYHForm(owner);
            if (!owner) own.reset(wizard);
        }
        wizard->setDataModule(dataModuleOf(owner));
        wizard->ShowModal();
        return true;
    });
    TVQMethodRegist::RegisterMethod<bool(QWidget*)>(QStringLiteral("ActQKey"), [](QWidget* owner) {
        orvia::help::TVQQKeyHelpForm keys(owner);
        keys.setDataModule(dataModuleOf(owner));
        keys.Load();
        keys.ShowModal();
        return true;
    });
    TVQMethodRegist::RegisterMethod<bool(QWidget*)>(QStringLiteral("ActMyjob"), [](QWidget* owner) {
        orvia::help::TTitleXDForm centre(owner);
        centre.setDataModule(dataModuleOf(owner));
        return centre.Run() == mrOk;
    });
    // A notice clicked in the main window's information bar.
    TVQMethodRegist::RegisterMethod<bool(const QString&, int, const QString&)>(
        QStringLiteral("ShowInfoDetail"), [](const QString& infoNo, int kind, const QString& originNo) {
            return orvia::help::ShowUIInfo(infoNo, kind, originNo, orvia::help::HelpMainWindow());
        });
    // The help site of a capture pass: the object's folders, then each window's pages.
    TVQMethodRegist::RegisterMethod<void(int, const QString&)>(QStringLiteral("PrepareHelpFolders"), [](int objectNo, const QString& caption) {
        if (orvia::help::THelpSite* site = captureSite()) site->PrepareHelpFolders(objectNo, caption);
    });
    TVQMethodRegist::RegisterMethod<QString(QWidget*, const QList<QPair<QString, QString>>&)>(
        QStringLiteral("CaptureHelpPages"), [](QWidget* window, const QList<QPair<QString, QString>>& pairs) {
            orvia::help::THelpSite* site = captureSite();
            return site && window ? site->CaptureHelpPages(*window, pairs) : QString();
        });
    // The help list of a window, made by its help-list operation.
    RegisterBillClass(QStringLiteral("VQHelpList"), &orvia::help::TVQHelpListForm::staticMetaObject);
    // Help mode over a window: its list beside it, the window out of use until the list closes.
    TVQMethodRegist::RegisterMethod<bool(TvqRootForm*)>(QStringLiteral("VQHelpMode"), [](TvqRootForm* form) {
        if (!form) return false;
        orvia::help::THelpMode::Of(*form).Enter();
        return true;
    });
    // The unlock of help editing (Ctrl+Alt+H): true once help editing is on.
    TVQMethodRegist::RegisterMethod<bool(QWidget*)>(QStringLiteral("ActHelpLogin"), [](QWidget* owner) {
        TvqDM* dm = dataModuleOf(owner);
        if (!dm || dm->HelpEditMode) return dm != nullptr;
        orvia::help::THelpLoginFm unlock(owner);
        unlock.setDataModule(dm);
        if (unlock.ShowModal() != mrOk) return false;
        orvia::help::RefreshHelpEditButtons();
        return true;
    });
    TVQMethodRegist::RegisterMethod<const QMetaObject*()>(QString::fromUtf16(HelpCenterClassRoutineName),
                                                          [] { return &orvia::help::TVQHelpMainForm::staticMetaObject; });
    // The object's help window on what it is for.
    TVQMethodRegist::RegisterMethod<void(QWidget*, int)>(QString::fromUtf16(ObjectHelpFormRoutineName), [](QWidget* owner, int objectNo) {
        TVqHelpObjectForm window;
        window.setDataModule(dataModuleOf(owner));
        window.ShowObjectHelp(objectNo, QString(), QString(), nullptr, TVqHelpObjectForm::pgDescription, QString());
        window.ShowModal();
    });
    // The field help of a form: the fields of its object alone, under the bill
    // kind's name; false (the form says there is none) without fields.
    TVQMethodRegist::RegisterMethod<bool(TvqRootForm*)>(QString::fromUtf16(FieldHelpRoutineName), [](TvqRootForm* form) {
        TvqDM* dm = dataModuleOf(form);
        if (!form || !dm) return false;
        TVqHelpObjectForm window;
        window.setDataModule(dm);
        window.ShowObjectHelp(form->ObjectNo, QString(), QString(), nullptr, TVqHelpObjectForm::pgFields,
                              dm->GetBillKindName(dm->GetBillKindOfObject(form->ObjectNo)) + QStringLiteral("字段说明"));
        if (!window.PageVisible(TVqHelpObjectForm::pgFields)) return false;
        window.ShowFieldPageOnly();
        window.ShowModal();
        return true;
    });
    // The help of one kind ("1" fields, "2" operations, "3" description, "4"
    // common operations, "5" video) of the form: false, with no window, when
    // the object has none of that kind.
    TVQMethodRegist::RegisterMethod<bool(QWidget*, int, const QString&, const QString&, const QString&)>(
        QString::fromUtf16(ObjectHelpRoutineName),
        [](QWidget* owner, int objectNo, const QString& formClass, const QString& kind, const QString& title) {
            TVqHelpObjectForm window;
            window.setDataModule(dataModuleOf(owner));
            const int page = TVqHelpObjectForm::StartPageOfKind(kind);
            window.ShowObjectHelp(objectNo, formClass, QString(), nullptr, page, title);
            if (!window.PageVisible(page)) return false;
            window.ShowModal();
            return true;
        });
}

} // namespace orvia::modules::help
