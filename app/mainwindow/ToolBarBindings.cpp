#include "app/mainwindow/ToolBarBindings.h"

#include "app/mainwindow/TvqMainForm.h"
#include "platform/ui/Action.h"

#include <QAbstractButton>
#include <QAction>
#include <QHash>
#include <QPointer>
#include <QMenu>
#include <QMetaObject>
#include <QToolBar>
#include <QToolButton>

#include <optional>

namespace orvia {

namespace {

// One row: the form classes it holds for and its steps, separated by ";":
//   "b=a"      button b stands for the form's action a
//   "b=a v:m"  ... as a drop-down button showing the form's popup menu m
//   "b m:m"    b gets the drop-down menu m, its style and action unchanged
//   "b plain"  b becomes an ordinary button without drop-down menu
//   "b ordinary" b gets the ordinary style, its menu kept; "b dropdown" the drop-down style
//   "b click:h" a click on b runs the form's handler h
//   "b img:n"  b shows picture n of the bar's list; "b caption:c" b is captioned c
//   "b from:t" b drops down the menu of the form's tool button t, captioned and hinted as t
//   "b copy:t" b is made the form's tool button t (TMainForm.CopyToolButton)
//   "hideaction:a" the form's action a is hidden
//   "-b" hide, "!b" unbind and hide, "+b" show; "-E", "-X", "-W" the groups
//   "rights:i" the form's menu item or button i opens the rights setting
struct Row {
    const char* classes; // comma-separated
    const char* steps;
};

const Row Rows[] = {
    {"TTAQ005Form", "tbInputData=ActPopedom; tbSetStart=ActHandleStart1SysAggre; tbSetStop=actDelStop; "
                    "tbPigeonhole=ActIPLogin; -tbExport; tbCancelPigeonhole=actExport; tbPreview=ActSetLeash"},
    {"TFinaceReportSetForm", "-PanelObjectBar; -CoolBar; rights:PopeSetMenu"},
    {"TTAS030_01Form", "tbEdit=ActSetStartStop v:PopupMenuStartstop; tbPost=actModifyIdnt; "
                       "tbOutInDepot=ActSetExamineBtn v:PopupMenuSetExamine"},
    {"TTAF022_AllForm", "tbEdit=ActStart v:PopupMenuStart; tbDelete=ActCancelStart v:PopupMenuCancel"},
    {"TTAF221Form,TDynamicReportViewForm,TvqDynamicReportView_MoreFieldFm", "!tbSetPope; -W"},
    {"TTAF221_1Form,TUserDefinedReportMain", "-W"},
    {"TvqCustomReportForm", "!tbSetPope; hideaction:ActSetPope; tbExport=actExportExcel"},
    {"TTAS034Form,TFullExamViewForm", "!tbSetPope; -PanelObjectBar"},
    {"TTAS060Form", "tbQuery=actQuery; tbSetPope=VQ_2_ActHelp; tbClose=actClose"},
    {"TAccountBookExFrm", "tbPost=actQuery; tbViewCol=actViewCol; tbExport=actExport; tbPrinter=actPrinter v:PrintMenu"},
    {"TAccountBookEx_1Frm", "tbPost=actQuery; tbViewCol=actViewCol; tbExport=actExportExcel; tbPrinter=actPrinter v:PrintMenu"},
    {"TTCB026Form", "-PanelObjectBar"},
    {"TTCB013Form_Bank", "tbAppend=actAppend plain; tbExamine=ActGuideStartData plain; tbCortrolBill=ActRefreshBalance plain"},
    {"TTCB020Form", "tbPigeonhole=ActPay; tbCancelPigeonhole=ActShowDetails; tbBillRemark=ActOther v:pmOther; "
                    "tbBillRemark click:OtherToolButtonClick; rights:mniNPope; -tbRefresh; -tbViewBackForm; -E; "
                    "-tbExportExcel; -tbSetPope; -TbHideQueryPan; tbAppend v:NewMenu"},
    {"TTCB001_BankForm,TTCB001_CashForm", "tbSetStart=ActOk; tbSetStop=ActCancelOk; tbSetPope=actOther v:pmOther; "
                                          "tbSetPope click:btnToolQtherClick; rights:mniNPope; -tbBillRemark; -E; -X; -TbHideQueryPan"},
    {"TTCB002Form", "tbSetStart=ActCheck; tbSetStop=ActCancelCheck; tbSetPope=ActOther v:PopupMenuOther; "
                    "tbSetPope click:ToolQtherClick; rights:NPope; -tbBillRemark; -E; -X; -TbHideQueryPan"},
    {"TTCB002Form_1", "tbInputData=ActCancelCheck; tbExport=ActCheck; tbSetPope=ActOther v:PopupMenuOther; "
                      "tbSetPope click:ToolQtherClick; rights:NPope; -tbBillRemark; -E; -X; -TbHideQueryPan"},
    {"TTCB017Form", "tbExport=ActCheck; tbInputData=ActCancelCheck; tbSetStart=ActOk; tbSetStop=ActCancelOk"},
    {"TTCB001Form", "tbQuery=actQuery; tbExport=actExport; -tbAppend; -tbPost; -tbDelete; -tbEdit; -tbCancel; -tbRefresh; "
                    "-tbBillRemark; -tbViewBackForm; -tbInputData; -tbPreview"},
    {"TAccountManageFrm", "tbRefresh=actRefresh; tbExport=actExportExcel; tbQuery=CurrentExamineAction"},
    {"TTCB014Unit_3Form", "tbAppend=ActBalance plain"},
    {"TTCB011Form,TTCB011_2Form,TTCB011_2WageForm", "tbExport=ActCreatePayFile; -VQ_1_tbExamine; -tbExamine"},
    {"TTCC004FundMonthAccountForm,TTCC001MonthAccountForm,TTCC004ChargeMonthAccountForm,TTCC004_3ExForm",
     "tbEdit=actRecKon; tbDelete=actUnRecKon"},
    {"TTAC010_1Form", "tbEdit=actRelation"},
    {"TTAC031Form", "tbEdit=ActIntercalate; tbDelete=ActBatchCopy; tbQuery=actSetCZMode"},
    {"TTCC004_5Form,TTTCC004_4Form", "tbEdit=actReckon; tbDelete=actUnReckon"},
    {"TTCC001Check_AcountForm", "tbSetStart=actproandloss; tbAppend caption:制单 plain; tbExport=actReCheck img:7; "
                                "tbInputData=ActAcount img:14; "
                                "tbPigeonhole=SetIncomeUseVoucher; tbPigeonhole m:PopupMenuIUV; tbSetStop=ActInPutVoucher; "
                                "tbOutInDepot=ACTSetTCC002Form"},
    {"TTCC001_1Form,TTCC002Form", "tbPost=actPost; tbExport=actExportExcel; -tbAppend; -tbQuery; -tbDelete; -tbEdit; "
                                  "-tbCancel; -tbRefresh; -tbBillRemark; -tbViewBackForm; -tbInputData"},
    {"TTCC003Form", "tbExport=actExport v:PopupMenuExport; tbInputData=actImport v:PopupMenuImport"},
    {"TTCC007Form", "TbHideQueryPan=ActHideInputPan"},
    {"TTAC026_1Form", "tbAppend=actModifyOperant plain"},
    {"TTAF134Form", "tbExport=Acttmp; tbExport m:PopMenuMark; tbInputData=ActionSetProj; tbPigeonhole=ActViewHistory; "
                    "tbCancelPigeonhole=ActInAdvanceData"},
    {"TTAC028Form,TTAC028_2Form,TTAC028_3Form", "!tbAppend; !tbEdit; !tbDelete"},
    {"TReportTAC070Form", "tbViewBackForm=actShowHideExpr"},
    {"TUserDefinedReport", "tbViewBackForm=ActShowExpres"},
    {"TTCC020Form", "tbSetStart=actNotarize; tbSetStop=actCancelNotarize; tbOutInDepot=ActTotal; tbInputData=ActExcelInput"},
    {"TTAC034Form", "tbAppend=actQuery ordinary; tbEdit=ActVerify; tbDelete=ActWLAdjust; tbQuery=actEdit; tbPreview=ActSetClass; "
                    "tbExportExcel=ActDZD; tbExamine=ActSumUnfinished plain; tbExport=ActPay v:PopupMenuPay; "
                    "tbExport click:ToolQtherClick; tbViewBackForm=ActOther v:PopupMenuOther; tbViewBackForm click:ToolQtherClick; "
                    "-tbRefresh; -tbBillRemark; -E; -TbHideQueryPan"},
    {"TTCC010ExtendForm", "tbAppend=actQuery ordinary; tbEdit=actAppend; tbPost=SaveAction; tbCancel=CancleAction; "
                          "tbExportExcel=AutoLinkAction; tbExamine=ActSumUnfinished plain; "
                          "tbViewBackForm=ActMenuByBase v:MenuByBaseA"},
    {"TQueryPrdPriceForm", "tbQuery=actQuery; tbViewCol=actViewCol; tbExport=ActExport"},
    {"TTAC062Form", "tbPreview=ActSetBookMoney; tbExportExcel=ActSetExchangeRate"},
    {"TTAC064Form", "tbAppend=ActCalculate plain; tbDelete=ActUnCalculate; tbExportExcel=ActCredence"},
    {"TTBC023Form", "tbSetStart=ActExcelInput"},
    {"TTBA004Form", "tbExport=actExport"},
    {"TTBA004_1Form", "tbOutAccount=ActDeclare"},
    {"TTBB001FormEx", "tbSetStop=ActStopOutGoods; tbSetStart=ActBuildRelation"},
    {"TTAF068_CheckMarkForm", "tbSetStart=actSetCheck ordinary"},
    // "接口" brings its drop-down of the import windows with it.
    {"TTBC040Form", "tbAppend=ActionImport; tbQuery=ActionQuery; tbOutAccount=ActImportBase; "
                    "tbPost=ActionOK; tbCancel=ActionCancel; tbSetStart=Actcon; -TbHideQueryPan; +W"},
    {"TTBC046_BaseForm", "tbSetPope=ActOther v:PopupMenuOther; tbSetPope click:ActOtherExecute; -tbBillRemark; -E; "
                         "-tbSetStart; -tbExportExcel; +tbSetPope; -tbSetpopeExamine; -tbViewBackForm; rights:NPope"},
    {"TTBB017Form", "tbSetPope=ActOther v:PopupMenuOther; tbSetPope click:ActOtherExecute; -tbBillRemark; -E; -tbSetStart; "
                    "-tbExportExcel; +tbSetPope; -tbSetpopeExamine; -tbViewBackForm; rights:NPope; -tbRefresh; -TbHideQueryPan"},
    {"TTBF001Form", "tbEdit=ActAudit; tbDelete=ActCancelAudit; tbExport=ActPayButton v:PopupMenuPay; tbExport click:ToolOtherClick; "
                    "tbViewBackForm=ActOther v:PopupMenuOther; tbViewBackForm click:ToolOtherClick; -tbRefresh; -tbBillRemark; "
                    "-E; -TbHideQueryPan"},
    {"TTBC046ExForm", "-W; rights:mniPope"},
    {"TTAF064Form,TTAF065Form,TTAF067Form", "-tbSetStart; -tbSetStop"},
    {"TTAF068Form", "tbInputData=ActSet v:PopupMenuSet; tbExportExcel=ActViewAll v:PopupMenuView; "
                    "tbSetPope=ActOther v:PopupMenuOther; tbSetPope click:ActOtherExecute; -tbViewBackForm; -tbBillAttach; "
                    "-tbBillRemark; -tbRefresh; -tbFilterSet; -tbSetStart; -tbSetStop; +tbSetPope; -tbSetpopeExamine; "
                    "-TbHideQueryPan; -tbViewCol; -tbExport; rights:NPope"},
    {"TTAF090Form", "tbAppend=ActSet plain; tbPost=ActPost; tbCancel=ActCancel"},
    {"TTBA010Form", "tbSetStop=ActChange"},
    {"TTAF067_1Form", "tbOutInDepot=ActSetPrice"},
    {"TTAF070Form", "tbCortrolBill=actTypeManage ordinary; tbSetPope=actother v:ServerGathPopupMenu; -tbRefresh; -tbSetStart; "
                    "-tbSetStop; -tbViewCol; rights:NPope; -tbPrinter"},
    {"TTCC004_OperForm", "tbPrinter=ActPrintMonthCarryForward plain; tbEdit=actReckon; tbDelete=actUnReckon; tbQuery=ActViewTrend"},
    {"TTCC004_2Form", "tbPrinter=ActPrintMonthCarryForward ordinary; tbEdit=actReckon; tbDelete=actUnReckon; tbQuery=ActViewTrend"},
    {"TReportCountStockForm_Ex", "tbPreview=ActQueryPrdList"},
    {"TTBA003_3Frm,TTBA024Form", "tbAppend=actQuery ordinary; tbEdit=actAppend; tbPost=SaveAction; tbCancel=CancleAction"},
    {"TTCA027Form", "tbSetPope=Actother v:q_PopupMenu; tbSetPope click:ActotherExecute; -tbRefresh; -tbBillRemark; -E; "
                    "-tbExportExcel; +tbSetPope; -tbSetpopeExamine; -tbViewBackForm; rights:NPope"},
    {"TTCA004Form", "tbSetStart=actCANo; tbScanListNo=ActBudgetExec; tbViewBillPic=ActCancelBudgetExec; "
                    "tbSetPope=ActOther v:PopupMenuOther; tbSetPope click:ToolQtherClick; rights:NPope; tbRefresh v:pmRefresh; "
                    "-tbBillRemark; -E; -tbSetStart; -X; tbInputData=ActPay; tbPigeonhole=ActTravel v:PopupMenuTravel; "
                    "tbPigeonhole click:ToolTravelClick"},
    {"TTCA007Frm,TTCC026Form", "tbSetPope=ActOther v:PopupMenuOther; tbSetPope click:ActOtherExecute; -tbRefresh; "
                               "-tbBillRemark; -E; -tbSetStart; -tbExportExcel; +tbSetPope; -tbSetpopeExamine; -tbViewBackForm; "
                               "-TbHideQueryPan; rights:NPope"},
    {"TTCA029Form", "-W; rights:Btn2"},
    {"TTCA002Form", "tbBillRemark=ActOther v:PopupMenuOther; tbBillRemark click:ToolQtherClick; rights:NPope; -tbRefresh; -E; "
                    "-tbSetStart; -tbExportExcel; -tbSetPope; -tbSetpopeExamine; tbPigeonhole=ActAdjust v:PopupMenuAdj; "
                    "tbOutInDepot=ActSplit v:PopupMenuSplit; tbViewBackForm=ActApplyPay"},
    {"TTAC003Form", "tbExportExcel=ActExportExcel; tbPreview=ActCopykind"},
    {"TTCA021Form", "-W; rights:BtnPope"},
    {"TTEB001Form", "tbSetStop=actMaterial from:TBtnMaterial; tbSetStop click:actMaterialExecute"},
    {"TTEA011_SetForm", "tbEdit=ActUpdate; tbPost=ActOk; tbCancel=ActCancel; tbViewCol=actViewCol; tbExport=actExport"},
    {"TTAF068_1Form", "tbSetPope=actOther v:pmOther; +tbSetPope; rights:N10; tbEdit=actTecncGroup v:pmTechnics; "
                      "tbQuery=actStuffGroup v:pmStuff; tbDelete=ActPrdList"},
    {"TTCE001Form", "tbExport=ActExcel; tbInputData=actImport plain; -tbExportExcel; tbQuery dropdown"},
    {"TTCE001_2Form", "tbAppend=ActGrant ordinary; tbDelete=ActCancelGrant; !tbBillAttach"},
    {"TTCE006_DetailForm", "tbOutAccount=ActPay; tbExportExcel=ActCancelPay"},
    {"TTAC051Form", "tbOutAccount=ActSetCalc; tbPreview=ActSetSn"},
    {"TTAC052Form", "tbSetStart=actSetStart; tbSetStop=actSetStop"},
    {"TTCE003_2Frm,TTCC010_5Form", "!tbSetPope"},
    {"TTAF074Form", "-tbExport; -tbRefresh; -tbViewCol; -tbSetPope; tbOutAccount=ActChange v:PopupMenuChange; "
                    "tbPreview=ActSet v:pmSetInfo; tbPrinter=actTypeManage plain; tbExamine=ActSetInfo v:PopupMenuSet; "
                    "tbCortrolBill=ActOther v:pmOther; rights:SetPopedom"},
    {"TTAF074ExForm", "tbPigeonhole=actComChange; tbCancelPigeonhole=actDeptChange; tbInputData=actImport"},
    {"TTAF071ExForm", "tbOutInDepot=actTypeManage ordinary m:PopupMenu1; tbPigeonhole=ActSetTypeNo ordinary m:PopupMenu2; "
                      "tbCancelOutInDepot=ActSetComm ordinary m:PopupMenuAppend"},
    {"TTAC009Form", "tbPreview=actSetAccType; tbPigeonhole=actSetEmpAcc; tbInputData=actSetAccEmpNm"},
    {"TTAF071_CustClsDispForm,TTAF071_ProForm", "tbAppend=ActEdit plain; tbPost=ActOk; tbCancel=ActCancel"},
    {"TPopeManagerfrm", "tbQuery=ActSetPopeAmin; tbEdit=actModifyOperant; tbPost=ActSetPopePost; tbCancel=ActSetPopeCancel"},
};

// Of these, only the first whose class the form is applies.
const Row FirstMatchRows[] = {
    {"TTAD040Form", "tbPreview=actTypeManage"},
    {"TTCD003FrmEx", "tbSetPope=actOther v:PopupMenuOther; +tbSetPope; rights:N12; -tbRefresh; -tbBillRemark; -E; "
                     "-tbExportExcel; -tbSetpopeExamine; -tbViewBackForm"},
    {"TTCD003_3Form,TTCD003_2Form", "tbQuery copy:btnQuryList; rights:NPope"},
    {"TTCC004_3ExForm", "tbEdit=actRecKon; tbDelete=actUnRecKon"},
};

// The pictures some forms give their buttons, after the bar's own.
struct Images {
    const char* classes;
    const char* images; // "button=index" separated by ";"
};
const Images FormImages[] = {
    {"TTAC028Form,TTAC028_2Form", "tbPreview=0; tbExportExcel=1; tbPrinter=2"},
    {"TTAF074Form,TTAF071ExForm", "tbPigeonhole=16; tbCancelPigeonhole=24"},
    {"TTCA004Form", "tbScanListNo=7; tbViewBillPic=23"},
    {"TTAQ005Form", "tbCancelPigeonhole=9"},
};

// The separators some forms do without, after the bar's tidying.
const Row FormSeparators[] = {
    {"TTCB002Form,TTCB002Form_1,TTCB001_BankForm,TTCB001_CashForm", "ToolButton13;ToolButton4"},
    {"TTCA002Form", "ToolButton13"},
    {"TTCA004Form", "ToolButton9;ToolButton13"},
};

QString lastSegment(const char* qualified)
{
    const QString name = QString::fromLatin1(qualified);
    const qsizetype at = name.lastIndexOf(QLatin1String("::"));
    return at < 0 ? name : name.mid(at + 2);
}

class Binder {
public:
    Binder(TvqMainForm& main, QWidget* form) : m_main(main), m_form(form), m_bar(main.ObjectToolBar()) {}

