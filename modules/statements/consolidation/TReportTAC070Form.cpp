/*
 * Makes a statement for a chosen template, companies and span of months by running a stored
 * procedure, and lays its rows out along the template's item tree in a grid. A query checks the
 * condition controls, copies them into m_template, m_first, m_last and m_companies, then builds
 * the page, whose callback fetches the rows. Changing the report kind or the zero-row box
 * afterwards recalculates and rearranges columns without asking the server again. Formula display,
 * cell functions, adjustment vouchers and working papers start from those copies, so they need a
 * statement made first, which m_made records.
 */
#include "modules/statements/consolidation/TReportTAC070Form.h"

#include "modules/statements/consolidation/StatementReportForms.h"
#include "modules/statements/consolidation/TViewAdjustVoucherForm.h"

#include "modules/ledger/closing/TTCC001MonthAccountForm.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/formula/ReportSetExpressionsInfo.h"
#include "framework/forms/FormRoutines.h"
#include "framework/forms/TvqDialog.h"
#include "framework/forms/formula/ColourFormulaText.h"
#include "framework/forms/formula/TlvqFunctionReview.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/FunctionSwitches.h"
#include "framework/data/datamodules/Permission.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/MessageRoutines.h"
#include "framework/forms/reports/TRecordNodeTree.h"
#include "framework/reports/ActiveReport.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/Exceptions.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Action.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridSelect.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QMenu>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QVBoxLayout>
#include <optional>

namespace orvia::modules::statements {

namespace {

const QString Tip = QStringLiteral("提示");
// Decides more than a title: for this object the opening column shows instead of the cumulative
// one, quarter and year reports use plain month columns, and no multi-month working paper is
// offered.
constexpr int BalanceSheetObject = 2015;
// The operation whose companies the operator may choose.
constexpr int CompanyHandle = 301;

// The items of the template, parents named, the last sibling first (as the item tree reads them).
const QString ItemSql = QStringLiteral("SELECT ReportProjNo, ReportProjName, ParentReportProjNo, DataOrientation, Level FROM TAC028 "
                                       "WHERE TemplateNo = :TemplateNo ORDER BY ListSn DESC");
// Items that consolidation fills carry no formula in these statements.
const QString OriginSql = QStringLiteral("SELECT F.ReportProjNo, F.DataOriginNo, '' AS DataOrigin, F.Expressions AS CalcExpressions FROM TAF222 F "
                                         "INNER JOIN TAC028 I ON I.ReportProjNo = F.ReportProjNo WHERE I.TemplateNo = :TemplateNo "
                                         "AND COALESCE(I.UniteReportMark, 0) <> 1 ORDER BY I.NoPath DESC");

// Ties the form's busy state to a scope, so EndBusy also runs when building the statement throws.
// It holds only a reference, so the form must outlive it.
class ReportBusy {
public:
    explicit ReportBusy(TvqReportFormExtend& form) : m_form(form) { m_form.BeginBusy(); }
    ~ReportBusy() { m_form.EndBusy(); }

private:
    TvqReportFormExtend& m_form;
};

// Accepts six digits alone or followed by _M or _Y in either case: "202403" and "202403_y" pass,
// "20240" and "202403_Q" do not. The month itself is not checked, so "202413" passes here and is
// turned away later by periodOfColumn.
bool isPeriodColumn(const QString& name)
{
    // The length test comes first because the loop below reads six characters by index.
    if (name.size() < 6) return false;
    for (int i = 0; i < 6; ++i)
        if (!name[i].isDigit()) return false;
    return name.size() == 6 || name.mid(6).compare(QLatin1String("_M"), Qt::CaseInsensitive) == 0 ||
           name.mid(6).compare(QLatin1String("_Y"), Qt::CaseInsensitive) == 0;
}

// The items below the root, an item before its children.
void walkItems(TReportItem& item, const std::function<void(TReportItem&)>& visit)
{
    // The item passed in is not visited itself, so a walk from the root yields only real statement
    // items.
    for (int i = 0; i < item.ChildCount(); ++i) {
        TReportItem& child = *item.ChildItem(i);
        visit(child);
        walkItems(child, visit);
    }
}

} // namespace

// A working paper ignores fromData and runs with mode 0, which also frees it from the two-company
// rule that checkConditions applies to mode 1.
TReportTAC070Form::TReportTAC070Form(QWidget* parent, const QString& reportObject, const QString& procedure, int fromData, bool workingPaper)
    : TvqReportFormExtend(parent), ReportObject(reportObject), ProcedureName(procedure), FromDataMode(workingPaper ? 0 : fromData),
      WorkingPaper(workingPaper)
{
    setObjectName(QStringLiteral("TReportTAC070Form"));
    setCaption(QStringLiteral("合并报表模板"));
    // An item stands above the items below it, as in a statement.
    TotalsBelow = false;
    buildConditionPanel();
    // The handlers are set on actions the base form already owns, whereas the addAction calls
    // create new ones; both kinds are later found again by name through Action().
    Action(QStringLiteral("actQuery"))->OnExecute = [this](TAction*) { actQueryExecute(); };
    actListReport->addAction(QStringLiteral("ActAdjustVoucher"), QStringLiteral("查看调整凭证"))->OnExecute = [this](TAction*) {
        ActAdjustVoucherExecute();
    };
    TAction* formula = actListReport->addAction(QStringLiteral("actShowHideExpr"), QStringLiteral("显示公式"));
    formula->setToolTip(QStringLiteral("显示报表项目公式"));
    // Stays disabled until the first query succeeds, as there are no item formulas to show before
    // that.
    formula->setEnabled(false);
    formula->OnExecute = [this](TAction*) { actShowHideExprExecute(); };
    actListReport->addAction(QStringLiteral("actPreRecKon"), QStringLiteral("预结账"))->OnExecute = [this](TAction*) { actPreRecKonExecute(); };
    Action(QStringLiteral("actExportExcel"))->OnExecute = [this](TAction*) {
        if (CanExport()) actExportExcelExecute();
    };
    // The column's field name is handed on because it carries the period of the figure, while the
    // current grid row gives the item.
    connect(ReportList, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& at) {
        if (const TColumn* column = ReportList->gridModel()->column(at.column())) ShowCellFunction(column->FieldName());
    });
    // The connection is kept in m_scrolled so that the destructor can drop it; the formula box
    // follows the current row through it.
    m_scrolled = GridConnect.AfterScroll.connect([this](TDataSet&) { showItemFormula(); });
    if (!WorkingPaper) {
        TAction* papers = actListReport->addAction(QStringLiteral("ActWordScript"), QStringLiteral("工作底稿"));
        papers->OnExecute = [this](TAction*) {
            // The menu is made afresh on each click, because its entries depend on the months of
            // the statement last made; before the first statement it is empty and does not open.
            QMenu menu(this);
            // The tag is copied into the handler, since the item belongs to a temporary list that
            // is gone when the operator picks an entry.
            for (const TWorkingPaperItem& item : WorkingPaperItems())
                connect(menu.addAction(item.Caption), &QAction::triggered, this, [this, tag = item.Tag] { OpenWorkingPaper(tag); });
            if (!menu.isEmpty()) menu.exec(QCursor::pos());
        };
    }
}

