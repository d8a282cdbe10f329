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
//   "b click:h" a click on b runs the form's handler h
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
    {"TvqCustomReportForm", "!tbSetPope"},
    {"TTAS034Form,TFullExamViewForm", "!tbSetPope; -PanelObjectBar"},
    {"TTAS060Form", "tbQuery=actQuery; tbSetPope=VQ_2_ActHelp; tbClose=actClose"},
    {"TAccountBookExFrm", "tbPost=actQuery; tbViewCol=actViewCol; tbExport=actExport; tbPrinter=actPrinter v:PrintMenu"},
    {"TAccountBookEx_1Frm", "tbPost=actQuery; tbViewCol=actViewCol; tbExport=actExportExcel; tbPrinter=actPrinter v:PrintMenu"},
    {"TTCB026Form", "-PanelObjectBar"},
    {"TTCB013Form_Bank", "tbAppend=actAppend plain; tbExamine=ActGuideStartData plain; tbCortrolBill=ActRefreshBalance plain"},
    {"TTCB020Form", "tbPigeonhole=ActPay; tbCancelPigeonhole=ActShowDetails; tbBillRemark=ActOther v:pmOther; "
                    "tbBillRemark click:OtherToolButtonClick; rights:mniNPope; -tbRefresh; -tbViewBackForm; -E; "
                    "-tbExportExcel; -tbSetPope; -TbHideQueryPan; tbAppend m:NewMenu"},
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
    {"TTCC001Check_AcountForm", "tbSetStart=actproandloss; tbAppend plain; tbExport=actReCheck; tbInputData=ActAcount; "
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
    {"TTAC034Form", "tbAppend=actQuery plain; tbEdit=ActVerify; tbDelete=ActWLAdjust; tbQuery=actEdit; tbPreview=ActSetClass; "
                    "tbExportExcel=ActDZD; tbExamine=ActSumUnfinished plain; tbExport=ActPay v:PopupMenuPay; "
                    "tbExport click:ToolQtherClick; tbViewBackForm=ActOther v:PopupMenuOther; tbViewBackForm click:ToolQtherClick; "
                    "-tbRefresh; -tbBillRemark; -E; -TbHideQueryPan"},
    {"TTCC010ExtendForm", "tbAppend=actQuery plain; tbEdit=actAppend; tbPost=SaveAction; tbCancel=CancleAction; "
                          "tbExportExcel=AutoLinkAction; tbExamine=ActSumUnfinished plain; tbViewBackForm=ActMenuByBase"},
    {"TQueryPrdPriceForm", "tbQuery=actQuery; tbViewCol=actViewCol; tbExport=ActExport"},
    {"TTAC062Form", "tbPreview=ActSetBookMoney; tbExportExcel=ActSetExchangeRate"},
    {"TTAC064Form", "tbAppend=ActCalculate plain; tbDelete=ActUnCalculate; tbExportExcel=ActCredence"},
    {"TTBC023Form", "tbSetStart=ActExcelInput"},
    {"TTBA004Form", "tbExport=actExport"},
    {"TTBA004_1Form", "tbOutAccount=ActDeclare"},
    {"TTBB001FormEx", "tbSetStop=ActStopOutGoods; tbSetStart=ActBuildRelation"},
    {"TTAF068_CheckMarkForm", "tbSetStart=actSetCheck plain"},
    {"TTBC040Form", "tbAppend=ActionImport; tbAppend m:PopupMenu1; tbQuery=ActionQuery; tbOutAccount=ActImportBase; "
                    "tbPost=ActionOK; tbCancel=ActionCancel; tbSetStart=Actcon"},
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
    {"TTAF070Form", "tbCortrolBill=actTypeManage plain; tbSetPope=actother v:ServerGathPopupMenu; -tbRefresh; -tbSetStart; "
                    "-tbSetStop; -tbViewCol; rights:NPope; -tbPrinter"},
    {"TTCC004_OperForm,TTCC004_2Form", "tbPrinter=ActPrintMonthCarryForward plain; tbEdit=actReckon; tbDelete=actUnReckon; "
                                       "tbQuery=ActViewTrend"},
    {"TReportCountStockForm_Ex", "tbPreview=ActQueryPrdList"},
    {"TTBA003_3Frm,TTBA024Form", "tbAppend=actQuery plain; tbEdit=actAppend; tbPost=SaveAction; tbCancel=CancleAction"},
    {"TTCA027Form", "tbSetPope=Actother v:q_PopupMenu; tbSetPope click:ActotherExecute; -tbRefresh; -tbBillRemark; -E; "
                    "-tbExportExcel; +tbSetPope; -tbSetpopeExamine; -tbViewBackForm; rights:NPope"},
    {"TTCA004Form", "tbSetStart=actCANo; tbScanListNo=ActBudgetExec; tbViewBillPic=ActCancelBudgetExec; "
                    "tbSetPope=ActOther v:PopupMenuOther; tbSetPope click:ToolQtherClick; rights:NPope; tbRefresh m:pmRefresh; "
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
    {"TTEB001Form", "tbSetStop=actMaterial; tbSetStop click:actMaterialExecute"},
    {"TTEA011_SetForm", "tbEdit=ActUpdate; tbPost=ActOk; tbCancel=ActCancel; tbViewCol=actViewCol; tbExport=actExport"},
    {"TTAF068_1Form", "tbSetPope=actOther v:pmOther; +tbSetPope; rights:N10; tbEdit=actTecncGroup v:pmTechnics; "
                      "tbQuery=actStuffGroup v:pmStuff; tbDelete=ActPrdList"},
    {"TTCE001Form", "tbExport=ActExcel; tbInputData=actImport plain; -tbExportExcel"},
    {"TTCE001_2Form", "tbAppend=ActGrant plain; tbDelete=ActCancelGrant; !tbBillAttach"},
    {"TTCE006_DetailForm", "tbOutAccount=ActPay; tbExportExcel=ActCancelPay"},
    {"TTAC051Form", "tbOutAccount=ActSetCalc; tbPreview=ActSetSn"},
    {"TTAC052Form", "tbSetStart=actSetStart; tbSetStop=actSetStop"},
    {"TTCE003_2Frm,TTCC010_5Form", "!tbSetPope"},
    {"TTAF074Form", "-tbExport; -tbRefresh; -tbViewCol; -tbSetPope; tbOutAccount=ActChange v:PopupMenuChange; "
                    "tbPreview=ActSet v:pmSetInfo; tbPrinter=actTypeManage plain; tbExamine=ActSetInfo v:PopupMenuSet; "
                    "tbCortrolBill=ActOther v:pmOther; rights:SetPopedom"},
    {"TTAF074ExForm", "tbPigeonhole=actComChange; tbCancelPigeonhole=actDeptChange; tbInputData=actImport"},
    {"TTAF071ExForm", "tbOutInDepot=actTypeManage plain; tbOutInDepot m:PopupMenu1; tbPigeonhole=ActSetTypeNo plain; "
                      "tbPigeonhole m:PopupMenu2; tbCancelOutInDepot=ActSetComm plain; tbCancelOutInDepot m:PopupMenuAppend"},
    {"TTAC009Form", "tbPreview=actSetAccType; tbPigeonhole=actSetEmpAcc; tbInputData=actSetAccEmpNm"},
    {"TTAF071_CustClsDispForm,TTAF071_ProForm", "tbAppend=ActEdit plain; tbPost=ActOk; tbCancel=ActCancel"},
    {"TPopeManagerfrm", "tbQuery=ActSetPopeAmin; tbEdit=actModifyOperant; tbPost=ActSetPopePost; tbCancel=ActSetPopeCancel"},
    {"TTAD040Form", "tbPreview=actTypeManage"},
    {"TTCD003FrmEx", "tbSetPope=actOther v:PopupMenuOther; +tbSetPope; rights:N12; -tbRefresh; -tbBillRemark; -E; "
                     "-tbExportExcel; -tbSetpopeExamine; -tbViewBackForm"},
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
            else if (p.startsWith(QLatin1String("v:"))) setMenu(button, formMenu(p.mid(2)), QToolButton::MenuButtonPopup);
            else if (p.startsWith(QLatin1String("m:"))) setMenu(button, formMenu(p.mid(2)), std::nullopt);
            else if (p.startsWith(QLatin1String("click:"))) click(button, p.mid(6));
        }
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
        QAction* action = TvqMainForm::FormAction(m_form, actionName);
        if (!action) return;
        QAction* old = barAction(button);
        if (old == action) return;
        // A new button stands where the old one stood, else before "退出".
        QAction* before = old ? old : barAction(QStringLiteral("tbClose"));
        m_bar->insertAction(before, action);
        if (old) m_bar->removeAction(old);
        if (QWidget* w = m_bar->widgetForAction(action)) w->setObjectName(button);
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
    for (const Row& row : Rows) {
        bool applies = false;
        for (const QString& cls : QString::fromLatin1(row.classes).split(u','))
            applies = applies || IsFormOfClass(form, cls);
        if (!applies) continue;
        for (const QString& step : QString::fromLatin1(row.steps).split(u';')) binder.run(step);
    }
}

} // namespace orvia
