/*
 * Edits the parameters of a function call written as a code followed by key=value items in square
 * brackets. LoadFunction takes the call apart, reads the function's parameter definitions from the
 * database and fills one row per parameter; GetFunctionText joins the rows into a call again.
 * Between the two, a double-click or button has a second dialog ask for one value, with an editor
 * chosen by the parameter's type. Values are kept as stored codes, with a separate display text
 * worked out by GetValueDisplay. The type letters bind the code together: loading, showing and
 * reading a value must treat them alike.
 */
#include "modules/reports/budget/formulas/TvqExprEditForm.h"

#include "database/schema/Schema.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TCodeTableDispatch.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/formula/ReportLookups.h"
#include "framework/dialogs/pick/PickRegistry.h"
#include "framework/dialogs/pick/TPickDialog.h"
#include "framework/forms/MessageRoutines.h"
#include "platform/db/Field.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orvia::modules::budget {

namespace {

const QString PeriodKey = QStringLiteral("DateType");
// The position is the stored value: "0", "1" and "2" in this order. Reordering the names would
// change the meaning of calls already stored.
const QStringList PeriodNames{QStringLiteral("本月"), QStringLiteral("上月"), QStringLiteral("上年同月")};

// The rows (ID, Name, and PID/NoPath for a tree) of a reference parameter's
// code table: the dispatcher's query of its code, else the table's own
// columns, whose names are checked against the account set's schema.
std::unique_ptr<TADODataSet> referenceRows(TvqDM* dm, const FunctionParameter& p, bool tree)
{
    if (!dm) return nullptr;
    QString sql;
    if (!p.dispatch.trimmed().isEmpty() && dm->CodeTableDispatch.OnCreateCodeDataSet)
        dm->CodeTableDispatch.OnCreateCodeDataSet(p.dispatch.trimmed(), sql);
    // Reached with an empty text when the parameter has no dispatch code, no dispatcher is set, or
    // the dispatcher left the query empty.
    if (sql.isEmpty()) {
        const schema::Table* table = schema::Schema::accountSet().table(p.table.trimmed());
        // Gives null for an unknown table, a blank name or an unknown column alike, so the checks
        // below need one test for each.
        const auto column = [table](const QString& name) { return table && !name.trimmed().isEmpty() ? table->column(name.trimmed()) : nullptr; };
        const schema::Column *no = column(p.noField), *name = column(p.nameField);
        if (!no || !name) return nullptr;
        const schema::Column *parent = column(p.parentField), *path = column(p.pathField);
        // The names put into the text come from the schema's own entries, not from the parameter's
        // definition. Without a parent or path column the query is flat, and a tree built from it
        // has no PID to nest by.
        sql = QStringLiteral("SELECT %1 AS ID, '' AS Code, %2 AS Name").arg(no->name, name->name);
        if (tree && parent && path) sql += QStringLiteral(", %1 AS PID, %2 AS NoPath FROM %3 ORDER BY %2").arg(parent->name, path->name, table->name);
        else sql += QStringLiteral(" FROM %1 ORDER BY %2").arg(table->name, no->name);
    }
    return bills::openRows(dm->DBConn, sql);
}

// A missing column reads as empty text, so callers can ask for PID or MyCode whether or not the
// query has them.
QString field(TDataSet& rows, const char* name)
{
    TField* f = rows.FindField(QString::fromLatin1(name));
    return f ? f->AsString().trimmed() : QString();
}

// Orders the nodes under `parent` (and below) that have a code by their
// codes, case-sensitively; a node without a code keeps its place.
void sortByCode(QTreeWidgetItem* parent, const QHash<QTreeWidgetItem*, QString>& codes)
{
    // The children are detached, reordered and attached again.
    QList<QTreeWidgetItem*> nodes = parent->takeChildren();
    QList<QTreeWidgetItem*> coded;
    for (QTreeWidgetItem* n : nodes)
        if (!codes.value(n).isEmpty()) coded << n;
    std::stable_sort(coded.begin(), coded.end(), [&codes](QTreeWidgetItem* a, QTreeWidgetItem* b) { return codes.value(a) < codes.value(b); });
    // Sorted nodes go back into the slots that coded nodes held. Children coded C, none, A become
    // A, none, C: the middle one does not move.
    for (qsizetype i = 0, k = 0; i < nodes.size(); ++i)
        if (!codes.value(nodes[i]).isEmpty()) nodes[i] = coded[k++];
    parent->addChildren(nodes);
    for (QTreeWidgetItem* n : nodes) sortByCode(n, codes);
}

} // namespace

