/*
 * Builds the window in which existing vouchers are filtered, checked, posted, taken back, imported
 * and carried forward, on top of the voucher entry form. The constructor adds the actions, then
 * the state tabs, then the filter panel and the linked-bill page. A change in a filter control or
 * tab runs queryAgain, which hands the condition from GetStartCondition to the list. That
 * condition joins the base form's condition, the filter panel, the query dialog once it exists,
 * and the state tab. The operations on chosen vouchers get their ids from ChosenVouchers, and the
 * state changes go through the shared voucher rule.
 */
#include "modules/ledger/vouchers/TTCC001Check_AcountForm.h"

#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/input/TBillRunReport.h"
#include "modules/ledger/vouchers/ProfitCarryForward.h"
#include "modules/ledger/vouchers/TTCC001proandloss.h"
#include "modules/ledger/vouchers/TTCC002_PForm.h"
#include "modules/ledger/vouchers/TVoucherQueryDialog.h"
#include "modules/ledger/common/ConditionLine.h"
#include "modules/ledger/common/TTAC059Form.h"
#include "modules/ledger/cashflow/TTCC002Form_Set.h"
#include "framework/data/bills/BillSql.h"
#include "framework/forms/BillOpening.h"
#include "framework/forms/FormRoutines.h"
#include "framework/forms/import/TVQExcelDataInput.h"
#include "framework/forms/sheet/TSaveForm.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/forms/TQueryConditionBuilder.h"
#include "framework/forms/queryinput/TResultMarks.h"
#include "modules/ledger/vouchers/TTCC001Rule.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Edits.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/DataSetGridModel.h"

#include <QBoxLayout>
#include <QColor>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>

