/*
 * Extends the meter code table to three panes: types at the left, the meters of the chosen type,
 * and the readings of the current meter. Control runs in that order: a chosen type refilters the
 * meters through ShowType(), and a new current meter starts a timer that ends in RefreshReadings()
 * and queryReadings(). Types are edited in a hidden TTCG001Form that is created once and reports
 * its saves by an event. RefreshAll() reloads everything and returns to the former type, meter and
 * reading. m_type is the state shared by the type list, the filter and the type actions.
 */
#include "modules/facilities/metering/TTCG003Form.h"

#include "framework/data/bills/BillSql.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/FormRoutines.h"
#include "framework/forms/TVQOperateObjectBar.h"
#include "framework/forms/queryinput/TBillSavedEvent.h"
#include "modules/facilities/metering/TTCG004Form.h"
#include "modules/facilities/metering/TTCG005ToTBC027Form.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/Edits.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QVBoxLayout>
#include <QListWidget>
#include <QMenu>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace orvia::modules::facilities {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

// Marks the "全部" row in the type list and, in m_type, that no single type is chosen. It is
// compared in the code and not sent to the database as a type.
const QString AllTypes = QStringLiteral("-1");

} // namespace

TTCG003Form::TTCG003Form(QWidget* parent)
    : TMeteringCodeForm({"TCG003", "VCG003", "MeasEquipmentNo", "MeasEquipmentName", "MeasEquipmentCode", "计量设备登记表", "设备",
                         "MeasEquipmentName,MeasEquipmentCode,MeasEquipmentTypeNo",
                         {{"CustNo", "客户名称:", "TAF071"}, {"MeasEquipmentTypeNo", "设备类型:", "TCG001"}, {"Memo", "备注:"}},
                         {"MeasEquipmentName", "MeasEquipmentCode", "CAUnitNm", "MeasEquipmentTypeName", "StopUseState"}},
                        parent)
{
    // Types | meters | readings.
    TDBGrid* meters = ResultGrid();
    // The list's parent has to be read here, before paneWith() moves the list into its own pane.
    // In a layout, replaceWidget() hands back the old layout item, which is then ours to delete.
    QWidget* host = meters->parentWidget();
    auto* panes = new QSplitter(Qt::Horizontal);
    panes->setObjectName(QStringLiteral("MeterPanes"));
    // The panes take the list's place, in the form's splitter or layout.
    if (auto* split = qobject_cast<QSplitter*>(host))
        split->insertWidget(split->indexOf(meters), panes);
    else if (QLayout* layout = host->layout())
        delete layout->replaceWidget(meters, panes);
    m_types = new QListWidget;
    m_types->setObjectName(QStringLiteral("TypeTree"));
    m_readingGrid = new TDBGrid;
    m_readingGrid->setObjectName(QStringLiteral("ReadingGrid"));
    m_readingSource = new TDataSource(this);
    m_readingSource->setDataSet(&Readings);
    // The readings are for viewing only: neither the source nor the grid lets a keystroke begin an
    // edit.
    m_readingSource->AutoEdit = false;
    m_readingGrid->SetDataSource(m_readingSource);
    m_readingGrid->SetReadOnly(true);
    m_readingGrid->SetRowSelect(true);
    m_readingGrid->SetFooterRowCount(1);
    // The readings with their filter bar: customers of the meter's readings, the span of their end days.
    auto* readings = m_readingPane = new QWidget;
    readings->setObjectName(QStringLiteral("ReadingPane"));
    auto* readingColumn = new QVBoxLayout(readings);
    readingColumn->setContentsMargins(0, 0, 0, 0);
    auto* filter = new QHBoxLayout;
    filter->addWidget(new QLabel(QStringLiteral("客户:")));
    m_customers = new TvqLookUpComboBox2;
    m_customers->setObjectName(QStringLiteral("QCustNo"));
    m_customers->setDispatchCode(QStringLiteral("TAF071"));
    filter->addWidget(m_customers, 1);
    filter->addWidget(new QLabel(QStringLiteral("结束日期:")));
    // The loop runs over the addresses of the two members, so that one body creates both edits and
    // can still tell which of them needs the label "至" after it.
    for (TDateEdit** day : {&m_from, &m_to}) {
        *day = new TDateEdit;
        (*day)->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        (*day)->clearDate();
        filter->addWidget(*day);
        if (day == &m_from) filter->addWidget(new QLabel(QStringLiteral("至")));
        // Connected only after clearDate(), so emptying the new edit starts no query.
        connect(*day, &QDateEdit::dateChanged, this, [this] { queryReadings(); });
    }
    connect(m_customers, &TvqLookUpComboBox2::VQOnChange, this, [this] { queryReadings(); });
    readingColumn->addLayout(filter);
    readingColumn->addWidget(m_readingGrid, 1);
    // Each pane carries its own bar over it: the register's work is there, not on the operation bar.
    const auto paneWith = [](const char* name, QToolBar*& bar, QWidget* content) {
        auto* pane = new QWidget;
        pane->setObjectName(QString::fromLatin1(name));
        auto* column = new QVBoxLayout(pane);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        // The bar is handed back through the reference, as the buttons are added to it much later.
        bar = new QToolBar(pane);
        bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
        column->addWidget(bar);
        column->addWidget(content, 1);
        return pane;
    };
    QToolBar *typeBar = nullptr, *meterBar = nullptr, *readingBar = nullptr;
    m_typePane = paneWith("TypePane", typeBar, m_types);
    m_meterPane = paneWith("MeterPane", meterBar, meters);
    // The readings already have a column with filter and grid, so their bar is put in at the top
    // by hand instead of through paneWith().
    readingBar = new QToolBar(readings);
    readingBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    readingColumn->insertWidget(0, readingBar);
    panes->insertWidget(0, m_typePane);
    panes->insertWidget(1, m_meterPane);
    panes->insertWidget(2, readings);
    // Types 120 wide at the left, readings 332 at the right, the meters in between take the rest.
    panes->setStretchFactor(0, 0);
    panes->setStretchFactor(1, 1);
    panes->setStretchFactor(2, 0);
    m_panes = panes;
    // The meters of the chosen type, every meter under "全部".
    datasetResult.OnFilterRecord.add([this](TDataSet& ds, bool& accept) {
        // Type numbers are trimmed here and in fillTypes(), so padded values still match. A meter
        // whose type is not in the list appears under "全部" only.
        accept = m_type == AllTypes || ds.FieldByName(field("MeasEquipmentTypeNo")).AsString().trimmed() == m_type;
    });
    connect(m_types, &QListWidget::currentRowChanged, this, [this](int at) {
        // An emptied list reports row -1, which must not change the chosen type.
        if (QListWidgetItem* item = at >= 0 ? m_types->item(at) : nullptr) ShowType(item->data(Qt::UserRole).toString());
    });
    // A pause in scrolling reads the readings of the meter come to.
    m_scrollTimer = new QTimer(this);
    m_scrollTimer->setSingleShot(true);
    m_scrollTimer->setInterval(300);
    connect(m_scrollTimer, &QTimer::timeout, this, [this] { RefreshReadings(); });
    // Starting a running timer begins its 300 ms anew, so ten quick steps through the list cause
    // one read, after the last step. The connection is kept so that the destructor can cut it.
    m_scrolled = datasetResult.AfterScroll.connect([this](TDataSet&) { m_scrollTimer->start(); });
    connect(m_readingGrid, &QAbstractItemView::doubleClicked, this, [this] { OpenReadingBill(); });
    if (TAction* refresh = Action(QStringLiteral("ActRefresh"))) refresh->OnExecute = [this](TAction*) { RefreshAll(); };
    // "计量登记": the lines to bill and the lines billed.
    m_metering = new QToolButton(this);
    m_metering->setObjectName(QStringLiteral("btnMetering"));
    m_metering->setText(QStringLiteral("计量登记"));
    m_metering->setPopupMode(QToolButton::MenuButtonPopup);
    auto* menu = new QMenu(m_metering);
    connect(menu->addAction(QStringLiteral("未确认收入查询")), &QAction::triggered, this, [this] { ShowLines(TTCG005ToTBC027Form::Uninvoiced); });
    connect(menu->addAction(QStringLiteral("应收查询")), &QAction::triggered, this, [this] { ShowLines(TTCG005ToTBC027Form::Invoiced); });
    m_metering->setMenu(menu);
    // The wide part of the button opens the menu as well, since the button has no action of its
    // own.
    connect(m_metering, &QToolButton::clicked, m_metering, &QToolButton::showMenu);
    readingBar->addWidget(m_metering);
    // "设备登记": the register's own work on its meters, as the operator may do it.
    m_register = new QToolButton(this);
    m_register->setObjectName(QStringLiteral("btnRegister"));
    m_register->setText(QStringLiteral("设备登记"));
    m_register->setPopupMode(QToolButton::MenuButtonPopup);
    auto* registerMenu = new QMenu(m_register);
    // These are the form's own actions and not copies, so the menu follows their enabled state. A
    // name the form does not have is left out.
    for (const char* name : {"actAppend", "actEdit", "actDelete", "actSetStart", "actSetStop", "ActRefresh"})
        if (TAction* a = Action(QString::fromLatin1(name))) registerMenu->addAction(a);
    m_register->setMenu(registerMenu);
    connect(m_register, &QToolButton::clicked, m_register, &QToolButton::showMenu);
    meterBar->addWidget(m_register);
    // "类型设置": the meter types of the tree.
    auto* types = new QToolButton(this);
    types->setObjectName(QStringLiteral("btnTypes"));
    types->setText(QStringLiteral("类型设置"));
    types->setPopupMode(QToolButton::InstantPopup);
    auto* typeMenu = new QMenu(types);
    for (const auto& [name, caption] : {std::pair{"actAppendType", "新增"}, {"actEditType", "修改"}, {"actDeleteType", "删除"}}) {
        QAction* a = typeMenu->addAction(QString::fromUtf8(caption));
        a->setObjectName(QString::fromLatin1(name));
        // The lambda needs its own copy, because the loop's variables are gone when the menu entry
        // is used.
        const QString action = QString::fromLatin1(name);
        connect(a, &QAction::triggered, this, [this, action] {
            if (action == u"actAppendType")
                AppendType();
            else if (action == u"actEditType")
                EditType();
            else
                DeleteType();
        });
    }
    // Changing or deleting a type needs one chosen.
    connect(typeMenu, &QMenu::aboutToShow, this, [this, typeMenu] { FollowTypeRights(*typeMenu); });
    types->setMenu(typeMenu);
    typeBar->addWidget(types);
    // The exit stays at the form's top right corner, whatever panes are shown.
    m_exit = new QToolButton(this);
    m_exit->setObjectName(QStringLiteral("btnExit"));
    m_exit->setDefaultAction(Action(QStringLiteral("actClose")));
    // The panes closed and opened from their buttons at the bottom.
    auto* paneBar = new QToolBar(this);
    paneBar->setObjectName(QStringLiteral("PaneBar"));
    paneBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    if (auto* strip = findChild<QFrame*>(QStringLiteral("PanelStatue")); strip && strip->layout()) strip->layout()->addWidget(paneBar);
    const char* paneCaptions[] = {"类型", "设备", "计量"};
    for (int i = 0; i < 3; ++i) {
        QAction* a = paneBar->addAction(QString::fromUtf8(paneCaptions[i]));
        a->setObjectName(QStringLiteral("actPane%1").arg(i));
        a->setCheckable(true);
        a->setChecked(true);
        // Connected after setChecked(true): the handler reads all three actions, and the later
        // ones do not exist yet while the loop runs.
        connect(a, &QAction::toggled, this, [this] {
            ShowPanes(m_paneActions[0]->isChecked(), m_paneActions[1]->isChecked(), m_paneActions[2]->isChecked());
        });
        m_paneActions[i] = a;
    }
}