// These keys get no row in the parameter grid, and so do not appear in the text GetFunctionText
// builds. The list is split at commas and compared exactly, so it must hold no spaces.
QString GetHiddenParams() { return QStringLiteral("ComNo,EndDate,BeginDate"); }

// The first item with exactly this key wins. The item is parted at its first "=", so "K=A=B" gives
// "A=B" for K. An item "K=" gives an empty text, which differs from nothing, the answer for a key
// that is absent.
std::optional<QString> FindParamValue(const QString& items, const QString& key)
{
    for (const QString& item : items.split(u';')) {
        const qsizetype eq = item.indexOf(u'=');
        if (eq >= 0 && item.left(eq) == key) return item.mid(eq + 1);
    }
    return std::nullopt;
}

// Turns a stored value into what the grid shows, by type. An empty result means there is nothing
// to show: the value is empty, outside its type's range, or matches no row of the code table.
QString GetValueDisplay(TvqDM* dm, const FunctionParameter& p, const QString& value)
{
    if (value.isEmpty()) return {};
    if (p.type == u"B") return value == u"0" ? QStringLiteral("否") : value == u"1" ? QStringLiteral("是") : QString();
    if (p.type == u"D" || p.type == u"C") return value;
    if (p.type == u"0") {
        const int k = value.toInt();
        // The length check turns away forms such as "01", and the range check keeps the index
        // inside PeriodNames; "3" shows nothing.
        return value.size() == 1 && k >= 0 && k <= 2 ? PeriodNames[k] : QString();
    }
    if (p.type != u"R" || !dm) return {};
    // Several codes are stored in one value, parted by "|".
    const QStringList ids = value.split(u'|', Qt::SkipEmptyParts);
    if (ids.isEmpty()) return {};
    // The names of the codes, the codes bound as parameters.
    QString sql;
    if (!p.dispatch.trimmed().isEmpty() && dm->CodeTableDispatch.OnCreateCodeDataSet) {
        QString list;
        dm->CodeTableDispatch.OnCreateCodeDataSet(p.dispatch.trimmed(), list);
        // The list becomes a subquery, where some databases refuse an ORDER BY, so it is cut off
        // first. The order of the names then rests with the database.
        if (const qsizetype order = list.indexOf(QLatin1String(" ORDER BY "), 0, Qt::CaseInsensitive); order >= 0) list.truncate(order);
        if (!list.trimmed().isEmpty()) sql = QStringLiteral("SELECT Name FROM (") + list + QStringLiteral(") T WHERE ID IN (@IDS)");
    }
    // Without a dispatcher's query the names come straight from the parameter's table, its columns
    // checked against the schema. Either way the text still holds @IDS, filled in below.
    if (sql.isEmpty()) {
        const schema::Table* table = schema::Schema::accountSet().table(p.table.trimmed());
        const schema::Column* no = table ? table->column(p.noField.trimmed()) : nullptr;
        const schema::Column* name = table ? table->column(p.nameField.trimmed()) : nullptr;
        if (!no || !name) return {};
        sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 IN (@IDS)").arg(name->name, table->name, no->name);
    }
    bills::SqlArgs args;
    QStringList marks;
    // Each code gets a mark of its own: "A|B" becomes IN (:I0,:I1).
    for (int i = 0; i < ids.size(); ++i) {
        marks << QStringLiteral(":I%1").arg(i);
        args.emplace_back(QStringLiteral("I%1").arg(i), ids[i].trimmed());
    }
    auto rows = bills::openRows(dm->DBConn, sql.replace(QLatin1String("@IDS"), marks.join(u',')), args);
    QStringList names;
    // The names follow the rows of the query, not the order of the codes in the value, and a code
    // without a row drops out.
    for (rows->First(); !rows->Eof(); rows->Next()) names << rows->Fields(0).AsString().trimmed();
    return names.join(u',');
}

