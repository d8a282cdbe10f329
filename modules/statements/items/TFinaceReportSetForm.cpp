/*
 * Maintains the tree of report items of one report object, one template at a time. The combo box
 * of templates is the shared state: TemplateNo reads it, and the tree SQL, the query condition,
 * new records, the copy and the exports all take their template from there. A change of selection
 * runs templateChosen, which filters the parent list, reloads the tree and queries again.
 * ReloadTemplates refills the combo box with its signals blocked, so its callers must refresh the
 * view themselves. Formulas go through the item rule, while moves in the tree and template copies
 * write to the database directly.
 */
#include "modules/statements/items/TFinaceReportSetForm.h"

#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "platform/db/sql/SqlLiteral.h"
#include "framework/data/datamodules/LookupRoutines.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/rights/TOperationScope.h"
#include "framework/forms/formula/TExpressionsSetDialog.h"
#include "framework/forms/sheet/ExcelJobs.h"
#include "modules/statements/items/TTAC028Rule.h"
#include "modules/statements/map/TNORelationForm.h"
#include "modules/statements/templates/TTAC061Form.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/MessageBox.h"

#include <QComboBox>
#include <QHash>
#include <QFormLayout>
#include <QInputDialog>
#include <QRegularExpression>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orvia::modules::statements {

namespace {

constexpr int BalanceSheet = 2015;

// Template numbers are the system's own ("M" and digits); any other text never reaches the SQL.
QString checkedTemplate(const QString& no)
{
    // The text must match from end to end and hold at least one character: "M01" comes back as it
    // is, while "M0'1" and an empty text both come back empty. Callers therefore treat an empty
    // result as no template.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_]+$"));
    return plain.match(no).hasMatch() ? no : QString();
}

} // namespace

// The constructor calls this while building its base class, so it may use its arguments only and
// no member of the form.
TBillFormDescriptor TFinaceReportSetForm::Describe(const QString& kind, const QString& itemsCode)
{
    TBillFormDescriptor d;
    d.SequenceKey = QStringLiteral("TAC028");
    d.BillKind = kind;
    d.KeyField = d.BillNoField = QStringLiteral("ReportProjNo");
    d.Master = {QStringLiteral("TAC028"), QStringLiteral("SELECT * FROM TAC028"),
                QStringLiteral("TemplateNo,ReportProjNo,ReportProjName,ParentReportProjNo,NoPath,NamePath,Level,DataOrientation,ListSn,ReportObjectNo,"
                               "TextMark,IfColumnbreakStart,NOPrintMark,UniteReportMark,AuxiliaryMark,ProjAttribute,UniteOrientation"),
                QStringLiteral("ListSn")};
    d.Result = {QStringLiteral("VAC028"), QStringLiteral("SELECT * FROM VAC028"), {}, QStringLiteral("ListSn")};
    d.Lookups = {{QStringLiteral("ParentReportProjNo"), itemsCode}};
    d.TreeFields = {QStringLiteral("ParentReportProjNo"), QStringLiteral("NoPath"), QStringLiteral("ReportProjName"), QStringLiteral("NamePath"),
                    QStringLiteral("Level")};
    d.Rule = RuleOf<TTAC028Rule>();
    return d;
}

