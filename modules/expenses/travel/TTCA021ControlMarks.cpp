// The workbench's "票据设置" tab: the control marks of the travel subject's
// bill types and the travel-day formula of those computed automatically.
#include "modules/expenses/travel/TTCA021Form.h"
#include "modules/expenses/travel/TGridDialog.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/rights/TOperationScope.h"
#include "framework/forms/TvqDialog.h"
#include "framework/forms/input/TControlCellEditor.h"
#include "modules/expenses/common/FieldValues.h"
#include "modules/expenses/travel/TTAC021ExpressionsDlg.h"
#include "modules/expenses/travel/TravelFormula.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia::modules::expenses {

namespace {

// The handle under which this tab's actions are registered and its writes are opened. The action a
// user triggers and the operation scope that saves its work have to name the same one.
constexpr int ModifyHandle = 203;
constexpr int AutomaticMark = 3;

// The links of the travel subject to bill types in use, in the subjects' and the links' order.
const QString ControlMarksSql = QStringLiteral(
    "SELECT K.ID, K.BillTypeNo, T.BillTypeName, K.ContlMark, "
    "CASE K.ContlMark WHEN 1 THEN '不受控' WHEN 2 THEN '标准控制' WHEN 3 THEN '自动计算' ELSE '' END AS ContlMarkNm, "
    "K.ChargeSubjectNo AS BudgetSubjectNo, K.CalcExpressions FROM TAC007 K "
    "INNER JOIN TAC001 S ON S.ChargeSubjectNo = K.ChargeSubjectNo INNER JOIN TAC004 T ON T.BillTypeNo = K.BillTypeNo "
    "WHERE S.TravelMark = 1 AND T.StopUseState = 1 ORDER BY S.ListSn, K.ListSn, K.ID");

// Turns the mark's number into its display text for the ContlMark fields. The edit grid needs this
// besides the query's ContlMarkNm, because that name is worked out when the rows are read: a mark
// changed from 2 to 3 in the dialog reads "自动计算" at once, before anything is saved. A null or a
// number outside 1 to 3 shows as empty text.
QString markText(const TField& mark)
{
    if (mark.IsNull()) return {};
    switch (mark.AsInteger()) {
    case 1: return QStringLiteral("不受控");
    case 2: return QStringLiteral("标准控制");
    case AutomaticMark: return QStringLiteral("自动计算");
    default: return {};
    }
}

// Hides every field first and then shows the listed ones, so a column added to the query stays out
// of the grids until it is named here. It has to run before RebuildFromFields, which makes the
// grid columns from the fields.
void showOnly(TDataSet& rows, std::initializer_list<std::pair<const char*, const char*>> shown)
{
    for (int i = 0; i < rows.FieldCount(); ++i) rows.Fields(i).SetVisible(false);
    for (const auto& [name, label] : shown) {
        TField& f = rows.FieldByName(QString::fromLatin1(name));
        f.SetVisible(true);
        f.SetDisplayLabel(QString::fromUtf8(label));
    }
}

// The control-mark dialog around the edit grid: "确定" closes with OK, "取消" with Cancel.
class TControlMarksDialog : public TGridDialog {
public:
    // The grid stays a member of the form and is lent to the dialog, so the edited rows can still
    // be read from DataSetContlBill after the dialog is gone.
    TControlMarksDialog(TDBGrid* grid, const QString& caption, QWidget* parent) : TGridDialog(grid, QStringLiteral("TControlMarksDialog"), parent)
    {
        setWindowTitle(caption);
        SetModalSize({360, 400});
    }
};

} // namespace

