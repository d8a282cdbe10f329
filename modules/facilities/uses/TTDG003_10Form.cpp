/*
 * Enters, changes and returns loans of facility use numbers. SetRegMode comes first: it fixes the
 * mode (one user and one number, one user with several numbers, or user and number pairs) and the
 * action, and empties m_lines. The loaders and the two pickers then fill m_lines, which the grid
 * shows. Post checks the input and writes it through a hidden TTDG007Form, so the bill is stored
 * by that form's own actions. An empty text from Post means success and closes the dialog.
 */
#include "modules/facilities/uses/TTDG003_10Form.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/Permission.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/FormRoutines.h"
#include "framework/forms/TConditionRows.h"
#include "modules/facilities/uses/TTDG007Form.h"
#include "modules/facilities/uses/TTDG007Rule.h"
#include "modules/facilities/uses/TUsePickers.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgressWindow.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orvia::modules::facilities {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

// ":K0, :K1, …" for the keys, bound in the same order.
QString keyList(const QStringList& keys, bills::SqlArgs& args)
{
    // Names count from K0 in each call, so one statement can hold only one such list; arguments
    // already in args stay in front. Keys "12" and "15" give ":K0,:K1". No keys give NULL, which
    // keeps "IN (NULL)" valid SQL that matches nothing.
    QStringList names;
    for (const QString& key : keys) {
        names << QStringLiteral(":K%1").arg(names.size());
        args.emplace_back(names.last().mid(1), Variant(key.trimmed()));
    }
    return names.isEmpty() ? QStringLiteral("NULL") : names.join(u',');
}

TDateEdit* dateEdit(const char* name)
{
    auto* edit = new TDateEdit;
    edit->setObjectName(QString::fromLatin1(name));
    edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    return edit;
}

// An empty edit is stored as null, which is how an open end of a loan is kept.
Variant dateOf(const TDateEdit& edit) { return edit.isEmpty() ? Variant::null() : Variant(DateTime::fromQDate(edit.date())); }

} // namespace

TTDG003_10Form::TTDG003_10Form(TvqDM& dm, QWidget* parent) : TvqDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("TTDG003_10Form"));
    setDataModule(&dm);
    setWindowTitle(QStringLiteral("设施使用登记"));
    LabelCaption()->setText(windowTitle());
    auto* row = new QHBoxLayout(ClientArea());
    m_grid = new QTreeWidget;
    m_grid->setObjectName(QStringLiteral("GridMulToMul"));
    m_grid->setRootIsDecorated(false);
    m_grid->setVisible(false);
    row->addWidget(m_grid, 1);
    auto* side = new QVBoxLayout;
    auto* fields = new QWidget;
    // showRow finds the label of a control through this form layout, so the controls it hides have
    // to stay direct children of this widget.
    new QFormLayout(fields);
    side->addWidget(fields);
    row->addLayout(side);
    TConditionRows rows(*fields);
    m_kind = rows.Edit("BlKIndName_3", "单据种类:");
    m_kind->setReadOnly(true);
    m_kind->setText(TTDG007Rule::Kind());
    m_billNo = rows.Edit("BlNo_3", "单据号:");
    m_billNo->setReadOnly(true);
    m_registrar = rows.Lookup("RegManNo_3", "TAF074", "登记人:");
    m_registrar->setEnabled(false);
    m_registered = dateEdit("RegDt_3");
    m_registered->setEnabled(false);
    rows.Add(QStringLiteral("登记日期:"), m_registered);
    m_user = rows.Lookup("UsedManNo_3", "TAF074", "使用人:");
    // The number and the facility share one caption, because only one of the two rows is on show
    // at a time; see showNumberOrFacility.
    m_number = rows.Lookup("UsedNoNo_3", "TDG005", "设施/使用号:");
    m_facility = rows.Lookup("EMentName_3", "TDG003_1", "设施/使用号:");
    // A facility chosen lends its free number.
    connect(m_facility, &TvqLookUpComboBox2::VQOnChange, this, [this] {
        // State 0 is free and 1 is lent, so sorting by state puts free numbers first, then ListSn
        // decides. A facility without any number empties the field.
        auto free = bills::openRows(m_dm.DBConn, QStringLiteral("SELECT UsedNoNo FROM TDG005 WHERE EstablishmentNo = :F ORDER BY UsedStateNo, ListSn, UsedNoNo"),
                                    {{field("F"), Variant(m_facility->Value().trimmed())}});
        m_number->SetValue(free->IsEmpty() ? QString() : free->Fields(0).AsString().trimmed());
    });
    m_start = dateEdit("StartDt_3");
    rows.Add(QStringLiteral("借出日期:"), m_start);
    m_end = dateEdit("EndDt_3");
    // Starts empty, as a loan may be entered without knowing its return date.
    m_end->clearDate();
    rows.Add(QStringLiteral("还入日期:"), m_end);
    // Nothing chosen shows nothing.
    for (TvqLookUpComboBox2* box : {m_user, m_number, m_facility}) box->setDisplayNullText(QString());
    m_memo = rows.Edit("Memo_3", "备 注:");
    m_memo->setMaxLength(250);
    auto* picks = new QHBoxLayout;
    m_pickEmployees = new QPushButton(QStringLiteral("选择使用人"));
    m_pickEmployees->setObjectName(QStringLiteral("ActSelectEmp"));
    m_pickFacilities = new QPushButton(QStringLiteral("选择设施"));
    m_pickFacilities->setObjectName(QStringLiteral("ActSelectElment"));
    picks->addWidget(m_pickEmployees);
    picks->addWidget(m_pickFacilities);
    side->addLayout(picks);
    side->addStretch(1);
    connect(m_pickEmployees, &QPushButton::clicked, this, [this] { SelectEmployees(); });
    connect(m_pickFacilities, &QPushButton::clicked, this, [this] { SelectFacilities(); });
    m_post = AddButton(QStringLiteral("btnPost"), QStringLiteral("确定"));
    // A refusal leaves the dialog open with all that was typed.
    connect(m_post, &QPushButton::clicked, this, [this] {
        if (Post().isEmpty()) setModalResult(mrOk);
    });
    resize(360, 480);
}