TFinaceReportSetForm::TFinaceReportSetForm(int reportObjectNo, const QString& kind, const QString& itemsCode, QWidget* parent)
    : TvqBaseCustomizeTreeForm(Describe(kind, itemsCode), parent), m_reportObjectNo(reportObjectNo), m_itemsCode(itemsCode)
{
    setWindowTitle(QStringLiteral("报表项目设置"));
    m_templates = new QComboBox(this);
    m_templates->setObjectName(QStringLiteral("cbTemplate"));
    // The combo box goes into the tree's own pane, at position 1 of its vertical layout. If the
    // pane has another kind of layout, the box stays a child of the form and is not placed in that
    // pane.
    if (auto* left = TreeView()->parentWidget(); left && qobject_cast<QVBoxLayout*>(left->layout())) {
        m_templates->setParent(left);
        static_cast<QVBoxLayout*>(left->layout())->insertWidget(1, m_templates);
    }
    connect(m_templates, &QComboBox::currentIndexChanged, this, [this] { templateChosen(); });

    MasterEdit(QStringLiteral("ReportProjNo"), QStringLiteral("项目编号"))->setReadOnly(true);
    MasterEdit(QStringLiteral("ReportProjName"), QStringLiteral("项目名称"));
    m_parentLookup = MasterLookup(QStringLiteral("ParentReportProjNo"), itemsCode, QStringLiteral("上级报表项目:"));
    auto* layout = static_cast<QFormLayout*>(panSingleTable()->layout());
    // Captions and stored values are paired by position, so both lists must keep the same order
    // and length: for DataOrientation, the second button stores -1.
    const auto radios = [&](const char* field, const char* caption, QStringList items, QStringList values) {
        auto* group = new TDBRadioGroup(QString(), panSingleTable());
        group->setObjectName(QStringLiteral("rg") + QLatin1String(field));
        group->setDataSource(DataSourceMaster());
        group->setItems(items);
        group->setValues(values);
        group->setDataField(QLatin1String(field));
        layout->addRow(QString::fromUtf8(caption), group);
    };
    radios("DataOrientation", "下级项目方向:", {QStringLiteral("正(+)"), QStringLiteral("负(-)")}, {QStringLiteral("1"), QStringLiteral("-1")});
    radios("ProjAttribute", "项目属性:", {QStringLiteral("发生"), QStringLiteral("期初结存"), QStringLiteral("期末结存")},
           {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")});
    radios("UniteOrientation", "合并方向:", {QStringLiteral("借方"), QStringLiteral("贷方")}, {QStringLiteral("1"), QStringLiteral("-1")});
    // The field name also makes the object name, for example chkTextMark, so renaming a field here
    // changes the name by which the control can be found.
    for (const auto& [field, caption] : {std::pair{"TextMark", "是否文本"}, {"IfColumnbreakStart", "是否分栏"}, {"NOPrintMark", "不打印"},
                                         {"UniteReportMark", "是否合并报表"}, {"AuxiliaryMark", "副表"}}) {
        auto* box = new TDBCheckBox(QString::fromUtf8(caption), panSingleTable());
        box->setObjectName(QStringLiteral("chk") + QLatin1String(field));
        box->setDataSource(DataSourceMaster());
        box->setDataField(QLatin1String(field));
        layout->addRow(QString(), box);
    }
    ActionList()->addAction(QStringLiteral("ActSetSub"), QStringLiteral("公式设置"))->OnExecute = [this](TAction*) { EditExpression(); };
    ActionList()->addAction(QStringLiteral("actTemplateSet"), QStringLiteral("模板设置"))->OnExecute = [this](TAction*) { ShowTemplates(); };
    ActionList()->addAction(QStringLiteral("actSetRelation"), QStringLiteral("设置关联"))->OnExecute = [this](TAction*) { ShowItemMap(); };
    ActionList()->addAction(QStringLiteral("actExportTemplate"), QStringLiteral("导出报表模板"))->OnExecute = [this](TAction*) {
        try {
            ExportTemplates();
        } catch (const std::exception& e) {
            ShowOperateError(e);
        }
    };
    ActionList()->addAction(QStringLiteral("actCopyTemplate"), QStringLiteral("模板复制"))->OnExecute = [this](TAction*) {
        // The chosen template receives the items of another template of the object.
        QStringList names;
        QStringList numbers;
        // The two lists grow together, so the position of the picked name gives its template
        // number. The current template is left out, since CopyTemplate refuses a copy onto itself.
        for (int i = 0; i < m_templates->count(); ++i)
            if (m_templates->itemData(i).toString() != TemplateNo()) {
                names << m_templates->itemText(i);
                numbers << m_templates->itemData(i).toString();
            }
        bool ok = false;
        const QString chosen = QInputDialog::getItem(this, QStringLiteral("模板复制窗"), QStringLiteral("来源模板:"), names, 0, false, &ok);
        // When there is no other template to pick, indexOf gives -1 and value() returns an empty
        // number, which CopyTemplate answers with its message about the missing source.
        if (ok) CopyTemplate(TemplateNo(), numbers.value(int(names.indexOf(chosen))));
    };
}

// Gives null when the form's rule is of another type or not there; EditExpression tests for that
// before using it.
TTAC028Rule* TFinaceReportSetForm::ItemRule() const { return dynamic_cast<TTAC028Rule*>(GetRule()); }

std::unique_ptr<TRule> TFinaceReportSetForm::CreateRule()
{
    TvqDM* dm = DataModule();
    if (!dm) throw EDatabaseError(QStringLiteral("没有数据模块，无法创建业务规则。"));
    return std::make_unique<TTAC028Rule>(dm->DBConn, Descriptor(), &datasetMaster, nullptr, &datasetResult);
}

// With nothing selected the current data is an invalid variant, which becomes an empty text, so
// the result is empty rather than an error.
QString TFinaceReportSetForm::TemplateNo() const { return checkedTemplate(m_templates->currentData().toString()); }

QString TFinaceReportSetForm::GetTopCaption() const
{
    return m_templates->currentIndex() >= 0 ? m_templates->currentText() : QStringLiteral("报表项目");
}

// Refills the list from TAC061 and keeps the selected template if it is still there. Failing that,
// it selects the open template that comes last by start date, then the last row of all; an empty
// list ends at index -1. Given A ending in 2020-12 and B without an end date, a first load selects
// B.
void TFinaceReportSetForm::ReloadTemplates()
{
    if (!DataModule()) return;
    const QString kept = TemplateNo();
    // Without the blocker, clear() and the first addItem would each change the index and run
    // templateChosen against a half-filled list.
    const QSignalBlocker quiet(m_templates);
    m_templates->clear();
    auto rows = bills::openRows(DataModule()->DBConn,
                                QStringLiteral("SELECT TemplateNo, TemplateName, StartDt, EndDt FROM TAC061 WHERE ReportObjectNo = :Object "
                                               "ORDER BY StartDt, TemplateNo"),
                                {{QStringLiteral("Object"), Variant(m_reportObjectNo)}});
    int open = -1;
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const QString start = rows->Fields(2).IsNull() ? QString() : rows->Fields(2).AsDateTime().date().toString(QStringLiteral("yyyy-MM"));
        const bool isOpen = rows->Fields(3).IsNull();
        const QString until = isOpen ? QStringLiteral(" 至今") : QStringLiteral(" 至 ") + rows->Fields(3).AsDateTime().date().toString(QStringLiteral("yyyy-MM"));
        // The label reads like "name 2021-01 至今". ExportStatement cuts the name off again at the
        // first space, so a change to this format must be matched there.
        m_templates->addItem(rows->Fields(1).AsString().trimmed() + u' ' + start + until, rows->Fields(0).AsString().trimmed());
        if (isOpen) open = m_templates->count() - 1;
    }
    // Relating items needs a second template to relate them to, so the action is hidden while the
    // object has fewer than two.
    if (TAction* map = Action(QStringLiteral("actSetRelation"))) map->setVisible(m_templates->count() >= 2);
    const int keptAt = kept.isEmpty() ? -1 : m_templates->findData(kept);
    m_templates->setCurrentIndex(keptAt >= 0 ? keptAt : open >= 0 ? open : m_templates->count() - 1);
}

bool TFinaceReportSetForm::SetTemplate(const QString& templateNo)
{
    const int at = m_templates->findData(templateNo);
    if (at < 0) return false;
    // Setting the index it already has makes the combo box emit no signal, so the refresh is
    // called directly in that case; otherwise the signal does it. An unknown number returns false
    // and leaves the selection alone.
    if (at == m_templates->currentIndex()) templateChosen();
    else m_templates->setCurrentIndex(at);
    return true;
}

void TFinaceReportSetForm::templateChosen()
{
    // The combo box can change before the form has its data module or its result dataset a
    // connection, and there is nothing to query until then.
    if (!DataModule() || !datasetResult.Connection()) return;
    // The parent list offers the items of the chosen template only.
    if (m_parentLookup) {
        m_parentLookup->SetFilter(QStringLiteral("TemplateNo = %1").arg(sql::quotedLiteral(TemplateNo())));
        m_parentLookup->SetFiltered(true);
    }
    ReloadTree();
    Query(GetQueryCondition().LiteralText());
}

// Builds the tree's rows with the marks added to the displayed name only; a label item with a
// formula shows as "name(标签项)(公式)". The test on ReportColumnNo belongs in the join condition: in
// the WHERE clause it would drop an item whose only formulas belong to single columns, whereas
// here that item stays, without the formula mark.
QString TFinaceReportSetForm::GetTreeSQL() const
{
    // The name tells a label item and an item with a formula apart; every item is in use.
    return QStringLiteral("SELECT I.ReportProjNo, I.ParentReportProjNo, I.ReportProjName + CASE WHEN I.TextMark = 1 THEN '(标签项)' ELSE '' END + "
                          "CASE WHEN I.IfColumnbreakStart = 1 THEN '(分割点)' ELSE '' END + CASE WHEN F.ID IS NULL THEN '' ELSE '(公式)' END "
                          "AS ReportProjName, I.NoPath, I.NamePath, I.ListSn, I.Level, 1 AS StopUseState FROM TAC028 I "
                          "LEFT OUTER JOIN TAF222 F ON F.ReportProjNo = I.ReportProjNo AND F.ReportColumnNo IS NULL "
                          "WHERE I.ReportObjectNo = %1 AND I.TemplateNo = %2")
        .arg(m_reportObjectNo)
        .arg(sql::quotedLiteral(TemplateNo()));
}

// Limits the list to the same object and template as GetTreeSQL does; the two must change
// together, or tree and list would show different items.
TSqlCondition TFinaceReportSetForm::GetQueryCondition() const
{
    TSqlCondition c;
    c.sql(QStringLiteral("ReportObjectNo = ")).value(m_reportObjectNo).sql(QStringLiteral(" AND TemplateNo = ")).value(TemplateNo());
    return c;
}

void TFinaceReportSetForm::InitNewRecord()
{
    // The base class goes first so that the defaults below have the last word, and the parent is
    // read only after it has run.
    TvqBaseCustomizeTreeForm::InitNewRecord();
    const auto set = [&](const char* field, const Variant& value) { datasetMaster.FieldByName(QString::fromLatin1(field)).SetValue(value); };
    set("ReportObjectNo", m_reportObjectNo);
    set("TemplateNo", TemplateNo());
    set("DataOrientation", 1);
    set("UniteOrientation", 1);
    set("ProjAttribute", m_reportObjectNo == BalanceSheet ? 2 : 0);
    // UniteReportMark is not among these flags because it depends on the parent and is set at the
    // end. An item without a parent, or whose parent row is not found, gets 0.
    for (const char* flag : {"TextMark", "IfColumnbreakStart", "NOPrintMark", "AuxiliaryMark"}) set(flag, 0);
    // A new item is consolidated as its parent is.
    const TField& parent = datasetMaster.FieldByName(QStringLiteral("ParentReportProjNo"));
    bool mark = false;
    if (!parent.IsNull() && DataModule()) {
        auto up = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT UniteReportMark FROM TAC028 WHERE ReportProjNo = :No"),
                                  {{QStringLiteral("No"), parent.Value()}});
        mark = !up->IsEmpty() && up->Fields(0).AsInteger() != 0;
    }
    set("UniteReportMark", mark ? 1 : 0);
}