    void run(const QString& step)
    {
        const QString s = step.trimmed();
        if (s.isEmpty()) return;
        if (s.startsWith(QLatin1String("rights:"))) return rightsOn(s.mid(7));
        if (s.startsWith(QLatin1String("hideaction:"))) return hideAction(s.mid(11));
        if (s.front() == u'-' || s.front() == u'!' || s.front() == u'+') return visibility(s.front(), s.mid(1));
        const QStringList parts = s.split(u' ', Qt::SkipEmptyParts);
        QString button = parts.value(0);
        if (const qsizetype eq = button.indexOf(u'='); eq > 0) {
            assign(button.left(eq), button.mid(eq + 1));
            button = button.left(eq);
        }
        for (qsizetype i = 1; i < parts.size(); ++i) {
            const QString& p = parts[i];
            if (p == u"plain") setMenu(button, nullptr, QToolButton::DelayedPopup);
            else if (p == u"ordinary") setStyle(button, QToolButton::DelayedPopup);
            else if (p == u"dropdown") setStyle(button, QToolButton::MenuButtonPopup);
            else if (p.startsWith(QLatin1String("v:"))) setMenu(button, formMenu(p.mid(2)), QToolButton::MenuButtonPopup);
            else if (p.startsWith(QLatin1String("m:"))) setMenu(button, formMenu(p.mid(2)), std::nullopt);
            else if (p.startsWith(QLatin1String("click:"))) click(button, p.mid(6));
            else if (p.startsWith(QLatin1String("img:"))) image(button, p.mid(4).toInt());
            else if (p.startsWith(QLatin1String("caption:"))) caption(button, p.mid(8));
            else if (p.startsWith(QLatin1String("from:"))) from(button, m_form->findChild<QToolButton*>(p.mid(5)));
            else if (p.startsWith(QLatin1String("copy:"))) copy(button, m_form->findChild<QToolButton*>(p.mid(5)));
        }
    }