// Offers one paper per month, then one for the span unless the statement is a balance sheet.
// January to March 2024 gives tags 202401, 202402, 202403 and -1. March 2024 alone gives 202403
// and a January-to-March paper tagged -1; January alone gives just its own month, as the span
// would be the same.
std::vector<TReportTAC070Form::TWorkingPaperItem> TReportTAC070Form::WorkingPaperItems() const
{
    std::vector<TWorkingPaperItem> out;
    if (!m_made || WorkingPaper) return out;
    const auto yyMM = [](const QDate& d) { return d.toString(QStringLiteral("yy年MM月")); };
    // Both bounds are the first of a month, set so by checkConditions, so stepping by months lands
    // exactly on m_last.
    for (QDate m = m_first; m <= m_last; m = m.addMonths(1))
        out.push_back({yyMM(m) + QStringLiteral("底稿"), m.toString(QStringLiteral("yyyyMM")).toInt()});
    const bool oneMonth = m_first == m_last;
    if (!isBalanceSheet() && !(oneMonth && m_first.month() == 1))
        out.push_back({yyMM(oneMonth ? QDate(m_first.year(), 1, 1) : m_first) + u'-' + yyMM(m_last) + QStringLiteral("底稿"), -1});
    return out;
}

void TReportTAC070Form::OpenWorkingPaper(int tag)
{
    // Without a made statement there are no months, template or companies to hand over, so nothing
    // opens.
    TvqDM* dm = DataModule();
    if (!dm || !m_made) return;
    TAction* action = Action(QStringLiteral("ActWordScript"));
    // Switched off while the paper is open so that a second one cannot be started; it is switched
    // on again both on the normal path and before an exception is passed on.
    if (action) action->setEnabled(false);
    // A positive tag packs year and month: 202403 / 100 is 2024 and 202403 % 100 is 3. Tag -1
    // means the span, which begins at m_first, or at January of that year when the statement
    // covers a single month.
    const QDate begin = tag > 0 ? QDate(tag / 100, tag % 100, 1) : (m_first != m_last ? m_first : QDate(m_first.year(), 1, 1));
    try {
        TReportTAC070_8Form paper;
        paper.setDataModule(dm);
        // The statement's companies are the operator's for the statement's object: the paper asks as it does.
        paper.ObjectNo = ObjectNo;
        paper.Initialize();
        QString caption = begin.toString(QStringLiteral("yy年MM月"));
        if (begin != m_last) caption += QStringLiteral("--") + m_last.toString(QStringLiteral("yy年MM月"));
        paper.setCaption(caption + QStringLiteral("工作底稿"));
        paper.resize(750, 500);
        paper.show();
        // Template, companies and months come from the copies of the last query and not from this
        // form's controls, which the operator may have changed since. They must be in place before
        // the paper queries.
        paper.SelectTemplate(m_template);
        paper.qCom->SetValues(m_companies.join(u','));
        paper.checkMulti->setChecked(begin != m_last);
        paper.DateTimePickerFrom->setDate(begin);
        paper.DateTimePickerTo->setDate(m_last);
        paper.actQueryExecute();
        // RunWorkingPaper, when set, takes the place of the modal window. The paper lives on the
        // stack, so the hook must be done with it when it returns.
        if (RunWorkingPaper) RunWorkingPaper(paper);
        else paper.ShowModal();
    } catch (...) {
        if (action) action->setEnabled(true);
        throw;
    }
    if (action) action->setEnabled(true);
}

void TReportTAC070Form::FormCloseQuery(bool& canClose)
{
    // Only a working paper refuses to close while it is fetching; otherwise the base form decides.
    if (WorkingPaper && Busy) {
        ShowMsgBox(this, QStringLiteral("正在取数，无法关闭。"), Tip, MB_OK | MB_ICONINFORMATION, 0);
        canClose = false;
        return;
    }
    TvqReportFormExtend::FormCloseQuery(canClose);
}

void TReportTAC070Form::ActAdjustVoucherExecute()
{
    TvqDM* dm = DataModule();
    if (!dm || !m_made || !GridConnect.Active() || GridConnect.IsEmpty()) return;
    // ID holds the item number, written there by fetchStatementData, so the current row leads
    // straight to the template item.
    const TField* item = GridConnect.FindField(QStringLiteral("ID"));
    if (!item || item->AsString().trimmed().isEmpty()) return;
    // Adjustments are entered on the items without items below them: a parent has none of its own.
    auto children = bills::openRows(dm->DBConn, QStringLiteral("SELECT COUNT(*) FROM TAC028 WHERE ParentReportProjNo = :Item"),
                                    {{QStringLiteral("Item"), Variant(item->AsString().trimmed())}});
    if (!children->IsEmpty() && children->Fields(0).AsInteger() > 0) {
        ShowMsgBox(this, QStringLiteral("该报表项目有下级项目，请选择明细项目查看调整凭证。"), Tip, MB_OK | MB_ICONINFORMATION, 0);
        return;
    }
    TViewAdjustVoucherForm view;
    view.setDataModule(dm);
    // m_last is the first of its month, so the period's last day is one month on and one day back:
    // 2024-02-01 becomes 2024-03-01 and then 2024-02-29. The end date is passed before the start
    // date.
    if (!view.OpenVouchers(item->AsString().trimmed(), m_companies, dm->DBConn, m_last.addMonths(1).addDays(-1), m_first)) {
        ShowMsgBox(this, QStringLiteral("该报表项目没有调整凭证。"), Tip, MB_OK | MB_ICONINFORMATION, 0);
        return;
    }
    if (RunAdjustVoucherWindow) RunAdjustVoucherWindow(view);
    else view.ShowModal();
}

// The scroll handler captures this form and reads its widgets and formula map, so the connection
// goes before any of them are destroyed.
TReportTAC070Form::~TReportTAC070Form() { m_scrolled = {}; }

// The figure's period: a month, its quarter or year to date, the year's beginning, or the months made.
namespace {
// A span of whole days as the function review expects it, in contrast to m_first and m_last, which
// both hold the first day of a month.
struct CellPeriod {
    QDate begin, end; // both included
};
// Turns a column name into its dates, or into nothing for a column that is no figure, such as the
// item's name. For a statement of March to May 2024, "Beginning" gives the whole of 2023 and
// "Ending" gives 2024-01-01 to 2024-05-31.
std::optional<CellPeriod> periodOfColumn(const QString& field, const QDate& first, const QDate& last)
{
    const auto monthEnd = [](const QDate& m) { return QDate(m.year(), m.month(), 1).addMonths(1).addDays(-1); };
    if (field.compare(QLatin1String("Beginning"), Qt::CaseInsensitive) == 0)
        return CellPeriod{QDate(first.year() - 1, 1, 1), QDate(first.year() - 1, 12, 31)};
    if (field.compare(QLatin1String("Ending"), Qt::CaseInsensitive) == 0) return CellPeriod{QDate(last.year(), 1, 1), monthEnd(last)};
    if (!isPeriodColumn(field)) return std::nullopt;
    const QDate month(field.left(4).toInt(), field.mid(4, 2).toInt(), 1);
    // Six digits may still name no month, as "202413" does; the invalid date is caught here.
    if (!month.isValid()) return std::nullopt;
    const QString suffix = field.mid(6).toUpper();
    // Integer division finds the quarter's first month: for August (8 - 1) / 3 * 3 + 1 = 7, so
    // "202408_M" runs from 1 July to 31 August.
    if (suffix == QLatin1String("_M")) return CellPeriod{QDate(month.year(), (month.month() - 1) / 3 * 3 + 1, 1), monthEnd(month)};
    if (suffix == QLatin1String("_Y")) return CellPeriod{QDate(month.year(), 1, 1), monthEnd(month)};
    return CellPeriod{month, monthEnd(month)};
}

// The walk cannot be stopped early, so the first match is kept and later ones passed over. The
// number must come trimmed. The pointer leads into the report's own tree and is good only until
// the items are loaded again; null means no such item.
TReportItem* findItem(TReportItem& root, const QString& no)
{
    TReportItem* found = nullptr;
    walkItems(root, [&](TReportItem& item) {
        if (!found && item.ReportItemNo.trimmed() == no) found = &item;
    });
    return found;
}
} // namespace