// The pickers have this dialog as their Qt parent and are also held by smart pointers. Members are
// destroyed before the QObject base deletes its children, and a deleted child leaves its parent's
// list, so each is deleted once.
TTDG003_10Form::~TTDG003_10Form() = default;

// A runPicker that is set answers in place of the shown window and has to return a modal result;
// anything but mrOk leaves the lines as they were.
int TTDG003_10Form::runDialog(TvqDialog& dialog) { return runPicker ? runPicker(dialog) : dialog.ShowModal(); }

// Finds the mode from the stored rows, as SetRegMode expects it. One row is one-to-one; several
// rows with the same user, such as A, A, are one-to-many; A, B is many-to-many. A bill without
// rows falls through to one-to-many.
int TTDG003_10Form::ModeOfBill(TADOConnection& connection, const QString& billNo)
{
    auto users = bills::openRows(connection, QStringLiteral("SELECT UsedManNo FROM TDG006 WHERE BlNo = :No ORDER BY ID"), {{field("No"), Variant(billNo)}});
    if (users->RecordCount() == 1) return OneToOne;
    QString first;
    for (users->First(); !users->Eof(); users->Next()) {
        const QString user = users->Fields(0).AsString().trimmed();
        if (users->RecNo() <= 1) first = user;
        if (user != first) return MulToMul;
    }
    return OneToMul;
}

// The form is made on first need and kept, so its state lasts from SetRegMode to Post and over a
// save that was refused. Callers have to look at that state before they append or edit.
TTDG007Form& TTDG003_10Form::bills()
{
    if (!m_bills) {
        // Made as the menu makes it: its object, the operator's rights on it.
        m_bills.reset(qobject_cast<TTDG007Form*>(CreateObjectForm(&TTDG007Form::staticMetaObject, TTDG007Rule::Kind(), ShowHidden)));
        if (!m_bills) throw EDatabaseError(QStringLiteral("没有设施使用登记单的权限！"));
        // Its lists open on no bill: the dialog appends one, or looks up the one it edits or returns.
        m_bills->RunQuery(TSqlCondition().sql(QStringLiteral("1=0")), false, true);
    }
    return *m_bills;
}