namespace orvia::modules::ledger {

// Takes the entry form's descriptor and changes the bill kind alone, so whatever else TTCC001Form
// describes applies here too. It is static because the constructor needs the result before the
// base class is built.
TBillFormDescriptor TTCC001Check_AcountForm::Describe()
{
    TBillFormDescriptor d = TTCC001Form::Describe();
    d.BillKind = QStringLiteral("TCC001_3");
    return d;
}

TTCC001Check_AcountForm::TTCC001Check_AcountForm(QWidget* parent) : TTCC001Form(Describe(), parent)
{
    setObjectName(QStringLiteral("TCC001Check_AcountForm"));
    setWindowTitle(QStringLiteral("凭证处理"));
    PrintTickedPhrase = 7192;
    const struct {
        const char* name; const char* caption; int mode;
    } operations[] = {{"actReCheck", "复核", VoucherModes::Check},
                      {"actCancelReCheck", "取消复核", VoucherModes::CancelCheck},
                      {"ActAcount", "记账", VoucherModes::Post},
                      {"ActUnAcount", "取消记账", VoucherModes::CancelPost}};
    // The mode is copied into each handler because the operations array is gone once the
    // constructor returns, while the handlers run later.
    for (const auto& o : operations)
        ActionList()->addAction(QString::fromLatin1(o.name), QString::fromUtf8(o.caption))->OnExecute = [this, mode = o.mode](TAction*) {
            RunStateOperation(mode);
        };
    m_states = new QTabBar(this);
    m_states->setObjectName(QStringLiteral("TabControl3"));
    for (const char* tab : {"全部", "未复核", "未记账", "已记账"}) m_states->addTab(QString::fromUtf8(tab));
    if (TDBGrid* list = ResultGrid(); list && list->parentWidget())
        if (auto* box = qobject_cast<QBoxLayout*>(list->parentWidget()->layout())) box->insertWidget(box->indexOf(list), m_states);
    // Connected only after the tabs are added: QTabBar emits currentChanged when its first tab
    // becomes current, which would start a query before the filter panel is made.
    connect(m_states, &QTabBar::currentChanged, this, &TTCC001Check_AcountForm::queryAgain);
    // Must follow the insertion of the tab bar, since the panel finds its own place from the bar's
    // parent and position.
    makeFilterPanel();
    makeLinkedBills();
    ActionList()->addAction(QStringLiteral("actproandloss"), QStringLiteral("结转"))->OnExecute = [this](TAction*) { CarryForwardProfit(); };
    TAction* summary = ActionList()->addAction(QStringLiteral("ActPrintPZ"), QStringLiteral("打印凭证汇总"));
    summary->setTag(-1);
    summary->OnExecute = [this](TAction*) { PrintSummary(); };
    PopupMenuPrint()->addAction(summary);
    // Takes the work as a member pointer, drops its bool result, and returns the action so that it
    // can also be put in a menu.
    const auto helper = [this](const char* name, const char* caption, bool (TTCC001Check_AcountForm::*work)()) {
        TAction* a = ActionList()->addAction(QString::fromLatin1(name), QString::fromUtf8(caption));
        a->setTag(-1);
        a->OnExecute = [this, work](TAction*) { (this->*work)(); };
        return a;
    };
    auto* common = new QMenu(this);
    common->setObjectName(QStringLiteral("PopupMenuIUV"));
    common->addAction(helper("ActSaveAsIUV", "存为常用凭证", &TTCC001Check_AcountForm::SaveAsCommonVoucher));
    common->addAction(helper("ActSetIUV", "查看常用凭证", &TTCC001Check_AcountForm::ShowCommonVouchers));
    helper("ACTSetTCC002Form", "现金项目归集", &TTCC001Check_AcountForm::CollectCashFlowItems);
    ActionList()->addAction(QStringLiteral("ActSetProj"), QStringLiteral("项目归集"))->OnExecute = [this](TAction*) { SetCurrentRowProjects(); };
    Action(QStringLiteral("actQuery"))->OnExecute = [this](TAction*) { QueryVouchers(); };
    ActionList()->addAction(QStringLiteral("ActInPutVoucher"), QStringLiteral("导入"))->OnExecute = [this](TAction*) { ImportVouchers(); };
    // The tool bar's button of the common-voucher menu.
    ActionList()->addAction(QStringLiteral("SetIncomeUseVoucher"), QStringLiteral("常用凭证"))->setTag(-1);
    // Carries the check right only.
    ActionList()->addAction(QStringLiteral("ActVoucherCheck"), QStringLiteral("凭证复核"))->setVisible(false);
}

TTCC001Check_AcountForm::~TTCC001Check_AcountForm() = default;

// When the base form has no page control, TCC007Grid stays null, and loadLinkedBills then returns
// without reading anything.
void TTCC001Check_AcountForm::makeLinkedBills()
{
    QTabWidget* pages = PageControl1();
    if (!pages) return;
    if (pages->count() > 0) pages->setTabText(0, QStringLiteral("凭证分录"));
    TCC007Grid = new TDBGrid(pages);
    TCC007Grid->setObjectName(QStringLiteral("TCC007Grid"));
    TCC007Grid->SetReadOnly(true);
    TCC007Grid->SetRowSelect(true);
    // The bill number reads as a link: a click opens the bill.
    TCC007Grid->OnGetCellParams = [](TCellParams& cell) {
        if (!cell.column || cell.column->FieldName().compare(u"BlNo", Qt::CaseInsensitive) != 0) return;
        cell.textColor = QColor(Qt::blue);
        cell.font.setUnderline(true);
    };
    TCC007Grid->OnCellClick = [this](TColumn& c) {
        if (c.FieldName().compare(u"BlNo", Qt::CaseInsensitive) == 0) OpenLinkedBill();
    };
    pages->addTab(TCC007Grid, QStringLiteral("关联单据"));
}

// Works on the current row of LinkedBills. The kind is needed as well as the number, because it
// also decides which key column the bill is looked up by; a row lacking either opens nothing.
// OnOpenBill, when set, replaces the normal opening.
void TTCC001Check_AcountForm::OpenLinkedBill()
{
    if (!LinkedBills.Active() || LinkedBills.IsEmpty()) return;
    const QString kind = LinkedBills.FieldByName(QStringLiteral("BlKindNo")).AsString().trimmed();
    const QString no = LinkedBills.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
    if (kind.isEmpty() || no.isEmpty()) return;
    if (OnOpenBill) OnOpenBill(kind, no, BillNoColumn(kind));
    else OpenBill(kind, no, BillNoColumn(kind));
}

void TTCC001Check_AcountForm::FormShow()
{
    TTCC001Form::FormShow();
    // The tree is read on showing rather than in the constructor because it needs the connection
    // of the data module. A tree that already has nodes is kept, so showing the form again does
    // not read the subjects again.
    if (!DataModule() || !FSubjectTree || FSubjectTree->NodeCount() > 0) return;
    FSubjectTree->SetNodes(TVoucherQueryDialog::SubjectTreeNodes(DataModule()->DBConn));
}

void TTCC001Check_AcountForm::DataSetOpened(TDataSet& dataSet)
{
    TTCC001Form::DataSetOpened(dataSet);
    // The hook is also called for data sets other than the list, and those must keep their fields
    // as the base form left them.
    if (&dataSet != &datasetResult) return;
    if (TField* code = dataSet.FindField(QStringLiteral("ShiftToType"))) code->SetVisible(false);
    if (TField* name = dataSet.FindField(QStringLiteral("ShiftToTypeName"))) name->SetDisplayWidth(8);
}

void TTCC001Check_AcountForm::LoadCurrentBill()
{
    TTCC001Form::LoadCurrentBill();
    loadLinkedBills();
}

void TTCC001Check_AcountForm::loadLinkedBills()
{
    if (!DataModule() || !TCC007Grid) return;
    // Without a current voucher id stays null and "-" is bound below in its place, so the query is
    // still opened and the grid still gets its columns and labels.
    const TField* id = datasetResult.Active() && !datasetResult.IsEmpty() ? datasetResult.FindField(QStringLiteral("VoucherID")) : nullptr;
    // A bill is its kind and number together: receipts, payments and sales
    // bills of one number but another kind are other bills.
    LinkedBills.Close();
    LinkedBills.SetConnection(&DataModule()->DBConn);
    // The inner union brings three bill tables to one shape: GathBN and PayBN become BlNo,
    // CAUnitNo becomes SquareManNo, and OperationDt becomes RecDt. UNION ALL pairs columns by
    // position, so the three lists must keep the same order. The outer joins keep a linked bill in
    // the list even when its kind, party or source row is not found; those columns are then null.
    LinkedBills.SetCommandText(
        QStringLiteral("SELECT L.VoucherID, L.BlNo, L.Sum, L.BlKindNo, K.BlKindName, P.SquareManName, B.RecDt FROM TCC007 L "
                       "LEFT OUTER JOIN TAS030 K ON K.BlKindNo = L.BlKindNo "
                       "LEFT OUTER JOIN (SELECT BlKindNo, GathBN AS BlNo, SquareManTypeNo, SquareManNo, RecDt FROM TCB001 "
                       "UNION ALL SELECT BlKindNo, PayBN AS BlNo, SquareManTypeNo, SquareManNo, RecDt FROM TCB002 "
                       "UNION ALL SELECT BlKindNo, BlNo, SquareManTypeNo, CAUnitNo AS SquareManNo, OperationDt AS RecDt FROM TBC003) B "
                       "ON B.BlKindNo = L.BlKindNo AND B.BlNo = L.BlNo "
                       "LEFT OUTER JOIN VAF120 P ON P.SquareManTypeNo = B.SquareManTypeNo AND P.SquareManNo = B.SquareManNo "
                       "WHERE L.VoucherID = :VoucherID ORDER BY L.BlKindNo, L.BlNo"));
    LinkedBills.Parameters().ParamByName(QStringLiteral("VoucherID")).SetValue(Variant(id ? id->AsString().trimmed() : QStringLiteral("-")));
    LinkedBills.Open();
    const std::pair<const char*, const char*> labels[] = {
        {"BlNo", "单据号"}, {"BlKindName", "单据种类"}, {"Sum", "金额"}, {"SquareManName", "结算人"}, {"RecDt", "制单日期"}};
    // Every field is hidden first and only the labelled ones are shown again. BlKindNo thus stays
    // out of sight, but it must remain in the SELECT because OpenLinkedBill reads it.
    for (int i = 0; i < LinkedBills.FieldCount(); ++i) {
        TField& f = LinkedBills.Fields(i);
        f.SetVisible(false);
        for (const auto& [field, label] : labels)
            if (f.FieldName().compare(QLatin1String(field), Qt::CaseInsensitive) == 0) {
                f.SetDisplayLabel(QString::fromUtf8(label));
                f.SetVisible(true);
            }
    }
    TCC007Grid->SetDataSet(&LinkedBills);
    if (TColumn* sum = TCC007Grid->Columns().FindColumnByField(QStringLiteral("Sum"))) sum->SetFooterValueType(fvtSum);
    if (TColumn* no = TCC007Grid->Columns().FindColumnByField(QStringLiteral("BlNo"))) {
        no->SetFooterValueType(fvtStaticText);
        no->SetFooterText(QStringLiteral("合计:"));
    }
    TCC007Grid->SetFooterRowCount(LinkedBills.IsEmpty() ? 0 : 1);
}

// Made on first use and then kept, so the answers of one query still narrow the list when a filter
// or tab changes later. Until then m_query is null, and GetStartCondition passes that null on.
// Although the form is also its parent, the dialog is deleted only once: m_query goes first, and a
// deleted QObject leaves its parent.
TVoucherQueryDialog* TTCC001Check_AcountForm::QueryDialog()
{
    if (!m_query) {
        m_query = std::make_unique<TVoucherQueryDialog>(this);
        m_query->setWindowFlag(Qt::Dialog);
        if (DataModule()) m_query->LoadTrees(DataModule()->DBConn);
    }
    return m_query.get();
}

bool TTCC001Check_AcountForm::QueryVouchers()
{
    TVoucherQueryDialog& dialog = *QueryDialog();
    dialog.PrepareToShow();
    // The out-account type appears both in the dialog and in the filter panel. The dialog starts
    // from the panel's value, and the answer is copied back only after OK, so cancelling leaves
    // the panel as it was.
    dialog.QShiftToType->SetValue(FShiftToType->Value());
    if ((runQueryDialog ? runQueryDialog(dialog) : dialog.ShowModal()) != mrOk) return false;
    {
        // Signals are held back while the value is copied; otherwise the change would read the
        // list once here and again at queryAgain below.
        const QSignalBlocker quiet(FShiftToType);
        FShiftToType->SetValue(dialog.QShiftToType->Value());
    }
    // A bill number no voucher is linked to is told; the list is then empty.
    if (DataModule()) dialog.UnknownBill(DataModule()->DBConn);
    queryAgain();
    return true;
}

void TTCC001Check_AcountForm::makeFilterPanel()
{
    ConditionLine conditions(this, "Panel6");
    QWidget* panel = conditions.Panel();
    QHBoxLayout* line = conditions.Layout();
    const auto caption = [&](const char* text) { conditions.Caption(text); };
    const auto lookup = [&](const char* name, const char* code, const char* text) {
        TvqLookUpComboBox2* combo = conditions.Lookup(name, code, text);
        connect(combo, &TvqLookUpComboBox2::VQOnChange, this, &TTCC001Check_AcountForm::queryAgain);
        return combo;
    };
    const auto number = [&](const char* name) {
        QLineEdit* e = conditions.Number(name);
        // editingFinished comes on Enter or when the box loses focus, so the list is not read
        // again for each digit typed.
        connect(e, &QLineEdit::editingFinished, this, &TTCC001Check_AcountForm::queryAgain);
        return e;
    };
    const auto date = [&](const char* name) {
        auto* d = new TDateEdit(panel);
        d->setObjectName(QLatin1String(name));
        // Cleared before the signal is connected, so that making the box starts no query. An empty
        // date sets no bound in GetStartCondition.
        d->clearDate();
        line->addWidget(d);
        connect(d, &QDateEdit::dateChanged, this, &TTCC001Check_AcountForm::queryAgain);
        return d;
    };
    FComNo = lookup("FComNo", "TAF022", "公司");
    FVoucherTypeNo = lookup("FVoucherTypeNo", "TAF133", "字");
    caption("凭证号");
    FVoucherIDfrom = number("FVoucherIDfrom");
    caption("-");
    FVoucherIDto = number("FVoucherIDto");
    caption("凭证日期");
    FVoucherDtFrom = date("FVoucherDtFrom");
    caption("-");
    FVoucherDtTo = date("FVoucherDtTo");
    FShiftToType = lookup("FShiftToType", "TCC007", "出账类型");
    caption("科目");
    FSubjectTree = new TTreeComboBox(panel);
    FSubjectTree->setObjectName(QStringLiteral("FSubjectTree"));
    FSubjectTree->LeavesOnly = false;
    FSubjectTree->NullText = QStringLiteral("<全  部>");
    FSubjectTree->setMinimumWidth(160);
    line->addWidget(FSubjectTree);
    connect(FSubjectTree, &TTreeComboBox::valueChosen, this, &TTCC001Check_AcountForm::queryAgain);
    // Made through conditions directly, not through the lookup helper above, so choosing a company
    // here does not read the list; the choice takes effect when the button is pressed.
    ComNo = conditions.Lookup("ComNo", "TAF022", "");
    ComNo->IfShowStop = true;
    auto* switcher = new QPushButton(QStringLiteral("切换公司"), panel);
    switcher->setObjectName(QStringLiteral("BitBtn1"));
    line->addWidget(switcher);
    connect(switcher, &QPushButton::clicked, this, &TTCC001Check_AcountForm::SwitchCompany);
    connect(FComNo, &TvqLookUpComboBox2::VQOnChange, this, [this] {
        const QSignalBlocker quiet(ComNo);
        ComNo->SetValue(FComNo->Value());
    });
    line->addStretch();
    // Gives the order panel, tabs, list from top to bottom. If the list stood at index 0,
    // inserting the tabs moved it to 1; inserting the panel at the tabs' index 0 then leaves panel
    // 0, tabs 1, list 2.
    if (auto* box = qobject_cast<QBoxLayout*>(m_states->parentWidget() ? m_states->parentWidget()->layout() : nullptr))
        box->insertWidget(box->indexOf(m_states), panel);
}

namespace {

// The window of a menu code, with the operator's rights on it, shown by the caller.
template <class Form>
std::unique_ptr<Form> objectWindow(const char* code)
{
    // The cast gives null when no form was made or it is of another class, and callers must test
    // for that. The caller owns the window even after making it a child of this form, since
    // deleting it takes it out of its parent.
    return std::unique_ptr<Form>(qobject_cast<Form*>(CreateObjectForm(&Form::staticMetaObject, QString::fromLatin1(code), ShowHidden)));
}

} // namespace

bool TTCC001Check_AcountForm::SaveAsCommonVoucher()
{
    const QStringList ids = ChosenVouchers();
    if (!DataModule() || ids.isEmpty()) return false;
    QStringList numbers;
    // Each id is turned into a number before it enters the SQL text, so only digits and a sign can
    // reach it: "12" and "15" give IN (12,15), and text that is no number becomes 0.
    for (const QString& id : ids) numbers << QString::number(id.toLongLong());
    auto rows = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT SubjectNo, JDOrientation, Sum, Brief FROM TCC002 WHERE VoucherID IN (%1) "
                                                                     "ORDER BY VoucherID, RowNo")
                                                          .arg(numbers.join(u',')));
    if (rows->IsEmpty()) return false;
    return TTAC059Form::SaveRowsAsCommonVoucher(*this, *rows, runChildWindow);
}