void TReportTAC070Form::ShowCellFunction(const QString& fieldName)
{
    TvqDM* dm = DataModule();
    TActiveReport* report = activeReport();
    if (!dm || !m_made || Busy || !report || !GridConnect.Active() || GridConnect.IsEmpty()) return;
    const TField* id = GridConnect.FindField(QStringLiteral("ID"));
    TReportItem* item = id ? findItem(report->RootItem, id->AsString().trimmed()) : nullptr;
    // An item with others below it is passed over; only the lowest items open a function.
    if (!item || item->ChildCount() > 0) return;
    const auto period = periodOfColumn(fieldName, m_first, m_last);
    // Items that consolidation fills carry no formula here, and so no function to show.
    const QString formula = m_united.contains(item->ReportItemNo.trimmed()) ? QString() : m_formulas.value(item->ReportItemNo.trimmed());
    // A formula is taken as a name followed by parameters in brackets. In "F[A=1;B=2]" the
    // brackets stand at 1 and 9, so the name is "F" and the parameters are the 7 characters
    // "A=1;B=2". Only the first pair of brackets is read.
    const qsizetype open = formula.indexOf(u'['), close = formula.indexOf(u']');
    // open <= 0 refuses both a missing bracket and a bracket with no name before it; a missing
    // closing bracket gives -1 and fails the second test.
    if (!period || open <= 0 || close < open) return;
    // The six values go in with one arg call, which fills the markers in a single pass, so a
    // percent sign inside the formula's own parameters is not taken for a marker. The
    // unposted-voucher setting is read from its box at this moment, not from the last query.
    const QString params = QStringLiteral("BeginDate=%1;EndDate=%2;%3;CashProjNo=%4;ComNo=%5;ifHasEnter=%6")
                               .arg(period->begin.toString(Qt::ISODate), period->end.toString(Qt::ISODate), formula.mid(open + 1, close - open - 1),
                                    item->ReportItemNo.trimmed(), m_companies.join(u','), EnterManNo->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    WaitCursor wait;
    try {
        ShowFunctionReview(dm->DBConn, formula.left(open).trimmed(), params, RunFunctionReview);
    } catch (const Exception& e) {
        ShowMsgBox(this, e.message(), Tip, MB_OK | MB_ICONINFORMATION, 0);
    }
}

void TReportTAC070Form::actShowHideExprExecute()
{
    TAction* action = Action(QStringLiteral("actShowHideExpr"));
    const bool show = !panExpr->isVisible();
    // The panel is shown before the formula is filled in, because showItemFormula does nothing
    // while the panel is hidden.
    panExpr->setVisible(show);
    if (action) {
        action->setText(show ? QStringLiteral("隐藏公式") : QStringLiteral("显示公式"));
        action->setToolTip(show ? QStringLiteral("隐藏报表项目公式") : QStringLiteral("显示报表项目公式"));
    }
    if (show) showItemFormula();
}

QString TReportTAC070Form::ShownFormula() const { return MemoExpr->toPlainText(); }

void TReportTAC070Form::loadItemFormulas()
{
    // Both collections are emptied before the connection is checked, so formulas of an earlier
    // template cannot linger.
    m_formulas.clear();
    m_united.clear();
    TvqDM* dm = DataModule();
    if (!dm) return;
    // Reads by m_template, so it must run after checkConditions has set it. Only formulas that
    // hold for the whole item are taken; those bound to one column are left out by the
    // ReportColumnNo test.
    auto rows = bills::openRows(dm->DBConn,
                                QStringLiteral("SELECT F.ReportProjNo, F.Expressions, COALESCE(I.UniteReportMark, 0) FROM TAF222 F "
                                               "INNER JOIN TAC028 I ON I.ReportProjNo = F.ReportProjNo "
                                               "WHERE I.TemplateNo = :TemplateNo AND F.ReportColumnNo IS NULL"),
                                {{QStringLiteral("TemplateNo"), Variant(m_template)}});
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const QString item = rows->Fields(0).AsString().trimmed();
        // A later row for the same item replaces an earlier one. Items filled by consolidation are
        // stored here too; ShowCellFunction leaves them out by looking in m_united.
        m_formulas.insert(item, rows->Fields(1).AsString().trimmed());
        if (rows->Fields(2).AsInteger() == 1) m_united.insert(item);
    }
}

// The current item's formula in the words of the formula editors, its pieces coloured.
void TReportTAC070Form::showItemFormula()
{
    TvqDM* dm = DataModule();
    // Scrolling also happens while a statement is being built, so the busy test keeps the handler
    // off rows that are not complete yet.
    if (!dm || Busy || !m_made || !panExpr->isVisible() || !GridConnect.Active()) return;
    // Cleared before the lookup, so that moving to an item without a formula leaves the box empty
    // and not with the previous item's text.
    MemoExpr->clear();
    // The procedure's own item number is preferred; ID serves when the rows have no such column.
    const TField* item = GridConnect.FindField(QStringLiteral("ReportProjNo"));
    if (!item) item = GridConnect.FindField(QStringLiteral("ID"));
    const QString stored = item && !GridConnect.IsEmpty() ? m_formulas.value(item->AsString().trimmed()) : QString();
    if (stored.isEmpty()) return;
    formula::TReportSetExpressionsInfo info(dm->DBConn);
    const QString shown = info.StoredToDisplay(stored, true);
    if (shown.isEmpty()) return;
    MemoExpr->setPlainText(shown);
    // Marking up fills info.ViewItems, which the colouring then reads, and the text must already
    // be in the box for its pieces to be coloured.
    info.MarkUpFormula(shown);
    ColourFormulaText(*MemoExpr, info.ViewItems);
}

void TReportTAC070Form::actPreRecKonExecute()
{
    // The closing form is made on first use and kept for later calls, so its companies are not set
    // up again each time.
    if (!m_closing) {
        // The new widget is owned by made until its type is confirmed; if the cast fails it is
        // deleted on return. After release() the ownership passes to m_closing.
        std::unique_ptr<QWidget> made(CreateObjectForm(&ledger::TTCC001MonthAccountForm::staticMetaObject, QStringLiteral("TCC004_1"), ShowHidden));
        auto* closing = qobject_cast<ledger::TTCC001MonthAccountForm*>(made.get());
        if (!closing) return;
        made.release();
        m_closing.reset(closing);
        // Its companies and rule are made when it is shown; it stays off the screen.
        m_closing->setAttribute(Qt::WA_DontShowOnScreen);
        m_closing->show();
    }
    // One company is pre-closed: the chosen one, or the first of several.
    const QStringList companies = chosenCompanies();
    // The company comes from the box as it stands now, so this works before any statement is made.
    // With no company chosen the closing form stays on its own current one.
    if (!companies.isEmpty() && m_closing->DataSetComNo.Active())
        m_closing->DataSetComNo.Locate(QStringLiteral("ComNo"), Variant(companies.first()));
    if (PrepareClosingForm) PrepareClosingForm(*m_closing);
    m_closing->PreCloseMonths();
}