// Shows the text and hands it back, so a check can refuse and return in one statement.
QString TTDG003_10Form::refuse(const QString& text)
{
    MessageBox(this, text, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    return text;
}

// Hiding the control alone would leave its caption standing in the form.
void TTDG003_10Form::showRow(QWidget* control, bool shown)
{
    control->setVisible(shown);
    if (auto* form = qobject_cast<QFormLayout*>(control->parentWidget()->layout()))
        if (QWidget* label = form->labelForField(control)) label->setVisible(shown);
}

// Unknown modes become one-to-one and unknown actions "new"; case and outer blanks do not matter,
// so " Stop " is a return. Call it before PresetUseNumber and the loaders, whose work it would
// otherwise undo. For "edit", EditBlNo has to be set beforehand.
void TTDG003_10Form::SetRegMode(int mode, const QString& action)
{
    m_mode = mode == OneToMul || mode == MulToMul ? mode : OneToOne;
    const QString a = action.trimmed().toLower();
    m_action = a == u"stop" || a == u"edit" ? a : QStringLiteral("new");
    const bool stop = m_action == u"stop";
    showRow(m_number, m_mode == OneToOne && !stop);
    // Hidden at first; showNumberOrFacility brings it up once a number is known.
    showRow(m_facility, false);
    showRow(m_user, m_mode != MulToMul && !stop);
    m_grid->setVisible(m_mode != OneToOne || stop);
    m_pickEmployees->setVisible(!stop);
    m_pickFacilities->setVisible(!stop);
    m_pickEmployees->setEnabled(m_mode == MulToMul);
    // The day comes from the database server, so a wrong clock on the workstation does not matter.
    const QDate today = GetServerDateTime(&m_dm.DBConn).date();
    m_lines.clear();
    if (stop) {
        setWindowTitle(QStringLiteral("设施还入登记"));
        m_post->setText(QStringLiteral("还入"));
        m_start->setEnabled(false);
        m_memo->setReadOnly(true);
        m_end->setDate(today);
        resize(530, 400);
    } else {
        setWindowTitle(QStringLiteral("设施使用登记"));
        m_post->setText(QStringLiteral("确定"));
        resize(m_mode == OneToOne ? 360 : 650, 480);
    }
    if (m_action == u"new") {
        // A new loan is proposed from the first of the month: opened on the 17th, it starts on the
        // 1st.
        m_start->setDate(QDate(today.year(), today.month(), 1));
        TTDG007Form& form = bills();
        // A form already appending is left alone; its bill number is the one shown here, and the
        // same record is stored by postBill.
        if (form.GetFormState() != FormStates::Append) form.Action(QStringLiteral("actAppend"))->Execute();
        m_billNo->setText(form.datasetMaster.FieldByName(field("BlNo")).AsString().trimmed());
        m_registrar->SetValue(m_dm.LoginInfo.HandlerNo.trimmed());
        m_registered->setDate(today);
    } else if (m_action == u"edit") {
        showBillHead(EditBlNo);
        // The bill as stored: its remark, its first row's user and days, its rows in their order.
        m_billNo->setText(EditBlNo.trimmed());
        readLines(QStringLiteral("SELECT UsedNoNo, EstablishmentNo, NamePath, Name, UsedManNo, EmpNm, GH, StartDtTime, EndDtTime, Memo FROM VDG006 "
                                 "WHERE BlNo = :Bill ORDER BY ID"),
                  {{field("Bill"), Variant(EditBlNo.trimmed())}});
        auto head = bills::openRows(m_dm.DBConn, QStringLiteral("SELECT Memo FROM TDG007 WHERE BlNo = :Bill"), {{field("Bill"), Variant(EditBlNo.trimmed())}});
        if (!head->IsEmpty()) m_memo->setText(head->Fields(0).AsString().trimmed());
        // The dialog has one user and one pair of days, so the first row stands for the bill. In
        // many-to-many the users come from the lines instead.
        auto first = bills::openRows(m_dm.DBConn, QStringLiteral("SELECT UsedNoNo, UsedManNo, StartDtTime, EndDtTime FROM TDG006 WHERE BlNo = :Bill ORDER BY ID"),
                                     {{field("Bill"), Variant(EditBlNo.trimmed())}});
        if (!first->IsEmpty()) {
            // The number has to be set first, since showNumberOrFacility looks up the facility by
            // it.
            m_number->SetValue(first->Fields(0).AsString().trimmed());
            showNumberOrFacility();
            m_user->SetValue(first->Fields(1).AsString().trimmed());
            if (!first->Fields(2).IsNull()) m_start->setDate(first->Fields(2).AsDateTime().date());
            if (first->Fields(3).IsNull())
                m_end->clearDate();
            else
                m_end->setDate(first->Fields(3).AsDateTime().date());
        }
    }
    LabelCaption()->setText(windowTitle());
    // Drawn again at the end because the columns depend on mode and action, and because a new
    // entry or a return starts with an empty list.
    showLines();
}

void TTDG003_10Form::showBillHead(const QString& billNo)
{
    auto head = bills::openRows(m_dm.DBConn, QStringLiteral("SELECT BlKindNo, RegManNo, RegDt FROM TDG007 WHERE BlNo = :Bill"),
                                {{field("Bill"), Variant(billNo.trimmed())}});
    // An unknown bill leaves the fields as they are.
    if (head->IsEmpty()) return;
    m_kind->setText(head->Fields(0).AsString().trimmed());
    m_registrar->SetValue(head->Fields(1).AsString().trimmed());
    if (!head->Fields(2).IsNull()) m_registered->setDate(head->Fields(2).AsDateTime().date());
}

void TTDG003_10Form::PresetUseNumber(const QString& usedNoNo)
{
    m_number->SetValue(usedNoNo.trimmed());
    showNumberOrFacility();
}

// Decides by which name a single number is shown: a kind without use numbers shows its facility,
// any other its number. A number not found counts as the latter. In both cases m_number keeps the
// value, and that is what is stored.
void TTDG003_10Form::showNumberOrFacility()
{
    if (m_mode != OneToOne || m_action == u"stop") return;
    auto kind = bills::openRows(m_dm.DBConn, QStringLiteral("SELECT U.EstablishmentNo, K.IfStartUsedNo FROM TDG005 U INNER JOIN TDG003 F ON F.EstablishmentNo = "
                                                            "U.EstablishmentNo INNER JOIN TDG001 K ON K.EstablishmentKindNo = F.EstablishmentKindNo "
                                                            "WHERE U.UsedNoNo = :No"),
                                {{field("No"), Variant(m_number->Value().trimmed())}});
    const bool byFacility = !kind->IsEmpty() && !kind->Fields(1).AsBoolean();
    if (byFacility) {
        // Without the blocker, setting the facility would run its change handler, which would
        // replace the number just set by the facility's first one in order.
        const QSignalBlocker quiet(m_facility);
        m_facility->SetValue(kind->Fields(0).AsString().trimmed());
    }
    showRow(m_facility, byFacility);
    showRow(m_number, !byFacility);
}

// Replaces the lines by the rows of a query. The queries select different columns, so each is
// looked up by name and a missing one gives an empty text or date; free numbers, for example, come
// without user and start.
void TTDG003_10Form::readLines(const QString& sql, const bills::SqlArgs& args)
{
    m_lines.clear();
    auto rows = bills::openRows(m_dm.DBConn, sql, args);
    const auto text = [&rows](const char* name) {
        const TField* f = rows->FindField(field(name));
        return f ? f->AsString().trimmed() : QString();
    };
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const TField* start = rows->FindField(field("StartDtTime"));
        // The values are matched by position, so their order has to follow the members of UseLine.
        m_lines.push_back({text("UsedNoNo"), text("EstablishmentNo"), text("NamePath"), text("Name"), text("UsedManNo"), text("EmpNm"), text("GH"),
                           start && !start->IsNull() ? start->AsDateTime().date() : QDate()});
    }
    showLines();
}

