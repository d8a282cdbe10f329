/*
 * Manages custom report layouts: lists them by system and report object, and deletes, exports,
 * imports or opens them. LoadSystems fills the tree and m_allObjects; a press in the tree sets a
 * filter path, ApplyObjectFilter fills the object grid from it, and the checked objects, or else
 * the current one, decide which layouts LoadTemplates lists. m_filling is set while code fills or
 * checks the grids, so that their handlers stay quiet. exportLine and RunImportScript share one
 * exact text form and must be changed together.
 */
#include "modules/reports/custom/TVQGovernReportForm.h"

#include "framework/data/query/ReportLayoutOffer.h"

#include "modules/reports/CheckGrid.h"

#include "framework/data/ado/TADOConnection.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/datamodules/SqlRoutines.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/MessageRoutines.h"
#include "framework/forms/ObjectFormRoutines.h"
#include "framework/forms/TMyReportMesBoxFrm.h"
#include "framework/forms/reports/TvqReportFormExtend.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/ProgressWindow.h"
#include "platform/ui/WaitCursor.h"

#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSplitter>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orvia {

namespace {

const QString HintCaption = QStringLiteral("提示");

// The columns of a layout as the script carries them, in this order.
const QStringList& scriptColumns()
{
    // The order is shared by the export's SELECT, its UPDATE and INSERT lists and the import's
    // check, so a change here makes scripts exported before fail to import. ReportTemplateNo must
    // stay first, as the import compares the first value with the key. The import's pattern takes
    // names of letters alone.
    static const QStringList columns{QStringLiteral("ReportTemplateNo"),
                                     QStringLiteral("ReportTemplateName"),
                                     QStringLiteral("ReportTemplateExp"),
                                     QStringLiteral("ReportObjectNo"),
                                     QStringLiteral("ReportFilterComponentMessage"),
                                     QStringLiteral("ReportTotalField"),
                                     QStringLiteral("ReportListField"),
                                     QStringLiteral("ReportAccessingManList"),
                                     QStringLiteral("ReportHandlerNo"),
                                     QStringLiteral("ObjectKind"),
                                     QStringLiteral("ListNo"),
                                     QStringLiteral("IfService"),
                                     QStringLiteral("ServiceSQLSentence"),
                                     QStringLiteral("ChsNo")};
    return columns;
}

// A field as the script writes it.
QString literal(const TField& field)
{
    // Null is tested before the type, so a null text becomes NULL and not a quoted empty string.
    if (field.IsNull())
        return QStringLiteral("NULL");
    switch (field.DataType()) {
    case ftString:
    case ftFixedChar:
    case ftWideString:
    case ftMemo:
    case ftFmtMemo:
    case ftDate:
    case ftTime:
    case ftDateTime:
    case ftTimeStamp:
        return sql::quotedLiteral(field.AsString());
    case ftBoolean:
        return field.AsBoolean() ? QStringLiteral("1") : QStringLiteral("0");
    // Binary content is written as one hexadecimal number: the bytes 0A FF become 0x0AFF.
    case ftBlob:
    case ftBytes:
    case ftVarBytes:
    case ftGraphic:
    case ftTypedBinary:
        return QStringLiteral("0x") + QString::fromLatin1(field.AsBytes().toHex().toUpper());
    default:
        return field.AsString();
    }
}

// The literals of a VALUES list, or nothing when the text is anything else.
std::optional<std::vector<Variant>> parseValues(const QString& text)
{
    // Reads from left to right, one literal and then a comma or the end. The text 12,'a''b',NULL
    // gives the number 12, the text a'b and a null. An empty text or a comma at the end gives
    // nothing, as a literal must follow.
    std::vector<Variant> values;
    // The pattern is anchored to the start of the rest of the text, so a number has to begin at i.
    // A plus sign or an exponent is not taken.
    static const QRegularExpression number(QStringLiteral("\\A-?\\d+(\\.\\d+)?"));
    int i = 0;
    const int n = int(text.size());
    const auto skipBlanks = [&] {
        while (i < n && text[i].isSpace())
            ++i;
    };
    for (;;) {
        skipBlanks();
        if (i < n && text[i] == u'\'') {
            QString value;
            ++i;
            bool closed = false;
            while (i < n) {
                if (text[i] == u'\'') {
                    // Two quotes in a row stand for one quote within the text; a single one closes
                    // it.
                    if (i + 1 < n && text[i + 1] == u'\'') {
                        value += QLatin1Char('\'');
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                value += text[i++];
            }
            if (!closed)
                return std::nullopt;
            values.emplace_back(value);
        } else if (text.mid(i, 4).compare(QStringLiteral("NULL"), Qt::CaseInsensitive) == 0) {
            values.push_back(Variant::null());
            i += 4;
        } else if (const auto m = number.match(QStringView(text).mid(i)); m.hasMatch()) {
            const QString digits = m.captured(0);
            // Group 1 is the fraction: 12 becomes a 64-bit integer, 1.5 a double. Digits too long
            // for 64 bits become 0, which the import then refuses because the rebuilt statement
            // differs.
            if (m.captured(1).isEmpty())
                values.emplace_back(digits.toLongLong());
            else
                values.emplace_back(digits.toDouble());
            i += int(digits.size());
        } else {
            return std::nullopt;
        }
        skipBlanks();
        if (i == n)
            return values;
        if (text[i] != u',')
            return std::nullopt;
        ++i;
    }
}

// ":p0, :p1, ..." for the values, with their arguments.
QString parameterList(const QList<int>& values, const QString& prefix, SqlArgs& args, bool asText)
{
    // The values 7 and 9 with the prefix "t" give ":t0, :t1" and the arguments t0 = 7 and t1 = 9.
    // An empty list gives an empty text, which would not be valid inside IN (), so
    // BuildExportScript returns before calling this.
    QStringList marks;
    for (int i = 0; i < values.size(); ++i) {
        const QString name = prefix + QString::number(i);
        marks << QLatin1Char(':') + name;
        args.emplace_back(name, asText ? Variant(QString::number(values[i])) : Variant(values[i]));
    }
    return marks.join(QStringLiteral(", "));
}

// One line of the export: an upsert of the layout with these literals, in the columns' order.
QString exportLine(const QString& number, const QStringList& literals)
{
    QStringList assignments;
    for (int i = 0; i < scriptColumns().size(); ++i)
        assignments << QLatin1Char('[') + scriptColumns()[i] + QStringLiteral("] = ") + literals.value(i);
    // The key is quoted here even though the same number may stand bare in the VALUES list. The
    // blanks in the text below count too: RunImportScript expects the one at the start, the double
    // ones before UPDATE and INSERT, and the one at the end.
    const QString key = sql::quotedLiteral(number);
    // Concatenated: a value may hold any text, also "%1".
    return QStringLiteral(" IF EXISTS (SELECT ReportTemplateNo FROM TAF225 WHERE [ReportTemplateNo] = ") + key + QStringLiteral(")  UPDATE TAF225 SET ") +
           assignments.join(QLatin1Char(',')) + QStringLiteral(" WHERE [ReportTemplateNo] = ") + key + QStringLiteral(" ELSE  INSERT TAF225 (") +
           scriptColumns().join(QLatin1Char(',')) + QStringLiteral(") VALUES (") + literals.join(QLatin1Char(',')) + QStringLiteral(") ");
}

} // namespace

TVQGovernReportForm::TVQGovernReportForm(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("VQGovernReportForm"));
    setCaption(QStringLiteral("自定义报表管理"));
    auto* layout = new QHBoxLayout(ClientArea());
    auto* splitter = new QSplitter(ClientArea());
    layout->addWidget(splitter);
    auto* navigation = new QWidget(splitter);
    navigation->setObjectName(QStringLiteral("PanelNavi"));
    auto* navigationLayout = new QVBoxLayout(navigation);
    navigationLayout->setContentsMargins(0, 0, 0, 0);
    ReportTreeView = new QTreeWidget(navigation);
    ReportTreeView->setObjectName(QStringLiteral("ReportTreeView"));
    ReportTreeView->setHeaderLabel(QStringLiteral("系统"));
    ReportTreeView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Mouse presses in an item view arrive at its viewport, not at the tree widget, so the filter
    // has to sit there.
    ReportTreeView->viewport()->installEventFilter(this);
    navigationLayout->addWidget(ReportTreeView, 1);
    IfCheckAllObjects = new QCheckBox(QStringLiteral("全选"), navigation);
    IfCheckAllObjects->setObjectName(QStringLiteral("IfCheckAllObjects"));
    navigationLayout->addWidget(IfCheckAllObjects);
    ObjectGrid = checkGrid(navigation, "ObjectGrid", {QStringLiteral("报表名称")});
    navigationLayout->addWidget(ObjectGrid, 1);
    auto* templates = new QWidget(splitter);
    auto* templateLayout = new QVBoxLayout(templates);
    templateLayout->setContentsMargins(0, 0, 0, 0);
    IfCheckAllTemplates = new QCheckBox(QStringLiteral("全选"), templates);
    IfCheckAllTemplates->setObjectName(QStringLiteral("IfCheckAllTemplates"));
    templateLayout->addWidget(IfCheckAllTemplates);
    TemplateGrid = checkGrid(templates, "TemplateGrid", {QStringLiteral("报表名称"), QStringLiteral("报表说明"), QStringLiteral("设置人")});
    templateLayout->addWidget(TemplateGrid, 1);
    splitter->setStretchFactor(1, 2);

    BtnHideTree = AddButton(QStringLiteral("BtnHideTree"), QStringLiteral("隐藏类别"));
    BtnMyReport = AddButton(QStringLiteral("BtnMyReport"), QStringLiteral("设为我的报表"));
    BtnImport = AddButton(QStringLiteral("BtnImport"), QStringLiteral("导入"));
    BtnImport->setToolTip(QStringLiteral("导入自定义报表"));
    BtnExport = AddButton(QStringLiteral("BtnExport"), QStringLiteral("导出"));
    BtnExport->setToolTip(QStringLiteral("导出自定义报表"));
    BtnDelete = AddButton(QStringLiteral("BtnDelete"), QStringLiteral("删除"));
    BtnDelete->setToolTip(QStringLiteral("删除自定义报表"));
    btnCancel()->setText(QStringLiteral("退出"));
    connect(btnCancel(), &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
    connect(BtnDelete, &QPushButton::clicked, this, [this] { DeleteTemplates(); });
    connect(BtnExport, &QPushButton::clicked, this, [this] { ExportTemplates(); });
    connect(BtnImport, &QPushButton::clicked, this, [this] { ImportTemplates(); });
    connect(BtnMyReport, &QPushButton::clicked, this, [this] { SetMyReports(); });
    connect(BtnHideTree, &QPushButton::clicked, this, [this] {
        // isHidden tells whether the tree itself was hidden, whatever the state of its parents.
        const bool hide = !ReportTreeView->isHidden();
        ReportTreeView->setVisible(!hide);
        BtnHideTree->setText(hide ? QStringLiteral("显示类别") : QStringLiteral("隐藏类别"));
    });

    // Each start begins the 100 ms anew, so several quick presses in the tree lead to one reload,
    // with the last path.
    m_filterTimer = new QTimer(this);
    m_filterTimer->setSingleShot(true);
    m_filterTimer->setInterval(100);
    connect(m_filterTimer, &QTimer::timeout, this, [this] { ApplyObjectFilter(); });
    // A press is used rather than a change of the current item, so pressing the node that is
    // already current sets its filter again, for instance after a press beside the nodes.
    connect(ReportTreeView, &QTreeWidget::itemPressed, this, [this](QTreeWidgetItem* item) { SetFilterPath(item->data(0, Qt::UserRole).toString()); });

    connect(ObjectGrid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (m_filling || item->column() != 0)
            return;
        // One row unchecked means that not all are chosen. The box is cleared with its signals
        // blocked, as its toggled handler would otherwise uncheck the remaining rows too.
        if (item->checkState() != Qt::Checked && IfCheckAllObjects->isChecked()) {
            const QSignalBlocker quiet(IfCheckAllObjects);
            IfCheckAllObjects->setChecked(false);
        }
        ReloadTemplates();
    });
    connect(ObjectGrid, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous, int) {
        // Moving between the cells of one row does not change the chosen object, so it does not
        // reload.
        if (!m_filling && row != previous)
            ReloadTemplates();
    });
    connect(TemplateGrid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (m_filling || item->column() != 0)
            return;
        if (item->checkState() != Qt::Checked && IfCheckAllTemplates->isChecked()) {
            const QSignalBlocker quiet(IfCheckAllTemplates);
            IfCheckAllTemplates->setChecked(false);
        }
    });
    connect(TemplateGrid, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { OpenTemplate(row); });
    connect(IfCheckAllObjects, &QCheckBox::toggled, this, [this](bool on) {
        // checkAll keeps the grid's handler quiet, so the layouts are loaded once afterwards and
        // not once for each row.
        checkAll(ObjectGrid, on);
        ReloadTemplates();
    });
    connect(IfCheckAllTemplates, &QCheckBox::toggled, this, [this](bool on) { checkAll(TemplateGrid, on); });
    resize(820, 520);
}