// Builds the tab without reading any data; ReloadControlMarks fills it when the form is first
// shown. Two grids run on two datasets with the same query: a read-only list on the page and a
// hidden edit grid for the dialog, so unfinished edits do not show in the list. Actions must exist
// before this is called.
QWidget* TTCA021Form::buildControlMarksPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    GridViewContlBill = new TDBGrid(page);
    GridViewContlBill->setObjectName(QStringLiteral("GridViewContlBill"));
    GridViewContlBill->SetReadOnly(true);
    m_viewContlSource.setDataSet(&DataSetViewContlBill);
    GridViewContlBill->SetDataSource(&m_viewContlSource);
    layout->addWidget(GridViewContlBill, 1);
    GridContlBill = new TDBGrid(page);
    GridContlBill->setObjectName(QStringLiteral("GridContlBill"));
    m_contlSource.setDataSet(&DataSetContlBill);
    GridContlBill->SetDataSource(&m_contlSource);
    GridContlBill->hide();
    // With batch optimistic locking a posted row stays in the dataset's cache, and the tables
    // change only through the UPDATE statements below. Closing the dataset in ReloadControlMarks
    // is therefore enough to drop edits that were cancelled.
    for (TADODataSet* rows : {&DataSetViewContlBill, &DataSetContlBill}) rows->SetLockType(ltBatchOptimistic);

    // Wraps a method as an action handler so that no exception leaves it: EAbort ends the work
    // silently, any other standard exception is shown as a message. The methods can simply throw
    // when they have no message of their own to give.
    const auto guarded = [this](void (TTCA021Form::*work)()) {
        return [this, work](TAction*) {
            try {
                (this->*work)();
            } catch (const EAbort&) {
            } catch (const std::exception& e) {
                MessageBox(this, QString::fromUtf8(e.what()), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
            }
        };
    };
    TAction* marks = Actions->addAction(QStringLiteral("ActContlMark"), QStringLiteral("票据受控设置"), ModifyHandle);
    marks->OnExecute = guarded(&TTCA021Form::EditControlMarks);
    TAction* formula = Actions->addAction(QStringLiteral("ActCalcExpressions"), QStringLiteral("设置计算公式"), ModifyHandle);
    formula->OnExecute = guarded(&TTCA021Form::EditCalcExpressions);
    // The list's popup offers both; "设置" below it the marks.
    GridViewContlBill->setContextMenuPolicy(Qt::ActionsContextMenu);
    GridViewContlBill->addAction(marks);
    GridViewContlBill->addAction(formula);
    Actions->addAction(QStringLiteral("ActTravelSubject"), QStringLiteral("启用差旅管理"), ModifyHandle)->OnExecute =
        guarded(&TTCA021Form::ChooseTravelSubject);
    Actions->addAction(QStringLiteral("ActStopTravel"), QStringLiteral("停用差旅管理"), ModifyHandle)->OnExecute = guarded(&TTCA021Form::StopTravel);
    // The button gets no action here. UpdateTravelButton gives it the one that starts or the one
    // that stops travel management, depending on what is stored.
    BtnTravelSubject = new TToolButton(page);
    BtnTravelSubject->setObjectName(QStringLiteral("BtnTravelSubject"));
    layout->insertWidget(0, BtnTravelSubject, 0, Qt::AlignLeft);
    auto* button = new TToolButton(page);
    button->setObjectName(QStringLiteral("BitBtn5"));
    button->setAction(marks);
    // The button shares its action with the list's popup but carries a shorter caption of its own.
    SetButtonCaption(*button, QStringLiteral("设置"), QStringLiteral("票据受控设置"));
    layout->addWidget(button, 0, Qt::AlignLeft);
    return page;
}

// Rereads both datasets from the tables and sets up their fields and columns again. The list and
// the edit rows must be reloaded together, since EditCalcExpressions finds a row of one in the
// other by its ID.
void TTCA021Form::ReloadControlMarks()
{
    TADOConnection& c = DataModule()->DBConn;
    for (TADODataSet* rows : {&DataSetViewContlBill, &DataSetContlBill}) {
        // Remembers the current row by its ID so that the reload does not move the user. On the
        // first load, or with no rows, there is nothing to keep and the value stays null.
        const Variant keep = rows->Active() && !rows->IsEmpty() ? rows->FieldByName(QStringLiteral("ID")).Value() : Variant::null();
        rows->Close();
        rows->SetConnection(&c);
        rows->SetCommandText(ControlMarksSql);
        rows->Open();
        rows->FieldByName(QStringLiteral("ContlMark")).OnGetText.add([](TField& f, QString& text, bool) { text = markText(f); });
        if (!keep.isNull()) rows->Locate(QStringLiteral("ID"), keep);
    }
    // The list shows each formula as it reads; nothing of it is written.
    DataSetViewContlBill.FieldByName(QStringLiteral("CalcExpressions"))
        .OnGetText.add([](TField& f, QString& text, bool) { text = FormatTravelFormula(f.AsString()); });
    showOnly(DataSetViewContlBill, {{"BillTypeName", "票据类型"}, {"ContlMarkNm", "控制标记"}, {"CalcExpressions", "计算公式"}});
    GridViewContlBill->Columns().RebuildFromFields(DataSetViewContlBill);
    // The formula is not shown in the edit grid but stays in its rows: EditControlMarks writes it
    // back from there and EditCalcExpressions starts from it. ContlMark itself is shown, not its
    // name, because the number is what gets edited.
    showOnly(DataSetContlBill, {{"BillTypeName", "票据类型"}, {"ContlMark", "控制标记"}});
    DataSetContlBill.FieldByName(QStringLiteral("BillTypeName")).SetReadOnly(true);
    GridContlBill->Columns().RebuildFromFields(DataSetContlBill);
    // The columns were just rebuilt, so the editor and the read-only flags have to be set again on
    // each reload. The mark is chosen from a lookup, and the rest cannot be typed in.
    for (int i = 0; i < GridContlBill->Columns().Count(); ++i) {
        TColumn& column = GridContlBill->Columns()[i];
        if (column.FieldName().compare(QLatin1String("ContlMark"), Qt::CaseInsensitive) == 0)
            column.SetEditor(TControlCellEditor::For(column, TCellEditorKind::Lookup, QStringLiteral("TAC007")));
        else column.SetReadOnly(true);
    }
}