void TReportTAC070Form::actExportExcelExecute()
{
    // 0 means cancelled, 1 the ordinary export and 2 the accounting layout. RunExportChoice
    // returns the same codes when it replaces the dialog.
    int choice = 0;
    if (RunExportChoice) {
        choice = RunExportChoice();
    } else {
        TvqDialog dialog(this);
        dialog.setCaption(QStringLiteral("导出格式选择"));
        dialog.SetModalSize(QPoint(330, 200));
        auto* column = new QVBoxLayout(dialog.ClientArea());
        auto* panel = new QWidget(dialog.ClientArea());
        panel->setObjectName(QStringLiteral("ExportTypePnl"));
        auto* inner = new QVBoxLayout(panel);
        inner->addWidget(new QLabel(QStringLiteral("请选择需要导出的格式："), panel));
        auto* kinds = new TRadioGroup(QString(), panel);
        kinds->setItems({QStringLiteral("普通格式导出"), QStringLiteral("会计报表格式导出")});
        kinds->setItemIndex(0);
        inner->addWidget(kinds);
        column->addWidget(panel);
        QPushButton* ok = dialog.AddButton(QStringLiteral("btnOK"), QStringLiteral("确定"));
        connect(ok, &QPushButton::clicked, &dialog, [&dialog] { dialog.setModalResult(mrOk); });
        // The list counts from 0, so the first entry becomes 1 and cannot be confused with a
        // cancelled dialog.
        if (dialog.ShowModal() == mrOk) choice = kinds->ItemIndex() + 1;
    }
    if (choice == 0) return;
    // Set on each export, so an earlier choice of the accounting layout does not carry over to an
    // ordinary one.
    StatementFormat = choice == 2;
    ExportToFile();
}


void TReportTAC070Form::buildConditionPanel()
{
    auto* panel = new QWidget(ClientArea());
    panel->setObjectName(QStringLiteral("ConditionPanel"));
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(6, 4, 6, 4);
    row->setSpacing(6);
    TemplateNo = new QComboBox(panel);
    TemplateNo->setObjectName(QStringLiteral("TemplateNo"));
    TemplateNo->setMinimumWidth(180);
    qCom = new TvqLookUpComboBox2(panel);
    qCom->setObjectName(QStringLiteral("qCom"));
    qCom->setDispatchCode(QStringLiteral("TAF022_1"));
    qCom->setDisplayNullText(TvqLookUpComboBox2::AllText);
    qCom->setFixedWidth(180);
    DateTimePickerFrom = new QDateEdit(panel);
    DateTimePickerFrom->setObjectName(QStringLiteral("DateTimePickerFrom"));
    DateTimePickerTo = new QDateEdit(panel);
    DateTimePickerTo->setObjectName(QStringLiteral("DateTimePickerTo"));
    for (QDateEdit* picker : {DateTimePickerFrom, DateTimePickerTo}) {
        picker->setDisplayFormat(QStringLiteral("yyyy-MM"));
        picker->setMinimumWidth(90);
    }
    // The two buttons share a parent and so exclude each other; listening to checkSingle alone is
    // enough to notice either choice.
    checkSingle = new QRadioButton(QStringLiteral("单月报表"), panel);
    checkSingle->setObjectName(QStringLiteral("checkSingle"));
    checkMulti = new QRadioButton(QStringLiteral("多月报表"), panel);
    checkMulti->setObjectName(QStringLiteral("checkMulti"));
    // Checked before its signal is connected, because arrangePeriodControls touches labels that
    // are created further down. That method is called once at the end instead.
    checkSingle->setChecked(true);
    ReportGroup = new TRadioGroup(QString(), panel);
    ReportGroup->setObjectName(QStringLiteral("ReportGroup"));
    ReportGroup->setItems({QStringLiteral("月报"), QStringLiteral("季报"), QStringLiteral("年报")});
    ReportGroup->setColumns(3);
    ReportGroup->setItemIndex(0);
    CheckNullRow = new QCheckBox(QStringLiteral("隐藏为零的项目"), panel);
    CheckNullRow->setObjectName(QStringLiteral("CheckNullRow"));
    EnterManNo = new QCheckBox(QStringLiteral("含未记账凭证"), panel);
    EnterManNo->setObjectName(QStringLiteral("EnterManNo"));
    TemplateLabel = new QLabel(QStringLiteral("报表模板:"), panel);
    row->addWidget(TemplateLabel);
    row->addWidget(TemplateNo);
    row->addWidget(new QLabel(QStringLiteral("公司:"), panel));
    row->addWidget(qCom);
    DateLabel = new QLabel(QStringLiteral("起止日期:"), panel);
    ToLabel = new QLabel(QStringLiteral("到"), panel);
    ReportGroupLabel = new QLabel(QStringLiteral("报表类型:"), panel);
    row->addWidget(DateLabel);
    row->addWidget(DateTimePickerFrom);
    row->addWidget(ToLabel);
    row->addWidget(DateTimePickerTo);
    row->addWidget(EnterManNo);
    row->addWidget(checkSingle);
    row->addWidget(checkMulti);
    row->addWidget(ReportGroupLabel);
    row->addWidget(ReportGroup);
    row->addWidget(CheckNullRow);
    row->addStretch();
    // Index 0 puts the conditions above whatever the base form has already placed in the client
    // area; the formula panel is appended below.
    if (auto* box = qobject_cast<QBoxLayout*>(ClientArea()->layout())) box->insertWidget(0, panel);
    panExpr = new QWidget(ClientArea());
    panExpr->setObjectName(QStringLiteral("panExpr"));
    auto* exprLayout = new QVBoxLayout(panExpr);
    exprLayout->setContentsMargins(6, 5, 6, 4);
    exprLayout->addWidget(new QLabel(QStringLiteral("项目公式"), panExpr));
    MemoExpr = new QTextEdit(panExpr);
    MemoExpr->setObjectName(QStringLiteral("MemoExpr"));
    MemoExpr->setReadOnly(true);
    MemoExpr->setMaximumHeight(80);
    exprLayout->addWidget(MemoExpr);
    panExpr->hide();
    if (ClientArea()->layout()) ClientArea()->layout()->addWidget(panExpr);
    connect(checkSingle, &QRadioButton::toggled, this, [this] { arrangePeriodControls(); });
    // In one-month mode the hidden last month must follow the first, since checkConditions reads
    // both pickers.
    connect(DateTimePickerFrom, &QDateEdit::dateChanged, this, [this] {
        if (checkSingle->isChecked()) DateTimePickerTo->setDate(DateTimePickerFrom->date());
    });
    // These two only rearrange what has been fetched. recalculate returns at once until a
    // statement is made, so a change before the first query has no effect.
    connect(CheckNullRow, &QCheckBox::clicked, this, [this] { recalculate(); });
    connect(ReportGroup, &TRadioGroup::itemIndexChanged, this, [this](int) { recalculate(); });
    arrangePeriodControls();
}

// One month: the last month follows the first and hides, and so do the report kinds (a month's statement is "月报").
void TReportTAC070Form::arrangePeriodControls()
{
    const bool single = checkSingle->isChecked();
    DateLabel->setText(single ? QStringLiteral("制表年月:") : QStringLiteral("起止日期:"));
    // The report kinds leave the screen along with the end month, so whatever they were set to has
    // to be reset below.
    for (QWidget* w : std::initializer_list<QWidget*>{ToLabel, DateTimePickerTo, ReportGroupLabel, ReportGroup}) w->setVisible(!single);
    if (single) {
        DateTimePickerTo->setDate(DateTimePickerFrom->date());
        // A kind left on quarter while hidden would show no period column for a month like
        // February, as ShownPeriodColumns takes only months divisible by 3.
        ReportGroup->setItemIndex(0);
    }
}