bool TTCC001Check_AcountForm::ShowCommonVouchers()
{
    auto form = objectWindow<TTAC059Form>("TAC059");
    if (!form) return false;
    // The Qt::Window flag keeps this a window of its own; setParent without flags would embed it
    // in this form as a plain child widget.
    form->setParent(this, Qt::Window);
    // Opened with the operator's own rights on common vouchers: without them, to look at.
    form->Query(QStringLiteral("1=1"));
    if (runChildWindow) runChildWindow(*form);
    else form->ShowModal();
    return true;
}

bool TTCC001Check_AcountForm::CollectCashFlowItems()
{
    auto form = objectWindow<TTCC002Form_Set>("TCC002_GJ");
    if (!form) return false;
    form->setParent(this, Qt::Window);
    form->setWindowTitle(QStringLiteral("现金项目归集"));
    if (runChildWindow) runChildWindow(*form);
    else form->ShowModal();
    return true;
}

bool TTCC001Check_AcountForm::ImportVouchers()
{
    if (!DataModule()) return false;
    const QString file = ChooseFile({false, {}, QStringLiteral("*.XLS|*.XLS")});
    if (file.isEmpty()) return false;
    // Each voucher is entered and saved as the entry form saves a typed one,
    // under the operator's own rights on it.
    auto entry = objectWindow<TTCC001Form>("TCC001");
    if (!entry) return false;
    // One entry form, never shown here, serves all vouchers of the workbook in turn. The callback
    // holds it by reference, so it is valid only until this method returns. True means that the
    // import ran, not that each voucher was accepted.
    ImportVoucherWorkbook(DataModule()->DBConn, file, [&entry](ImportedVoucher& voucher) { entry->SaveImportedVoucher(voucher); });
    return true;
}