// --- one value -------------------------------------------------------------------------------

TvqSetParaValueForm::TvqSetParaValueForm(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("vqSetParaValueForm"));
    setWindowTitle(QStringLiteral("设置参数值"));
    resize(360, 320);
    auto* area = new QVBoxLayout(ClientArea());
    Label1 = new QLabel(ClientArea());
    Label1->setObjectName(QStringLiteral("Label1"));
    area->addWidget(Label1);
    // ShowParameter selects by position, 0 for yes and 1 for no, while GetValue reads the item
    // data. The order of these two items therefore matters.
    YesNoBox = new QComboBox(ClientArea());
    YesNoBox->setObjectName(QStringLiteral("YesNoBox"));
    YesNoBox->addItem(QStringLiteral("是"), QStringLiteral("1"));
    YesNoBox->addItem(QStringLiteral("否"), QStringLiteral("0"));
    DateEdit = new QDateEdit(ClientArea());
    DateEdit->setObjectName(QStringLiteral("DateEdit"));
    DateEdit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    DateEdit->setCalendarPopup(true);
    TextEdit = new QLineEdit(ClientArea());
    TextEdit->setObjectName(QStringLiteral("TextEdit"));
    // ";" parts the items of a call: a text holding one would not read back.
    TextEdit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^;]*")), TextEdit));
    TreeView = new QTreeWidget(ClientArea());
    TreeView->setObjectName(QStringLiteral("TreeView"));
    TreeView->setHeaderHidden(true);
    ListBox = new QListWidget(ClientArea());
    ListBox->setObjectName(QStringLiteral("ListBox"));
    PeriodBox = new QComboBox(ClientArea());
    PeriodBox->setObjectName(QStringLiteral("PeriodBox"));
    // The item data is the index as text, the same form the period value has in a call.
    for (int i = 0; i < PeriodNames.size(); ++i) PeriodBox->addItem(PeriodNames[i], QString::number(i));
    // The six editors share one place in the dialog; ShowParameter hides them and shows the one
    // that fits.
    for (QWidget* w : std::initializer_list<QWidget*>{YesNoBox, DateEdit, TextEdit, TreeView, ListBox, PeriodBox}) area->addWidget(w);
    QPushButton* ok = AddButton(QStringLiteral("btnOK"), QStringLiteral("确定"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { setModalResult(mrOk); });
    btnCancel()->setText(QStringLiteral("取消"));
    connect(btnCancel(), &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
}

// Returns the modal result. After mrOk the caller fetches the value with GetValue, while the form
// still exists.
int TvqSetParaValueForm::Execute(const FunctionParameter& parameter)
{
    ShowParameter(parameter);
    return ShowModal();
}

void TvqSetParaValueForm::ShowParameter(const FunctionParameter& p)
{
    // Kept because GetValue later picks the editor to read by this parameter's type, parent field
    // and key.
    m_parameter = p;
    for (QWidget* w : std::initializer_list<QWidget*>{YesNoBox, DateEdit, TextEdit, TreeView, ListBox, PeriodBox}) w->hide();
    Label1->setText(p.caption + u':');
    const QStringList chosen = p.value.split(u'|', Qt::SkipEmptyParts);
    if (p.type == u"B") {
        // Any value but "0" starts on yes, the empty one included.
        YesNoBox->setCurrentIndex(p.value == u"0" ? 1 : 0);
        YesNoBox->show();
    } else if (p.type == u"D") {
        const QDate d = QDate::fromString(p.value, QStringLiteral("yyyy-MM-dd"));
        // The earliest date the editor allows stands for no date. GetValue turns it back into an
        // empty text, so an unset parameter stays unset when confirmed untouched.
        DateEdit->setDate(d.isValid() ? d : DateEdit->minimumDate());
        DateEdit->show();
    } else if (p.type == u"C") {
        // The limit is set before the text, since the editor still carries the limit of the
        // parameter shown before. A length of zero or less means no limit of its own, and 32767 is
        // the line edit's default.
        TextEdit->setMaxLength(p.length > 0 ? p.length : 32767);
        TextEdit->setText(p.value);
        TextEdit->show();
    } else if (p.type == u"R" && !p.parentField.trimmed().isEmpty()) {
        // A parent field makes the choice a tree, otherwise it is a list. GetValue decides by the
        // same test and has to stay in step with this one.
        fillTree(p, chosen);
        TreeView->show();
    } else if (p.type == u"R") {
        fillList(p, chosen);
        ListBox->show();
    } else if (p.key == PeriodKey) {
        // The first entry is the fallback for an empty or unknown value.
        PeriodBox->setCurrentIndex(0);
        if (const int k = PeriodBox->findData(p.value); !p.value.isEmpty() && k >= 0) PeriodBox->setCurrentIndex(k);
        PeriodBox->show();
    }
}

// Builds the tree in two passes, as a row may come before its parent. The first pass makes the
// items and remembers their parents' codes, the second links them.
void TvqSetParaValueForm::fillTree(const FunctionParameter& p, const QStringList& chosen)
{
    TreeView->clear();
    auto rows = referenceRows(DataModule(), p, true);
    if (!rows) return;
    QHash<QString, QTreeWidgetItem*> byId;
    QHash<QTreeWidgetItem*, QString> codes;
    QList<QPair<QString, QTreeWidgetItem*>> pending;
    for (rows->First(); !rows->Eof(); rows->Next()) {
        auto* item = new QTreeWidgetItem(QStringList{field(*rows, "Name")});
        const QString id = field(*rows, "ID");
        item->setData(0, Qt::UserRole, id);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, chosen.contains(id) ? Qt::Checked : Qt::Unchecked);
        byId.insert(id, item);
        codes.insert(item, field(*rows, "MyCode"));
        pending.append({field(*rows, "PID"), item});
    }
    for (const auto& [parent, item] : pending) {
        // An item whose parent code is empty, unknown or its own goes to the top level.
        if (QTreeWidgetItem* up = byId.value(parent); up && up != item) up->addChild(item);
        else TreeView->addTopLevelItem(item);
    }
    // A code table that gives its rows' own codes shows them in that order.
    if (rows->FindField(QStringLiteral("MyCode"))) sortByCode(TreeView->invisibleRootItem(), codes);
    TreeView->expandAll();
}