// The months a statement starts on: the company's latest closed month, else the month it opened.
void TReportTAC070Form::setDefaultMonths()
{
    TvqDM* dm = DataModule();
    const QStringList companies = chosenCompanies();
    // With no company chosen the dates set in FormCreate remain.
    if (!dm || companies.isEmpty()) return;
    // Only the first chosen company counts. Sorting by year and then month puts January 2024 ahead
    // of December 2023, so the first row is the latest closed month.
    auto closed = bills::openRows(dm->DBConn,
                                  QStringLiteral("SELECT YearFen, MonthFen FROM TCC004 WHERE ComNo = :C AND TotalCheckoutState = 1 ORDER BY YearFen DESC, MonthFen DESC"),
                                  {{QStringLiteral("C"), Variant(companies.front())}});
    QDate month;
    if (!closed->IsEmpty()) month = QDate(closed->Fields(0).AsInteger(), closed->Fields(1).AsInteger(), 1);
    else {
        auto opened = bills::openRows(dm->DBConn, QStringLiteral("SELECT TotalStartAccountDt FROM TAF022 WHERE ComNo = :C AND TotalStartAccountDt IS NOT NULL"),
                                      {{QStringLiteral("C"), Variant(companies.front())}});
        if (!opened->IsEmpty()) month = opened->Fields(0).AsDateTime().toQDateTime().date();
    }
    // Neither a closed month nor an opening date leaves the pickers as they are.
    if (!month.isValid()) return;
    // The opening date may fall on any day, so it is brought back to the first of its month.
    DateTimePickerFrom->setDate(QDate(month.year(), month.month(), 1));
    DateTimePickerTo->setDate(QDate(month.year(), month.month(), 1));
}

void TReportTAC070Form::FormCreate()
{
    QDate today = BusinessClock::currentDate();
    if (TvqDM* dm = DataModule()) {
        try {
            today = GetServerDateTime(&dm->DBConn).date();
        } catch (const std::exception&) {
            // the workstation's date serves when the server cannot say
        }
    }
    DateTimePickerFrom->setDate(QDate(today.year(), 1, 1));
    DateTimePickerTo->setDate(QDate(today.year(), today.month(), 1));
    // Must follow the dates, because the template preselected is the one in force in the first
    // month.
    loadTemplateList();
    TvqReportFormExtend::FormCreate();
}

void TReportTAC070Form::FormShow()
{
    // The template choice and the default months are worked out only on the first showing, so
    // showing the form again keeps what the operator has set.
    const bool first = !m_shown;
    m_shown = true;
    TvqReportFormExtend::FormShow();
    if (TAction* save = Action(QStringLiteral("ActSaveFinanceData"))) save->setVisible(false);
    TvqDM* dm = DataModule();
    // The consolidated statements offer working papers only where the switch allows them.
    if (TAction* papers = Action(QStringLiteral("ActWordScript")); papers && FromDataMode == 1)
        papers->setVisible(dm && IsFunctionInUse(QStringLiteral("64"), &dm->DBConn));
    if (first) {
        // The template chooser stands where several templates may be chosen: with the switch on and
        // two or more templates, or in the form of every statement; otherwise the first template is made.
        const bool choose = ReportObject.isEmpty() || (dm && IsFunctionInUse(QStringLiteral("63"), &dm->DBConn) && TemplateNo->count() >= 2);
        TemplateNo->setVisible(choose);
        if (TemplateLabel) TemplateLabel->setVisible(choose);
        // With the chooser hidden the operator could not make up for a missing selection, and
        // checkConditions would refuse each query.
        if (!choose && TemplateNo->count() > 0 && TemplateNo->currentIndex() < 0) TemplateNo->setCurrentIndex(0);
    }
    if (first && checkSingle->isChecked()) setDefaultMonths();
}

void TReportTAC070Form::loadTemplateList()
{
    TemplateNo->clear();
    TvqDM* dm = DataModule();
    if (!dm) return;
    // Maps a template to its report object. In the form of every statement this is the sole source
    // for the procedure, the balance-sheet test and the exported statement number.
    m_objects.clear();
    auto rows = ReportObject.isEmpty()
                    ? bills::openRows(dm->DBConn, QStringLiteral("SELECT TemplateNo, TemplateName, StartDt, ReportObjectNo FROM TAC061 "
                                                                 "WHERE ReportObjectNo IN (2013, 2015, 2022) ORDER BY ReportObjectNo, StartDt, TemplateNo"))
                    : bills::openRows(dm->DBConn,
                                      QStringLiteral("SELECT TemplateNo, TemplateName, StartDt, ReportObjectNo FROM TAC061 WHERE ReportObjectNo = :Object "
                                                     "ORDER BY StartDt, TemplateNo"),
                                      {{QStringLiteral("Object"), Variant(ReportObject.toInt())}});
    // The template valid in the first month: the latest start not after it.
    const QDate first(DateTimePickerFrom->date().year(), DateTimePickerFrom->date().month(), 1);
    int valid = -1;
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const QString no = rows->Fields(0).AsString().trimmed();
        // The text shows the name and number split by a tab; the trimmed number is also kept as
        // item data, which SelectTemplate and checkConditions use.
        TemplateNo->addItem(rows->Fields(1).AsString().trimmed() + u'\t' + no, no);
        m_objects.insert(no, rows->Fields(3).AsString().trimmed());
        const TField& start = rows->Fields(2);
        // The start is compared with the month's last day: for March 2024 a template starting
        // 2024-03-15 qualifies and one starting 2024-04-01 does not. Within one report object the
        // rows come by start date, so the last match is the latest. A template without a start
        // date qualifies for any month.
        if (start.IsNull() || start.AsDateTime().toQDateTime().date() <= first.addMonths(1).addDays(-1)) valid = TemplateNo->count() - 1;
    }
    // When no template has started yet the first one is taken; an empty list leaves -1, which
    // checkConditions refuses.
    if (valid < 0 && TemplateNo->count() > 0) valid = 0;
    TemplateNo->setCurrentIndex(valid);
}

QString TReportTAC070Form::procedureOfTemplate() const
{
    // A procedure fixed at construction wins over the template's object. An object that is neither
    // of the two named below, or is not known, falls to the third procedure.
    if (!ProcedureName.isEmpty()) return ProcedureName;
    const QString object = m_objects.value(m_template);
    return object == u"2015" ? QStringLiteral("RAC070_1") : object == u"2013" ? QStringLiteral("RAC070_2") : QStringLiteral("RAC070_3");
}

bool TReportTAC070Form::isBalanceSheet() const
{
    // Before any statement is made in the form of every statement the object is empty, toInt gives
    // 0 and the answer is no.
    return (ReportObject.isEmpty() ? m_objects.value(m_template) : ReportObject).toInt() == BalanceSheetObject;
}

bool TReportTAC070Form::SelectTemplate(const QString& templateNo)
{
    // Searches the item data, so the bare number is enough. An unknown number leaves the current
    // selection alone and returns false.
    const int at = TemplateNo->findData(templateNo.trimmed());
    if (at >= 0) TemplateNo->setCurrentIndex(at);
    return at >= 0;
}

QStringList TReportTAC070Form::chosenCompanies() const
{
    // The box holds nothing, one key, or a marker for several. The marker is no company, so the
    // real keys are fetched from ChosenKeys. An empty result stands for no restriction, and the
    // callers treat it so.
    const QString value = qCom->Value().trimmed();
    if (!value.isEmpty() && value != TvqLookUpComboBox2::MultiChoiceKey) return {value};
    return value.isEmpty() ? QStringList() : qCom->ChosenKeys();
}

