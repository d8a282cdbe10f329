/*
 * Shows the assessment types, the classes of the selected type and its employees side by side, and
 * runs the commands that change how they are paid. Refresh reads the types, then loadType reads
 * what belongs to the selected one; both keep the selection by key where they can. The commands
 * that write run inside guarded, which makes an IncomeStandards for the selected type, shows a
 * failure as a message and reads the lists again. The price type "1", "2" or "3" decides which
 * tables are visible and whether a formula goes to the type, a class or employees.
 */
#include "modules/payroll/performance/TTCE016_SCForm.h"

#include "database/schema/declarations/PayrollDeclaration.h"
#include "framework/common/TextSearchConditions.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/forms/ObjectFormRoutines.h"
#include "framework/forms/TQueryConditionBuilder.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/payroll/performance/IncomeStandards.h"
#include "modules/payroll/performance/MeasuredPayFormula.h"
#include "modules/payroll/performance/TTCE016_ClsFrm.h"
#include "modules/payroll/performance/TTCE016_EditForm.h"
#include "modules/payroll/performance/TTCE016ImportForm.h"
#include "modules/payroll/performance/TTce015_SetExpressForm.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/sheet/TXlsxWriter.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orvia::modules::payroll {

namespace {

// The first header is for the row's key: its column is hidden, and keyOf and SelectedEmployees
// read it. Cells cannot be edited and whole rows are selected, so changes go through the commands
// alone.
QTableWidget* table(QWidget* parent, const char* name, const QStringList& headers)
{
    auto* t = new QTableWidget(parent);
    t->setObjectName(QString::fromLatin1(name));
    t->setColumnCount(int(headers.size()));
    t->setHorizontalHeaderLabels(headers);
    t->setColumnHidden(0, true); // the key
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

// Columns are filled in the order of the field names, so the first name must be the key and the
// rest must follow the table's headers. Clearing the rows also drops the current row, which is why
// callers remember the key beforehand and select it again. The data set is left at its end.
void fill(QTableWidget& t, TDataSet& rows, std::initializer_list<const char*> fields)
{
    t.setRowCount(0);
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const int r = t.rowCount();
        t.insertRow(r);
        int c = 0;
        for (const char* f : fields) t.setItem(r, c++, new QTableWidgetItem(rows.FieldByName(QString::fromLatin1(f)).AsString().trimmed()));
    }
}

// Empty when no row is current, which callers take as nothing selected.
QString keyOf(const QTableWidget& t)
{
    const int r = t.currentRow();
    return r >= 0 && t.item(r, 0) ? t.item(r, 0)->text() : QString();
}

// A formula not set yet has empty text and stays empty in the table instead of being parsed.
QString formulaInWords(const QString& kind, const QString& text)
{
    return text.isEmpty() ? QString() : MeasuredPayFormula::parse(kind, text).describe();
}

} // namespace

TTCE016_SCForm::TTCE016_SCForm(QWidget* parent) : TvqRootForm(parent)
{
    setObjectName(QStringLiteral("TCE016_SCForm"));
    setWindowTitle(QStringLiteral("绩效收入标准设置"));
    ObjectNo = schema::declarations::IncomeStandardObject;
}

TTCE016_SCForm::~TTCE016_SCForm() = default;