// A code that occurs more than once gets one entry, named by its first row; otherwise it could be
// ticked twice and end up in the value twice.
void TvqSetParaValueForm::fillList(const FunctionParameter& p, const QStringList& chosen)
{
    ListBox->clear();
    auto rows = referenceRows(DataModule(), p, false);
    if (!rows) return;
    QSet<QString> seen;
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const QString id = field(*rows, "ID");
        if (seen.contains(id)) continue;
        seen.insert(id);
        // Passing the list box as parent adds the item to it, and the box then owns it.
        auto* item = new QListWidgetItem(field(*rows, "Name"), ListBox);
        item->setData(Qt::UserRole, id);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(chosen.contains(id) ? Qt::Checked : Qt::Unchecked);
    }
}

// The reverse of ShowParameter: reads the editor that it showed for the type. A parameter that got
// no editor gives an empty value.
QString TvqSetParaValueForm::GetValue() const
{
    const QString& type = m_parameter.type;
    if (type == u"B") return YesNoBox->currentData().toString();
    if (type == u"D") return DateEdit->date() == DateEdit->minimumDate() ? QString() : DateEdit->date().toString(QStringLiteral("yyyy-MM-dd"));
    // The validator stops a typed ";", but a text set by code does not pass through it, so the
    // character is removed here as well.
    if (type == u"C") return TextEdit->text().remove(u';');
    if (type == u"R") {
        QStringList ids;
        if (!m_parameter.parentField.trimmed().isEmpty()) {
            // Ticks are independent of each other: a ticked node adds its own code, not those of
            // its children.
            for (QTreeWidgetItemIterator it(TreeView, QTreeWidgetItemIterator::Checked); *it; ++it) ids << (*it)->data(0, Qt::UserRole).toString();
        } else {
            for (int i = 0; i < ListBox->count(); ++i)
                if (ListBox->item(i)->checkState() == Qt::Checked) ids << ListBox->item(i)->data(Qt::UserRole).toString();
        }
        // Quotes go and commas become the separator of the stored form, so the ticked codes "A"
        // and "B,C" give "A|B|C".
        return ids.join(u'|').remove(u'\'').replace(u',', u'|');
    }
    if (m_parameter.key == PeriodKey) return PeriodBox->currentData().toString();
    return {};
}