void TTCG003Form::ShowPanes(bool types, bool meters, bool readings)
{
    // At least one pane stays open; closing the last one brings the meters back, even if it was
    // the meters.
    if (!types && !meters && !readings) meters = true;
    const bool shown[] = {types, meters, readings};
    for (int i = 0; i < 3; ++i) {
        // Setting a button would otherwise emit toggled and call ShowPanes() again while the three
        // buttons are only partly set.
        const QSignalBlocker quiet(m_paneActions[i]);
        m_paneActions[i]->setChecked(shown[i]);
        m_panes->widget(i)->setVisible(shown[i]);
    }
    // Reckoned from at least 600, so the middle pane keeps a positive width. At 1000 the three
    // panes get 120, 548 and 332; types with one other pane get 120 and 880; meters with readings
    // get 390 and 610.
    const int width = std::max(m_panes->width(), 600);
    // Types 120 at the left; readings 332 at the right beside the meters; meters 390 beside the readings without types.
    if (types && meters && readings)
        m_panes->setSizes({120, width - 452, 332});
    else if (types && (meters || readings))
        m_panes->setSizes({120, meters ? width - 120 : 0, readings ? width - 120 : 0});
    else if (meters && readings)
        m_panes->setSizes({0, 390, width - 390});
    else
        m_panes->setSizes({types ? width : 0, meters ? width : 0, readings ? width : 0});
}