TVQGovernReportForm::~TVQGovernReportForm() = default;

TADOConnection& TVQGovernReportForm::connection()
{
    if (TvqDM* dm = DataModule())
        return dm->DBConn;
    return RoutineConnection();
}

void TVQGovernReportForm::FormShow()
{
    TvqDialog::FormShow();
    // LoadSystems reads through connection(), which prefers the form's data module, so the shared
    // one has to be set before it.
    if (!DataModule())
        setDataModule(TvqDM::Instance());
    LoadSystems();
}

bool TVQGovernReportForm::eventFilter(QObject* watched, QEvent* event)
{
    // A press beside the nodes lists every object again.
    if (watched == ReportTreeView->viewport() && event->type() == QEvent::MouseButtonPress &&
        !ReportTreeView->itemAt(static_cast<QMouseEvent*>(event)->position().toPoint()))
        SetFilterPath(QString());
    return TvqDialog::eventFilter(watched, event);
}

QTreeWidgetItem* TVQGovernReportForm::addSystem(const QString& sysNo)
{
    // A system is placed once: a parent chain that loops ends there.
    if (m_placedSystems.contains(sysNo))
        return nullptr;
    // The number is marked before the children are visited; that is what stops the recursion when
    // A is the parent of B and B the parent of A.
    m_placedSystems.insert(sysNo);
    const auto system = std::find_if(m_systems.begin(), m_systems.end(), [&](const TSystem& s) { return s.No == sysNo; });
    if (system == m_systems.end())
        return nullptr;
    auto* item = new QTreeWidgetItem(QStringList{system->Name});
    item->setData(0, Qt::UserRole, system->NoPath);
    // Set as soon as a child system exists, even if that child is dropped below, so that a
    // category whose children all fall away is not taken for a leaf.
    bool subSystems = false;
    for (const TSystem& child : m_systems)
        if (child.Parent == sysNo && child.No != sysNo) {
            subSystems = true;
            if (QTreeWidgetItem* sub = addSystem(child.No))
                item->addChild(sub);
        }
    // Objects are collected from leaf systems only; those assigned directly to a system with
    // sub-systems are not listed. The search by number keeps an object that comes up twice from
    // being added again.
    if (!subSystems)
        for (const TReportObject& object : m_objectsOfSystem.value(sysNo))
            if (std::none_of(m_allObjects.begin(), m_allObjects.end(), [&](const TReportObject& o) { return o.No == object.No; }))
                m_allObjects.push_back(object);
    // A category left without children, or a leaf without reports, is not shown.
    if (item->childCount() == 0 && (subSystems || m_objectsOfSystem.value(sysNo).empty())) {
        // The item is not in the tree yet, so it has to be deleted here. Returning null lets the
        // parent drop out in the same way when nothing else is left below it.
        delete item;
        return nullptr;
    }
    return item;
}