void TReportTAC070Form::ApplyDataLimits()
{
    TvqReportFormExtend::ApplyDataLimits();
    TvqDM* dm = DataModule();
    if (!dm) return;
    // The companies he may use that have opened their general ledger; "0" keeps the list from meaning all.
    QStringList allowed{QStringLiteral("0")};
    // The rights come as one comma-separated text whose entries may be quoted; quotes and blanks
    // are stripped below before comparing. With rights to '001' and '003' and ledgers opened for
    // 001 and 002, the limit becomes "0,001".
    const QStringList rights = dm->Permission ? dm->Permission->GetComListText(ObjectNo, CompanyHandle).split(u',', Qt::SkipEmptyParts) : QStringList();
    auto opened = bills::openRows(dm->DBConn, QStringLiteral("SELECT ComNo FROM TAF022 WHERE TotalStartAccountDt IS NOT NULL ORDER BY ComNo"));
    for (opened->First(); !opened->Eof(); opened->Next()) {
        const QString company = opened->Fields(0).AsString().trimmed();
        bool permitted = rights.isEmpty();
        for (const QString& r : rights) permitted = permitted || QString(r).remove(u'\'').trimmed() == company;
        if (permitted) allowed << company;
    }
    qCom->setLimitIDs(allowed.join(u','));
}

// The names of the statement's companies, as the company box shows them.
QString TReportTAC070Form::companyNames() const
{
    TvqDM* dm = DataModule();
    if (!dm) return {};
    // An empty m_companies means no restriction, so the names of the whole company table are
    // returned then.
    QStringList names;
    auto rows = bills::openRows(dm->DBConn, QStringLiteral("SELECT ComNo, ComNm FROM TAF022 ORDER BY ComNo"));
    for (rows->First(); !rows->Eof(); rows->Next())
        if (m_companies.isEmpty() || m_companies.contains(rows->Fields(0).AsString().trimmed())) names << rows->Fields(1).AsString().trimmed();
    return names.join(u',');
}

bool TReportTAC070Form::checkConditions()
{
    TvqDM* dm = DataModule();
    if (!dm) return false;
    const QStringList companies = chosenCompanies();
    // Only exactly one company is refused: choosing none means no restriction and passes.
    // ViewsOneCompany lifts the rule.
    if (FromDataMode == 1 && companies.size() == 1 && !ViewsOneCompany) {
        ShowMsgBox(this, QStringLiteral("合并报表至少需要选择两个公司。"), Tip, MB_OK | MB_ICONINFORMATION, 0);
        return false;
    }
    if (TemplateNo->count() == 0 || TemplateNo->currentIndex() < 0) {
        ShowMsgBox(this, QStringLiteral("请选择需要制表的报表模板。"), Tip, MB_OK | MB_ICONINFORMATION, 0);
        return false;
    }
    const QDate from = DateTimePickerFrom->date(), to = DateTimePickerTo->date();
    // The pickers show only year and month, but their dates may carry any day. Reducing both to
    // the first makes the comparison one of months and gives m_first and m_last their fixed form.
    const QDate first(from.year(), from.month(), 1), last(to.year(), to.month(), 1);
    if (!from.isValid() || !to.isValid() || last < first) {
        ShowMsgBox(this, QStringLiteral("制表的起止日期不正确，结束月份不能早于起始月份。"), Tip, MB_OK | MB_ICONINFORMATION, 0);
        return false;
    }
    if (FromDataMode != 1 && !WorkingPaper) {
        // The month may not begin before the general ledger of the company that opened latest.
        QStringList marks;
        // Each company gets its own named parameter, so two companies yield "AND ComNo IN
        // (:C0,:C1)" and their numbers do not enter the SQL text.
        bills::SqlArgs args;
        QString sql = QStringLiteral("SELECT ComNm, TotalStartAccountDt FROM TAF022 WHERE TotalStartAccountDt IS NOT NULL");
        for (int i = 0; i < companies.size(); ++i) {
            marks << QStringLiteral(":C%1").arg(i);
            args.emplace_back(QStringLiteral("C%1").arg(i), Variant(companies[i]));
        }
        if (!marks.isEmpty()) sql += QStringLiteral(" AND ComNo IN (%1)").arg(marks.join(u','));
        auto rows = bills::openRows(dm->DBConn, sql + QStringLiteral(" ORDER BY TotalStartAccountDt DESC"), args);
        rows->First();
        if (!rows->Eof()) {
            const QDate opened = rows->Fields(1).AsDateTime().toQDateTime().date();
            // The last day of the first month is compared, so the opening month itself is allowed:
            // for a ledger opened 2024-03-15, March passes with the 31st and February is refused
            // with the 29th.
            if (first.addMonths(1).addDays(-1) < opened) {
                ShowMsgBox(this,
                           QStringLiteral("制表起始日期不能小于") + rows->Fields(0).AsString().trimmed() + QStringLiteral("的总账开账日期。") + u'(' +
                               opened.toString(QStringLiteral("yyyy-MM-dd")) + u')',
                           Tip, MB_OK | MB_ICONINFORMATION, 0);
                return false;
            }
        }
    }
    // The conditions are taken over together and only once the checks have passed. A refused query
    // thus leaves the copies that belong to the statement on screen.
    m_template = TemplateNo->currentData().toString();
    m_first = first;
    m_last = last;
    m_companies = companies;
    return true;
}

void TReportTAC070Form::actQueryExecute()
{
    // A report still running is announced and left alone; its conditions must not be replaced
    // under it.
    if (!ReportRunningText().isEmpty()) {
        ShowMsgBox(this, ReportRunningText(), Tip, MB_OK, 0);
        return;
    }
    if (!checkConditions()) return;
    bool built = false;
    {
        // The inner block ends the busy state before the page is shown and expanded below.
        ReportBusy busy(*this);
        try {
            if (RowMarks) RowMarks->UnselectAll();
            // The node's period is set before the pages are built, and its end is the last day of
            // the last month, not the first day that m_last holds.
            if (TReportRecordNodeActive* node = Pages->Records.front()->ActiveNode()) {
                node->PeriodStart = DateTime::fromQDate(m_first);
                node->PeriodEnd = DateTime::fromQDate(m_last.addMonths(1).addDays(-1));
            }
            Pages->BuildPages();
            Pages->Queried = true;
            AfterQuery(ResultDataset);
            // Set before the calls below because recalculate does nothing without it.
            m_made = true;
            loadItemFormulas();
            recalculate();
            built = true;
        } catch (const std::exception& e) {
            ShowMsgBox(this, FailedOperationText(e), Tip, MB_OK, 0);
        }
    }
    // After a failure, already reported above, the export details and the page stay untouched.
    if (!built) return;
    if (TAction* formula = Action(QStringLiteral("actShowHideExpr"))) formula->setEnabled(true);
    // The accounting layout names the company and the month of a one-month statement.
    const bool oneMonth = checkSingle->isChecked() && m_first == m_last;
    // Blank for a statement of several months, so that names and dates of an earlier one-month
    // statement do not remain.
    StatementCompanyName = oneMonth ? companyNames() : QString();
    StatementYear = oneMonth ? m_first.toString(QStringLiteral("yyyy")) : QString();
    StatementMonth = oneMonth ? m_first.toString(QStringLiteral("MM")) : QString();
    // ReportObject serves as the default when the template is not in the map.
    StatementNo = m_objects.value(m_template, ReportObject);
    StatementTemplateNo = m_template;
    pnlClient->show();
    if (QLayout* l = ClientArea()->layout()) l->activate();
    if (TReportRecordNode* node = Pages->GetActiveNode(); node && node->Root()) node->ShowPage();
    ExpandDeepestLevel();
}