void TTDG003_10Form::showLines()
{
    m_grid->clear();
    // Employee columns are shown where each line has its own user: in many-to-many and in returns.
    // Captions and cells are built under the same conditions, which keeps them in line; change
    // both together.
    const bool pairs = m_mode == MulToMul || m_action == u"stop";
    QStringList captions;
    if (pairs) captions << QStringLiteral("工号") << QStringLiteral("使用人");
    captions << QStringLiteral("类别路径") << QStringLiteral("设施/使用号");
    if (m_action == u"stop") captions << QStringLiteral("借出日期");
    m_grid->setHeaderLabels(captions);
    for (const UseLine& line : m_lines) {
        QStringList cells;
        if (pairs) cells << line.gh << line.empNm;
        cells << line.clsName << line.name;
        if (m_action == u"stop") cells << line.start.toString(QStringLiteral("yyyy-MM-dd"));
        m_grid->addTopLevelItem(new QTreeWidgetItem(cells));
    }
}

// Lists the numbers that can be lent: not lent now, and started both themselves and through their
// facility. False means nothing was found. No facilities at all also gives false, but leaves the
// lines as they were.
bool TTDG003_10Form::LoadFreeUseNumbers(const QStringList& facilities)
{
    if (facilities.isEmpty()) return false;
    bills::SqlArgs args;
    const QString list = keyList(facilities, args);
    readLines(QStringLiteral("SELECT UsedNoNo, EstablishmentNo, NamePath, Name FROM VDG006_ALL WHERE UsedStateNo = 0 AND StartState = 1 AND "
                             "EstablishmentStartState = 1 AND EstablishmentNo IN (%1) ORDER BY EstablishmentNo, ListSn, UsedNoNo")
                  .arg(list),
              args);
    return !m_lines.empty();
}