bool TTCC001Check_AcountForm::SetCurrentRowProjects()
{
    if (ChosenVouchers().size() != 1 || !dataSetResultDetail.Active() || dataSetResultDetail.IsEmpty()) return false;
    // The mark is read before editing starts because the list's detail rows and the edited rows
    // are two data sets; it is what finds the same row again in datasetDetail.
    const Variant mark = dataSetResultDetail.FieldByName(QStringLiteral("RowMark")).Value();
    // The spread is part of the voucher: it is changed and saved as the voucher is.
    if (!Action(QStringLiteral("actEdit"))->Execute() || GetFormState() != FormStates::Edit) return false;
    if (!datasetDetail.Locate(QStringLiteral("RowMark"), mark) || !SetRowProjects()) {
        Cancel(false);
        return false;
    }
    Post();
    // Still being in the edit state after Post means the voucher was not saved. The edit is then
    // cancelled, so the form does not stay in editing with a half-accepted spread.
    if (GetFormState() == FormStates::Edit) {
        Cancel(false);
        return false;
    }
    return true;
}

void TTCC001Check_AcountForm::PrintSummary()
{
    if (!DataModule()) return;
    TTCC002_PForm summary(*DataModule(), this);
    if (runSummaryPrint) runSummaryPrint(summary);
    else summary.exec();
}