// --- the parameters of a function ------------------------------------------------------------

TvqExprEditForm::TvqExprEditForm(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("vqExprEditForm"));
    setWindowTitle(QStringLiteral("设置公式参数"));
    resize(480, 360);
    auto* area = new QVBoxLayout(ClientArea());
    panExprNm = new QLabel(ClientArea());
    panExprNm->setObjectName(QStringLiteral("panExprNm"));
    area->addWidget(panExprNm);
    gridPara = new QTableWidget(0, 2, ClientArea());
    gridPara->setObjectName(QStringLiteral("gridPara"));
    gridPara->setHorizontalHeaderLabels({QStringLiteral("参数名"), QStringLiteral("参数值")});
    gridPara->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridPara->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridPara->horizontalHeader()->setStretchLastSection(true);
    area->addWidget(gridPara);
    connect(gridPara, &QTableWidget::cellClicked, this,
            [this](int, int column) { gridPara->setToolTip(column == 1 ? QStringLiteral("双击设置参数值") : QString()); });
    // A double-click on the name column does nothing; the value column opens the same action as
    // the button.
    connect(gridPara, &QTableWidget::cellDoubleClicked, this, [this](int, int column) {
        if (column == 1) actSetParaValueExecute();
    });
    QPushButton* ok = AddButton(QStringLiteral("btnOK"), QStringLiteral("确定"));
    connect(ok, &QPushButton::clicked, this, [this] { setModalResult(mrOk); });
    QPushButton* value = AddButton(QStringLiteral("btnSetParaValue"), QStringLiteral("设置参数值"));
    connect(value, &QPushButton::clicked, this, &TvqExprEditForm::actSetParaValueExecute);
    QPushButton* choose = AddButton(QStringLiteral("btnSelExpr"), QStringLiteral("选择公式"));
    connect(choose, &QPushButton::clicked, this, &TvqExprEditForm::actSelExprExecute);
    btnCancel()->setText(QStringLiteral("取消"));
    connect(btnCancel(), &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
}

// Fills in the two questions unless they were set beforehand, so a replacement given by the caller
// stays in force.
void TvqExprEditForm::FormCreate()
{
    TvqDialog::FormCreate();
    if (!chooseValue)
        chooseValue = [this](const FunctionParameter& p) -> std::optional<QString> {
            TvqSetParaValueForm form(this);
            form.setDataModule(DataModule());
            if (form.Execute(p) != mrOk) return std::nullopt;
            return form.GetValue();
        };
    if (!chooseFunction)
        chooseFunction = [this](const QStringList& allowed, const QString& current) -> std::optional<QString> {
            if (!DataModule()) return std::nullopt;
            bills::SqlArgs args;
            QStringList marks;
            // actSelExprExecute turns away an empty list before it asks, so the IN list built here
            // has at least one mark on that path.
            for (int i = 0; i < allowed.size(); ++i) {
                marks << QStringLiteral(":C%1").arg(i);
                args.emplace_back(QStringLiteral("C%1").arg(i), allowed[i]);
            }
            auto rows = bills::openRows(DataModule()->DBConn,
                                        QStringLiteral("SELECT GetDataProcNo AS ID, GetDataProcNo AS Code, GetDataProcName AS Name, StorageProc "
                                                       "FROM TAF224 WHERE GetDataProcNo IN (%1) ORDER BY GetDataProcNo")
                                            .arg(marks.join(u',')),
                                        args);
            std::unique_ptr<TPickDialog> dialog(CreatePicker(QStringLiteral("Tformdlgquery"), this));
            // The dialog gets a plain pointer, and the rows stay owned here. They are declared
            // before the dialog, so they live until it is gone.
            dialog->request.source = rows.get();
            dialog->request.keyField = QStringLiteral("ID");
            dialog->request.codeField = QStringLiteral("Code");
            dialog->request.nameField = QStringLiteral("Name");
            dialog->request.title = QStringLiteral("公式选择窗");
            dialog->request.multiple = false;
            dialog->request.canAppend = false;
            dialog->Prepare();
            // Set after Prepare, once the request has been taken up, so that the dialog opens on
            // the function now being edited.
            dialog->SetCurrentId(current);
            if (dialog->exec() != QDialog::Accepted) return std::nullopt;
            return dialog->CurrentId();
        };
}