// Builds the widgets by hand and connects them last, after all three tables exist, because
// loadType, which most of the connections lead to, uses every one of them.
void TTCE016_SCForm::FormCreate()
{
    TvqRootForm::FormCreate();
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("计价方式:"), this));
    PriceType = new QComboBox(this);
    PriceType->setObjectName(QStringLiteral("PriceType"));
    PriceType->addItem(QStringLiteral("所有人一样"), QStringLiteral("1"));
    PriceType->addItem(QStringLiteral("部分人一样"), QStringLiteral("2"));
    PriceType->addItem(QStringLiteral("一人一样"), QStringLiteral("3"));
    bar->addWidget(PriceType);
    // The method pointer is captured by value, as the click comes long after this helper's
    // parameter is gone.
    const auto button = [&](const char* caption, void (TTCE016_SCForm::*work)()) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        connect(b, &QPushButton::clicked, this, [this, work] { (this->*work)(); });
        bar->addWidget(b);
    };
    button("设置公式", &TTCE016_SCForm::SetFormula);
    button("新增分类", &TTCE016_SCForm::AddClass);
    button("修改分类", &TTCE016_SCForm::RenameClass);
    button("删除分类", &TTCE016_SCForm::DeleteClass);
    button("选择员工", &TTCE016_SCForm::AddEmployees);
    button("移除员工", &TTCE016_SCForm::RemoveEmployees);
    button("新增单价", &TTCE016_SCForm::NewUnitPrices);
    button("修改单价", &TTCE016_SCForm::SetUnitPrices);
    button("导入单价", &TTCE016_SCForm::ImportPrices);
    button("导出单价", &TTCE016_SCForm::ExportPrices);
    button("考核类型", &TTCE016_SCForm::OpenTypes);
    button("计量单位", &TTCE016_SCForm::OpenMeasureUnits);
    button("刷新", &TTCE016_SCForm::Refresh);
    bar->addStretch();
    layout->addLayout(bar);
    auto* filter = new QHBoxLayout;
    const auto lookup = [&](const char* name, const char* code, const char* caption) {
        auto* combo = new TvqLookUpComboBox2(this);
        combo->setObjectName(QString::fromLatin1(name));
        combo->setDispatchCode(QString::fromLatin1(code));
        filter->addWidget(new QLabel(QString::fromUtf8(caption), this));
        filter->addWidget(combo);
        connect(combo, &TvqLookUpComboBox2::VQOnChange, this, [this] { loadType(); });
        return combo;
    };
    QComNo = lookup("QComNo", "TAF022", "公司：");
    QDeptNo = lookup("QDeptNo", "TAF066", "部门：");
    CheckAll = new QCheckBox(QStringLiteral("全选"), this);
    CheckAll->setObjectName(QStringLiteral("chkIfCheckAll"));
    filter->addWidget(CheckAll);
    filter->addStretch();
    layout->addLayout(filter);
    auto* split = new QSplitter(this);
    Types = table(split, "Types", {QString(), QStringLiteral("考核类型"), QStringLiteral("计价方式"), QStringLiteral("公式内容")});
    Classes = table(split, "Classes", {QString(), QStringLiteral("分类"), QStringLiteral("公式内容")});
    Employees = table(split, "Employees", {QString(), QStringLiteral("员工"), QStringLiteral("部门"), QStringLiteral("分类"), QStringLiteral("单价")});
    Employees->setSelectionMode(QAbstractItemView::ExtendedSelection);
    split->addWidget(Types);
    split->addWidget(Classes);
    split->addWidget(Employees);
    layout->addWidget(split);
    // Moving to another type and moving to another class run the same loadType: a class decides
    // which employees are listed.
    connect(Types, &QTableWidget::currentCellChanged, this, [this] { loadType(); });
    connect(Classes, &QTableWidget::currentCellChanged, this, [this] { loadType(); });
    connect(Classes, &QTableWidget::cellDoubleClicked, this, [this] { BrowseClassFormula(); });
    connect(CheckAll, &QCheckBox::toggled, this, [this](bool all) {
        if (all) Employees->selectAll();
        else Employees->clearSelection();
    });
    // activated is sent for a choice by the user and not when the code sets the index, so showing
    // a type's price type in loadType does not ask to change it.
    connect(PriceType, &QComboBox::activated, this, [this] { ChangePriceType(PriceType->currentData().toString()); });
}

void TTCE016_SCForm::FormShow()
{
    TvqRootForm::FormShow();
    // Reads only while the list of types is empty, so showing the window again keeps what is there
    // and its selection.
    if (Types && Types->rowCount() == 0) Refresh();
}

// Made anew for each use and bound to the type selected at that moment; an object kept over a
// change of selection would still work on the old type.
std::unique_ptr<IncomeStandards> TTCE016_SCForm::standards() const
{
    return std::make_unique<IncomeStandards>(DataModule()->DBConn, ObjectNo, CurrentType());
}