void TTCC001Check_AcountForm::SwitchCompany()
{
    const QString chosen = ComNo->Value().trimmed();
    // An empty choice does not clear the filter's company, and choosing the company already
    // filtered does nothing.
    if (chosen.isEmpty() || chosen == FComNo->Value().trimmed()) return;
    FComNo->SetValue(chosen);
}

void TTCC001Check_AcountForm::queryAgain() { ConditionLine::Requery(*this, GetStartCondition()); }

// Each part is added only when its control holds something, and all parts are joined with AND. The
// controls are tested for null because they do not exist until makeFilterPanel has run.
TSqlCondition TTCC001Check_AcountForm::GetStartCondition() const
{
    TSqlCondition condition = TTCC001Form::GetStartCondition();
    const auto both = [&condition] { return &ConditionLine::And(condition); };
    // A lookup may hold several codes separated by commas: "01,02" is split and becomes ComNo IN a
    // list of two values.
    if (FComNo)
        for (auto [combo, column] : {std::pair{FComNo, "ComNo"}, {FVoucherTypeNo, "VoucherTypeNo"}})
            if (const QString chosen = TQueryConditionBuilder::ControlValue(*combo); !chosen.isEmpty())
                both()->sql(QStringLiteral("%1 IN ").arg(QLatin1String(column))).valueList(chosen.split(u',', Qt::SkipEmptyParts));
    // Either bound may stand alone. With 5 in the first box and the second blank, toInt fails for
    // the second and only VoucherSn >= 5 is added.
    if (FVoucherIDfrom)
        for (auto [edit, op] : {std::pair{FVoucherIDfrom, ">="}, {FVoucherIDto, "<="}})
{
            bool ok = false;
            if (const int n = edit->text().trimmed().toInt(&ok); ok)
                both()->sql(QStringLiteral("VoucherSn %1 ").arg(QLatin1String(op))).value(Variant(n));
        }
    if (FVoucherDtFrom && !FVoucherDtFrom->isEmpty())
        both()->sql(QStringLiteral("VoucherDt >= ")).value(Variant(DateTime::fromQDate(FVoucherDtFrom->date())));
    // The upper bound is the start of the following day with a strict comparison, so vouchers
    // carrying a time on the last day are included: up to 31 January becomes VoucherDt < 1
    // February.
    if (FVoucherDtTo && !FVoucherDtTo->isEmpty())
        both()->sql(QStringLiteral("VoucherDt < ")).value(Variant(DateTime::fromQDate(FVoucherDtTo->date().addDays(1))));
    if (FShiftToType)
        if (const QString type = TQueryConditionBuilder::ControlValue(*FShiftToType); !type.isEmpty())
            both()->sql(QStringLiteral("ShiftToType = ")).value(Variant(type));
    TVoucherQueryDialog::AddConditions(condition, m_query.get(), FSubjectTree ? FSubjectTree->Value().trimmed() : QString());
    // Null and empty both count as not checked. The outer brackets matter, because NOT is put in
    // front of this text and must cover both tests; the same holds for posted.
    static const QString checked = QStringLiteral("(CheckManNo IS NOT NULL AND CheckManNo <> '')");
    static const QString posted = QStringLiteral("(EnterManNo IS NOT NULL AND EnterManNo <> '')");
    QString state;
    // The case numbers are the tab positions set in the constructor, so the two must change
    // together. A voucher with a CheckManNo but no EnterManNo appears under tab 2 and not under 1
    // or 3. Tab 0 adds no state condition.
    switch (m_states ? m_states->currentIndex() : 0) {
    case 1: state = QStringLiteral("NOT ") + checked; break;
    case 2: state = checked + QStringLiteral(" AND NOT ") + posted; break;
    case 3: state = posted; break;
    default: return condition;
    }
    both()->sql(state);
    return condition;
}