// Loads the lent numbers of one bill; with kind 2 the keys are facility numbers, otherwise use
// numbers. The bill number is kept for postReturn, so this has to run before a return is posted.
bool TTDG003_10Form::LoadUsesToReturn(const QString& billNo, const QStringList& keys, int kind)
{
    m_returnBill = billNo.trimmed();
    m_billNo->setText(m_returnBill);
    showBillHead(m_returnBill);
    // The bill's argument goes in first and keyList adds K0, K1 and so on behind it.
    bills::SqlArgs args{{field("Bill"), Variant(m_returnBill)}};
    const QString list = keyList(keys, args);
    // A number stopped while lent comes back too.
    readLines(QStringLiteral("SELECT UsedNoNo, EstablishmentNo, NamePath, Name, UsedManNo, EmpNm, GH, StartDtTime FROM VDG006_ALL WHERE UsedStateNo = 1 "
                             "AND BlNo = :Bill AND %1 IN (%2) ORDER BY EstablishmentNo, ListSn, UsedNoNo")
                  .arg(kind == 2 ? QStringLiteral("EstablishmentNo") : QStringLiteral("UsedNoNo"), list),
              args);
    // The start shown is that of the first line only; the grid gives each line its own.
    if (!m_lines.empty() && m_lines.front().start.isValid()) m_start->setDate(m_lines.front().start);
    return !m_lines.empty();
}

void TTDG003_10Form::SelectFacilities()
{
    // One-to-one has no list to go back to, so a new picker is made each time. An empty choice
    // changes nothing, and two or more are refused.
    if (m_mode == OneToOne) {
        // A fresh pick of a single number.
        TTDG003_8Form picker(m_dm, this);
        if (runDialog(picker) != mrOk) return;
        const auto chosen = picker.ChosenRows();
        if (chosen.size() >= 2) {
            refuse(QStringLiteral("您只能选择一个设施！"));
            return;
        }
        if (!chosen.empty()) PresetUseNumber(chosen.front().value(QStringLiteral("UsedNoNo")));
        return;
    }
    // The other modes keep one picker and refill it from the lines, so it opens with what the
    // dialog holds now. The lines are not touched until it is accepted.
    if (!m_facilityPicker) m_facilityPicker = std::make_unique<TTDG003_8Form>(m_dm, this);
    TTDG003_8Form& picker = *m_facilityPicker;
    picker.ClearChosen();
    for (const UseLine& line : m_lines)
        if (!line.usedNoNo.isEmpty() && !line.facilityNo.isEmpty())
            picker.AddChosen({{QStringLiteral("UsedNoNo"), line.usedNoNo}, {QStringLiteral("EstablishmentNo"), line.facilityNo},
                              {QStringLiteral("ClsName"), line.clsName}, {QStringLiteral("Name"), line.name}});
    picker.LoadCandidates();
    picker.ShowListCounts();
    if (runDialog(picker) != mrOk) return;
    const auto chosen = picker.ChosenRows();
    // The i-th number chosen goes into the i-th row; rows left over lose their number (many-to-many keeps their employee).
    for (size_t i = 0; i < chosen.size(); ++i) {
        // Grows the list when more is chosen than there are rows: with two rows and three numbers,
        // the third number gets a new row, which in many-to-many still lacks its employee.
        if (i == m_lines.size()) m_lines.push_back({});
        UseLine& line = m_lines[i];
        line.usedNoNo = chosen[i].value(QStringLiteral("UsedNoNo"));
        line.facilityNo = chosen[i].value(QStringLiteral("EstablishmentNo"));
        line.clsName = chosen[i].value(QStringLiteral("ClsName"));
        line.name = chosen[i].value(QStringLiteral("Name"));
    }
    // After an erase the next row moves to index i, so i only advances past a row that stays. With
    // employees A, B and C and two numbers chosen, C stays without a number and check refuses the
    // save until that is settled.
    for (size_t i = chosen.size(); i < m_lines.size();) {
        if (m_mode == OneToMul || m_lines[i].userNo.isEmpty()) {
            m_lines.erase(m_lines.begin() + std::ptrdiff_t(i));
            continue;
        }
        m_lines[i].usedNoNo.clear();
        m_lines[i].facilityNo.clear();
        m_lines[i].clsName.clear();
        m_lines[i].name.clear();
        ++i;
    }
    showLines();
}