void TVQGovernReportForm::LoadSystems()
{
    // All four containers start empty. m_placedSystems above all must be cleared, or addSystem
    // would take every system of an earlier load as placed and return an empty tree.
    m_systems.clear();
    m_objectsOfSystem.clear();
    m_allObjects.clear();
    m_placedSystems.clear();
    ReportTreeView->clear();
    TADODataSet systems;
    systems.SetConnection(&connection());
    systems.SetCommandText(QStringLiteral("SELECT SysNo, SysName, ParentSysNo, NoPath FROM TAF201 WHERE StopUseState = 1 ORDER BY ListSn, SysNo"));
    systems.Open();
    // The rows are kept in the order of the query, and addSystem walks them in that order, so
    // ListSn decides the order of the nodes.
    for (systems.First(); !systems.Eof(); systems.Next())
        m_systems.push_back({systems.FieldByName(QStringLiteral("SysNo")).AsString().trimmed(), systems.FieldByName(QStringLiteral("SysName")).AsString().trimmed(),
                             systems.FieldByName(QStringLiteral("ParentSysNo")).AsString().trimmed(),
                             systems.FieldByName(QStringLiteral("NoPath")).AsString().trimmed()});
    TADODataSet objects;
    objects.SetConnection(&connection());
    objects.SetCommandText(QStringLiteral("SELECT ObjectNo, ObjectName, BlKindNo, SysNo, NoPath, ListSn FROM VAS030_01 "
                                          "WHERE ObjectTypeNo = 2 AND SysNo IS NOT NULL ORDER BY ListSn, ObjectNo"));
    objects.Open();
    // The values are put in by position, so their order here must follow the fields of
    // TReportObject.
    for (objects.First(); !objects.Eof(); objects.Next())
        m_objectsOfSystem[objects.FieldByName(QStringLiteral("SysNo")).AsString().trimmed()].push_back(
            {objects.FieldByName(QStringLiteral("ObjectNo")).AsInteger(), objects.FieldByName(QStringLiteral("ObjectName")).AsString().trimmed(),
             objects.FieldByName(QStringLiteral("BlKindNo")).AsString().trimmed(), objects.FieldByName(QStringLiteral("NoPath")).AsString().trimmed()});
    // Building starts at the systems without a parent. A system whose parent the query left out is
    // not reached, and its reports are not listed either.
    for (const TSystem& system : m_systems)
        if (system.Parent.isEmpty())
            if (QTreeWidgetItem* root = addSystem(system.No))
                ReportTreeView->addTopLevelItem(root);
    ReportTreeView->expandAll();
    // Setting the current item raises no press, so the first root is marked without filtering; the
    // cleared path below lists all objects at first.
    if (ReportTreeView->topLevelItemCount() > 0)
        ReportTreeView->setCurrentItem(ReportTreeView->topLevelItem(0));
    m_filterPath.clear();
    ApplyObjectFilter();
}