// Created on first use and kept hidden for later calls. This form becomes its listener, so a save
// there reaches event() here. The result is null if the form created is not a TTCG001Form.
TvqBaseInputForm* TTCG003Form::typeForm()
{
    if (!m_typeForm) {
        m_typeForm.reset(CreateObjectForm(&TTCG001Form::staticMetaObject, QStringLiteral("TCG001"), ShowHidden));
        if (auto* types = qobject_cast<TTCG001Form*>(m_typeForm.get())) types->SavedListener = this;
    }
    return qobject_cast<TTCG001Form*>(m_typeForm.get());
}

// Runs one of the type form's own actions, so its rights and checks apply here too. Changing and
// deleting work on the form's current record, so the chosen type must be located first; with "全部"
// or a type not found nothing happens.
void TTCG003Form::typeAction(const char* action)
{
    TvqBaseInputForm* types = typeForm();
    if (!types) return;
    if (QLatin1String(action) != u"actAppend") {
        types->Query();
        if (m_type == AllTypes || !types->datasetResult.Locate(field("MeasEquipmentTypeNo"), Variant(m_type))) return;
    }
    // A missing action or one that reports no success ends here, before any dialog is shown.
    if (TAction* a = types->Action(QString::fromLatin1(action)); !a || !a->Execute()) return;
    // A caller that sets runTypesForm drives the form itself in place of the modal dialog.
    // Otherwise only adding and changing open it, as a deletion is finished once its action has
    // run.
    if (runTypesForm) {
        types->show();
        runTypesForm(*types);
    } else if (QLatin1String(action) != u"actDelete")
        types->ShowModal();
    types->hide();
    RefreshAll();
}