QStringList TTCC001Check_AcountForm::ChosenVouchers()
{
    QStringList ids;
    // The keys come as one comma-separated text and may be quoted: '12', '15' gives the ids 12 and
    // 15. Empty pieces are dropped, so an empty result means nothing is chosen.
    for (QString key : GetOperateKeys().split(u',', Qt::SkipEmptyParts)) {
        key = key.trimmed().remove(u'\'');
        if (!key.isEmpty()) ids << key;
    }
    return ids;
}

bool TTCC001Check_AcountForm::RunStateOperation(int mode)
{
    TTCC001Rule* rule = VoucherRule();
    if (!rule) return false;
    const QStringList ids = ChosenVouchers();
    // Nothing chosen counts as done: no message is shown and the rule is not called.
    if (ids.isEmpty()) return true;
    bool done = true;
    try {
        // The ids must be given to the rule before SaveBill, which receives only the mode. All
        // chosen vouchers go in one call.
        rule->SetVoucherIDs(ids);
        rule->SaveBill(mode);
    } catch (const std::exception& e) {
        const QString prefix = mode == VoucherModes::Check         ? QStringLiteral("复核不成功。\r\n")
                               : mode == VoucherModes::Post        ? QStringLiteral("记账不成功。\r\n")
                               : mode == VoucherModes::CancelPost ? QStringLiteral("取消记账不成功。\r\n")
                                                                    : QStringLiteral("取消复核不成功。\r\n");
        // The program's own exceptions carry their message as a QString; for others the text of
        // what() is read as UTF-8.
        const auto* own = dynamic_cast<const Exception*>(&e);
        MessageBox(GetMessageParent(), prefix + (own ? own->message() : QString::fromUtf8(e.what())), QStringLiteral("提示"),
                   MB_OK | MB_ICONINFORMATION);
        done = false;
    }
    // Reached after success and after a reported failure alike. The rule is not created here and
    // outlives the call, so ids left in it would still be set at its next use.
    rule->SetVoucherIDs({});
    // The rows of the vouchers taken show their state as stored now.
    RefreshResultRows(ids.join(u','), QStringLiteral("VoucherID"));
    Marks().ClearTicks();
    return done;
}

} // namespace orvia::modules::ledger