    void copy(const QString& button, QToolButton* source)
    {
        if (!source) return;
        QAction* action = source->defaultAction();
        if (!action) {
            // A button of its own handler: the bar's button clicks it.
            action = source->findChild<QAction*>(QStringLiteral("SharedCopy"), Qt::FindDirectChildrenOnly);
            if (!action) {
                action = new QAction(source);
                action->setObjectName(QStringLiteral("SharedCopy"));
                QObject::connect(action, &QAction::triggered, source, [source] { source->click(); });
            }
            action->setText(source->text());
            action->setIcon(source->icon());
        }
        place(button, action);
        QToolButton* b = m_main.SharedButton(button);
        if (!b) return;
        SetButtonCaption(*b, QString(), source->text());
        b->setPopupMode(source->popupMode());
        b->setMenu(source->menu());
        if (source->isHidden()) visibility(u'-', button);
    }

    void hideAction(const QString& name)
    {
        if (QAction* a = TvqMainForm::FormAction(m_form, name)) a->setVisible(false);
    }

private:
    QAction* barAction(const QString& button) const
    {
        QToolButton* b = m_main.SharedButton(button);
        if (!b) return nullptr;
        for (QAction* a : m_bar->actions())
            if (m_bar->widgetForAction(a) == b) return a;
        return nullptr;
    }