// The function text may be a bare code or a whole call. A set runModal replaces showing the
// dialog, but the function is loaded first in both cases.
int TvqExprEditForm::Execute(const QString& reportNo, const QString& functionText)
{
    LoadFunction(reportNo, functionText);
    if (runModal) return runModal(*this);
    return ShowModal();
}

// Replaces whatever was loaded before. The code is the part in front of "[", or the whole text if
// there is none: "F1[K=A]" and "F1" both load F1.
void TvqExprEditForm::LoadFunction(const QString& reportNo, const QString& text)
{
    m_report = reportNo.trimmed();
    panExprNm->clear();
    m_rows.clear();
    m_name.clear();
    const qsizetype open = text.indexOf(u'[');
    m_code = (open < 0 ? text : text.left(open)).trimmed();
    TvqDM* dm = DataModule();
    auto function = dm ? bills::openRows(dm->DBConn, QStringLiteral("SELECT GetDataProcName FROM TAF224 WHERE GetDataProcNo = :C"),
                                         {{QStringLiteral("C"), m_code}})
                       : nullptr;
    if (!function || function->Eof()) {
        // An unknown function, or no data module, leaves no rows and the code "-1", so
        // GetFunctionText then gives "-1[]".
        m_code = QStringLiteral("-1");
        showRows();
        return;
    }
    m_name = function->Fields(0).AsString().trimmed();
    panExprNm->setText(m_name);
    const QStringList hidden = GetHiddenParams().split(u',');
    // Left joins keep a parameter whose type or code table is not defined; it still gets a row,
    // with those parts empty. ListSn sets the order of the rows and so that of the items in the
    // text.
    auto rows = bills::openRows(dm->DBConn,
                                QStringLiteral("SELECT a.ParameEnName, a.ParameChsName, b.NoTableName, c.NoField, c.NameField, b.ParameType, "
                                               "c.ParentNoField, c.NoPathField, c.StartStateField, b.DispatchCode, b.ParameLength FROM TAF318 a "
                                               "LEFT JOIN TAF319 b ON a.ObjectCommonParameName = b.ParameNo "
                                               "LEFT JOIN TAF320 c ON c.NoTableName = b.NoTableName WHERE a.GetDataProcNo = :C ORDER BY a.ListSn"),
                                {{QStringLiteral("C"), m_code}});
    for (rows->First(); !rows->Eof(); rows->Next()) {
        FunctionParameter p;
        p.key = rows->Fields(0).AsString().trimmed();
        // Skipped before a row is made, so the hidden keys can be neither shown nor edited here.
        if (hidden.contains(p.key)) continue;
        p.caption = rows->Fields(1).AsString().trimmed();
        p.table = rows->Fields(2).AsString().trimmed();
        p.noField = rows->Fields(3).AsString().trimmed();
        p.nameField = rows->Fields(4).AsString().trimmed();
        p.type = rows->Fields(5).AsString().trimmed();
        p.parentField = rows->Fields(6).AsString().trimmed();
        p.pathField = rows->Fields(7).AsString().trimmed();
        p.startStateField = rows->Fields(8).AsString().trimmed();
        p.dispatch = rows->Fields(9).AsString().trimmed();
        p.length = rows->Fields(10).AsInteger();
        m_rows.push_back(p);
    }
    // The period has no definition to read, so its row is made here, last in the grid. Type "0" is
    // how the other methods recognise it.
    FunctionParameter period;
    period.key = PeriodKey;
    period.caption = QStringLiteral("期间类型");
    period.type = QStringLiteral("0");
    m_rows.push_back(period);
    const qsizetype close = text.indexOf(u']', open);
    // Takes what lies between the brackets, or the rest of the text if the closing one is missing.
    // In "F1[K=A]" the brackets stand at 2 and 6, so 6 - 2 - 1 = 3 characters are taken: "K=A".
    const QString items = open < 0 ? QString() : text.mid(open + 1, (close < 0 ? text.size() : close) - open - 1);
    // Values are matched by key, not by position, so the order of the items in the text does not
    // matter. Items without a row here are ignored, and a parameter without an item stays empty,
    // except the period, which starts at "0".
    for (FunctionParameter& p : m_rows) {
        if (const auto value = FindParamValue(items, p.key)) {
            p.value = *value;
            p.display = GetValueDisplay(dm, p, p.value);
        } else if (p.type == u"0") {
            p.value = QStringLiteral("0");
            p.display = PeriodNames[0];
        }
    }
    showRows();
}