namespace orvia::modules::ledger {

void TTCC001Check_AcountForm::CarryForwardProfit()
{
    if (!DataModule()) return;
    TTCC001proandloss question(this);
    question.setDataModule(DataModule());
    question.Initialize();
    // The company comes from the filter and is locked, so the voucher is carried for the company
    // the list is filtered by.
    question.ComNo->SetValue(FComNo->Value());
    question.ComNo->setEnabled(false);
    if ((runCarryForwardDialog ? runCarryForwardDialog(question) : question.ShowModal()) != mrOk) return;
    const ProfitCarryForward carry(DataModule()->DBConn, question.Company(), question.VoucherDate());
    // Both questions default to the second button, so pressing Enter without reading stops the
    // carry. They come before the lines are worked out, and nothing has been created if the user
    // declines.
    if (carry.UnpostedProfitRows() &&
        MessageBox(this, GetPhrase(7187), GetPhrase(2008) + QStringLiteral("(7187)"), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    if (const QString made = carry.ExistingVouchers(); !made.isEmpty() &&
        MessageBox(this, FormatPhrase(GetPhrase(7189), {made}), GetPhrase(2008) + QStringLiteral("(7189)"), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) !=
            IDYES)
        return;
    const std::vector<CarryForwardLine> lines = carry.Lines(question.ProfitSubject());
    if (lines.empty()) {
        MessageBox(this, GetPhrase(7188), GetPhrase(2008) + QStringLiteral("(7188)"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    // A separate entry form on the stack: it is filled here, shown, and gone when this method
    // ends. The mode and data module are set before Initialize, and actAppend must run before any
    // field is filled.
    TTCC001Form entry;
    entry.setObjectName(QStringLiteral("TCC001Form_ProAndLoss"));
    entry.SetUIMode(QStringLiteral("UIPNew"));
    entry.setDataModule(DataModule());
    entry.Initialize();
    entry.setCaption(GetPhrase(7217));
    entry.Action(QStringLiteral("actAppend"))->Execute();
    TDataSet& master = entry.datasetMaster;
    // Field values can be set only while the record is being inserted or edited, so a master left
    // in browse state is put into edit first.
    if (master.State() == dsBrowse) master.Edit();
    master.FieldByName(QStringLiteral("ComNo")).SetValue(Variant(question.Company()));
    master.FieldByName(QStringLiteral("VoucherTypeNo")).SetValue(Variant(question.VoucherType()));
    master.FieldByName(QStringLiteral("VoucherDt")).SetValue(Variant(DateTime::fromQDate(question.VoucherDate())));
    master.FieldByName(QStringLiteral("FinishTurnMark")).SetValue(Variant(true));
    TDataSet& rows = entry.datasetDetail;
    const QString brief = GetPhrase(7218);
    for (const CarryForwardLine& l : lines) {
        // A blank row already being inserted is used for the first line instead of being left
        // empty above it. After Post the state is no longer dsInsert, so later lines append: with
        // such a blank row, three lines need two appends.
        if (rows.State() != dsInsert || !rows.FieldByName(QStringLiteral("SubjectNo")).IsNull()) rows.Append();
        rows.FieldByName(QStringLiteral("Brief")).SetValue(Variant(brief));
        rows.FieldByName(QStringLiteral("SubjectNo")).SetValue(Variant(l.SubjectNo));
        // Empty parts are skipped, so those fields keep what the new row had rather than being
        // overwritten with empty text.
        for (const auto& [field, value] : {std::pair{"OperationDeptNo", l.DeptNo}, {"SquareManTypeNo", l.PartyKind}, {"SquareManNo", l.PartyNo}})
            if (!value.isEmpty()) rows.FieldByName(QString::fromLatin1(field)).SetValue(Variant(value));
        // Side 1 puts the amount in the debit column and any other value puts it in the credit
        // column; the other column is not touched.
        rows.FieldByName(QString::fromLatin1(l.Side == 1 ? "DebitSum" : "CreditSum")).SetValue(Variant(l.Sum));
        rows.Post();
    }
    if (showCarryForwardVoucher) showCarryForwardVoucher(entry);
    else ShowChildModal(&entry);
    // Runs whether or not the user saved the voucher, so a new one appears if it matches the
    // current filter.
    queryAgain();
}

} // namespace orvia::modules::ledger