void TTCE016_SCForm::Refresh()
{
    if (!DataModule()) return;
    // Taken before fill empties the table, since the current row is lost with it.
    const QString keep = CurrentType();
    auto rows = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT AssessTypeNo, NamePath, PriceTypeName, ExpressionsNo, ExpressionsText FROM VCE015 "
                                                                     "WHERE StopUseState = 1 ORDER BY NoPath"));
    // The table sends currentCellChanged while its rows are removed and set; without the blocker
    // loadType would run in the middle of the filling. It stays blocked to the end, hence the
    // direct call of loadType below.
    const QSignalBlocker quiet(Types);
    fill(*Types, *rows, {"AssessTypeNo", "NamePath", "PriceTypeName", "ExpressionsText"});
    // The table has no column for the formula's kind, so each row is found again in the data set
    // by its key to put the stored text of column 3 into words.
    for (int r = 0; r < Types->rowCount(); ++r)
        if (rows->Locate(QStringLiteral("AssessTypeNo"), Variant(Types->item(r, 0)->text())))
            Types->item(r, 3)->setText(formulaInWords(rows->FieldByName(QStringLiteral("ExpressionsNo")).AsString().trimmed(), Types->item(r, 3)->text()));
    // A type that has left the list gives way to the first row.
    if (!SelectType(keep) && Types->rowCount() > 0) Types->setCurrentCell(0, 1);
    loadType();
}

// Returns false and leaves the selection alone when the type is not listed. loadType is called
// directly because the signal does not come when the row is current already or, as in Refresh,
// when signals are blocked.
bool TTCE016_SCForm::SelectType(const QString& assessTypeNo)
{
    for (int r = 0; r < Types->rowCount(); ++r)
        if (Types->item(r, 0)->text() == assessTypeNo) {
            Types->setCurrentCell(r, 1);
            loadType();
            return true;
        }
    return false;
}

QString TTCE016_SCForm::CurrentType() const { return Types ? keyOf(*Types) : QString(); }
QString TTCE016_SCForm::CurrentClass() const { return Classes ? keyOf(*Classes) : QString(); }

QStringList TTCE016_SCForm::SelectedEmployees() const
{
    QStringList out;
    for (const QModelIndex& row : Employees->selectionModel()->selectedRows()) out << Employees->item(row.row(), 0)->text();
    return out;
}