void TTCG003Form::RefreshAll()
{
    if (!DataModule()) return;
    // The three positions are noted before anything is reloaded, since fillTypes() returns the
    // list to its first row and the datasets lose their place.
    const QString type = m_type;
    const QString meter = datasetResult.Active() && !datasetResult.IsEmpty() ? datasetResult.FieldByName(field("MeasEquipmentNo")).AsString() : QString();
    const int reading = Readings.Active() && !Readings.IsEmpty() ? Readings.RecNo() : 0;
    fillTypes();
    if (datasetResult.Active()) Refresh();
    else Query();
    // Choosing another row than the first runs ShowType(), which filters again and can move the
    // current meter. The meter is therefore located after this, and its readings are read after
    // that.
    for (int i = 0; i < m_types->count(); ++i)
        if (m_types->item(i)->data(Qt::UserRole).toString() == type) m_types->setCurrentRow(i);
    if (!meter.isEmpty() && datasetResult.Active()) datasetResult.Locate(field("MeasEquipmentNo"), Variant(meter));
    RefreshReadings();
    // The reading is found again by position, not by key: at position 5 with only 4 readings left,
    // the dataset stays where opening put it.
    if (reading > 0 && Readings.Active() && reading <= Readings.RecordCount()) Readings.SetRecNo(reading);
}