// The counterpart of SelectFacilities for many-to-many: the i-th employee goes to the i-th row, so
// the pairs come from the order of the two choices.
void TTDG003_10Form::SelectEmployees()
{
    if (m_mode != MulToMul) return;
    if (!m_employeePicker) m_employeePicker = std::make_unique<TTDG003_9Form>(m_dm, this);
    TTDG003_9Form& picker = *m_employeePicker;
    picker.ClearChosen();
    for (const UseLine& line : m_lines)
        if (!line.userNo.isEmpty() && !line.empNm.isEmpty())
            picker.AddChosen({{QStringLiteral("UsedManNo"), line.userNo}, {QStringLiteral("EmpNm"), line.empNm}, {QStringLiteral("GH"), line.gh}});
    picker.LoadCandidates();
    if (runDialog(picker) != mrOk) return;
    const auto chosen = picker.ChosenRows();
    for (size_t i = 0; i < chosen.size(); ++i) {
        if (i == m_lines.size()) m_lines.push_back({});
        m_lines[i].userNo = chosen[i].value(QStringLiteral("UsedManNo"));
        m_lines[i].empNm = chosen[i].value(QStringLiteral("EmpNm"));
        m_lines[i].gh = chosen[i].value(QStringLiteral("GH"));
    }
    // Rows beyond the chosen employees keep their facility and lose their user; a row without a
    // facility has nothing left and goes.
    for (size_t i = chosen.size(); i < m_lines.size();) {
        if (m_lines[i].facilityNo.isEmpty()) {
            m_lines.erase(m_lines.begin() + std::ptrdiff_t(i));
            continue;
        }
        m_lines[i].userNo.clear();
        m_lines[i].empNm.clear();
        m_lines[i].gh.clear();
        ++i;
    }
    showLines();
}

// An empty result means done; any other text means the dialog has to stay open.
QString TTDG003_10Form::Post() { return m_action == u"stop" ? postReturn() : postBill(); }

QString TTDG003_10Form::check()
{
    const bool noUser = m_user->Value().trimmed().isEmpty();
    // Compared here but used only after the start is known to be filled. A loan that ends on its
    // first day is accepted.
    const bool late = !m_end->isEmpty() && m_end->date() < m_start->date();
    if (m_mode == OneToOne) {
        if (noUser) return refuse(QStringLiteral("请填选使用人！"));
        // isVisibleTo asks whether the row would show inside this dialog, so the check also holds
        // while the dialog itself is not on screen.
        if (m_facility->isVisibleTo(this) && m_facility->Value().trimmed().isEmpty()) return refuse(QStringLiteral("请填选设施！"));
        if (m_number->Value().trimmed().isEmpty()) return refuse(QStringLiteral("请填选使用号！"));
    } else if (m_mode == OneToMul) {
        if (noUser) return refuse(QStringLiteral("请填写使用人！"));
        if (m_lines.empty()) return refuse(QStringLiteral("请填选设施！"));
    } else if (m_lines.empty())
        return refuse(QStringLiteral("您还没有填选使用人和设施！"));
    if (m_start->isEmpty()) return refuse(QStringLiteral("请填选开始日期！"));
    if (late) return refuse(QStringLiteral("开始日期不能大于结束日期！"));
    if (m_mode == MulToMul) {
        // Both pickers fill the rows from the top, so comparing two totals is enough to find
        // half-filled pairs: three users with two numbers is refused as employees without a
        // facility, the reverse as facilities without a user.
        int numbers = 0, users = 0;
        for (const UseLine& line : m_lines) {
            numbers += line.usedNoNo.isEmpty() ? 0 : 1;
            users += line.userNo.isEmpty() ? 0 : 1;
        }
        if (numbers < users) return refuse(QStringLiteral("部分员工没有分配设施，不能保存！"));
        if (users < numbers) return refuse(QStringLiteral("部分设施没有分配使用人，不能保存！"));
    }
    return {};
}