// Rebuilds everything that depends on the selected type: its price type, its classes and its
// employees. The order matters, as the price type decides whether a class counts and the current
// class then narrows the employees. It runs from the tables' own signals, so the tables that would
// call it again are blocked while they are filled.
void TTCE016_SCForm::loadType()
{
    const QString type = CurrentType();
    if (type.isEmpty() || !DataModule()) return;
    TADOConnection& c = DataModule()->DBConn;
    const QString price = standards()->PriceTypeNo();
    {
        const QSignalBlocker quiet(PriceType);
        PriceType->setCurrentIndex(PriceType->findData(price));
    }
    // The class is remembered by key before its rows are replaced, so a reload after an edit stays
    // on it. After a change of type the old number may match no row.
    const QString keepClass = CurrentClass();
    auto classes = bills::openRows(c, QStringLiteral("SELECT ClsNo, ClsName, ExpressionsNo, ExpressionsText FROM TCE019 WHERE AssessTypeNo = :T ORDER BY ID"),
                                   {{QStringLiteral("T"), Variant(type)}});
    {
        const QSignalBlocker quiet(Classes);
        fill(*Classes, *classes, {"ClsNo", "ClsName", "ExpressionsText"});
        for (int r = 0; r < Classes->rowCount(); ++r) {
            classes->Locate(QStringLiteral("ClsNo"), Variant(Classes->item(r, 0)->text()));
            Classes->item(r, 2)->setText(formulaInWords(classes->FieldByName(QStringLiteral("ExpressionsNo")).AsString().trimmed(), Classes->item(r, 2)->text()));
            if (Classes->item(r, 0)->text() == keepClass) Classes->setCurrentCell(r, 1);
        }
        // Nothing matched, so the first class becomes current; the employees below are thus
        // narrowed to one class whenever there is one.
        if (Classes->currentRow() < 0 && Classes->rowCount() > 0) Classes->setCurrentCell(0, 1);
    }
    Classes->setVisible(price == u"2");
    // Classes that are hidden must not filter: for price types "1" and "3" the current row of that
    // table is ignored.
    const QString cls = price == u"2" ? CurrentClass() : QString();
    TSqlCondition where;
    where.sql(QStringLiteral("AssessTypeNo = ")).value(Variant(type));
    if (!cls.isEmpty()) where.sql(QStringLiteral(" AND ClsNo = ")).value(Variant(cls));
    if (const QString com = TQueryConditionBuilder::ControlValue(*QComNo); !com.isEmpty())
        where.sql(QStringLiteral(" AND ComNo IN ")).valueList(com.split(u',', Qt::SkipEmptyParts));
    if (const QString depts = TQueryConditionBuilder::ControlValue(*QDeptNo); !depts.isEmpty()) {
        // In or under any of the departments chosen.
        where.sql(QStringLiteral(" AND ("));
        bool first = true;
        // The slashes on both sides make the path match whole numbers: department 12 is found in
        // "/3/12/40/" but not in "/3/112/40/". The equality beside it takes the employees directly
        // in the department.
        for (const QString& d : depts.split(u',', Qt::SkipEmptyParts)) {
            where.sql(first ? QStringLiteral("DeptNo = ") : QStringLiteral(" OR DeptNo = ")).value(Variant(d.trimmed()));
            where.sql(QStringLiteral(" OR NoPath LIKE ")).value(LikeContainsPattern(u'/' + d.trimmed() + u'/')).sql(QStringLiteral(" ESCAPE '\\'"));
            first = false;
        }
        where.sql(QStringLiteral(")"));
    }
    auto people = bills::openRows(c, QStringLiteral("SELECT EmpNo, EmpNm, NamePath, ClsName, ExpressionsNo, ExpressionsText FROM VCE018 WHERE ") + where.Text() +
                                         QStringLiteral(" ORDER BY EmpNo"),
                                  where.Params());
    fill(*Employees, *people, {"EmpNo", "EmpNm", "NamePath", "ClsName", "ExpressionsText"});
    for (int r = 0; r < Employees->rowCount(); ++r) {
        people->Locate(QStringLiteral("EmpNo"), Variant(Employees->item(r, 0)->text()));
        Employees->item(r, 4)->setText(formulaInWords(people->FieldByName(QStringLiteral("ExpressionsNo")).AsString().trimmed(), Employees->item(r, 4)->text()));
    }
    // A type priced the same for everyone has no use for the list of employees, so it is hidden
    // though it has been filled.
    Employees->setVisible(price != u"1");
}

// The common frame of the commands. Without a selected type nothing runs. An exception from the
// work, including the refusals the commands throw themselves, ends as a message here. The lists
// are read again in every case, also after an early return from the work, so the window goes back
// to what is stored. Keys the work needs are best taken from the tables before anything reloads
// them.
void TTCE016_SCForm::guarded(const std::function<void(IncomeStandards&)>& work)
{
    if (CurrentType().isEmpty()) return;
    try {
        auto s = standards();
        work(*s);
    } catch (const std::exception& e) {
        MessageBox(this, QString::fromUtf8(e.what()), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    }
    Refresh();
}

void TTCE016_SCForm::ChangePriceType(const QString& priceTypeNo)
{
    guarded([&](IncomeStandards& s) {
        // Picking the entry already shown also sends activated, so an unchanged price type ends
        // here without a question.
        if (priceTypeNo == s.PriceTypeNo()) return;
        QString ask = QStringLiteral("确定要改变计价方式吗？");
        // When the change would delete something, the question names it instead of asking in
        // general terms.
        if (const QString loss = s.KindChangeLoss(priceTypeNo); !loss.isEmpty()) ask = QStringLiteral("改变计价方式将删除%1，是否继续？").arg(loss);
        if (priceTypeNo == u"3") ask += QStringLiteral("\n（将建立分类“待分类”。）");
        // By now the box shows the new choice. After a refusal the reload in guarded sets it back
        // to the stored price type.
        if (MessageBox(this, ask, QStringLiteral("提示"), MB_YESNO | MB_ICONQUESTION) != IDYES) return;
        s.SetPriceType(priceTypeNo);
    });
}

// An empty number means a new class, any other the class to rename. Returns true when the dialog
// ended with mrOk; AddClass uses this to decide whether to go on.
bool TTCE016_SCForm::runClassDialog(const QString& clsNo)
{
    auto type = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT AssessTypeName FROM TCE015 WHERE AssessTypeNo = :T"),
                                {{QStringLiteral("T"), Variant(CurrentType())}});
    const QString typeName = type->IsEmpty() ? QString() : type->Fields(0).AsString().trimmed();
    TTCE016_ClsFrm dialog(DataModule()->DBConn, ObjectNo, CurrentType(), this);
    // Hands the last tick to the new dialog before it opens, as the dialog sets its box from this
    // value.
    dialog.ContinueEntry = m_continueClasses;
    if (clsNo.isEmpty()) dialog.OpenForAppend();
    else dialog.OpenForEdit(clsNo);
    dialog.setWindowTitle((clsNo.isEmpty() ? QStringLiteral("新增“%1”的分类") : QStringLiteral("修改“%1”的分类")).arg(typeName));
    const bool saved = (ShowClassDialog ? ShowClassDialog(dialog) : dialog.ShowModal()) == mrOk;
    // A cancelled dialog clears the flag, which ends the loop in AddClass, and the next new class
    // starts unticked. Renaming leaves the flag as it was.
    if (clsNo.isEmpty()) m_continueClasses = saved && dialog.ContinueEntry;
    return saved;
}