void TVQGovernReportForm::SetFilterPath(const QString& noPath)
{
    m_filterPath = noPath;
    m_filterTimer->start();
}

void TVQGovernReportForm::ApplyObjectFilter()
{
    // Called directly from LoadSystems, this would otherwise be followed by a second run from a
    // timer still pending.
    m_filterTimer->stop();
    // Checked objects the filter hides are no longer chosen.
    const QList<int> checked = CheckedObjects();
    // The checked numbers are read above, while the grid still holds its old rows; the rows
    // rewritten below get their marks back from that list.
    m_shownObjects.clear();
    // An empty path is contained in any text, so it lets every object pass.
    for (const TReportObject& object : m_allObjects)
        if (object.ParentSysNo.contains(m_filterPath))
            m_shownObjects.push_back(object);
    // Filling rows and moving the current cell raise the grid's signals; with the flag set, the
    // layouts are loaded once, at the end.
    m_filling = true;
    ObjectGrid->setRowCount(int(m_shownObjects.size()));
    for (int r = 0; r < int(m_shownObjects.size()); ++r)
        setRow(ObjectGrid, r, m_shownObjects[size_t(r)].No, checked.contains(m_shownObjects[size_t(r)].No), {m_shownObjects[size_t(r)].Name});
    if (ObjectGrid->rowCount() > 0)
        ObjectGrid->setCurrentCell(0, 1);
    m_filling = false;
    // After a wider filter, 3 checked objects may stand among 8 shown, so the box no longer tells
    // the truth. Its signals are blocked, or clearing it would uncheck those 3.
    if (IfCheckAllObjects->isChecked() && (m_shownObjects.empty() || CheckedObjects().size() < int(m_shownObjects.size()))) {
        const QSignalBlocker quiet(IfCheckAllObjects);
        IfCheckAllObjects->setChecked(false);
    }
    ReloadTemplates();
}

