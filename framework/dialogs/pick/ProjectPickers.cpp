// The project pickers: the project query with its project tree, finish-state
// choice, detail and list modes and the moving of a project below another by
// drag and drop, and the two multiple choices of projects.

#include "framework/data/ado/TADOTransaction.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/ProjectMove.h"
#include "framework/data/datamodules/ConfigTexts.h"
#include "framework/data/datamodules/DataInterface.h"
#include "framework/data/datamodules/LookupRoutines.h"
#include "framework/dialogs/pick/PickGridLayout.h"
#include "framework/dialogs/pick/PickRegistry.h"
#include "framework/dialogs/pick/PickerCatalogue.h"
#include "framework/dialogs/pick/TPickDialog.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/Form.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDateEdit>
#include <QDateTime>
#include <QFormLayout>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTabBar>
#include <QTableView>
#include <QTreeView>

namespace orvia::pick {

namespace {

// The projects of the tree; finish 1 only finished ones, 2 only open ones.
QString projectTreeSql(int finish = 0)
{
    return QStringLiteral("SELECT ProjNo AS NodeNo, ISNULL(ProjName,'') AS NodeName, ParentProjNo AS ParentNo "
                          "FROM TDF005 WHERE ProjTypeNo = 'C'")
        + (finish == 1 ? QStringLiteral(" AND FinishState = 1") : finish == 2 ? QStringLiteral(" AND FinishState = 0") : QString())
        + QStringLiteral(" ORDER BY ListNo");
}

PickTreeNarrower projectTree()
{
    return PickTreeNarrower{QStringLiteral("项目"), projectTreeSql(), QStringLiteral("全部"), QStringLiteral("NoPath"), false};
}

// The handles the operator holds on the project register: append 201, edit
// 203, delete 204 (all for the super user or a caller that grants editing).
QStringList projectHandles(const TPickDialog& d)
{
    const QStringList all{QStringLiteral("201"), QStringLiteral("203"), QStringLiteral("204")};
    const QVariant given = d.Context.value(QStringLiteral("MayEditProjects"));
    if (given.isValid()) return given.toBool() ? all : QStringList();
    if (!d.Connection()) return {};
    // Without a login to ask, nothing is granted.
    try {
        if (GetLoginID() == 1) return all;
        auto object = bills::openRows(*d.Connection(),
                                      QStringLiteral("SELECT ObjectNo FROM VAS030_01 WHERE BlKindNo = :kind"),
                                      {{QStringLiteral("kind"), Variant(QStringLiteral("TDF005_6"))}});
        if (object->Eof()) return {};
        return GetPermittedHandles(object->FieldByName(QStringLiteral("ObjectNo")).AsInteger())
            .split(u',', Qt::SkipEmptyParts);
    } catch (const std::exception&) {
        return {};
    }
}

// Moves the project below the target ("" for the top) and rewrites the paths
// of it and of the projects below it, all or nothing.
bool moveProject(TPickDialog& d, const QString& project, const QString& target)
{
    if (!d.Connection()) return false;
    TADOConnection& c = *d.Connection();
    if (!projectHandles(d).contains(QStringLiteral("203"))) {
        messageBox(&d, GetPhraseText(1017, &c), captionHint());
        return false;
    }
    if (!target.isEmpty()) {
        auto open = bills::openRows(c, QStringLiteral("SELECT ProjNo FROM TDF005 WHERE FinishState = 0 AND ProjNo = :target"),
                                    {{QStringLiteral("target"), Variant(target)}});
        if (open->Eof()) {
            messageBox(&d, QStringLiteral("不能拖动到已停用的节点上"), captionHint());
            return false;
        }
    }
    // The move of the project tree itself: a refusal of the server is shown, nothing changed.
    try {
        MoveProject(c, project, target);
    } catch (const std::exception& e) {
        messageBox(&d, QString::fromUtf8(e.what()), captionHint());
        return false;
    }
    return true;
}

QString shortDate(const QString& value)
{
    const QDateTime t = QDateTime::fromString(value.left(19), Qt::ISODate);
    return t.isValid() ? t.toString(QStringLiteral("yy-MM-dd")) : value.left(10);
}

bool detailMode(const TPickDialog& d);

// The rows of the detail panel: the fields of the project detail view VDF005_6
// with their captions. The parent's box is the row "上级项目".
const PickRowSet& detailFields()
{
    static const PickRowSet fields = [] {
        PickRowSet f;
        f.Reset({QStringLiteral("ID"), QStringLiteral("ProjNo"), QStringLiteral("WithinProjNo"), QStringLiteral("ProjName"),
                 QStringLiteral("ProjDescr"), QStringLiteral("StartDt"), QStringLiteral("EndDt"), QStringLiteral("RegManNm"),
                 QStringLiteral("RegTime"), QStringLiteral("Memo"), QStringLiteral("FinishState"),
                 QStringLiteral("ParentProjNo")},
                {});
        return f;
    }();
    return fields;
}

std::vector<PickColumn> detailColumns()
{
    return {{QStringLiteral("ProjNo"), QStringLiteral("项目系统编号")},   {QStringLiteral("WithinProjNo"), QStringLiteral("内部项目号")},
            {QStringLiteral("ProjName"), QStringLiteral("项目名称")},     {QStringLiteral("ProjDescr"), QStringLiteral("项目说明")},
            {QStringLiteral("StartDt"), QStringLiteral("开始日期")},      {QStringLiteral("EndDt"), QStringLiteral("结束日期")},
            {QStringLiteral("RegManNm"), QStringLiteral("登记人")},       {QStringLiteral("RegTime"), QStringLiteral("登记日期")},
            {QStringLiteral("Memo"), QStringLiteral("备注")},             {QStringLiteral("FinishState"), QStringLiteral("完结状态")},
            {QStringLiteral("ParentProjNo"), QStringLiteral("上级项目")}};
}

// The detail panel: the fields of the tree node's project and of its parent,
// as the project detail view VDF005_6 gives them. Once the field chooser has
// been used, only the rows it shows (panel property "ShownFields").
void showDetails(const TPickDialog& d, QFormLayout* form)
{
    while (form->rowCount() > 0) form->removeRow(0);
    const QWidget* panel = form->parentWidget();
    const bool chosen = panel && panel->property("ChooserUsed").toBool();
    const QStringList shownFields = panel ? panel->property("ShownFields").toStringList() : QStringList();
    const auto wanted = [chosen, &shownFields](const QString& caption) { return !chosen || shownFields.contains(caption); };
    const QString node = d.NarrowerNode();
    if (node.isEmpty() || d.Rows().RowOfId(node) < 0 || !d.Connection()) return;
    std::unique_ptr<TDataSet> project;
    try {
        project = bills::openRows(*d.Connection(), QStringLiteral("SELECT * FROM VDF005_6 WHERE ProjNo = :project"),
                                  {{QStringLiteral("project"), Variant(node)}});
    } catch (const std::exception&) {
        return;
    }
    if (project->Eof()) return;
    const auto value = [&project](const QString& field) {
        const TField* f = project->FindField(field);
        return f ? f->AsString() : QString();
    };
    const auto line = [form, &wanted](const QString& caption, const QString& text) {
        if (!wanted(caption)) return;
        auto* label = new QLabel(text);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        label->setWordWrap(true);
        form->addRow(caption + u':', label);
    };
    for (const PickColumn& c : detailColumns()) {
        QString text = value(c.field);
        if (c.field == u"StartDt" || c.field == u"EndDt") text = shortDate(text);
        else if (c.field == u"RegTime") text = text.left(19);
        else if (c.field == u"FinishState") text = isSetFlag(text.trimmed()) ? QStringLiteral("已完结") : QStringLiteral("未完结");
        else if (c.field == u"ParentProjNo") {
            // The parent's rows only for a project with a parent.
            if (text.trimmed().isEmpty()) continue;
            text = QStringLiteral("项目系统编号:%1\n内部项目号:%2\n项目名称:%3")
                       .arg(text.trimmed(), value(QStringLiteral("ParentWithinProjNo")), value(QStringLiteral("ParentProjNm")));
        }
        line(c.caption, text);
    }
}

// The field chooser of the detail panel works on a hidden grid of the detail
// fields (its layout kept per operator like the list's); it offers the shown
// rows in the panel's order, and its choice shows and hides the panel's rows.
QTableView* addDetailFieldGrid(QWidget* panel)
{
    auto* grid = new QTableView(panel);
    grid->setObjectName(QStringLiteral("DBGridEhDetail"));
    auto* model = new PickRowsModel(grid);
    model->SetSource(&detailFields(), detailColumns());
    grid->setModel(model);
    grid->hide();
    return grid;
}

QTableView* detailFieldGrid(TPickDialog& d)
{
    if (!detailMode(d)) return nullptr;
    auto* grid = d.findChild<QTableView*>(QStringLiteral("DBGridEhDetail"));
    const auto* panel = d.findChild<QWidget*>(QStringLiteral("EditPan"));
    if (!grid || !panel) return grid;
    // The panel's shown captions lead, in the panel's order.
    QStringList order;
    if (const auto* form = qobject_cast<const QFormLayout*>(panel->layout()))
        for (int r = 0; r < form->rowCount(); ++r)
            if (const QLayoutItem* item = form->itemAt(r, QFormLayout::LabelRole); item && item->widget())
                if (const auto* label = qobject_cast<const QLabel*>(item->widget()))
                    order << label->text().remove(u':');
    QHeaderView* header = grid->horizontalHeader();
    int to = 0;
    for (const QString& caption : order)
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            if (grid->model()->headerData(c, Qt::Horizontal).toString() == caption) {
                header->moveSection(header->visualIndex(c), to++);
                break;
            }
    return grid;
}

void applyDetailFieldChoice(TPickDialog& d, const QTableView& grid)
{
    auto* panel = d.findChild<QWidget*>(QStringLiteral("EditPan"));
    auto* form = panel ? qobject_cast<QFormLayout*>(panel->layout()) : nullptr;
    if (!form) return;
    QStringList shown;
    const QHeaderView* header = grid.horizontalHeader();
    for (int v = 0; v < header->count(); ++v) {
        const int c = header->logicalIndex(v);
        if (!header->isSectionHidden(c)) shown << grid.model()->headerData(c, Qt::Horizontal).toString();
    }
    panel->setProperty("ChooserUsed", true);
    panel->setProperty("ShownFields", shown);
    showDetails(d, form);
}

// The project types of the tabs: those of TAX060 other than "C", then "C"
// (the query reads only "C"). The tab bar shows with two tabs or more; with
// any tab the list holds projects of type "C" only and no customer column.
void addTypeTabs(TPickDialog& d)
{
    auto* tabs = new QTabBar;
    tabs->setObjectName(QStringLiteral("TabProjType"));
    tabs->hide();
    d.ConditionRow()->insertWidget(0, tabs);
    d.AddRowTest([tabs](const PickRowSet& rows, int r) {
        return tabs->count() == 0 || rows.Value(r, QStringLiteral("ProjTypeNo")).trimmed() == u"C";
    });
    d.AddPrepareStep([&d, tabs] {
        while (tabs->count() > 0) tabs->removeTab(0);
        if (!d.Connection()) return;
        try {
            auto types = bills::openRows(*d.Connection(), QStringLiteral("SELECT * FROM TAX060 WHERE ProjTypeNo = 'C'"));
            QString last;
            for (types->First(); !types->Eof(); types->Next()) {
                const QString type = types->FieldByName(QStringLiteral("ProjTypeNo")).AsString().trimmed();
                const QString name = types->FieldByName(QStringLiteral("ProjTypeName")).AsString();
                if (type == u"C") last = name.isEmpty() ? type : name;
                else tabs->setTabData(tabs->addTab(name), type);
            }
            if (!last.isNull()) tabs->setTabData(tabs->addTab(last), QStringLiteral("C"));
        } catch (const std::exception& e) {
            messageBox(&d, QString::fromUtf8(e.what()), captionError(), MB_OK | MB_ICONERROR);
        }
        tabs->setVisible(tabs->count() > 1);
    });
    auto* grid = d.findChild<QTableView*>(QStringLiteral("DBGridEh1"));
    if (!grid) return;
    const auto hideCustomer = [grid, tabs] {
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            if (grid->model()->headerData(c, Qt::Horizontal).toString() == u"客户") grid->setColumnHidden(c, tabs->count() > 0);
    };
    // The columns come again with every new set of rows.
    QObject::connect(grid->model(), &QAbstractItemModel::modelReset, &d, hideCustomer);
    d.AddPrepareStep(hideCustomer);
}

// The caller's "LocateCode": the project of that code stands chosen at show.
void addLocateCode(TPickDialog& d)
{
    d.AddPrepareStep([&d] {
        const QString code = d.Context.value(QStringLiteral("LocateCode")).toString().trimmed();
        if (code.isEmpty()) return;
        const PickRowSet& rows = d.Rows();
        for (int r = 0; r < rows.RowCount(); ++r)
            if (rows.Value(r, QStringLiteral("Code")).trimmed() == code) {
                d.SetNarrowerNode(rows.Id(r));
                d.Refilter();
                d.SetCurrentId(rows.Id(r));
                return;
            }
    });
}

bool detailMode(const TPickDialog& d)
{
    const auto* box = d.findChild<QCheckBox*>(QStringLiteral("CheckBox1"));
    return box && box->isChecked();
}

// One operation of the project register form ("Append", "Edit", "Delete",
// "SetStop" or "SetStart") on the list's project; the form runs it once shown
// (properties OperateName, ProjNo, AppendParentNo for a new sub-project of
// the tree node, OpenedFromPicker). Then rows and tree are read again and
// the project is chosen again.
void runProjectOperation(TPickDialog& d, const QString& operation)
{
    const bool append = operation == u"Append";
    const QString project = d.CurrentId();
    const QString node = d.NarrowerNode();
    const PickRowSet& rows = d.Rows();
    if (append && !node.isEmpty()) {
        const int row = rows.RowOfId(node);
        if (row >= 0 && !isSetFlag(rows.Value(row, QStringLiteral("StopUseState")).trimmed())) {
            messageBox(&d, QStringLiteral("该项目已完结，不能新增下级项目。"), captionHint());
            return;
        }
    }
    if (!append && project.isEmpty()) return;
    try {
        WaitCursor wait;
        std::unique_ptr<QWidget> form = d.CreateMaintenanceForm();
        if (!form) return;
        if (!append && d.Connection()) {
            auto found = bills::openRows(*d.Connection(), QStringLiteral("SELECT ProjNo FROM TDF005 WHERE ProjNo = :project"),
                                         {{QStringLiteral("project"), Variant(project)}});
            if (found->Eof()) return;
        }
        form->setProperty("OpenedFromPicker", true);
        form->setProperty("OperateName", operation);
        form->setProperty("ProjNo", append ? QString() : project);
        if (append) form->setProperty("AppendParentNo", node);
        if (auto* modal = qobject_cast<TForm*>(form.get())) modal->ShowModal();
        else if (auto* dialog = qobject_cast<QDialog*>(form.get())) dialog->exec();
    } catch (const std::exception& e) {
        messageBox(&d, QString::fromUtf8(e.what()), captionError(), MB_OK | MB_ICONERROR);
    }
    d.RefreshData();
    d.RefreshNarrowerTree();
    if (!append && operation != u"Delete") {
        d.SetNarrowerNode(project);
        d.SetCurrentId(project);
    }
}

// The maintenance bar: new, edit, delete, finish and cancel finish, by the
// operator's handles, each enabled by the list's current project.
void addMaintenanceBar(TPickDialog& d)
{
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("EditBar"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    const struct {
        const char* name;
        const char* caption;
        const char* operation;
    } actions[] = {{"ActAppend", "新增", "Append"},     {"ActEdit", "修改", "Edit"},
                   {"ActDelete", "删除", "Delete"},     {"actSetStop", "完结", "SetStop"},
                   {"actSetStart", "取消完结", "SetStart"}};
    QHash<QString, QPushButton*> buttons;
    for (const auto& a : actions) {
        auto* b = new QPushButton(QString::fromUtf8(a.caption), bar);
        b->setObjectName(QString::fromLatin1(a.name));
        row->addWidget(b);
        buttons.insert(QString::fromLatin1(a.name), b);
        QObject::connect(b, &QPushButton::clicked, &d,
                         [&d, op = QString::fromLatin1(a.operation)] { runProjectOperation(d, op); });
    }
    d.ConditionRow()->insertWidget(0, bar);
    // A project may be deleted without sub-projects; finished or reopened
    // when its sub-projects are all finished and its parent is not.
    const auto follow = [&d, buttons] {
        const PickRowSet& rows = d.Rows();
        const QString id = d.CurrentId();
        const int at = id.isEmpty() ? -1 : rows.RowOfId(id);
        bool childless = true;
        bool childrenDone = true;
        for (int r = 0; at >= 0 && r < rows.RowCount(); ++r)
            if (rows.Value(r, QStringLiteral("ParentProjNo")).trimmed() == id) {
                childless = false;
                if (isSetFlag(rows.Value(r, QStringLiteral("StopUseState")).trimmed())) childrenDone = false;
            }
        const bool inUse = at >= 0 && isSetFlag(rows.Value(at, QStringLiteral("StopUseState")).trimmed());
        const int parent = at < 0 ? -1 : rows.RowOfId(rows.Value(at, QStringLiteral("ParentProjNo")).trimmed());
        const bool parentDone = parent >= 0 && !isSetFlag(rows.Value(parent, QStringLiteral("StopUseState")).trimmed());
        const bool mayFinish = at >= 0 && childrenDone && !parentDone;
        buttons.value(QStringLiteral("ActEdit"))->setEnabled(at >= 0);
        buttons.value(QStringLiteral("ActDelete"))->setEnabled(at >= 0 && childless);
        buttons.value(QStringLiteral("actSetStop"))->setEnabled(mayFinish && inUse);
        buttons.value(QStringLiteral("actSetStart"))->setEnabled(mayFinish && !inUse);
    };
    if (auto* grid = d.findChild<QTableView*>(QStringLiteral("DBGridEh1"))) {
        QObject::connect(grid->selectionModel(), &QItemSelectionModel::currentChanged, &d, follow);
        QObject::connect(grid->model(), &QAbstractItemModel::modelReset, &d, follow);
        QObject::connect(grid->model(), &QAbstractItemModel::layoutChanged, &d, follow);
    }
    // Without append (201) no new project and no field chooser, without edit
    // (203) no edit and no finishing, without delete (204) no delete.
    d.AddPrepareStep([&d, buttons, follow] {
        const QStringList handles = projectHandles(d);
        const bool mayAppend = handles.contains(QStringLiteral("201"));
        const bool mayEdit = handles.contains(QStringLiteral("203"));
        buttons.value(QStringLiteral("ActAppend"))->setVisible(mayAppend);
        if (auto* chooser = d.findChild<QWidget*>(QStringLiteral("actViewCol"))) {
            chooser->setProperty("granted", mayAppend);
            chooser->setVisible(mayAppend && !detailMode(d));
        }
        for (const char* name : {"ActEdit", "actSetStop", "actSetStart"})
            buttons.value(QString::fromLatin1(name))->setVisible(mayEdit);
        buttons.value(QStringLiteral("ActDelete"))->setVisible(handles.contains(QStringLiteral("204")));
        follow();
    });
}

// The finish-state choice, the two modes and the detail panel.
void buildProjectQuery(TPickDialog& d)
{
    auto* finish = new QComboBox;
    finish->setObjectName(QStringLiteral("cbbTreeView"));
    finish->addItems({QStringLiteral("<全部>"), QStringLiteral("已完结"), QStringLiteral("未完结")});
    auto* details = new QCheckBox(QStringLiteral("查看项目明细"));
    details->setObjectName(QStringLiteral("CheckBox1"));
    auto* list = new QCheckBox(QStringLiteral("列表"));
    list->setObjectName(QStringLiteral("CheckBox2"));
    d.ConditionRow()->addWidget(details);
    d.ConditionRow()->addWidget(list);
    d.ConditionRow()->addStretch();
    d.ConditionRow()->addWidget(new QLabel(QStringLiteral("完结状态:")));
    d.ConditionRow()->addWidget(finish);
    // The start-date range; a picker at its lowest date holds no date.
    auto* dates = new QWidget;
    dates->setObjectName(QStringLiteral("StartDates"));
    auto* dateRow = new QHBoxLayout(dates);
    dateRow->setContentsMargins(0, 0, 0, 0);
    QDateEdit* from = optionalDatePicker(QStringLiteral("wDateTimePickerStartDtFrom"), {});
    QDateEdit* to = optionalDatePicker(QStringLiteral("wDateTimePickerStartDtTo"), {});
    dateRow->addWidget(new QLabel(QStringLiteral("开始时间:")));
    dateRow->addWidget(from);
    dateRow->addWidget(new QLabel(QStringLiteral("至")));
    dateRow->addWidget(to);
    d.ConditionRow()->addWidget(dates);
    d.AddRowTest([from, to](const PickRowSet& rows, int r) {
        const bool hasFrom = from->date() != from->minimumDate();
        const bool hasTo = to->date() != to->minimumDate();
        if (!hasFrom && !hasTo) return true;
        const QDate start = QDate::fromString(rows.Value(r, QStringLiteral("StartDt")).trimmed().left(10), Qt::ISODate);
        if (!start.isValid()) return false;
        return (!hasFrom || start >= from->date()) && (!hasTo || start <= to->date());
    });
    for (QDateEdit* e : {from, to})
        QObject::connect(e, &QDateEdit::dateChanged, &d, [&d] { d.RestartFilterTimer(); });

    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("EditPan"));
    auto* form = new QFormLayout(panel);
    if (auto* splitter = d.findChild<QSplitter*>(QStringLiteral("MainPanel"))) splitter->addWidget(panel);
    addDetailFieldGrid(panel);
    // The bar's "字段" serves the list; on the panel it is the panel's menu.
    panel->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* chooseFields = new QAction(QStringLiteral("字段"), panel);
    chooseFields->setObjectName(QStringLiteral("actViewDetailCol"));
    panel->addAction(chooseFields);
    QObject::connect(chooseFields, &QAction::triggered, &d, [&d] { d.ChooseColumns(); });
    auto* grid = d.findChild<QWidget*>(QStringLiteral("Panel2"));

    d.AddRowTest([finish](const PickRowSet& rows, int r) {
        const int item = finish->currentIndex();
        if (item <= 0) return true;
        return isSetFlag(rows.Value(r, QStringLiteral("FinishState")).trimmed()) == (item == 1);
    });
    // Shown projects are finished ones too, once asked for; never switched off
    // here. The tree holds the projects of the chosen finish state.
    QObject::connect(finish, &QComboBox::activated, &d, [&d](int item) {
        if (item <= 1) d.SetShowStopped(true);
        d.RefreshNarrowerTree();
        d.Refilter();
    });
    // One mode is always on: checking one unchecks the other, unchecking one checks the other.
    // The field chooser serves the list (and needs the append right).
    QWidget* chooser = d.findChild<QWidget*>(QStringLiteral("actViewCol"));
    const auto setMode = [details, list, panel, grid, dates, chooser](bool detail) {
        const QSignalBlocker a(details), b(list);
        details->setChecked(detail);
        list->setChecked(!detail);
        panel->setVisible(detail);
        dates->setVisible(!detail);
        if (grid) grid->setVisible(!detail);
        if (chooser) chooser->setVisible(!detail && chooser->property("granted").toBool());
    };
    const auto switchTo = [&d, setMode, form](bool detail) {
        setMode(detail);
        d.Refilter();
        if (detail) showDetails(d, form);
    };
    QObject::connect(details, &QCheckBox::toggled, &d, [switchTo](bool on) { switchTo(on); });
    QObject::connect(list, &QCheckBox::toggled, &d, [switchTo](bool on) { switchTo(!on); });
    if (auto* tree = d.findChild<QTreeView*>(QStringLiteral("TreeView"))) {
        QObject::connect(tree->selectionModel(), &QItemSelectionModel::currentChanged, &d, [&d, form] {
            if (detailMode(d)) showDetails(d, form);
        });
        // A double click on a node takes the project when OK may.
        QObject::connect(tree, &QTreeView::doubleClicked, &d, [&d] {
            const auto* ok = d.findChild<QWidget*>(QStringLiteral("btnOK"));
            if (detailMode(d) && ok && ok->isEnabled()) d.AcceptSelection();
        });
    }
    // Every showing starts in detail mode with every finish state.
    d.AddPrepareStep([finish, setMode] {
        finish->setCurrentIndex(0);
        setMode(true);
    });
    addMaintenanceBar(d);
    addTypeTabs(d);
    addLocateCode(d);
}

// "只显示完结项目" beside "包含完结记录" (the stop-use box: a finished
// project is one out of use): ticking it ticks that box too and leaves only the
// finished projects; unticking that box unticks it. It starts unticked.
void addFinishedOnly(TPickDialog& d)
{
    auto* finishedOnly = new QCheckBox(QStringLiteral("只显示完结项目"));
    finishedOnly->setObjectName(QStringLiteral("CheckBoxStopProj"));
    d.AddToButtonBar(finishedOnly);
    auto* stop = d.findChild<QCheckBox*>(QStringLiteral("CheckBoxStop"));
    d.AddRowTest([finishedOnly](const PickRowSet& rows, int r) { return !finishedOnly->isChecked() || !rows.InUse(r); });
    QObject::connect(finishedOnly, &QCheckBox::clicked, &d, [&d](bool on) {
        if (on) d.SetShowStopped(true);
        else d.Refilter();
    });
    if (stop)
        QObject::connect(stop, &QCheckBox::clicked, &d, [&d, finishedOnly](bool on) {
            if (on || !finishedOnly->isChecked()) return;
            finishedOnly->setChecked(false);
            d.Refilter();
        });
    d.AddPrepareStep([finishedOnly] { finishedOnly->setChecked(false); });
}

} // namespace

void registerProjectPickers()
{
    PickDefinition project = gridPicker(QStringLiteral("TProjPlusDlgQuery"), QStringLiteral("项目查询"),
                                        {QStringLiteral("TDF005"), QStringLiteral("TAF081")});
    project.tree = projectTree();
    project.tree->moveNode = moveProject;
    project.tree->sqlFor = [](const TPickDialog& d) {
        const auto* finish = d.findChild<QComboBox*>(QStringLiteral("cbbTreeView"));
        return projectTreeSql(finish ? finish->currentIndex() : 0);
    };
    project.gridSettings = true;
    project.fieldGrid = detailFieldGrid;
    project.afterFieldChoice = applyDetailFieldChoice;
    // Every field of the shown data set is a group field of the chooser.
    project.chooserGroupFields = pick::PickGridLayout::Fields;
    project.searchFields = {QStringLiteral("ID"), QStringLiteral("WithinProjNo"), QStringLiteral("Name"),
                            QStringLiteral("ProjDescr")};
    project.columns = {{QStringLiteral("WithinProjNo"), QStringLiteral("项目编码")},
                       {QStringLiteral("Name"), QStringLiteral("项目名称")},
                       {QStringLiteral("FinishState"), QStringLiteral("完结状态")},
                       {QStringLiteral("ExteriorUnitNm"), QStringLiteral("客户")},
                       {QStringLiteral("ProjDescr"), QStringLiteral("项目说明")},
                       {QStringLiteral("StartDt"), QStringLiteral("开始日期")},
                       {QStringLiteral("EndDt"), QStringLiteral("结束日期")}};
    // In detail mode the list holds exactly the tree node's project.
    project.acceptRow = [](const TPickDialog& d, const PickRowSet& rows, int r) {
        return !detailMode(d) || rows.Id(r) == d.NarrowerNode();
    };
    // Only a project without sub-projects is taken.
    project.mayTake = [](const TPickDialog& d, const QString& id) {
        const PickRowSet& rows = d.Rows();
        return !rows.HasColumn(QStringLiteral("IfMinorDetails"))
            || isSetFlag(rows.Value(rows.RowOfId(id), QStringLiteral("IfMinorDetails")).trimmed());
    };
    project.build = buildProjectQuery;
    project.ownSortField = QStringLiteral("ListNo");
    RegisterPickDefinition(project);

    PickDefinition projects = twoListPicker(QStringLiteral("TVQProjMutiSelect"), QStringLiteral("项目选择窗"),
                                            {QStringLiteral("TAF081")});
    projects.tree = projectTree();
    projects.tree->title = QStringLiteral(" 项目号");
    projects.searchFields = {QStringLiteral("ID"), QStringLiteral("WithinProjNo"), QStringLiteral("Name"),
                             QStringLiteral("Code")};
    projects.columns = {{QStringLiteral("WithinProjNo"), QStringLiteral("内部项目号")},
                        {QStringLiteral("Code"), QStringLiteral("助记码")},
                        {QStringLiteral("Name"), QStringLiteral("名称")}};
    projects.showStopCheck = true;
    projects.stopCheckCaption = QStringLiteral("包含完结记录");
    projects.build = addFinishedOnly;
    projects.noneChosenCaption = QStringLiteral("已选");
    projects.sortByCode = true;
    RegisterPickDefinition(projects);

    // The caller sets the navigation tree's SQL ("TreeSql": rows ID, Name, PID
    // with the top rows under "-1"); a node keeps the rows whose path holds it.
    PickDefinition navigated = twoListPicker(QStringLiteral("TTreeMutiSelForm"), QStringLiteral("项目选择窗"));
    navigated.tree = PickTreeNarrower{QStringLiteral("项目"), QString(), QStringLiteral("全部"), QStringLiteral("NoPath"), false};
    navigated.tree->sqlFor = [](const TPickDialog& d) { return d.Context.value(QStringLiteral("TreeSql")).toString(); };
    navigated.searchFields = {QStringLiteral("Name"), QStringLiteral("Code")};
    RegisterPickDefinition(std::move(navigated));
}

} // namespace orvia::pick