    void assign(const QString& button, const QString& actionName)
    {
        if (QAction* action = TvqMainForm::FormAction(m_form, actionName)) place(button, action);
    }

    void place(const QString& button, QAction* action)
    {
        QAction* old = barAction(button);
        if (old == action) return;
        // A new button stands where the old one stood, else at its place in the bar's order.
        if (old) {
            m_bar->insertAction(old, action);
            m_bar->removeAction(old);
        } else if (QAction* before = m_main.SharedBarActionAfter(button)) {
            m_bar->insertAction(before, action);
        } else {
            m_bar->addAction(action);
        }
        if (QWidget* w = m_bar->widgetForAction(action)) w->setObjectName(button);
    }

    void image(const QString& button, int index)
    {
        QToolButton* b = m_main.SharedButton(button);
        if (!b) return;
        m_main.ToolBarImages().ApplyTo(*b, index, true);
        b->setProperty("BoundImage", index);
    }

    void caption(const QString& button, const QString& text)
    {
        if (QToolButton* b = m_main.SharedButton(button)) SetButtonCaption(*b, text, QString());
    }

    void from(const QString& button, QToolButton* source)
    {
        QToolButton* b = m_main.SharedButton(button);
        if (!b || !source) return;
        b->setMenu(source->menu());
        b->setPopupMode(QToolButton::MenuButtonPopup);
        SetButtonCaption(*b, source->text(), source->text());
    }