// The button belongs to no layout, so it is placed by hand on each resize and each show, 2 pixels
// from the top right corner. In a form 1000 wide a button of 40 starts at 958. It is raised so
// that the panes do not cover it.
void TTCG003Form::placeExit()
{
    m_exit->adjustSize();
    m_exit->move(width() - m_exit->width() - 2, 2);
    m_exit->raise();
}

void TTCG003Form::resizeEvent(QResizeEvent* e)
{
    TMeteringCodeForm::resizeEvent(e);
    placeExit();
}

// Saved records are announced by this event, which the type form sends while its dialog may still
// be open. Returning true marks it as handled; other events go to the base.
bool TTCG003Form::event(QEvent* e)
{
    if (e->type() != TBillSavedEvent::EventType) return TMeteringCodeForm::event(e);
    RefreshAll();
    return true;
}

void TTCG003Form::FollowTypeRights(QMenu& menu)
{
    // As the type form allows; a change or a delete needs a type chosen.
    TvqBaseInputForm* types = typeForm();
    for (QAction* a : menu.actions()) {
        const QString name = a->objectName();
        // Each entry is matched with the type form's action of the same purpose and is enabled
        // only if that action exists, is enabled and is visible.
        TAction* own = types ? types->Action(name == u"actAppendType" ? QStringLiteral("actAppend") : name == u"actEditType" ? QStringLiteral("actEdit")
                                                                                                                               : QStringLiteral("actDelete"))
                             : nullptr;
        a->setEnabled(own && own->isEnabled() && own->isVisible() && (name == u"actAppendType" || m_type != AllTypes));
    }
}

void TTCG003Form::AppendType() { typeAction("actAppend"); }
void TTCG003Form::EditType() { typeAction("actEdit"); }
void TTCG003Form::DeleteType() { typeAction("actDelete"); }

TTCG003Form::~TTCG003Form()
{
    // The scroll connection goes first, so nothing starts the timer during destruction. The grid
    // is a child widget and outlives the members of this class, so it has to let go of its data
    // source here.
    m_scrolled = {};
    m_readingGrid->SetDataSource(nullptr);
}

void TTCG003Form::FormShow()
{
    TMeteringCodeForm::FormShow();
    // The panes' bars carry the work: neither the operation bar nor the record navigator shows.
    OperateBar()->hide();
    CoolBar()->hide();
    PanNavigator()->hide();
    placeExit();
    // A filled type list marks a form that was shown before, so the chosen type and the pane
    // widths survive hiding and showing. Without a data module the list stays empty and the next
    // show tries again.
    if (m_types->count() != 0) return;
    fillTypes();
    // The list may have been moved on the way to the first show: back under its bar, between types and readings.
    if (!m_meterPane->isAncestorOf(ResultGrid())) m_meterPane->layout()->addWidget(ResultGrid());
    // Inserting a widget the splitter already holds moves it to that place, so these calls only
    // restore the order.
    m_panes->insertWidget(0, m_typePane);
    m_panes->insertWidget(1, m_meterPane);
    m_panes->insertWidget(2, m_readingPane);
    // The meters get what 120 and 332 leave over, but no less than 200: 548 in a splitter 1000
    // wide.
    m_panes->setSizes({120, std::max(m_panes->width() - 452, 200), 332});
    RefreshReadings();
}

void TTCG003Form::fillTypes()
{
    if (!DataModule()) return;
    // Clearing and choosing the first row would otherwise run ShowType() and replace m_type with
    // "全部"; RefreshAll() relies on the choice surviving this.
    const QSignalBlocker quiet(m_types);
    m_types->clear();
    const auto add = [this](const QString& name, const QString& no) {
        auto* item = new QListWidgetItem(name, m_types);
        item->setData(Qt::UserRole, no);
    };
    add(QStringLiteral("全部"), AllTypes);
    auto types = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT MeasEquipmentTypeNo, MeasEquipmentTypeName FROM TCG001 "
                                                                      "WHERE StopUseState = 1 ORDER BY MeasEquipmentTypeNo"));
    for (types->First(); !types->Eof(); types->Next()) add(types->Fields(1).AsString().trimmed(), types->Fields(0).AsString().trimmed());
    m_types->setCurrentRow(0);
}