// Reloads first, so the dialog starts from the stored marks, and reloads again on cancel, which
// throws away what was changed. On OK the rows of the edit dataset are written in one transaction;
// an exception leaves before the commit and reaches the user through the action's handler.
void TTCA021Form::EditControlMarks()
{
    ReloadControlMarks();
    TControlMarksDialog dialog(GridContlBill, QStringLiteral("票据受控设置"), this);
    dialog.setDataModule(DataModule());
    if ((RunDialog ? RunDialog(dialog) : dialog.ShowModal()) != mrOk) return ReloadControlMarks();
    // Posts the row still being edited. Without this the last mark chosen could be missed if the
    // user pressed OK without leaving the row.
    DataSetContlBill.CheckBrowseMode();
    {
        TOperationScope tx(DataModule()->DBConn, TOperation::OfObject(ObjectNo, ModifyHandle));
        for (DataSetContlBill.First(); !DataSetContlBill.Eof(); DataSetContlBill.Next()) {
            const TField& mark = DataSetContlBill.FieldByName(QStringLiteral("ContlMark"));
            // Only a bill type computed automatically keeps a formula.
            const bool automatic = !mark.IsNull() && mark.AsInteger() == AutomaticMark;
            const QString formula = textOf(DataSetContlBill, "CalcExpressions");
            bills::execute(DataModule()->DBConn, QStringLiteral("UPDATE TAC007 SET ContlMark = :Mark, CalcExpressions = :Formula WHERE ID = :ID"),
                           {{QStringLiteral("Mark"), mark.IsNull() ? Variant::null() : Variant(mark.AsInteger())},
                            {QStringLiteral("Formula"), automatic && !formula.isEmpty() ? Variant(formula) : Variant::null()},
                            {QStringLiteral("ID"), DataSetContlBill.FieldByName(QStringLiteral("ID")).Value()}});
        }
        tx.commit();
    }
    // The standards follow the marks: the bill types "标准控制" are those with a standards grid.
    ReloadLevels();
    ReloadControlMarks();
}

// Edits the formula of the list's current row. The stored text is split into parts for the dialog,
// and the parts it returns are joined again by BuildTravelFormula before saving. A row whose mark
// is not 3 is refused with a message, matching EditControlMarks, which clears the formula of such
// rows.
void TTCA021Form::EditCalcExpressions()
{
    if (!DataSetViewContlBill.Active() || DataSetViewContlBill.IsEmpty()) return;
    const TField& mark = DataSetViewContlBill.FieldByName(QStringLiteral("ContlMark"));
    if (mark.IsNull() || mark.AsInteger() != AutomaticMark) {
        LastMessage = QStringLiteral("非自动计算标识的票据不能设置公式！");
        return void(MessageBox(this, LastMessage, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION));
    }
    // The dialog is made on first use and kept for the next, so its parts must be set on every
    // call or it would open with those of the previous bill type.
    if (!m_expressions) {
        m_expressions = std::make_unique<TTAC021ExpressionsDlg>(this);
        m_expressions->setDataModule(DataModule());
    }
    const Variant id = DataSetViewContlBill.FieldByName(QStringLiteral("ID")).Value();
    const QString billType = textOf(DataSetViewContlBill, "BillTypeNo");
    // Taken from the edit dataset, whose formula field has no display handler; the list's field is
    // formatted for reading. If the row is not found there, the dialog starts from an empty
    // formula.
    const QString stored = DataSetContlBill.Locate(QStringLiteral("ID"), id) ? textOf(DataSetContlBill, "CalcExpressions") : QString();
    m_expressions->SetParts(SplitTravelFormula(stored));
    if ((RunDialog ? RunDialog(*m_expressions) : m_expressions->ShowModal()) != mrOk) return;
    const QString formula = BuildTravelFormula(m_expressions->Parts());
    try {
        TOperationScope tx(DataModule()->DBConn, TOperation::OfObject(ObjectNo, ModifyHandle));
        bills::execute(DataModule()->DBConn, QStringLiteral("UPDATE TAC007 SET CalcExpressions = :Formula WHERE BillTypeNo = :Type"),
                       {{QStringLiteral("Formula"), Variant(formula)}, {QStringLiteral("Type"), Variant(billType)}});
        tx.commit();
    } catch (const std::exception& e) {
        // Caught here and not left to the action's handler, so that the reload below also runs
        // after a failed save and the list shows what is stored.
        LastMessage = QStringLiteral("保存失败：") + QString::fromUtf8(e.what());
        MessageBox(this, LastMessage, QStringLiteral("提示"), MB_OK | MB_ICONERROR);
    }
    ReloadControlMarks();
    DataSetViewContlBill.Locate(QStringLiteral("ID"), id);
}