    void setStyle(const QString& button, QToolButton::ToolButtonPopupMode mode)
    {
        if (QToolButton* b = m_main.SharedButton(button)) b->setPopupMode(mode);
    }

    QMenu* formMenu(const QString& name) const { return name.isEmpty() ? nullptr : m_form->findChild<QMenu*>(name); }

    void setMenu(const QString& button, QMenu* menu, std::optional<QToolButton::ToolButtonPopupMode> mode)
    {
        QToolButton* b = m_main.SharedButton(button);
        if (!b) return;
        b->setMenu(menu);
        if (mode) b->setPopupMode(*mode);
    }

    void click(const QString& button, const QString& handler)
    {
        QToolButton* b = m_main.SharedButton(button);
        if (!b) return;
        QPointer<QWidget> form = m_form;
        const QByteArray method = handler.toLatin1();
        QObject::connect(b, &QToolButton::clicked, b, [form, method] {
            if (form) QMetaObject::invokeMethod(form, method.constData());
        });
    }

    void visibility(QChar how, const QString& target)
    {
        static const QHash<QString, QStringList> groups = {
            {QStringLiteral("E"), {QStringLiteral("tbBillAttach"), QStringLiteral("tbViewCol"), QStringLiteral("tbFilterSet")}},
            {QStringLiteral("X"), {QStringLiteral("tbExportExcel"), QStringLiteral("tbViewBackForm"), QStringLiteral("tbSetpopeExamine")}},
        };
        if (target == u"W" || target == u"PanelObjectBar" || target == u"CoolBar") {
            // The bar stays hidden for these forms, also should a binding show it.
            if (QWidget* panel = m_main.findChild<QWidget*>(QStringLiteral("PanelObjectBar"))) panel->setVisible(how == u'+');
            if (target == u"W") m_bar->setVisible(how == u'+');
            return;
        }
        const QStringList buttons = groups.value(target, QStringList{target});
        for (const QString& button : buttons) {
            QAction* a = barAction(button);
            if (!a) continue;
            // Off the bar, not off the form: the form's own bar keeps its action.
            if (how != u'+') m_bar->removeAction(a);
        }
    }