void TTCG003Form::ShowType(const QString& typeNo)
{
    m_type = typeNo.isEmpty() ? AllTypes : typeNo;
    // Before the list is open the type is only remembered; DataSetOpened() applies the filter
    // later.
    if (!datasetResult.Active()) return;
    // The filter function reads m_type, which the dataset cannot see change. Switching the filter
    // off and on makes it test each meter again.
    datasetResult.SetFiltered(false);
    datasetResult.SetFiltered(true);
    ShowRecordCount();
    RefreshReadings();
}

void TTCG003Form::DataSetOpened(TDataSet& dataSet)
{
    TMeteringCodeForm::DataSetOpened(dataSet);
    // A reopened list must show the chosen type again. Under "全部" no filter is needed, as it would
    // accept every meter.
    if (&dataSet == &datasetResult && m_type != AllTypes) datasetResult.SetFiltered(true);
}

void TTCG003Form::RefreshReadings()
{
    // A read still waiting on the timer would only repeat this one.
    m_scrollTimer->stop();
    if (!DataModule()) return;
    // No meter, no readings; the customer choice starts again among the meter's own customers.
    const QString meter = datasetResult.Active() && !datasetResult.IsEmpty() ? datasetResult.FieldByName(field("MeasEquipmentNo")).AsString().trimmed()
                                                                              : QString();
    QStringList customers;
    auto billed = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT DISTINCT CustNo FROM VCG005_1 WHERE MeasEquipmentNo = :Meter AND CustNo IS NOT NULL"),
                                  {{field("Meter"), Variant(meter)}});
    for (billed->First(); !billed->Eof(); billed->Next()) customers << billed->Fields(0).AsString().trimmed();
    {
        // Emptying the choice would start a query of its own; with the signals blocked, the
        // readings are read once, at the end. The limit is a list joined by commas, and "-1" when
        // the meter has no customers, so it is never an empty text.
        const QSignalBlocker quiet(m_customers);
        m_customers->SetValue(QString());
        m_customers->setLimitIDs(customers.isEmpty() ? QStringLiteral("-1") : customers.join(u','));
    }
    queryReadings();
}