void TReportTAC070Form::CreatePages()
{
    TvqReportFormExtend::CreatePages();
    TReportRecordNodeActive* node = Pages->AddPage(QStringLiteral("全部"), {}, 1).ActiveNode();
    // Both statements name the parameter :TemplateNo, which OpenQuery below binds.
    node->ItemSql = ItemSql;
    node->OriginSql = OriginSql;
    // The callbacks read m_template when they run, not when the page is made, so the same page
    // serves later queries with other templates.
    node->OpenQuery = [this](const QString& sql) -> std::unique_ptr<TDataSet> {
        TvqDM* dm = DataModule();
        if (!dm) throw Exception(QStringLiteral("报表没有数据连接"));
        return bills::openRows(dm->DBConn, sql, {{QStringLiteral("TemplateNo"), Variant(m_template)}});
    };
    node->MakeReport = [] { return std::make_unique<TFetchedRowsReport>(); };
    node->OnBuildRows = [this](TActiveReport& report, int) { fetchStatementData(report); };
}

// The statement as the server values it, one row per item of the tree, each under the item's number.
void TReportTAC070Form::fetchStatementData(TActiveReport& report)
{
    TvqDM* dm = DataModule();
    if (!dm) throw Exception(QStringLiteral("报表没有数据连接"));
    // The item tree is loaded first, because it decides which rows are written and in what order.
    report.LoadItems();
    TDataSet& rows = *report.Rows;
    // The columns depend on the months and the procedure, so the old fields are removed and the
    // structure is defined anew. Removing from the end keeps the remaining positions valid.
    rows.Close();
    while (rows.FieldCount() > 0) rows.RemoveField(rows.Fields(rows.FieldCount() - 1));
    TFieldDefs& defs = rows.FieldDefs();
    defs.Clear();
    // These four come from the tree and the form, not from the server: a tick mark, the item's
    // number, its parent's number and its level.
    defs.Add(QStringLiteral("Mark"), ftBoolean);
    defs.Add(QStringLiteral("ID"), ftString, 50);
    defs.Add(QStringLiteral("PID"), ftString, 50);
    defs.Add(QStringLiteral("RcdFlg"), ftInteger);
    // Before the first statement the page is laid out empty: nothing is asked of the server.
    if (m_template.isEmpty()) {
        defs.Add(QStringLiteral("ReportItemName"), ftString, 100);
        if (auto* client = dynamic_cast<TClientDataSet*>(&rows)) client->CreateDataSet();
        return;
    }
    TADOStoredProc proc;
    proc.SetConnection(&dm->DBConn);
    proc.SetProcedureName(procedureOfTemplate() + QStringLiteral(";1"));
    // The parameter list is read from the server, and the values are then matched by position and
    // not by name. Their order in the array below must therefore follow the procedure's own.
    proc.Parameters().Refresh();
    QStringList quoted;
    for (const QString& c : m_companies) quoted << sql::quotedLiteral(c);
    // The last month goes in as its first day, like the first month; neither is turned into a
    // month's end here.
    const Variant values[] = {Variant(m_template), Variant(quoted.join(u',')), Variant(DateTime::fromQDate(m_first)),
                              Variant(DateTime::fromQDate(m_last)), Variant(WorkingPaper ? 2 : 1), Variant(FromDataMode)};
    int next = 0;
    for (int i = 0; i < proc.Parameters().Count(); ++i) {
        TParameter& p = proc.Parameters().Items(i);
        // The return value takes no input and is skipped. The limit of six keeps the array from
        // being overrun when the procedure has more parameters.
        if (p.Direction != pdReturnValue && next < 6) p.SetValue(values[next++]);
    }
    proc.Open();
    QStringList names;
    for (int i = 0; i < proc.FieldCount(); ++i) {
        const TField& f = proc.Fields(i);
        const QString name = f.FieldName();
        // Columns of these names are already defined above from the tree; adding them again would
        // give a field twice.
        if (name.compare(QLatin1String("id"), Qt::CaseInsensitive) == 0 || name.compare(QLatin1String("PID"), Qt::CaseInsensitive) == 0 ||
            name.compare(QLatin1String("RcdFlg"), Qt::CaseInsensitive) == 0)
            continue;
        // The three money types are brought to one, with 19 digits of precision; other columns
        // keep their type and size.
        const bool money = f.DataType() == ftCurrency || f.DataType() == ftBCD || f.DataType() == ftFMTBcd;
        TFieldDef& def = defs.Add(name, money ? ftBCD : f.DataType(), f.Size());
        if (money) def.Precision = 19;
        names << name;
    }
    if (auto* client = dynamic_cast<TClientDataSet*>(&rows)) client->CreateDataSet();
    // Lines are held by trimmed item number, their values in the order of names. If the procedure
    // returns an item twice, the later line wins.
    QHash<QString, std::vector<Variant>> byItem;
    for (proc.First(); !proc.Eof(); proc.Next()) {
        std::vector<Variant> line;
        for (const QString& name : names) line.push_back(proc.FieldByName(name).Value());
        byItem.insert(proc.FieldByName(QStringLiteral("ReportProjNo")).AsString().trimmed(), std::move(line));
    }
    proc.Close();
    TQuietDataSet quiet(rows);
    // Writes a parent, then its children, before moving to the next sibling, which matches the
    // totals standing above their details. The root itself gets no row.
    std::function<void(TReportItem&)> write = [&](TReportItem& item) {
        for (int c = 0; c < item.ChildCount(); ++c) {
            TReportItem& child = *item.ChildItem(c);
            rows.Append();
            rows.FieldByName(QStringLiteral("Mark")).SetValue(Variant(false));
            rows.FieldByName(QStringLiteral("ID")).SetValue(Variant(child.ReportItemNo));
            rows.FieldByName(QStringLiteral("PID")).SetValue(Variant(item.ReportItemNo));
            rows.FieldByName(QStringLiteral("RcdFlg")).SetValue(Variant(int64_t(child.GetLevel())));
            // An item the procedure did not return still gets a row, with its figures left empty;
            // a returned line whose item is not in the tree is not written.
            const auto found = byItem.constFind(child.ReportItemNo.trimmed());
            for (int i = 0; i < names.size(); ++i)
                if (found != byItem.cend() && !found->at(size_t(i)).isNull()) rows.FieldByName(names[i]).SetValue(found->at(size_t(i)));
            // The template's name fills in where the server gave none, so such a row can still be
            // read.
            if (rows.FieldByName(QStringLiteral("ReportItemName")).IsNull())
                rows.FieldByName(QStringLiteral("ReportItemName")).SetValue(Variant(child.ReportItemName));
            rows.Post();
            // Taken after Post, when the row stands in the data set, and before the children
            // append theirs, so that it marks this item's row.
            child.Bookmark = rows.GetBookmark();
            write(child);
        }
    };
    write(report.RootItem);
}