QList<int> TVQGovernReportForm::CheckedObjects() const { return checkedKeys(ObjectGrid); }

QList<int> TVQGovernReportForm::CheckedTemplates() const { return checkedKeys(TemplateGrid); }

void TVQGovernReportForm::SetObjectChecked(int row, bool on)
{
    // Setting the mark goes through the grid's itemChanged handler, so it reloads the layouts as a
    // click would. A row out of range has no item and is ignored.
    if (QTableWidgetItem* mark = ObjectGrid->item(row, 0))
        mark->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

void TVQGovernReportForm::SetTemplateChecked(int row, bool on)
{
    // Here the handler loads nothing; it only clears the box for all when a row is unchecked.
    if (QTableWidgetItem* mark = TemplateGrid->item(row, 0))
        mark->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

void TVQGovernReportForm::checkAll(QTableWidget* grid, bool on)
{
    WaitCursor wait;
    // The rows change without their handlers running, so a caller for which the marks decide the
    // layouts must reload them itself.
    m_filling = true;
    for (int r = 0; r < grid->rowCount(); ++r)
        if (QTableWidgetItem* mark = grid->item(r, 0))
            mark->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    m_filling = false;
}

void TVQGovernReportForm::ReloadTemplates()
{
    // Checked objects take precedence over the current row, which counts only when nothing is
    // checked. Each reload rebuilds the layout grid without marks, so layouts checked before are
    // no longer chosen.
    QList<int> objects = CheckedObjects();
    if (objects.isEmpty() && ObjectGrid->currentRow() >= 0 && ObjectGrid->currentRow() < int(m_shownObjects.size()))
        objects << m_shownObjects[size_t(ObjectGrid->currentRow())].No;
    LoadTemplates(objects);
}

void TVQGovernReportForm::LoadTemplates(const QList<int>& objects)
{
    m_templates.clear();
    {
        // The new rows start unchecked, so the box is cleared with them, without running checkAll
        // on the old rows.
        const QSignalBlocker quiet(IfCheckAllTemplates);
        IfCheckAllTemplates->setChecked(false);
    }
    if (!objects.isEmpty()) {
        TvqDM* dm = DataModule();
        // Without a data module the offer is asked for with an empty operator number.
        for (const TOfferedLayout& layout : OfferedLayouts(connection(), dm ? dm->LoginInfo.HandlerNo : QString(), objects)) {
            TTemplateRow row;
            row.ObjectNo = layout.ObjectNo;
            row.No = layout.No;
            row.Name = layout.Name;
            row.Note = layout.Note;
            row.HandlerNo = layout.HandlerNo;
            row.HandlerName = layout.HandlerName;
            // The layout's BlKindNo is taken from its object, as OpenTemplate needs it to open the
            // form. It keeps its initial value when the object is not in m_allObjects.
            for (const TReportObject& object : m_allObjects)
                if (object.No == row.ObjectNo)
                    row.BlKindNo = object.BlKindNo;
            m_templates.push_back(row);
        }
    }
    // Runs for an empty list too, which removes the rows of the objects chosen before.
    fillTemplateGrid();
}

void TVQGovernReportForm::fillTemplateGrid()
{
    m_filling = true;
    TemplateGrid->setRowCount(int(m_templates.size()));
    // Row r shows m_templates[r]. chosenTemplates and OpenTemplate use the row as an index, so
    // sorting the grid on its own would make them pick another layout.
    for (int r = 0; r < int(m_templates.size()); ++r) {
        const TTemplateRow& t = m_templates[size_t(r)];
        setRow(TemplateGrid, r, t.No, false, {t.Name, t.Note, t.HandlerName});
    }
    if (TemplateGrid->rowCount() > 0)
        TemplateGrid->setCurrentCell(0, 1);
    m_filling = false;
}

QList<int> TVQGovernReportForm::chosenTemplates() const
{
    // With nothing checked, the current row counts as chosen. As fillTemplateGrid makes row 0
    // current, delete and export work on the first layout when the operator has not picked one.
    QList<int> out = CheckedTemplates();
    if (out.isEmpty() && TemplateGrid->currentRow() >= 0 && TemplateGrid->currentRow() < int(m_templates.size()))
        out << m_templates[size_t(TemplateGrid->currentRow())].No;
    return out;
}

void TVQGovernReportForm::DeleteTemplates()
{
    const QList<int> numbers = chosenTemplates();
    if (numbers.isEmpty()) {
        ShowMsgBox(this, QStringLiteral("请选择需要删除的自定义报表！"), HintCaption, MB_OK | MB_ICONINFORMATION, 0);
        return;
    }
    if (ShowMsgBox(this, QStringLiteral("确定删除选择的自定义报表？"), HintCaption, MB_YESNO | MB_ICONQUESTION, 0) != IDYES)
        return;
    // One transaction: a layout the operator may not delete refuses them all.
    TADOConnection& conn = connection();
    // Begun outside the try, so a failure to begin does not lead to a rollback of a transaction
    // that was not opened.
    conn.BeginTrans();
    try {
        for (int number : numbers)
            bills::callProcedure(conn, QStringLiteral("ReportLayoutDelete;1"), {{QStringLiteral("@TemplateNo"), number}});
        conn.CommitTrans();
    } catch (...) {
        // The rollback comes before the reload, so the grid shows the layouts as they stand
        // afterwards; the error then goes on to the caller.
        conn.RollbackTrans();
        ReloadTemplates();
        throw;
    }
    ReloadTemplates();
}

QString TVQGovernReportForm::BuildExportScript(const QList<int>& templates)
{
    if (templates.isEmpty())
        return QString();
    SqlArgs args;
    // The numbers go in as parameters; only their marks become part of the statement text.
    const QString list = parameterList(templates, QStringLiteral("t"), args, false);
    auto rows = bills::openRows(connection(),
                                QStringLiteral("SELECT ") + scriptColumns().join(QStringLiteral(", ")) +
                                    QStringLiteral(" FROM TAF225 WHERE ReportTemplateNo IN (") + list + QStringLiteral(") ORDER BY ReportTemplateNo"),
                                args);
    QStringList lines;
    // One statement is written for each row found, in the order of the numbers. A chosen layout
    // that is no longer in the table gives no line, and a text value with line breaks makes its
    // statement span several lines.
    for (rows->First(); !rows->Eof(); rows->Next()) {
        QStringList values;
        for (const QString& column : scriptColumns())
            values << literal(rows->FieldByName(column));
        lines << exportLine(rows->FieldByName(QStringLiteral("ReportTemplateNo")).AsString().trimmed(), values);
    }
    return lines.join(QLatin1Char('\n'));
}

void TVQGovernReportForm::ExportTemplates()
{
    const QList<int> numbers = chosenTemplates();
    if (numbers.isEmpty()) {
        ShowMsgBox(this, QStringLiteral("请选择自定义报表再导出！"), HintCaption, MB_OK | MB_ICONINFORMATION, 0);
        return;
    }
    // The script is built before the file name is asked, so an error from the database comes up
    // before the operator picks a file.
    const QString script = BuildExportScript(numbers);
    // AskFileName, when set, replaces the dialog: true asks for a file to write, false, in
    // ImportTemplates, for one to read.
    QString file = AskFileName ? AskFileName(true) : QFileDialog::getSaveFileName(this, QString(), QString(), QStringLiteral("*.sql"));
    if (file.trimmed().isEmpty())
        return;
    // A name without an extension gets one: layouts becomes layouts.sql, while layouts.txt stays.
    if (QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".sql");
    // QSaveFile puts the content in place at commit, so a failed write leaves an existing file as
    // it was.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(script.toUtf8()) < 0 || !out.commit())
        throw Exception(QStringLiteral("文件“%1”不能写入。").arg(file));
}

bool TVQGovernReportForm::RunImportScript(const QString& script)
{
    // The three groups are the key, the column list and the values. The dot matches line breaks,
    // as text values may hold them. The SET part is left open by ".*"; the comparison with
    // exportLine further down settles what it holds.
    static const QRegularExpression statement(
        QStringLiteral("\\A IF EXISTS \\(SELECT ReportTemplateNo FROM TAF225 WHERE \\[ReportTemplateNo\\] = '(\\d+)'\\)  "
                       "UPDATE TAF225 SET .* ELSE  INSERT TAF225 \\(([A-Za-z,]+)\\) VALUES \\((.*)\\) \\z"),
        QRegularExpression::DotMatchesEverythingOption);
    ImportError.clear();
    // The values are collected first and written after the whole text is accepted, so a refusal at
    // the last statement leaves the database untouched. A refused text returns false with
    // ImportError set; a database error is thrown.
    std::vector<std::vector<Variant>> rows;
    const qsizetype n = script.size();
    qsizetype at = 0;
    const auto lineOf = [&script](qsizetype pos) { return int(script.left(pos).count(u'\n')) + 1; };
    while (at < n) {
        // Blank lines between the statements.
        const qsizetype lineEnd = script.indexOf(u'\n', at);
        const qsizetype next = lineEnd < 0 ? n : lineEnd + 1;
        if (QStringView(script).mid(at, next - at).trimmed().isEmpty()) {
            at = next;
            continue;
        }
        const qsizetype start = at;
        // Returns false itself, so each check can set the message and leave in one statement.
        const auto refuse = [&](qsizetype pos) {
            ImportError = QStringLiteral("第%1行不是自定义报表的导出内容，文件没有导入。").arg(lineOf(pos));
            return false;
        };
        // One statement: up to the close of its VALUES list outside the literals, which may hold line breaks.
        qsizetype i = start;
        // inLiteral tells whether a quote is open, inValues whether the VALUES list has begun. A
        // closing bracket ends the statement only with inValues set and inLiteral not, so the
        // brackets of the SELECT, of the column list and within texts are passed over.
        bool inLiteral = false, inValues = false;
        qsizetype end = -1;
        while (i < n && end < 0) {
            const QChar c = script[i];
            if (inLiteral) {
                if (c == u'\'') {
                    // The second quote of a pair is skipped here and the step at the end of the
                    // loop passes the first, so the literal stays open.
                    if (i + 1 < n && script[i + 1] == u'\'')
                        ++i;
                    else
                        inLiteral = false;
                }
            } else if (c == u'\'') {
                inLiteral = true;
            } else if (c == u'\n') {
                return refuse(i); // a statement ends on its own line
            } else if (!inValues && QStringView(script).mid(i, 8) == u"VALUES (") {
                inValues = true;
                // "VALUES (" has 8 characters: 7 are skipped here and one by the step at the end
                // of the loop, which lands on the first value.
                i += 7;
            } else if (inValues && c == u')') {
                end = i + 1;
            }
            ++i;
        }
        // The export writes one blank after the closing bracket. A text that stops at the bracket
        // counts as cut off and is refused.
        if (end < 0 || end >= n || script[end] != u' ')
            return refuse(start);
        // After that blank only the end of the text or a line end may follow; a carriage return
        // before the line feed is accepted.
        qsizetype after = end + 1;
        if (after < n && script[after] == u'\r')
            ++after;
        if (after < n && script[after] != u'\n')
            return refuse(after);
        // The blank belongs to the statement: with the start at 0 and the bracket at 299, end is
        // 300 and the text has 301 characters.
        const QString text = script.mid(start, end + 1 - start);
        at = after < n ? after + 1 : n;
        // Only the export's own statement: its columns in its order, literals only,
        // and the text exactly as the export writes those values.
        const QRegularExpressionMatch m = statement.match(text);
        // The list is compared in order, so a script with the same columns arranged differently is
        // refused as well.
        if (!m.hasMatch() || m.captured(2).split(QLatin1Char(',')) != scriptColumns())
            return refuse(start);
        const auto values = parseValues(m.captured(3));
        // The first value must be the number in the key. It is compared as written, so a key '007'
        // with the value 7 is refused.
        if (!values || values->size() != size_t(scriptColumns().size()) || (*values)[0].isEmpty() ||
            QString::number((*values)[0].toInt64()) != m.captured(1))
            return refuse(start);
        // The literals are written again from the parsed values. The export's fields are expected
        // as text, integers or NULL; a number with a fraction is parsed but refused here.
        QStringList literals;
        for (const Variant& v : *values) {
            if (v.isEmpty())
                literals << QStringLiteral("NULL");
            else if (v.isText())
                literals << sql::quotedLiteral(v.toString());
            else if (v.type() == VarType::Int64 || v.type() == VarType::Integer)
                literals << QString::number(v.toInt64());
            else
                return refuse(start);
        }
        // This ties the open SET part to the VALUES list: a different value there, or a blank
        // after a comma such as "5, 6", makes the texts differ.
        if (text != exportLine(m.captured(1), literals))
            return refuse(start);
        rows.push_back(*values);
    }
    // Reached with an empty file or one of blank lines alone, which the loop passes without a
    // refusal.
    if (rows.empty()) {
        ImportError = QStringLiteral("文件中没有自定义报表。");
        return false;
    }
    // One transaction through the server's writer rule: a layout of another
    // operator's refuses the whole file.
    TADOConnection& conn = connection();
    conn.BeginTrans();
    try {
        for (const std::vector<Variant>& row : rows) {
            SqlArgs args;
            // The script text itself is not executed; its values go to the procedure as parameters
            // named after the columns, such as @ReportTemplateNo.
            for (int i = 0; i < scriptColumns().size(); ++i)
                args.emplace_back(QLatin1Char('@') + scriptColumns()[i], row[size_t(i)]);
            bills::callProcedure(conn, QStringLiteral("ReportLayoutImport;1"), args);
        }
        conn.CommitTrans();
    } catch (...) {
        // A failure at any row takes back the rows before it, so a file is imported whole or not
        // at all.
        conn.RollbackTrans();
        throw;
    }
    return true;
}

void TVQGovernReportForm::ImportTemplates()
{
    const QString file = AskFileName ? AskFileName(false) : QFileDialog::getOpenFileName(this, QString(), QString(), QStringLiteral("SQL文件(*.sql)"));
    // An empty name means that the dialog was cancelled; this and a file that does not exist end
    // the import without a message.
    if (file.trimmed().isEmpty() || !QFileInfo::exists(file))
        return;
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("文件“%1”不能读取。").arg(file));
    bool done = false;
    {
        // The inner block closes the wait box before the message below can appear. The file is
        // read as UTF-8, as ExportTemplates writes it.
        WaitBoxScope wait(QStringLiteral("正在导入数据，请稍等......"));
        done = RunImportScript(QString::fromUtf8(in.readAll()));
    }
    // Both texts go in with one arg call, so a "%2" within the file name is not replaced by the
    // error.
    if (!done)
        ShowMsgBox(this, QStringLiteral("文件“%1”：%2").arg(file, ImportError), HintCaption, MB_OK | MB_ICONWARNING, 0);
    ReloadTemplates();
}

void TVQGovernReportForm::SetMyReports()
{
    // Only check marks count here, not the current row as in chosenTemplates. Object 12 gives the
    // line "12,5" and layout 7 the line "7,6"; the second number keeps the two kinds apart, as
    // their numbers may coincide.
    QStringList lines;
    for (int object : CheckedObjects())
        lines << QStringLiteral("%1,5").arg(object);
    for (int layout : CheckedTemplates())
        lines << QStringLiteral("%1,6").arg(layout);
    if (lines.isEmpty()) {
        ShowMsgBox(this, QStringLiteral("请勾选需要设置的报表！"), HintCaption, MB_OK | MB_ICONINFORMATION, 0);
        return;
    }
    // When set, RunMyReports takes the lines in place of the window.
    if (RunMyReports) {
        RunMyReports(lines);
        return;
    }
    // The window is a direct child of this form and is looked up before one is made, so a second
    // call uses the first window again with the new lines.
    auto* window = findChild<TMyReportMesBoxFrm*>(QString(), Qt::FindDirectChildrenOnly);
    if (!window)
        window = new TMyReportMesBoxFrm(this);
    window->Reports = lines;
    window->ShowModal();
}

void TVQGovernReportForm::OpenTemplate(int row)
{
    // The row is checked against m_templates, which it indexes; a row outside it does nothing.
    if (row < 0 || row >= int(m_templates.size()))
        return;
    const TTemplateRow& t = m_templates[size_t(row)];
    OpenObjectFormInMainWindow(this, t.BlKindNo, t.ObjectNo, t.Name, QString::number(t.No));
    // Opening a layout also ends this dialog, with mrOk, so that the form opened in the main
    // window can be used.
    setModalResult(mrOk);
}

} // namespace orvia