// Builds one query from the current meter and the filter bar; each part of the filter left empty
// adds no condition. Values are bound as parameters, with only their names going into the text.
void TTCG003Form::queryReadings()
{
    if (!DataModule()) return;
    const QString meter = datasetResult.Active() && !datasetResult.IsEmpty() ? datasetResult.FieldByName(field("MeasEquipmentNo")).AsString().trimmed()
                                                                              : QString();
    bills::SqlArgs args{{field("Meter"), Variant(meter)}};
    QString sql = QStringLiteral("SELECT * FROM VCG005_1 WHERE MeasEquipmentNo = :Meter");
    // Several ticked customers come as keys. With none ticked a single value counts, unless it is
    // the mark for a multiple choice, which is no customer number.
    QStringList chosen = m_customers->ChosenKeys();
    if (chosen.isEmpty() && !m_customers->Value().trimmed().isEmpty() && m_customers->Value() != TvqLookUpComboBox2::MultiChoiceKey)
        chosen << m_customers->Value().trimmed();
    if (!chosen.isEmpty()) {
        QStringList names;
        for (const QString& c : chosen) {
            // Two customers give "CustNo IN (:C0,:C1)". The number is the list's size before the
            // name is added, and mid(1) drops the colon for the parameter's name.
            names << QStringLiteral(":C%1").arg(names.size());
            args.emplace_back(names.last().mid(1), Variant(c.trimmed()));
        }
        sql += QStringLiteral(" AND CustNo IN (%1)").arg(names.join(u','));
    }
    if (!m_from->isEmpty()) {
        sql += QStringLiteral(" AND nextDt >= :From");
        args.emplace_back(QStringLiteral("From"), Variant(DateTime::fromQDate(m_from->date())));
    }
    // The end day counts in full: for the 10th the condition is nextDt before the 11th, so a
    // reading that ended on the 10th at 15:00 is still found.
    if (!m_to->isEmpty()) {
        sql += QStringLiteral(" AND nextDt < :To");
        args.emplace_back(QStringLiteral("To"), Variant(DateTime::fromQDate(m_to->date().addDays(1))));
    }
    // The dataset is closed before its text changes, and the values are set after the text, since
    // the parameters belong to it.
    Readings.Close();
    Readings.SetConnection(&DataModule()->DBConn);
    Readings.SetCommandText(sql + QStringLiteral(" ORDER BY ID"));
    for (const auto& [name, value] : args) Readings.Parameters().ParamByName(name).SetValue(value);
    Readings.Open();
    SetDisplayLabels(Readings, field("VCG005_1"));
    const char* const shown[] = {"CAUnitNm", "preDt", "nextDt", "InLayNum", "BookLayNum", "ConsumeNum", "Price", "IncomeSum", "YSStateNm",
                                 "GathStateName"};
    // Everything is hidden first, so a view column not named above stays out of the grid. A named
    // column the view lacks is skipped.
    for (int i = 0; i < Readings.FieldCount(); ++i) Readings.Fields(i).SetVisible(false);
    for (const char* name : shown)
        if (TField* f = Readings.FindField(field(name))) f->SetVisible(true);
    for (const char* day : {"preDt", "nextDt"})
        if (TField* f = Readings.FindField(field(day))) f->SetDisplayFormat(QStringLiteral("yyyy-mm-dd"));
    // The columns are made from the visible fields, so this follows the settings above. The
    // footers come after it, because they belong to the new columns and have to be set after each
    // query.
    m_readingGrid->Columns().RebuildFromFields(Readings);
    // "合计:" with the consumption and the income summed.
    if (TColumn* c = m_readingGrid->Columns().FindColumnByField(field("CAUnitNm"))) {
        c->SetFooterValueType(fvtStaticText);
        c->SetFooterText(QStringLiteral("合计:"));
    }
    for (const char* sum : {"ConsumeNum", "IncomeSum"})
        if (TColumn* c = m_readingGrid->Columns().FindColumnByField(field(sum))) c->SetFooterValueType(fvtSum);
}

void TTCG003Form::ShowLines(int mode)
{
    if (!DataModule()) return;
    // A mode other than Invoiced opens the lines not yet billed. When the dialog closes, the
    // readings are read again and the customer choice starts anew.
    TTCG005ToTBC027Form dialog(*DataModule(), mode == TTCG005ToTBC027Form::Invoiced ? TTCG005ToTBC027Form::Invoiced : TTCG005ToTBC027Form::Uninvoiced,
                               this);
    if (runLinesDialog)
        runLinesDialog(dialog);
    else
        dialog.ShowModal();
    RefreshReadings();
}

// Returns null when there is no current reading. The bill form is set up once and stays owned by
// m_bills, so a caller must not delete it; later calls only show it again and query the BlNo of
// the reading at hand.
TTCG004Form* TTCG003Form::OpenReadingBill()
{
    if (!DataModule() || !Readings.Active() || Readings.IsEmpty()) return nullptr;
    const QString bill = Readings.FieldByName(field("BlNo")).AsString().trimmed();
    if (!m_bills) {
        m_bills = std::make_unique<TTCG004Form>();
        m_bills->setDataModule(DataModule());
        m_bills->Permission = Permission;
        m_bills->ObjectNo = DataModule()->GetObjectNoOfBillKind(QStringLiteral("TCG004"));
        m_bills->Initialize();
        m_bills->AddListenerForm(QStringLiteral("FTCG003Form"), this);
    }
    m_bills->show();
    m_bills->RunQuery(TSqlCondition().sql(QStringLiteral("BlNo = ")).value(Variant(bill)), false, true);
    return m_bills.get();
}

} // namespace orvia::modules::facilities