QString TTDG003_10Form::postBill()
{
    // Checked before the hidden form is touched, so a refusal leaves its record as it was.
    if (QString refused = check(); !refused.isEmpty()) return refused;
    // The rows to store, in their order.
    std::vector<std::pair<QString, QString>> uses;
    if (m_mode == OneToOne)
        uses.emplace_back(m_user->Value().trimmed(), m_number->Value().trimmed());
    else
        for (const UseLine& line : m_lines)
            if (!line.usedNoNo.isEmpty())
                uses.emplace_back(m_mode == MulToMul ? line.userNo : m_user->Value().trimmed(), line.usedNoNo);
    TTDG007Form& form = bills();
    if (m_action == u"edit") {
        // A form still in edit after a refused save is used as it stands; querying again is only
        // for one not yet editing. The bill has to be found, the action has to run and the state
        // has to change, or nothing is written.
        if (form.GetFormState() != FormStates::Edit) {
            form.RunQuery(TSqlCondition().sql(QStringLiteral("BlNo = ")).value(Variant(EditBlNo.trimmed())), false, true);
            if (!form.datasetResult.Locate(field("BlNo"), Variant(EditBlNo.trimmed())) || !form.Action(QStringLiteral("actEdit"))->Execute() ||
                form.GetFormState() != FormStates::Edit)
                return refuse(QStringLiteral("保存数据失败！"));
        }
    } else if (form.GetFormState() != FormStates::Append)
        form.Action(QStringLiteral("actAppend"))->Execute();
    // The stored rows by position: kept or rewritten, new ones added, the rest removed; the rule moves the counts.
    TDataSet& rows = form.datasetDetail;
    // A new bill may hold rows of an earlier try that was refused; they are cleared so that they
    // are not stored with this one.
    if (m_action == u"new")
        while (!rows.IsEmpty()) {
            rows.First();
            rows.Delete();
        }
    form.datasetMaster.Edit();
    form.datasetMaster.FieldByName(field("Memo")).SetValue(m_memo->text().trimmed().isEmpty() ? Variant::null() : Variant(m_memo->text().trimmed()));
    rows.First();
    // Walks uses and rows together. With two stored rows and three uses, two rows are rewritten
    // and the third is appended at the end; with one use, the first is rewritten and the loop
    // below deletes the other.
    for (const auto& [user, number] : uses) {
        if (rows.Eof())
            rows.Append();
        else
            rows.Edit();
        rows.FieldByName(field("UsedManNo")).SetValue(Variant(user));
        rows.FieldByName(field("UsedNoNo")).SetValue(Variant(number));
        rows.FieldByName(field("StartDtTime")).SetValue(dateOf(*m_start));
        // In an edit, an empty end leaves each row's stored end alone, since the rows may differ;
        // a new bill writes it as null.
        if (!m_end->isEmpty() || m_action == u"new") rows.FieldByName(field("EndDtTime")).SetValue(dateOf(*m_end));
        rows.Post();
        rows.Next();
    }
    // Deletes from the end, so the rows just rewritten at the front stay.
    while (rows.RecordCount() > int(uses.size())) {
        rows.Last();
        rows.Delete();
    }
    // The result of the action is not read; the state tells the outcome, and only a form back in
    // browse has stored the bill.
    form.Action(QStringLiteral("actPost"))->Execute();
    // The form told the user what refused the save; the dialog keeps what he typed.
    if (form.GetFormState() != FormStates::Browse) return QStringLiteral("保存数据失败！");
    return {};
}

// Returns all loaded lines on one day, the end date of the dialog. The form has to be on the bill
// first, as ReturnUses is given only the numbers and the day; its text is passed on as the result
// of Post.
QString TTDG003_10Form::postReturn()
{
    if (m_end->isEmpty()) return refuse(QStringLiteral("请填选结束日期！"));
    if (m_lines.empty()) return refuse(QStringLiteral("请选择要还入的设施使用号！"));
    QStringList numbers;
    for (const UseLine& line : m_lines) numbers << line.usedNoNo;
    TTDG007Form& form = bills();
    // The wait window belongs to this scope and lasts until the return is done.
    WaitBoxScope wait(QStringLiteral("正在还入设施使用号,请稍侯......"));
    form.RunQuery(TSqlCondition().sql(QStringLiteral("BlNo = ")).value(Variant(m_returnBill)), false, true);
    return form.ReturnUses(numbers, m_end->date());
}

} // namespace orvia::modules::facilities