QStringList TReportTAC070Form::ShownPeriodColumns() const
{
    QStringList out;
    if (!m_made || WorkingPaper) return out;
    const bool sheet = isBalanceSheet();
    const int kind = ReportGroup->ItemIndex();
    // January to May 2024 gives five columns by month, but by quarter only 202403_M, as the second
    // quarter is not complete. By year, 2023 and 2024 in full give 202312_Y and 202412_Y. A
    // balance sheet uses the plain 202403 or 202312, since a balance stands at a date and is not
    // summed over a period.
    for (QDate m = m_first; m <= m_last; m = m.addMonths(1)) {
        const QString month = m.toString(QStringLiteral("yyyyMM"));
        if (kind == 0) out << month;
        else if (kind == 1 && m.month() % 3 == 0) out << (sheet ? month : month + QStringLiteral("_M"));
        else if (kind == 2 && m.month() == 12) out << (sheet ? month : month + QStringLiteral("_Y"));
    }
    return out;
}

void TReportTAC070Form::SetupDataSetFields(TDataSet& dataSet)
{
    // Other data sets of the form keep their own titles.
    if (&dataSet != &GridConnect) return;
    // Which of these columns exist depends on the procedure, so each is looked up and passed over
    // when absent.
    for (const char* hidden : {"ID", "PID", "RcdFlg", "ReportProjNo", "JDOrg"})
        if (TField* f = dataSet.FindField(QString::fromLatin1(hidden))) f->SetVisible(false);
    if (TField* f = dataSet.FindField(QStringLiteral("Mark"))) f->SetDisplayLabel(QString());
    if (WorkingPaper) {
        // Two-line titles: the "|" splits a title.
        const struct {
            const char* field;
            const char16_t* caption;
        } paper[] = {{"ReportItemName", u"项目"},     {"OldTotal", u"原值"},     {"AdjDebit", u"调整|借方"}, {"AdjLender", u"调整|贷方"},
                     {"Total", u"合计数"},            {"Debit", u"抵消|借方"},   {"Lender", u"抵消|贷方"},   {"CoalitionNum", u"合并数"}};
        for (const auto& c : paper)
            if (TField* f = dataSet.FindField(QString::fromLatin1(c.field))) f->SetDisplayLabel(QString::fromUtf16(c.caption));
        return;
    }
    if (TField* f = dataSet.FindField(QStringLiteral("ReportItemName"))) f->SetDisplayLabel(QStringLiteral("项目"));
    if (TField* f = dataSet.FindField(QStringLiteral("Beginning"))) f->SetDisplayLabel(QStringLiteral("年初数"));
    if (TField* f = dataSet.FindField(QStringLiteral("Ending"))) f->SetDisplayLabel(QStringLiteral("累计数"));
    for (int i = 0; i < dataSet.FieldCount(); ++i) {
        TField& f = dataSet.Fields(i);
        // Takes the year's last two digits and the month, so "202403" is titled 24年03月. A suffix
        // is ignored, and "202403_M" has the same title; ShownPeriodColumns lists just one of the
        // two for a report kind.
        if (isPeriodColumn(f.FieldName())) f.SetDisplayLabel(f.FieldName().mid(2, 2) + QStringLiteral("年") + f.FieldName().mid(4, 2) + QStringLiteral("月"));
    }
    applyPeriodColumns();
}

// Only the period columns of the report kind show; the balance sheet shows the year's beginning, the others the cumulative figure last.
void TReportTAC070Form::applyPeriodColumns()
{
    if (!GridConnect.Active() || WorkingPaper) return;
    const QStringList shown = ShownPeriodColumns();
    const bool sheet = isBalanceSheet();
    // Visibility is settled on the fields first and then copied to the grid columns, so the two
    // cannot disagree.
    for (int i = 0; i < GridConnect.FieldCount(); ++i) {
        TField& f = GridConnect.Fields(i);
        if (isPeriodColumn(f.FieldName())) f.SetVisible(shown.contains(f.FieldName(), Qt::CaseInsensitive));
    }
    if (TField* f = GridConnect.FindField(QStringLiteral("Beginning"))) f->SetVisible(sheet);
    if (TField* f = GridConnect.FindField(QStringLiteral("Ending"))) f->SetVisible(!sheet);
    TDBGridColumns& columns = ReportList->Columns();
    // The grid's columns follow: they were laid out before the kind was applied.
    for (int i = 0; i < columns.Count(); ++i) {
        TColumn& column = columns[i];
        const QString name = column.FieldName();
        if (isPeriodColumn(name) || name.compare(QLatin1String("Beginning"), Qt::CaseInsensitive) == 0 ||
            name.compare(QLatin1String("Ending"), Qt::CaseInsensitive) == 0)
            if (const TField* f = GridConnect.FindField(name)) column.SetVisible(f->Visible());
    }
    // For January and February 2024 by month the order is Mark, ReportItemName, Beginning, 202401,
    // 202402, Ending. Hidden columns are moved as well, which does no harm to the visible order.
    QStringList order{QStringLiteral("Mark"), QStringLiteral("ReportItemName"), QStringLiteral("Beginning")};
    order << shown << QStringLiteral("Ending");
    // The position advances only when a column is found, so absent ones leave no gap. Each column
    // is looked up just before its move, since earlier moves shift the indexes.
    int at = 0;
    for (const QString& name : order)
        if (TColumn* column = columns.FindColumnByField(name)) columns.Move(column->Index(), std::min(at++, columns.Count() - 1));
}

TActiveReport* TReportTAC070Form::activeReport() const
{
    // Null before the pages exist, and also when the page's data is of another kind; callers must
    // test for it.
    TReportRecordNode* node = Pages && !Pages->Records.empty() ? Pages->Records.front()->Node.get() : nullptr;
    return node ? dynamic_cast<TActiveReport*>(node->ReportData()) : nullptr;
}

// Items whose month columns are all zero hide when asked; the beginning and the cumulative figure do not count.
void TReportTAC070Form::CalcTotals(const TAggregateList&, TReportRecordNode& node)
{
    auto* report = dynamic_cast<TActiveReport*>(node.ReportData());
    if (!report) return;
    // Stays empty when the box is not ticked. An item missing from it counts as not zero, so
    // unticking brings hidden items back.
    QHash<QString, bool> zero;
    if (CheckNullRow->isChecked() && report->Rows && report->Rows->Active()) {
        TDataSet& rows = *report->Rows;
        // Only plain six-digit columns count, whichever report kind is shown; quarter and year
        // columns are left out by the length test.
        std::vector<TField*> months;
        for (int i = 0; i < rows.FieldCount(); ++i)
            if (rows.Fields(i).FieldName().size() == 6 && isPeriodColumn(rows.Fields(i).FieldName())) months.push_back(&rows.Fields(i));
        TField* id = rows.FindField(QStringLiteral("ID"));
        for (rows.First(); id && !rows.Eof(); rows.Next()) {
            bool allZero = true;
            // An empty figure counts as zero.
            for (TField* f : months) allZero = allZero && (f->IsNull() || f->AsCurrency() == Currency());
            zero.insert(id->AsString(), allZero);
        }
    }
    // Each item is judged by its own figures, not by those of the items below it.
    walkItems(report->RootItem, [&](TReportItem& item) { item.Visible = !zero.value(item.ReportItemNo, false); });
}

void TReportTAC070Form::recalculate()
{
    if (!m_made || !Pages) return;
    Pages->Recalculate();
    // Columns are rearranged after the figures, and widths are fitted last, when it is settled
    // which columns show.
    applyPeriodColumns();
    AutoFitColumns();
}

void TReportTAC070Form::GetTrendPeriods(QStringList& fields)
{
    // Gives the visible period columns from the earliest to the latest. A working paper adds none,
    // as ShownPeriodColumns is empty for it.
    for (const QString& name : ShownPeriodColumns())
        if (TField* f = GridConnect.FindField(name); f && f->Visible()) fields << name;
}

} // namespace orvia::modules::statements