    void rightsOn(const QString& item)
    {
        QAction* rights = TvqMainForm::FormAction(m_form, QStringLiteral("ActSetPope"));
        if (!rights) return;
        QObject* source = m_form->findChild<QAction*>(item);
        if (!source) source = m_form->findChild<QAbstractButton*>(item);
        // Bound once: the form is bound again each time it comes to the front.
        if (!source || source->property("RightsBound").toBool()) return;
        source->setProperty("RightsBound", true);
        QPointer<QAction> target = rights;
        const auto open = [target] {
            if (auto* own = qobject_cast<TAction*>(target.data())) own->Execute();
            else if (target) target->trigger();
        };
        if (auto* a = qobject_cast<QAction*>(source)) QObject::connect(a, &QAction::triggered, rights, open);
        else QObject::connect(static_cast<QAbstractButton*>(source), &QAbstractButton::clicked, rights, open);
    }

    TvqMainForm& m_main;
    QWidget* m_form;
    QToolBar* m_bar;
};

} // namespace

bool IsFormOfClass(const QObject* form, const QString& className)
{
    for (const QMetaObject* m = form ? form->metaObject() : nullptr; m; m = m->superClass())
        if (lastSegment(m->className()) == className) return true;
    return false;
}

namespace {

bool appliesTo(const char* classes, const QObject* form)
{
    for (const QString& cls : QString::fromLatin1(classes).split(u','))
        if (IsFormOfClass(form, cls)) return true;
    return false;
}

void runSteps(Binder& binder, const char* steps)
{
    for (const QString& step : QString::fromUtf8(steps).split(u';')) binder.run(step);
}

} // namespace

void RunToolBarStep(TvqMainForm& main, QWidget* form, const QString& step)
{
    if (!form || !main.ObjectToolBar()) return;
    Binder(main, form).run(step);
}

void ApplyToolBarBindings(TvqMainForm& main, QWidget* form)
{
    if (!form || !main.ObjectToolBar()) return;
    Binder binder(main, form);
    // What every other form gets: "导出" without the label menu, "停用" an
    // ordinary button (also right after the material form was current).
    if (!IsFormOfClass(form, QStringLiteral("TTAF134Form"))) binder.run(QStringLiteral("tbExport m:"));
    if (!IsFormOfClass(form, QStringLiteral("TTEB001Form"))) binder.run(QStringLiteral("tbSetStop plain"));
    for (const Row& row : Rows)
        if (appliesTo(row.classes, form)) runSteps(binder, row.steps);
    for (const Row& row : FirstMatchRows)
        if (appliesTo(row.classes, form)) {
            runSteps(binder, row.steps);
            break;
        }
}

void ApplyFormImages(TvqMainForm& main, QWidget* form)
{
    if (!form || !main.ObjectToolBar()) return;
    for (const Images& row : FormImages) {
        if (!appliesTo(row.classes, form)) continue;
        for (const QString& pair : QString::fromLatin1(row.images).split(u';')) {
            QToolButton* b = main.SharedButton(pair.section(u'=', 0, 0).trimmed());
            if (b && !b->property("BoundImage").isValid()) main.ToolBarImages().ApplyTo(*b, pair.section(u'=', 1).toInt(), true);
        }
    }
}

void HideFormSeparators(TvqMainForm& main, QWidget* form)
{
    if (!form) return;
    for (const Row& row : FormSeparators) {
        if (!appliesTo(row.classes, form)) continue;
        for (const QString& name : QString::fromLatin1(row.steps).split(u';'))
            if (QAction* s = main.SharedSeparator(name)) s->setVisible(false);
    }
}

void CopyToolButton(TvqMainForm& main, QWidget* form, const QString& button, QToolButton* source)
{
    if (!form || !source || !main.ObjectToolBar()) return;
    Binder(main, form).copy(button, source);
}

} // namespace orvia