void TFinaceReportSetForm::DataSetOpened(TDataSet& dataSet)
{
    TvqBaseCustomizeTreeForm::DataSetOpened(dataSet);
    if (&dataSet != &datasetMaster && &dataSet != &datasetResult) return;
    SetDisplayLabels(dataSet, QStringLiteral("VAC028"));
    // Only the result list hides these columns. FindField gives null for a column the dataset
    // lacks, so a missing one is passed over.
    for (const char* hidden : {"ID", "NoPath", "TemplateNo", "ReportObjectNo", "DataOrientation", "ProjAttribute", "UniteOrientation"})
        if (TField* f = dataSet.FindField(QString::fromLatin1(hidden)); f && &dataSet == &datasetResult) f->SetVisible(false);
}

void TFinaceReportSetForm::FormShow()
{
    // The templates must be loaded before the base class shows the form, since the tree SQL and
    // the query condition both read the selected template.
    ReloadTemplates();
    TvqBaseCustomizeTreeForm::FormShow();
    // The signals were blocked during the reload, so no query came from there; this one runs only
    // if the base class has not opened the result already.
    if (!datasetResult.Active()) Query(GetQueryCondition().LiteralText());
}

// Stores a move made in the tree: first the new parent and position, then the paths, then the
// consolidation mark of the moved subtree. The order matters, because the mark's update finds the
// subtree by the paths just rewritten. An empty parent key means the top level and is stored as
// null. Errors are shown here and do not reach the caller.
void TFinaceReportSetForm::AfterMoveNode(const QString& movedKey, const QString& newParentKey, int listSn)
{
    TADOConnection& c = DataModule()->DBConn;
    try {
        bool mark = false;
        QString parentPath;
        if (!newParentKey.isEmpty()) {
            auto up = bills::openRows(c, QStringLiteral("SELECT ReportProjName, TextMark, UniteReportMark, NoPath FROM TAC028 WHERE ReportProjNo = :No"),
                                      {{QStringLiteral("No"), Variant(newParentKey)}});
            if (up->IsEmpty()) throw EDatabaseError(QStringLiteral("上级报表项目不存在！"));
            // A label item cannot take children. This and the missing parent are checked before
            // the operation scope opens, so a refusal has written nothing.
            if (up->Fields(1).AsInteger() != 0)
                throw EDatabaseError(GetPhrase(7134).replace(QLatin1String("%s"), up->Fields(0).AsString().trimmed()));
            mark = up->Fields(2).AsInteger() != 0;
            parentPath = up->Fields(3).AsString().trimmed();
        }
        TOperationScope tx(c, TOperation::OfObject(ObjectNo, 203));
        bills::execute(c, QStringLiteral("UPDATE TAC028 SET ParentReportProjNo = :Parent, ListSn = :Sn WHERE ReportProjNo = :No"),
                       {{QStringLiteral("Parent"), newParentKey.isEmpty() ? Variant::null() : Variant(newParentKey)},
                        {QStringLiteral("Sn"), Variant(listSn)}, {QStringLiteral("No"), Variant(movedKey)}});
        // The tree-path procedure refuses a move under the item itself or its own subtree.
        ExecUpdateTreePath(QStringLiteral("TAC028"), QStringLiteral("ReportProjNo"), Variant(movedKey), QStringLiteral("ReportProjName"),
                           QStringLiteral("ParentReportProjNo"), QStringLiteral("NoPath"), QStringLiteral("NamePath"), QStringLiteral("Level"), &c);
        // At the top the subtree keeps its own mark; below a parent it takes the parent's
        // (the subtree's paths as the move has just written them).
        if (!newParentKey.isEmpty())
            bills::execute(c, QStringLiteral("UPDATE TAC028 SET UniteReportMark = :Mark WHERE LEFT(NoPath, LEN(:Path)) = :Path"),
                           {{QStringLiteral("Mark"), Variant(mark ? 1 : 0)}, {QStringLiteral("Path"), Variant(parentPath + movedKey + u'/')}});
        // Reached only when the parent, the paths and the marks have all been written; an
        // exception in any of these steps skips the commit.
        tx.commit();
    } catch (const std::exception& e) {
        MessageBox(this, QString::fromUtf8(e.what()), GetPhrase(7008), MB_OK | MB_ICONERROR);
    }
}