void TTCA021Form::UpdateTravelButton()
{
    // Travel management is on while exactly one subject is the travel subject.
    const bool on = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT ChargeSubjectNo FROM TAC001 WHERE TravelMark = 1"))->RecordCount() == 1;
    BtnTravelSubject->setAction(Actions->findAction(on ? QStringLiteral("ActStopTravel") : QStringLiteral("ActTravelSubject")));
}

void TTCA021Form::ChooseTravelSubject()
{
    TvqDialog dialog(this);
    dialog.setDataModule(DataModule());
    dialog.setObjectName(QStringLiteral("TravelSubjectDialog"));
    dialog.setWindowTitle(QStringLiteral("选择差旅科目"));
    auto* rows = new QFormLayout(dialog.ClientArea());
    auto* subject = new TvqLookUpComboBox2(dialog.ClientArea());
    subject->setObjectName(QStringLiteral("CBoxTravelSubject"));
    subject->setDispatchCode(QStringLiteral("TAC001"));
    rows->addRow(QStringLiteral("差旅科目:"), subject);
    // Starts with the present travel subject. Should several be marked, the order makes it the one
    // with the lowest number.
    subject->SetValue(textOf(*bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT ChargeSubjectNo FROM TAC001 WHERE TravelMark = 1 ORDER BY ChargeSubjectNo")),
                             "ChargeSubjectNo"));
    QObject::connect(dialog.AddButton(QStringLiteral("btnYes"), QStringLiteral("确定")), &QPushButton::clicked, &dialog, [this, &dialog, subject] {
        // An empty choice keeps the dialog open, as the modal result is set only further down. So
        // an OK that comes from this button carries a subject, and clearing the mark is left to
        // StopTravel.
        if (subject->Value().trimmed().isEmpty()) {
            LastMessage = QStringLiteral("请选择差旅科目。");
            return void(MessageBox(&dialog, LastMessage, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION));
        }
        dialog.setModalResult(mrOk);
    });
    dialog.SetModalSize({360, 140});
    // The combo box belongs to the dialog, so its value is read while the dialog still exists.
    if ((RunDialog ? RunDialog(dialog) : dialog.ShowModal()) == mrOk) setTravelSubject(subject->Value().trimmed());
    UpdateTravelButton();
}

void TTCA021Form::StopTravel()
{
    // The second button, cancel, is the default, so pressing Enter by reflex does not switch
    // travel management off.
    if (MessageBox(this, QStringLiteral("你确定要停用差旅管理吗？"), GetPhrase(7008), MB_OKCANCEL | MB_DEFBUTTON2 | MB_ICONINFORMATION) != IDOK) return;
    setTravelSubject({});
    UpdateTravelButton();
}

// Makes the given subject the travel subject, or leaves none when it is empty. A failure is
// reported here and returns without reloading; both callers then call UpdateTravelButton, which
// reads the stored state and so fits either outcome.
void TTCA021Form::setTravelSubject(const QString& subject)
{
    try {
        TOperationScope tx(DataModule()->DBConn, TOperation::OfObject(ObjectNo, ModifyHandle));
        // The clearing must come first: after the new mark is set, this statement would remove it
        // too. Both run in one transaction, so a change of subject is not committed half done.
        bills::execute(DataModule()->DBConn, QStringLiteral("UPDATE TAC001 SET TravelMark = 0 WHERE TravelMark = 1"));
        if (!subject.isEmpty())
            bills::execute(DataModule()->DBConn, QStringLiteral("UPDATE TAC001 SET TravelMark = 1 WHERE ChargeSubjectNo = :Subject"),
                           {{QStringLiteral("Subject"), Variant(subject)}});
        tx.commit();
    } catch (const std::exception& e) {
        LastMessage = QStringLiteral("保存失败：") + QString::fromUtf8(e.what());
        MessageBox(this, LastMessage, QStringLiteral("提示"), MB_OK | MB_ICONERROR);
        return;
    }
    // The travel subject decides the bill types of every tab.
    ReloadLevels();
    ReloadControlMarks();
}

} // namespace orvia::modules::expenses