void TTCE016_SCForm::AddClass()
{
    if (CurrentType().isEmpty()) {
        MessageBox(this, QStringLiteral("考核类型不能为空，请先设置类型！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    guarded([&](IncomeStandards& s) {
        // Checked against the stored price type, not the box. The exception is the way to refuse
        // inside guarded, which shows its text.
        if (s.PriceTypeNo() != u"2") throw EDatabaseError(QStringLiteral("只有计价方式为“部分人一样”的考核类型才能设置分类！"));
        // With "连续录入" ticked the dialog opens again for the next class.
        while (runClassDialog(QString()) && m_continueClasses) loadType();
    });
}

void TTCE016_SCForm::RenameClass()
{
    // Held in a variable so that the dialog works on the class that was current at the click.
    const QString cls = CurrentClass();
    if (cls.isEmpty()) {
        MessageBox(this, QStringLiteral("没有分类可以修改！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    guarded([&](IncomeStandards&) { runClassDialog(cls); });
}

void TTCE016_SCForm::DeleteClass()
{
    const QString cls = CurrentClass();
    if (cls.isEmpty()) {
        MessageBox(this, QStringLiteral("没有分类可以删除！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    // The question is asked inside the work, so answering no only leaves the work and the class
    // stays.
    guarded([&](IncomeStandards& s) {
        if (MessageBox(this, QStringLiteral("删除分类将同时删除该分类下员工的收入标准，是否继续？"), QStringLiteral("提示"), MB_YESNO | MB_ICONQUESTION) != IDYES) return;
        s.DeleteClass(cls);
    });
}

void TTCE016_SCForm::AddEmployees()
{
    // The employees of a type priced per employee come with their prices.
    if (PriceType->currentData().toString() == u"3") return NewUnitPrices();
    guarded([&](IncomeStandards& s) {
        if (s.PriceTypeNo() != u"2") return;
        const QString cls = CurrentClass();
        if (cls.isEmpty()) throw EDatabaseError(QStringLiteral("请先设置分类！"));
        // The offer comes from IncomeStandards and is passed to whichever chooser is used; a
        // cancelled and an empty choice both add nobody.
        const QStringList offered = s.OfferedEmployees();
        std::optional<QStringList> chosen;
        if (ChooseEmployees) {
            chosen = ChooseEmployees(offered);
        } else {
            chosen = TTCE016_EditForm::PickEmployees(this, DataModule()->DBConn, offered);
        }
        if (chosen && !chosen->isEmpty()) s.AddEmployees(cls, *chosen);
    });
}

void TTCE016_SCForm::RemoveEmployees()
{
    // The selection is copied first, since the later reload replaces the rows it lies on.
    const QStringList chosen = SelectedEmployees();
    // The box decides only the wording of the messages, price or class; the removal itself is the
    // same call for both.
    const bool priced = PriceType->currentData().toString() == u"3";
    if (chosen.isEmpty()) {
        MessageBox(this, priced ? QStringLiteral("请勾选需要删除的员工单价！") : QStringLiteral("请勾选需要移除的员工！"), QStringLiteral("提示"),
                   MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (MessageBox(this, priced ? QStringLiteral("确定要删除该员工单价吗？") : QStringLiteral("确定要从该分类移除所选员工吗？"), QStringLiteral("提示"),
                   MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    guarded([&](IncomeStandards& s) { s.RemoveEmployees(chosen); });
}

// Sets one formula where the price type keeps it: "1" on the type, "2" on the current class,
// otherwise on each selected employee. The missing class or employee is refused before the formula
// is asked for, so the user does not type one in vain.
void TTCE016_SCForm::SetFormula()
{
    guarded([&](IncomeStandards& s) {
        const QString price = s.PriceTypeNo();
        // Taken before the dialog runs, so the formula goes to the employees selected when the
        // command began.
        const QStringList people = SelectedEmployees();
        if (price == u"2" && CurrentClass().isEmpty()) throw EDatabaseError(QStringLiteral("没有分类，不能设置公式！"));
        if (price == u"3" && people.isEmpty()) throw EDatabaseError(QStringLiteral("请先选择员工！"));
        std::optional<std::pair<QString, QString>> formula;
        if (AskFormula) {
            formula = AskFormula(QString(), QString());
        } else {
            TTce015_SetExpressForm dialog(DataModule()->DBConn, this);
            if (dialog.exec() == QDialog::Accepted) {
                QString refusal;
                // The formula stays unset when the dialog is cancelled or yields none, and the
                // check below then leaves the stored one as it is.
                if (const auto typed = dialog.Formula(refusal)) formula = std::pair{typed->kind, typed->text()};
            }
        }
        if (!formula) return;
        if (price == u"1") s.SetTypeFormula(formula->first, formula->second);
        else if (price == u"2") s.SetClassFormula(CurrentClass(), formula->first, formula->second);
        else
            for (const QString& e : people) s.SetEmployeeFormula(e, formula->first, formula->second);
    });
}

void TTCE016_SCForm::BrowseClassFormula()
{
    const QString cls = CurrentClass();
    if (cls.isEmpty()) return;
    guarded([&](IncomeStandards& s) {
        auto row = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT ExpressionsNo, ExpressionsText FROM TCE019 WHERE AssessTypeNo = :T AND ClsNo = :C"),
                                   {{QStringLiteral("T"), Variant(s.AssessTypeNo())}, {QStringLiteral("C"), Variant(cls)}});
        // A class without a formula has nothing to browse, so a double click on it opens no
        // window.
        if (row->IsEmpty() || row->Fields(1).AsString().trimmed().isEmpty()) return;
        TTce015_SetExpressForm dialog(DataModule()->DBConn, this);
        dialog.LoadFormula(row->Fields(0).AsString().trimmed(), row->Fields(1).AsString().trimmed());
        dialog.SetBrowse(true);
        if (dialog.exec() != QDialog::Accepted) return;
        QString refusal;
        // Saved to the class taken at the double click, and only when the dialog was accepted and
        // gives a formula.
        if (const auto typed = dialog.Formula(refusal)) s.SetClassFormula(cls, typed->kind, typed->text());
    });
}

void TTCE016_SCForm::ImportPrices()
{
    guarded([&](IncomeStandards& s) {
        // Unit prices belong to single employees, so the other price types are refused before a
        // file can be chosen.
        if (s.PriceTypeNo() != u"3") throw EDatabaseError(QStringLiteral("只有计价方式为“一人一样”的考核类型才能设置员工单价！"));
        TTCE016ImportForm dialog(ObjectNo, s.AssessTypeNo(), this);
        dialog.setDataModule(DataModule());
        // The data module is set first, as ImportSheet takes its connection from it.
        dialog.Initialize();
        if (RunImportForm) RunImportForm(dialog);
        else dialog.ShowModal();
        if (dialog.Imported()) Refresh();
    });
}

// Serves both commands for prices. An empty list starts mode "1", new prices for employees chosen
// in the dialog; a filled one starts mode "2", where only these employees' stored prices are
// changed.
void TTCE016_SCForm::runPriceDialog(const QStringList& employees)
{
    guarded([&](IncomeStandards& s) {
        if (s.PriceTypeNo() != u"3") throw EDatabaseError(QStringLiteral("只有计价方式为“一人一样”的考核类型才能设置员工单价！"));
        TTCE016_EditForm dialog(DataModule()->DBConn, ObjectNo, this);
        dialog.AssessTypeNo = s.AssessTypeNo();
        dialog.EmployeeList = employees;
        dialog.PriceMode = employees.isEmpty() ? QStringLiteral("1") : QStringLiteral("2");
        // The window's own chooser is passed on; when it is not set, the dialog falls back to
        // PickEmployees.
        dialog.ChooseEmployees = ChooseEmployees;
        dialog.Execute(ShowPriceDialog);
    });
}

void TTCE016_SCForm::NewUnitPrices()
{
    runPriceDialog({});
}

void TTCE016_SCForm::SetUnitPrices()
{
    const QStringList chosen = SelectedEmployees();
    // The check is needed because an empty list would open the dialog for new prices instead of
    // changes.
    if (chosen.isEmpty()) {
        MessageBox(this, QStringLiteral("请勾选需要修改的员工单价！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    runPriceDialog(chosen);
}

void TTCE016_SCForm::openWindow(const char* code)
{
    // The pointer owns the window that is returned and deletes it at the end of this method. The
    // reload follows because types or units may have been changed there.
    std::unique_ptr<QWidget> window(OpenObjectFormByCode(*DataModule(), QString::fromLatin1(code), OpenModal));
    Refresh();
}

void TTCE016_SCForm::OpenTypes() { openWindow("tce015"); }
void TTCE016_SCForm::OpenMeasureUnits() { openWindow("TCE014"); }

// Writes the prices of all employees of the selected type, whatever company, department or class
// the window is filtered by. It changes no data, so it has its own try block and does not go
// through guarded.
void TTCE016_SCForm::ExportPrices()
{
    const QString type = CurrentType();
    if (type.isEmpty()) return;
    std::optional<QString> file;
    // Both ways leave the file unset when the user cancels, and nothing is written then.
    if (ChooseExportFile) file = ChooseExportFile();
    else if (const QString chosen = QFileDialog::getSaveFileName(this, QStringLiteral("导出单价"), QStringLiteral("员工单价.xlsx"), QStringLiteral("Excel (*.xlsx)"));
             !chosen.isEmpty())
        file = chosen;
    if (!file) return;
    try {
        auto rows = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT DeptNm, EmpNm, ExpressionsNo, ExpressionsText FROM VCE018 WHERE AssessTypeNo = :T "
                                                                         "ORDER BY EmpNo"),
                                    {{QStringLiteral("T"), Variant(type)}});
        TXlsxWriter book(*file);
        book.AddSheet();
        int r = 0;
        // The same three titles the import looks for, so an exported sheet passes its check. Here
        // r counts columns along row 0.
        for (const char* title : {"部门", "员工", "单价"}) book.WriteText(0, r++, QString::fromUtf8(title));
        // From here r counts rows; it is raised before each write, so the first employee lands in
        // row 1 under the titles.
        r = 0;
        for (rows->First(); !rows->Eof(); rows->Next()) {
            ++r;
            book.WriteText(r, 0, rows->Fields(0).AsString().trimmed());
            book.WriteText(r, 1, rows->Fields(1).AsString().trimmed());
            const MeasuredPayFormula f = MeasuredPayFormula::parse(rows->Fields(2).AsString().trimmed(), rows->Fields(3).AsString().trimmed());
            // Only a formula of kind "1" is a plain price. Other kinds are written as 0, just as
            // the price dialog shows them.
            book.WriteNumber(r, 2, f.kind == u"1" ? f.rate.toDouble() : 0);
        }
        // Closed inside the try block, so that a failure while finishing the workbook is reported
        // like one while writing it.
        book.Close();
    } catch (const std::exception& e) {
        MessageBox(this, QStringLiteral("导出失败：\n") + QString::fromUtf8(e.what()), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    }
}

} // namespace orvia::modules::payroll