// Grid row i always shows m_rows[i]; actSetParaValueExecute relies on this to find the parameter
// behind the current row.
void TvqExprEditForm::showRows()
{
    gridPara->setRowCount(int(m_rows.size()));
    for (int i = 0; i < int(m_rows.size()); ++i) {
        gridPara->setItem(i, 0, new QTableWidgetItem(m_rows[size_t(i)].caption));
        gridPara->setItem(i, 1, new QTableWidgetItem(m_rows[size_t(i)].display));
    }
    if (!m_rows.empty()) gridPara->setCurrentCell(0, 0);
    gridPara->resizeColumnToContents(0);
}

// The period is set apart and put first, although its row is the last. With K set to A, L empty
// and period "1", the items are ";K=A;L=" and the result is "F1[DateType=1;K=A;L=]". Empty values
// keep their item.
QString TvqExprEditForm::GetFunctionText() const
{
    QString period, items;
    for (const FunctionParameter& p : m_rows) {
        if (p.type == u"0") period = p.value;
        else items += u';' + p.key + u'=' + p.value;
    }
    // The items start with ";", which parts them from the period; without a period that first
    // character is dropped.
    const QString params = period.isEmpty() ? items.mid(1) : PeriodKey + u'=' + period + items;
    return m_code + u'[' + params + u']';
}

// Offers the functions allowed for the loaded report. Without any there is nothing to choose from,
// so the user gets a message and the loaded function stays.
void TvqExprEditForm::actSelExprExecute()
{
    const QString list = DataModule() ? formula::GetParallelExpressions(DataModule()->DBConn, m_report).trimmed() : QString();
    const QStringList allowed = list.split(u',', Qt::SkipEmptyParts);
    if (allowed.isEmpty()) {
        ShowMsgBox(this, QStringLiteral("该报表未设置报表公式，请设置报表公式！"), QString(), MB_OK, 0);
        return;
    }
    QStringList codes;
    // The stored entries may carry spaces or quotes, while the query compares bare codes.
    for (const QString& c : allowed) codes << c.trimmed().remove(u'\'');
    if (!chooseFunction) return;
    // Loading the chosen function rebuilds the rows from its text, so values entered for the
    // former function are dropped. A cancelled or blank choice changes nothing.
    if (const auto chosen = chooseFunction(codes, m_code); chosen && !chosen->trimmed().isEmpty()) LoadFunction(m_report, chosen->trimmed());
}

// Works on the current row, and does nothing without one or while no value question is set.
void TvqExprEditForm::actSetParaValueExecute()
{
    const int row = gridPara->currentRow();
    if (row < 0 || row >= int(m_rows.size()) || !chooseValue) return;
    // The reference points into m_rows and is used again after the question returns, so
    // chooseValue must not load another function meanwhile.
    FunctionParameter& p = m_rows[size_t(row)];
    const auto value = chooseValue(p);
    if (!value) return;
    p.value = *value;
    // The display text is worked out again from the new value, so the grid shows names while the
    // row keeps the codes. Cancelling leaves both as they were.
    p.display = GetValueDisplay(DataModule(), p, p.value);
    gridPara->item(row, 1)->setText(p.display);
}

} // namespace orvia::modules::budget