// Edits the formula of the selected item and returns true only when it has been stored. The root
// node of the tree is no item and is refused like an empty selection.
bool TFinaceReportSetForm::EditExpression()
{
    TTAC028Rule* rule = ItemRule();
    const QString item = SelectedKey();
    if (!rule || item.isEmpty() || item == TopKey) {
        MessageBox(this, QStringLiteral("请选择一个报表项目！"), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    try {
        QString formula = rule->ItemExpression(item);
        // There are two hooks at different depths: runExpressionDialog replaces the whole window
        // and edits the formula text itself, while runFormulaWindow receives the prepared window
        // and replaces only its modal run. In both cases a false answer or a result other than
        // mrOk leaves the stored formula as it was.
        const bool answered = runExpressionDialog ? runExpressionDialog(formula) : [&] {
            // The formula as its pieces' names, coloured as typed; stored only when it expands.
            TExpressionsSetDialog window(this);
            window.setDataModule(DataModule());
            window.setWindowTitle(QStringLiteral("公式设置"));
            window.SetFormula(item, formula);
            if ((runFormulaWindow ? runFormulaWindow(window) : window.ShowModal()) != mrOk) return false;
            formula = window.GetStoredText();
            return true;
        }();
        if (!answered) return false;
        rule->SetItemExpression(item, formula);
    } catch (const std::exception& e) {
        ShowOperateError(e);
        return false;
    }
    // The reload brings the formula mark in the item's name up to date. It rebuilds the tree, so
    // the item is selected again afterwards.
    ReloadTree();
    SelectNode(item);
    return true;
}

void TFinaceReportSetForm::ExportTemplates()
{
    if (!DataModule()) return;
    // The object's templates as blank fill-in sheets, written as the exchange window writes them.
    TReportInputOutRule engine(DataModule()->DBConn);
    std::vector<TStatementTemplate> templates;
    // The catalogue covers all objects, so only this object's templates are passed on. If none
    // remain, the choice step says so and stops.
    for (const TStatementTemplate& t : engine.Catalogue())
        if (t.ReportObjectNo == m_reportObjectNo) templates.push_back(t);
    ExportStatementWorkbook(this, engine, std::move(templates),
                            QStringLiteral("财务报表模板") + BusinessClock::now().toQDateTime().date().toString(QStringLiteral("yyMMdd")), 0,
                            runTemplateChoice);
}

// Writes one company's calculated statement for a month to a workbook. The procedure's rows give
// the items in their order, and the figures are kept by item number for the sheet writer to ask
// for cell by cell. Nothing is caught here, so the caller has to handle errors.
void TFinaceReportSetForm::ExportStatement(const QString& fileName, const QString& company, const QDate& month)
{
    TADOStoredProc figures;
    figures.Prepare(DataModule()->DBConn, QStringLiteral("CalcStatement;1"));
    figures.Parameters().ParamByName(QStringLiteral("@TemplateNo")).SetValue(TemplateNo());
    figures.Parameters().ParamByName(QStringLiteral("@ComNo")).SetValue(company);
    figures.Parameters().ParamByName(QStringLiteral("@YearMonth")).SetValue(Variant(DateTime::fromQDate(month)));
    figures.Open();
    TStatementSheet sheet;
    auto name = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT ComNm FROM TAF022 WHERE ComNo = :No"), {{QStringLiteral("No"), Variant(company)}});
    // A company number not found in TAF022 is printed itself in place of the name.
    sheet.CompanyName = name->IsEmpty() ? company : name->Fields(0).AsString().trimmed();
    sheet.Year = QString::number(month.year());
    // The month is padded to two digits, so March becomes "03"; StatementFirstColumn gets the same
    // texts as the sheet.
    sheet.Month = QStringLiteral("%1").arg(month.month(), 2, 10, QLatin1Char('0'));
    sheet.StatementNo = QString::number(m_reportObjectNo);
    sheet.StatementName = m_templates->currentText().section(u' ', 0, 0);
    // The month's figure and the year's, under the columns the sheet asks for.
    QHash<QString, std::pair<QString, QString>> values;
    for (figures.First(); !figures.Eof(); figures.Next()) {
        const QString no = figures.FieldByName(QStringLiteral("ReportProjNo")).AsString().trimmed();
        sheet.Items.push_back({no, figures.FieldByName(QStringLiteral("ReportProjName")).AsString().trimmed(),
                               figures.FieldByName(QStringLiteral("IfColumnbreakStart")).AsBoolean()});
        const auto text = [&](const char* field) {
            const TField& f = figures.FieldByName(QString::fromLatin1(field));
            // A null figure becomes an empty text, which keeps it apart from a stored zero.
            return f.IsNull() ? QString() : f.AsCurrency().toString();
        };
        values.insert(no, {text("Sum"), text("YearSum")});
    }
    const QString first = StatementFirstColumn(sheet.StatementNo, sheet.Year, sheet.Month);
    const bool balanceSheet = m_reportObjectNo == BalanceSheet;
    // The comparison with balanceSheet swaps the two figures. For the first column, the balance
    // sheet gives true != true, so YearSum is returned, while another statement gives true !=
    // false, so Sum is returned; the other column is the reverse. The function refers to local
    // variables, so the sheet must be written before this method returns.
    sheet.Value = [&](const QString& item, const QString& column) {
        const auto v = values.value(item);
        // The balance sheet shows the year's beginning first, the others the month first.
        return (column == first) != balanceSheet ? v.first : v.second;
    };
    WriteStatementWorkbook(fileName, sheet);
}

bool TFinaceReportSetForm::CopyTemplate(const QString& targetNo, const QString& sourceNo)
{
    // The tests run in this order and only the first failure is reported; the comparison of the
    // two numbers is reached only when both are filled in.
    const QString refusal = targetNo.isEmpty() ? QStringLiteral("设置的模板不允许为空。")
                            : sourceNo.isEmpty() ? QStringLiteral("来源模板不允许为空。")
                            : targetNo == sourceNo ? QStringLiteral("设置的模板与来源模板不能相同。")
                                                   : QString();
    if (!refusal.isEmpty()) {
        MessageBox(this, refusal, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    // The copy replaces every item of the target template, so nothing is called until the user has
    // agreed.
    if (MessageBox(this, QStringLiteral("本操作将清空模板的所有项目，并替换为来源模板的项目，是否继续？"), QStringLiteral("提示"),
                   MB_OKCANCEL | MB_ICONINFORMATION) == IDCANCEL)
        return false;
    try {
        bills::callProcedure(DataModule()->DBConn, QStringLiteral("RAC061;1"),
                             {{QStringLiteral("@TemplateNo"), Variant(targetNo)}, {QStringLiteral("@SourceTemplateNo"), Variant(sourceNo)}});
    } catch (const std::exception& e) {
        ShowOperateError(e);
        return false;
    }
    // The selection itself has not changed and sends no signal, so after telling of the changed
    // codes the view is refreshed by hand.
    NotifyCodesChanged();
    templateChosen();
    return true;
}

void TFinaceReportSetForm::ShowItemMap()
{
    TNORelationForm map;
    map.setDataModule(DataModule());
    map.Initialize();
    // Execute prepares the map for the current template and must come before the window is shown;
    // when it returns false, no window opens.
    if (!map.Execute(m_reportObjectNo, TemplateNo(), Descriptor().BillKind)) return;
    if (runItemMap) runItemMap(map);
    else map.ShowModal();
}

void TFinaceReportSetForm::ShowTemplates()
{
    TTAC061Form templates(m_reportObjectNo, Descriptor().BillKind);
    templates.setDataModule(DataModule());
    templates.Initialize();
    if (runTemplates) runTemplates(templates);
    else templates.ShowModal();
    // The window may have added, ended or removed templates, so the list is read again however it
    // was closed. The selected template is kept if it still exists, and the explicit call below
    // refreshes the tree and list that the blocked signals did not.
    ReloadTemplates();
    templateChosen();
}

} // namespace orvia::modules::statements
