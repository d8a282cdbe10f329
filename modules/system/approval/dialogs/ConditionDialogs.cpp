/*
 * Helpers and four dialogs for the conditions of approval flows: entering one condition's value,
 * switching and ordering the condition fields, editing a flow's grouping conditions, and picking
 * the fields that take part. A condition's value travels as one text made of operator, marker and
 * value, optionally joined to a second such test. AskConditionValue turns a row into input for the
 * value dialog and returns that text, and SetConditionRowValue writes it back together with its
 * display name. The dialogs load their data in Prepare or Open, which must run before they are
 * shown, and reach the database rules through a RuleHolder.
 */
#include "modules/system/approval/dialogs/ConditionDialogs.h"

#include "modules/system/approval/TPopeExamineRule.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/SqlRoutines.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/query/EditRowOrder.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"
#include "platform/ui/tree/VQLookUpTreeView.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace orvia::modules::system {

namespace {

// A missing column reads as an empty string, which lets the same code work on row sets that lack
// some of the columns.
QString text(const TDataSet& row, const char* field)
{
    const TField* f = row.FindField(QString::fromLatin1(field));
    return f ? f->AsString().trimmed() : QString();
}

const QString Quote = QStringLiteral("'");

} // namespace

// An empty `run` falls back to ShowModal, so callers can pass their seam on without testing
// whether it was set.
int runModal(TForm& form, const ModalRun& run) { return run ? run(form) : form.ShowModal(); }

// Runs the value dialog for `row` without changing the row. The result has three cases: nullopt
// for a cancelled dialog, an empty text for a condition without a value, and otherwise the
// formatted text.
std::optional<QString> AskConditionValue(TvqRootForm& owner, const TDataSet& row, TADOConnection& connection,
                                         const ModalRun& run)
{
    TPopeExamine_ExpandCondSetFrom dialog(&owner);
    dialog.setDataModule(owner.DataModule());
    // SetInput has to come before Prepare, which uses the field type and the connection to fill
    // the operator lists and to select the value control.
    dialog.SetInput(ConditionFieldInput::fromRow(row), connection);
    dialog.Prepare();
    if (runModal(dialog, run) != mrOk) return std::nullopt;
    return dialog.GetValueText();
}

// Writes a value and its readable name to the current row in one Edit and Post, so the two do not
// drift apart. An empty value skips the lookup and clears both. The name is fetched before Edit,
// so a failing lookup does not leave the row in edit state.
void SetConditionRowValue(TDataSet& row, TPopeExamineRule& rule, const QString& valueText)
{
    const ConditionFieldInput in = ConditionFieldInput::fromRow(row);
    const QString name = valueText.isEmpty() ? QString()
                                             : rule.GetConditionValueName(text(row, "CondField"), valueText, in.typeLetter,
                                                                          in.relevancyTable, in.relevancyField, in.listField,
                                                                          in.pathField);
    row.Edit();
    row.FieldByName(QStringLiteral("CondFieldValue")).SetAsString(valueText);
    row.FieldByName(QStringLiteral("CondFieldValueNm")).SetAsString(name);
    row.Post();
}

// Deletes matching rows one at a time and starts over after each delete, so it does not depend on
// where Delete leaves the cursor. With A and B unwanted among A, B, C, it takes three passes: one
// per delete and a last one that finds nothing. `unwanted` can see the same row several times, so
// it should depend on the row alone. The cursor ends on the first row.
void deleteRowsWhere(TDataSet& rows, const std::function<bool(const TDataSet&)>& unwanted)
{
    for (bool found = true; found;) {
        found = false;
        for (rows.First(); !rows.Eof(); rows.Next())
            if (unwanted(rows)) {
                rows.Delete();
                found = true;
                break;
            }
    }
    rows.First();
}

// A given rule is only borrowed and must outlive the holder; without one the holder creates and
// owns a rule on `connection`. If both are null it throws, so a constructed holder has a rule to
// dereference.
RuleHolder::RuleHolder(TPopeExamineRule* given, TADOConnection* connection)
{
    if (!given) {
        if (!connection) throw std::runtime_error("审批设置没有数据库连接");
        m_own = std::make_unique<TPopeExamineRule>(*connection);
    }
    m_rule = given ? given : m_own.get();
}

RuleHolder::~RuleHolder() = default;

// Collects what the value dialog needs from a condition row; absent columns become empty strings.
// The in-use column is read only on request, and without it loadReferenceRows adds no in-use
// filter.
ConditionFieldInput ConditionFieldInput::fromRow(const TDataSet& row, bool withInUse)
{
    ConditionFieldInput in;
    // Unlike the other texts, the value keeps its leading and trailing spaces.
    const TField* value = row.FindField(QStringLiteral("CONDFIELDVALUE"));
    in.valueText = value ? value->AsString() : QString();
    in.caption = text(row, "FieldDisplayName");
    // Upper-cased because the dialog compares the letter with capitals only.
    in.typeLetter = text(row, "TAS002FieldType").toUpper();
    in.relevancyTable = text(row, "RelevancyTableName");
    in.relevancyField = text(row, "RelevancyField");
    in.listField = text(row, "ListField");
    in.parentField = text(row, "RelevancyFieldParentno");
    in.pathField = text(row, "RelevancyFieldNopath");
    if (withInUse) in.inUseField = text(row, "RelevancyStopUseStateField");
    in.billKind = text(row, "BLKINDNO");
    return in;
}

// --- the value of one condition ----------------------------------------------------------

TPopeExamine_ExpandCondSetFrom::TPopeExamine_ExpandCondSetFrom(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("PopeExamine_ExpandCondSetFrom"));
    setCaption(QStringLiteral("设置审批条件"));
    resize(500, 180);
    PanelControl = new QWidget(ClientArea());
    PanelControl->setObjectName(QStringLiteral("PanelControl"));
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(PanelControl, 1);
    LabelField = new QLabel(PanelControl);
    LabelField->setObjectName(QStringLiteral("LabelField"));
    const auto combo = [this](const char* name, const QString& hint) {
        auto* box = new QComboBox(PanelControl);
        box->setObjectName(QString::fromLatin1(name));
        box->setToolTip(hint);
        return box;
    };
    cbbOpr = combo("cbbOpr", QStringLiteral("选择符号"));
    cbbOpr2 = combo("cbbOpr2", QStringLiteral("选择符号"));
    cbbAnd = combo("cbbAnd", QStringLiteral("条件之间的关系"));
    // The data of each entry is the marker character as it stands in the value text, so Prepare
    // can find the entry by the character it split off. The empty first entry means a single test.
    cbbAnd->addItem(QString(), QString());
    cbbAnd->addItem(QStringLiteral("且"), QString(approval::AndMarker));
    cbbAnd->addItem(QStringLiteral("或"), QString(approval::OrMarker));
    cbbBool = combo("cbbBool", QString());
    cbbBool->addItem(QString(), QString());
    cbbBool->addItem(QStringLiteral("真"), QStringLiteral("1"));
    cbbBool->addItem(QStringLiteral("假"), QStringLiteral("0"));
    LUComboBoxValue = new TvqLookUpComboBox2(PanelControl);
    LUComboBoxValue->setObjectName(QStringLiteral("LUComboBoxValue"));
    LUComboBoxValue->setDisplayNullText(QStringLiteral(" "));
    TreeViewValue = new TvqLookUpTreeView(PanelControl);
    TreeViewValue->setObjectName(QStringLiteral("TreeViewValue"));
    DateValue = new TDateEdit(PanelControl);
    DateValue->setObjectName(QStringLiteral("DateValue"));
    DateValue2 = new TDateEdit(PanelControl);
    DateValue2->setObjectName(QStringLiteral("DateValue2"));
    NumValue = new TNumEdit(PanelControl);
    NumValue->setObjectName(QStringLiteral("NumValue"));
    NumValue2 = new TNumEdit(PanelControl);
    NumValue2->setObjectName(QStringLiteral("NumValue2"));
    for (TNumEdit* e : {NumValue, NumValue2}) {
        e->setDecimals(4);
        e->setPlaceholderText(QStringLiteral("请输入数字"));
    }
    EditValue = new QLineEdit(PanelControl);
    EditValue->setObjectName(QStringLiteral("EditValue"));
    // Choosing or removing the relation makes the second operator and value appear or vanish, so
    // visibility is updated first and the row is then divided anew.
    connect(cbbAnd, &QComboBox::currentIndexChanged, this, [this] {
        showControls();
        layOut();
    });
    QPushButton* clear = AddButton(QStringLiteral("btnClear"), QStringLiteral("清空"));
    connect(clear, &QPushButton::clicked, this, [this] { ClearValues(); });
    QPushButton* ok = AddButton(QStringLiteral("btnOK"), QStringLiteral("确定"));
    connect(ok, &QPushButton::clicked, this, [this] {
        if (Accept()) setModalResult(mrOk);
    });
}

TPopeExamine_ExpandCondSetFrom::~TPopeExamine_ExpandCondSetFrom() = default;

// Only the connection's address is kept, so the connection must live as long as the dialog.
void TPopeExamine_ExpandCondSetFrom::SetInput(const ConditionFieldInput& input, TADOConnection& connection)
{
    m_input = input;
    m_connection = &connection;
}

// True when two tests are joined. Only date and number fields can have a second one, so a relation
// left in the box does not count for the other types.
bool TPopeExamine_ExpandCondSetFrom::hasRelation() const
{
    const QString letter = m_input.typeLetter;
    return (letter == u"D" || letter == u"N") && !cbbAnd->currentData().toString().isEmpty();
}

// Lists the operators allowed for the field's type, showing the wording and keeping the code as
// data. Without a connection the box stays empty.
void TPopeExamine_ExpandCondSetFrom::fillOperators(QComboBox& box)
{
    box.clear();
    if (!m_connection) return;
    TADODataSet rows;
    rows.SetConnection(m_connection);
    rows.SetCommandText(QStringLiteral("SELECT LogicCollateNo, ChsExp FROM TAQ008 WHERE FieldType = :Type ORDER BY ListSn"));
    rows.Parameters().ParamByName(QStringLiteral("Type")).SetValue(Variant(m_input.typeLetter));
    rows.Open();
    // The blank entry comes first so that a test can be left without an operator. Prepare counts
    // on it when it takes index 1 for the first real operator.
    box.addItem(QString(), QString());
    for (rows.First(); !rows.Eof(); rows.Next())
        box.addItem(rows.Fields(1).AsString().trimmed(), rows.Fields(0).AsString().trimmed());
}

// Loads the choices of a reference field, either as a tree with parent and path columns or as a
// flat list. For other field types it only closes the rows of an earlier input.
void TPopeExamine_ExpandCondSetFrom::loadReferenceRows()
{
    m_referenceRows.Close();
    if (!isReference() || !m_connection) return;
    const ConditionFieldInput& in = m_input;
    // Table and column names cannot be bound as parameters and are placed into the SQL text, so
    // they are gathered here and tested against the database before any statement is built.
    QStringList columns{in.relevancyField, in.listField};
    if (hasTree()) columns << in.parentField << in.pathField;
    if (!in.inUseField.isEmpty()) columns << in.inUseField;
    // The names come from the kind's dictionary: only the account set's own reach SQL.
    if (in.relevancyTable.isEmpty() || !ColumnsExistOn(*m_connection, in.relevancyTable, columns))
        throw std::runtime_error(QStringLiteral("条件字段“%1”的编码表设置不正确").arg(in.caption).toStdString());
    // Rows of TAF080 are narrowed to the condition's bill kind when one is given. The flag also
    // governs the binding further down, because the Kind parameter exists only if this clause was
    // added.
    const bool byKind = in.relevancyTable.compare(u"TAF080", Qt::CaseInsensitive) == 0 && !in.billKind.isEmpty();
    // The condition that is true for any row lets each further clause simply start with AND.
    QString where = QStringLiteral(" WHERE 1=1");
    if (byKind) where += QStringLiteral(" AND BlKindNo = :Kind");
    if (hasTree() && !in.inUseField.isEmpty()) where += QStringLiteral(" AND %1 = 1").arg(in.inUseField);
    m_referenceRows.SetConnection(m_connection);
    // Both statements rename the configured columns to fixed aliases, so the tree and the combo do
    // not depend on what a table calls its columns.
    if (hasTree())
        m_referenceRows.SetCommandText(
            QStringLiteral("SELECT %1 AS id, %2 AS pid, %3 AS name, %4 AS nopath FROM %5%6 ORDER BY %4")
                .arg(in.relevancyField, in.parentField, in.listField, in.pathField, in.relevancyTable, where));
    else
        m_referenceRows.SetCommandText(QStringLiteral("SELECT %1 AS id, '' AS code, %2 AS name FROM %3%4 ORDER BY %1")
                                           .arg(in.relevancyField, in.listField, in.relevancyTable, where));
    if (byKind) m_referenceRows.Parameters().ParamByName(QStringLiteral("Kind")).SetValue(Variant(in.billKind));
    m_referenceRows.Open();
}

// Builds the dialog's state from m_input: operators and reference rows first, then the stored text
// is split, and last the parts are put into the controls. The order matters, because an operator
// or id can only be selected once its list is loaded.
void TPopeExamine_ExpandCondSetFrom::Prepare()
{
    Initialize();
    const int width = isReference() ? 400 : 500;
    resize(width, height());
    // Centres the dialog horizontally for its new width and leaves the vertical position alone.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center().x() - width / 2, y());
    fillOperators(*cbbOpr);
    fillOperators(*cbbOpr2);
    loadReferenceRows();
    LabelField->setText(m_input.caption + u':');
    const QString hintChoose = QStringLiteral("选择") + m_input.caption;
    const QString hintEnter = QStringLiteral("录入") + m_input.caption;
    LUComboBoxValue->setToolTip(hintChoose);
    DateValue->setToolTip(hintChoose);
    for (QWidget* w : std::initializer_list<QWidget*>{NumValue, EditValue}) w->setToolTip(hintEnter);

    // The text, split by its markers; a text without "※" is the value alone.
    const QString whole = m_input.valueText;
    // With & standing for AndMarker, "a※5&b※9" gives operator a, value 5, relation &, second
    // operator b and second value 9. "a※5" fills only the first two parts, and a plain "5" fills
    // only the value.
    QString op, value, relation, op2, value2;
    const qsizetype marker = whole.indexOf(approval::ValueMarker);
    if (marker < 0) {
        value = whole;
    } else {
        op = whole.left(marker);
        QString rest = whole.mid(marker + 1);
        // The relation is looked for only behind the first value marker. OrMarker is tried only
        // when there is no AndMarker, so one relation at most is recognised.
        qsizetype rel = rest.indexOf(approval::AndMarker);
        if (rel < 0) rel = rest.indexOf(approval::OrMarker);
        if (rel < 0) {
            value = rest;
        } else {
            value = rest.left(rel);
            relation = rest.mid(rel, 1);
            const QString second = rest.mid(rel + 1);
            // A second part without its own value marker is taken as a value alone, leaving its
            // operator empty.
            const qsizetype m2 = second.indexOf(approval::ValueMarker);
            op2 = m2 < 0 ? QString() : second.left(m2);
            value2 = m2 < 0 ? second : second.mid(m2 + 1);
        }
    }
    // Selects the entry with this code. An empty or unknown code falls back to index 1, the first
    // operator after the blank; the min limits that to 0 when only the blank entry exists and to
    // -1 for an empty box.
    const auto choose = [](QComboBox& box, const QString& code) {
        const int at = box.findData(code);
        // Without an operator the list's first one.
        box.setCurrentIndex(at >= 0 && !code.isEmpty() ? at : std::min(1, box.count() - 1));
    };
    choose(*cbbOpr, op);
    choose(*cbbOpr2, op2);
    // An empty relation matches the blank entry at index 0, and an unknown one is raised from -1
    // to 0 as well.
    cbbAnd->setCurrentIndex(std::max(0, cbbAnd->findData(relation)));
    // Must come after the operators are chosen and before the values are set. It leaves the
    // operator and relation boxes alone and removes values of an earlier Prepare, which would
    // otherwise remain where the new text has none.
    ClearValues();
    const QString letter = m_input.typeLetter;
    // Reads the ISO form that firstValue and secondValue write. A text that is no valid date
    // leaves the control empty.
    const auto setDate = [](TDateEdit& e, const QString& t) {
        const QDate d = QDate::fromString(t.trimmed(), Qt::ISODate);
        if (d.isValid()) e.setDate(d);
    };
    if (letter == u"R") {
        if (hasTree()) {
            TreeViewValue->LoadFromDataSet(m_referenceRows);
            TreeViewValue->SetCheckedIDs(value);
        } else {
            LUComboBoxValue->SetListDataSet(&m_referenceRows);
            if (!value.trimmed().isEmpty()) LUComboBoxValue->SetValues(value);
        }
    } else if (letter == u"D") {
        setDate(*DateValue, value);
        setDate(*DateValue2, value2);
    } else if (letter == u"N") {
        NumValue->setText(value.trimmed());
        NumValue2->setText(value2.trimmed());
    } else if (letter == u"B") {
        // The data is "1" or "0". Anything else is not found and selects the blank entry.
        cbbBool->setCurrentIndex(std::max(0, cbbBool->findData(value.trimmed())));
    } else {
        EditValue->setText(value);
    }
    showControls();
    layOut();
}

// Shows the controls for the type letter: R a combo or a tree, D a date, N a number, B yes or no,
// C free text. The second operator and value appear only with a relation. For an unknown letter no
// value control is shown.
void TPopeExamine_ExpandCondSetFrom::showControls()
{
    const QString letter = m_input.typeLetter;
    const bool relation = hasRelation();
    LUComboBoxValue->setVisible(letter == u"R" && !hasTree());
    TreeViewValue->setVisible(hasTree());
    DateValue->setVisible(letter == u"D");
    NumValue->setVisible(letter == u"N");
    cbbAnd->setVisible(letter == u"D" || letter == u"N");
    cbbOpr2->setVisible(relation);
    DateValue2->setVisible(relation && letter == u"D");
    NumValue2->setVisible(relation && letter == u"N");
    cbbBool->setVisible(letter == u"B");
    EditValue->setVisible(letter == u"C");
}

// Places the visible controls in one row by hand. It reads the visibility that showControls has
// set, so that must run first.
void TPopeExamine_ExpandCondSetFrom::layOut()
{
    const int rowWidth = PanelControl->width();
    LabelField->adjustSize();
    LabelField->move(6, 50);
    int left = LabelField->x() + LabelField->width() + 5;
    cbbOpr->setGeometry(left, 47, 70, cbbOpr->sizeHint().height());
    left += cbbOpr->width() + 5;
    QWidget* first = nullptr;
    // isHidden is used because isVisible is false for every child until the dialog itself is on
    // screen, and Prepare calls this earlier than that.
    for (QWidget* w : std::initializer_list<QWidget*>{LUComboBoxValue, TreeViewValue, DateValue, NumValue, cbbBool, EditValue})
        if (!w->isHidden()) first = w;
    if (!first) return;
    const int height = first->sizeHint().height();
    // A single test gives its control the rest of the row. In a panel 500 wide with the control
    // starting at 150 that is 345; with the relation box shown it is 290, and the box takes 445 to
    // 495.
    if (!hasRelation()) {
        int rest = rowWidth - left - 5;
        if (cbbAnd->isVisible()) {
            rest -= 50 + 5;
            cbbAnd->setGeometry(rowWidth - 5 - 50, 47, 50, cbbAnd->sizeHint().height());
        }
        first->setGeometry(left, 47, std::max(100, rest), height);
        return;
    }
    // Value, relation, second operator and second value share the row.
    QWidget* second = DateValue2->isHidden() ? static_cast<QWidget*>(NumValue2) : DateValue2;
    // What remains after the relation box (50), the second operator (70), three gaps and the right
    // margin is split between the two values. At width 500 with left at 150 that is 210 / 2 = 105
    // each, and the second value then ends at 495. Below 100 the share stops shrinking.
    const int share = std::max(100, (rowWidth - left - 5 - 50 - 70 - 15) / 2);
    first->setGeometry(left, 47, share, height);
    left += share + 5;
    cbbAnd->setGeometry(left, 47, 50, cbbAnd->sizeHint().height());
    left += 55;
    cbbOpr2->setGeometry(left, 47, 70, cbbOpr2->sizeHint().height());
    left += 75;
    second->setGeometry(left, 47, share, height);
}

void TPopeExamine_ExpandCondSetFrom::resizeEvent(QResizeEvent* event)
{
    TvqDialog::resizeEvent(event);
    // The controls have absolute positions, so they are placed again whenever the width changes.
    layOut();
}

void TPopeExamine_ExpandCondSetFrom::ClearValues()
{
    LUComboBoxValue->SetValue(QString());
    TreeViewValue->ClearChecks();
    DateValue->clearDate();
    DateValue2->clearDate();
    NumValue->clear();
    NumValue2->clear();
    EditValue->clear();
}

// The first value as it goes into the condition text; empty means nothing entered. Several
// reference ids are joined by commas, with any quotes removed: '3','7' becomes 3,7. Dates are
// written in ISO form so that Prepare can read them back.
QString TPopeExamine_ExpandCondSetFrom::firstValue() const
{
    const QString letter = m_input.typeLetter;
    if (letter == u"R") {
        const QString ids = hasTree() ? TreeViewValue->GetCheckedIDs() : LUComboBoxValue->ChosenKeys().join(u',');
        return QString(ids).remove(Quote).trimmed();
    }
    if (letter == u"D") return DateValue->isEmpty() ? QString() : DateValue->date().toString(Qt::ISODate);
    if (letter == u"N") return NumValue->text().trimmed();
    if (letter == u"B") return cbbBool->currentData().toString();
    return EditValue->text().trimmed();
}

// Empty without a relation, even if the hidden second control still holds an entry.
QString TPopeExamine_ExpandCondSetFrom::secondValue() const
{
    if (!hasRelation()) return {};
    if (m_input.typeLetter == u"D") return DateValue2->isEmpty() ? QString() : DateValue2->date().toString(Qt::ISODate);
    return NumValue2->text().trimmed();
}

// Refuses a value that has no operator, for the second test only while a relation is chosen. An
// operator without a value is accepted, and GetValueText then treats that test as absent.
bool TPopeExamine_ExpandCondSetFrom::Accept()
{
    const bool noOp = cbbOpr->currentData().toString().isEmpty();
    const bool noOp2 = cbbOpr2->currentData().toString().isEmpty();
    const bool refused = hasRelation() ? (noOp && !firstValue().isEmpty()) || (noOp2 && !secondValue().isEmpty())
                                       : noOp && !firstValue().isEmpty();
    if (refused) MessageBox(this, GetPhrase(2126), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
    return !refused;
}

// Formats the entered tests as one text. The first test decides: when its operator or value is
// missing the result is empty, which callers store as a condition without a value.
QString TPopeExamine_ExpandCondSetFrom::GetValueText() const
{
    const QString op = cbbOpr->currentData().toString();
    const QString value = firstValue();
    if (op.isEmpty() || value.isEmpty()) return {};
    approval::ConditionValue out;
    out.first = approval::ConditionTest{op, value};
    const QString second = secondValue();
    const QString op2 = cbbOpr2->currentData().toString();
    // A second test counts only when it is complete. With a relation chosen but no second value,
    // the result is the first test alone.
    if (hasRelation() && !second.isEmpty() && !op2.isEmpty()) {
        out.relation = cbbAnd->currentData().toString() == QString(approval::AndMarker) ? approval::ConditionValue::Relation::And
                                                                                       : approval::ConditionValue::Relation::Or;
        out.second = approval::ConditionTest{op2, second};
    }
    return approval::formatConditionValue(out);
}

// --- the kind's condition fields -----------------------------------------------------------

TPopeExamine_CollocateCondForm::TPopeExamine_CollocateCondForm(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("PopeExamine_CollocateCondForm"));
    setCaption(QStringLiteral("配置条件"));
    resize(360, 420);
    m_source = new TDataSource(this);
    m_source->setDataSet(&DataSetCond);
    GridCond = new TDBGrid(ClientArea());
    GridCond->setObjectName(QStringLiteral("GridCond"));
    GridCond->SetDataSource(m_source);
    auto* layout = new QVBoxLayout(ClientArea());
    layout->addWidget(GridCond);
    auto* actions = new TActionList(this, QStringLiteral("ActionList"));
    TAction* close =
        AddActionButton(*actions, QStringLiteral("ActClose"), QStringLiteral("关闭"), QStringLiteral("关闭"), [this] {
            setModalResult(mrCancel);
        });
    close->setToolTip(QStringLiteral("退出配置条件窗"));
    AddActionButton(*actions, QStringLiteral("ActOK"), QStringLiteral("确定"), QStringLiteral("确定"), [this] { OKExecute(); });
    AddActionButton(*actions, QStringLiteral("ActSort"), QStringLiteral("排序"), QStringLiteral("排序"), [this] { SortExecute(); });
    // The close action already ends the dialog with mrCancel, so the standard cancel button would
    // be a duplicate.
    btnCancel()->hide();
    // The data set is reopened by open(), also around sorting, so the change handler and the
    // column settings are applied after every opening and not just once.
    m_afterOpen = DataSetCond.AfterOpen.connect([this](TDataSet& rows) {
        if (TField* f = rows.FindField(QStringLiteral("StartState")))
            m_stateChange = f->OnChange.connect([this](TField& changed) { stateChanged(changed); });
        for (int i = 0; i < GridCond->Columns().Count(); ++i) {
            TColumn& c = GridCond->Columns()[i];
            c.SetReadOnly(c.FieldName().compare(u"StartState", Qt::CaseInsensitive) != 0);
            if (c.FieldName().compare(u"StartState", Qt::CaseInsensitive) == 0) c.SetTitle(QStringLiteral("启用"));
        }
    });
}

void TPopeExamine_CollocateCondForm::Prepare()
{
    Initialize();
    // m_given may be null; the rule is then created on the data module's connection, and the
    // holder throws when there is none.
    m_rule = std::make_unique<RuleHolder>(m_given, DataModule() ? &DataModule()->DBConn : nullptr);
    open();
}

void TPopeExamine_CollocateCondForm::open()
{
    (*m_rule)->OpenConditionFieldSetup(m_stored, m_objectNo);
    m_provider.SetDataSet(&m_stored);
    DataSetCond.SetProvider(&m_provider);
    // Closing first makes Open read the freshly loaded rows of m_stored, which is how saved states
    // and a new order become visible.
    DataSetCond.Close();
    DataSetCond.Open();
    for (const auto& [field, caption] : {std::pair{"Sn", "序号"}, std::pair{"FieldChsName", "审批条件"}})
        if (TField* f = DataSetCond.FindField(QString::fromLatin1(field))) {
            f->SetVisible(true);
            f->SetDisplayLabel(QString::fromUtf8(caption));
        }
    if (TField* f = DataSetCond.FindField(QStringLiteral("StartState"))) f->SetVisible(true);
    // Hidden from the user but still needed: stateChanged and SortExecute identify the rows by
    // CondField.
    for (const char* hidden : {"ObjectNo", "CondField"})
        if (TField* f = DataSetCond.FindField(QString::fromLatin1(hidden))) f->SetVisible(false);
}

// Keeps at least one condition field in use. With A and B on, switching B off is accepted because
// A remains; switching A off afterwards finds no other, shows a message and turns A on again.
void TPopeExamine_CollocateCondForm::stateChanged(TField& field)
{
    if (m_restoring || field.AsBoolean()) return;
    // Some other field must stay in use.
    const TBookmark here = DataSetCond.GetBookmark();
    const QString current = DataSetCond.FieldByName(QStringLiteral("CondField")).AsString();
    bool other = false;
    TDataSet probe;
    // The search walks a clone, so the cursor of the edited data set does not move away from the
    // row being changed. The current field is skipped by its CondField, since its own state does
    // not count.
    probe.Clone(DataSetCond);
    for (probe.First(); !probe.Eof() && !other; probe.Next())
        other = probe.FieldByName(QStringLiteral("CondField")).AsString() != current &&
                probe.FieldByName(QStringLiteral("StartState")).AsBoolean();
    if (other) return;
    MessageBox(this, GetPhrase(2119), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
    // Setting the value raises OnChange again; the flag makes that nested call return at once.
    m_restoring = true;
    field.SetAsBoolean(true);
    m_restoring = false;
    if (DataSetCond.BookmarkValid(here)) DataSetCond.GotoBookmark(here);
}

void TPopeExamine_CollocateCondForm::OKExecute()
{
    (*m_rule)->SaveConditionFieldStates(m_objectNo, DataSetCond);
    setModalResult(mrOk);
}

// Lets the user order the fields that are in use. The states are saved first because open() reads
// the rows again and would lose switches not yet stored; closing the dialog with cancel afterwards
// does not take them back.
void TPopeExamine_CollocateCondForm::SortExecute()
{
    TPopeExamineRule& rule = **m_rule;
    rule.SaveConditionFieldStates(m_objectNo, DataSetCond);
    open();
    // Only fields in use are offered for ordering. The filter is lifted afterwards so that the
    // dialog lists all the fields again.
    DataSetCond.SetFilter(QStringLiteral("StartState = 1"));
    DataSetCond.SetFiltered(true);
    EditRowOrder(
        DataSetCond, {QStringLiteral("Sn"), QStringLiteral("FieldChsName"), QStringLiteral("CondField")},
        [&rule, this](const QStringList& keys) { rule.SaveConditionOrder(m_objectNo, keys); }, this, RunOrderDialog);
    DataSetCond.SetFiltered(false);
    // Read again so that the grid shows the sequence stored by the callback.
    open();
}

// --- a flow's flow conditions ----------------------------------------------------------------

TTAW027Form::TTAW027Form(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("TAW027Form"));
    setCaption(QStringLiteral("审批分组条件设置"));
    resize(460, 320);
    m_source = new TDataSource(this);
    m_source->setDataSet(&StoredProcGroupingCond);
    GridGroupingCond = new TDBGrid(ClientArea());
    GridGroupingCond->setObjectName(QStringLiteral("GridGroupingCond"));
    GridGroupingCond->SetDataSource(m_source);
    auto* layout = new QVBoxLayout(ClientArea());
    layout->addWidget(GridGroupingCond);
    auto* actions = new TActionList(this, QStringLiteral("ActionList"));
    AddActionButton(*actions, QStringLiteral("ActOK"), QStringLiteral("确定"), QStringLiteral("确定"), [this] {
        // OK only closes the dialog and saves nothing; the caller picks up the result through
        // Conditions() and GetConditionSummary().
        setModalResult(mrOk);
    });
    m_setValue = AddActionButton(*actions, QStringLiteral("ActSetCondValue"), QStringLiteral("设置条件值"),
                                 QStringLiteral("设置条件值"), [this] { SetCondValueExecute(); });
    AddActionButton(*actions, QStringLiteral("ActSelectCond"), QStringLiteral("选择条件"), QStringLiteral("选择条件"),
                    [this] { SelectCondExecute(); });
    m_setValue->OnUpdate = [this](TAction* a) { a->setEnabled(StoredProcGroupingCond.Active() && !StoredProcGroupingCond.IsEmpty()); };
    connect(GridGroupingCond, &QAbstractItemView::doubleClicked, this, [this] {
        if (StoredProcGroupingCond.Active() && !StoredProcGroupingCond.IsEmpty()) SetCondValueExecute();
    });
    // The menu's "新增条件" and "删除条件" do nothing.
    GridGroupingCond->setContextMenuPolicy(Qt::ActionsContextMenu);
    GridGroupingCond->addAction(m_setValue);
    for (const char* caption : {"新增条件", "删除条件"}) GridGroupingCond->addAction(new QAction(QString::fromUtf8(caption), this));
}

// Opens the flow's conditions twice. The first result only supplies the chosen fields and their
// values, while the second becomes the source of the grid's rows, which fill then reduces to the
// chosen fields.
void TTAW027Form::Open(TPopeExamineRule* rule, int objectNo, const QString& groupingNo)
{
    Initialize();
    m_rule = std::make_unique<RuleHolder>(rule, DataModule() ? &DataModule()->DBConn : nullptr);
    m_objectNo = objectNo;
    m_groupingNo = groupingNo;
    // A local object is enough, since its rows are copied into m_fields and `values` before it
    // goes out of scope.
    TADOStoredProc stored;
    (*m_rule)->OpenFlowConditions(stored, objectNo, 0, groupingNo);
    m_fields.clear();
    approval::FieldValueRows values;
    for (stored.First(); !stored.Eof(); stored.Next()) {
        m_fields << text(stored, "CondField");
        values.emplace_back(text(stored, "CondField"), stored.FieldByName(QStringLiteral("CondFieldValue")).AsString());
    }
    (*m_rule)->OpenFlowConditions(m_allRows, objectNo, 2, groupingNo);
    m_provider.SetDataSet(&m_allRows);
    StoredProcGroupingCond.SetProvider(&m_provider);
    fill(values);
}

// Rebuilds the grid for m_fields and puts `values` back. With fields A and C and values for A and
// B, rows A and C remain, A gets its value, and B's value is dropped because its row is gone.
// Needs the provider that Open has set.
void TTAW027Form::fill(const approval::FieldValueRows& values)
{
    TClientDataSet& rows = StoredProcGroupingCond;
    // Reopening brings back rows deleted by an earlier fill, so a field that is newly chosen has a
    // row again.
    rows.Close();
    rows.Open();
    deleteRowsWhere(rows, [this](const TDataSet& row) { return !m_fields.contains(text(row, "CondField"), Qt::CaseInsensitive); });
    TPopeExamineRule::FormatPathConditionColumns(rows);
    // SetCurrentValue works on the row Locate has found, and it also looks up the display name
    // again.
    for (const auto& [field, value] : values)
        if (rows.Locate(QStringLiteral("CondField"), Variant(field))) SetCurrentValue(value);
    rows.First();
}

bool TTAW027Form::Execute(TPopeExamineRule* rule, int objectNo, const QString& groupingNo)
{
    Open(rule, objectNo, groupingNo);
    return ShowModal() == mrOk;
}

// Lets the user change the set of fields. The picker shares this form's rule, and cancelling it
// leaves fields and values as they are.
void TTAW027Form::SelectCondExecute()
{
    TTAW027_1Form picker(this);
    picker.setDataModule(DataModule());
    picker.Run = RunFieldPicker;
    if (!picker.Execute(&**m_rule, m_objectNo, TTAW027_1Form::FlowConditions, m_groupingNo, m_fields)) return;
    // The values given so far stay for the fields still chosen.
    const approval::FieldValueRows kept = Conditions();
    // The values must be collected before this point, because fill reopens the rows and the
    // entered values would be gone.
    m_fields = picker.ChosenFields;
    fill(kept);
}

void TTAW027Form::SetCondValueExecute()
{
    if (!StoredProcGroupingCond.Active() || StoredProcGroupingCond.IsEmpty()) return;
    // A cancelled dialog leaves the row alone, whereas an accepted empty text clears its value and
    // name.
    if (const auto value = AskConditionValue(*this, StoredProcGroupingCond, (*m_rule)->Connection(), RunValueDialog))
        SetCurrentValue(*value);
}

void TTAW027Form::SetCurrentValue(const QString& valueText)
{
    // Only in memory: the flow dialog's save writes it.
    SetConditionRowValue(StoredProcGroupingCond, **m_rule, valueText);
}

QString TTAW027Form::GetConditionSummary() const { return FlowConditionSummary(StoredProcGroupingCond); }

// Describes the conditions as one sentence: 金额 with the name "大于：5" and 部门 without a value give
// "金额 大于 5 且 部门 为 全部". Full-width colons turn into spaces in the whole text. Rows that are closed
// or empty give an empty string.
QString FlowConditionSummary(const TDataSet& rows)
{
    if (!rows.Active() || rows.IsEmpty()) return {};
    TDataSet walk;
    // Walking a clone leaves the cursor of `rows` in place, so a grid showing them does not jump.
    // Clone needs a non-const argument, hence the cast.
    walk.Clone(const_cast<TDataSet&>(rows));
    QStringList parts;
    for (walk.First(); !walk.Eof(); walk.Next()) {
        const QString name = text(walk, "CondFieldValueNm");
        parts << text(walk, "FieldDisplayName") + u' ' + (name.isEmpty() ? QStringLiteral("为 全部") : name);
    }
    return parts.join(QStringLiteral(" 且 ")).replace(u'：', u' ');
}

// Returns one pair of field and value per grid row, with the value untrimmed, and an empty list
// when the rows are not open. It also walks a clone to keep the current row selected.
approval::FieldValueRows TTAW027Form::Conditions() const
{
    approval::FieldValueRows out;
    if (!StoredProcGroupingCond.Active()) return out;
    TDataSet walk;
    walk.Clone(const_cast<TClientDataSet&>(StoredProcGroupingCond));
    for (walk.First(); !walk.Eof(); walk.Next())
        out.emplace_back(text(walk, "CondField"), walk.FieldByName(QStringLiteral("CondFieldValue")).AsString());
    return out;
}

// --- the choice of condition fields -----------------------------------------------------------

TTAW027_1Form::TTAW027_1Form(QWidget* parent) : TVQQueryMutiSelect(parent)
{
    setObjectName(QStringLiteral("TAW027_1Form"));
    setCaption(QStringLiteral("选择分组条件窗"));
    // OK checks the choice before it closes.
    if (auto* ok = findChild<QPushButton*>(QStringLiteral("btnOK"))) {
        // Removes the connections from the button to this form, so that a click cannot close it
        // before Accept has checked the choice.
        ok->disconnect(this);
        connect(ok, &QPushButton::clicked, this, [this] {
            if (Accept()) setModalResult(mrOk);
        });
    }
}

// Loads the candidate fields for the mode and marks the chosen ones. The candidates are kept in
// m_candidates because Accept needs their number and names.
void TTAW027_1Form::Open(TPopeExamineRule* rule, int objectNo, Mode mode, const QString& groupingNo,
                         const QStringList& chosenNow)
{
    Initialize();
    m_rule = std::make_unique<RuleHolder>(rule, DataModule() ? &DataModule()->DBConn : nullptr);
    m_objectNo = objectNo;
    m_mode = mode;
    m_groupingNo = groupingNo;
    TADODataSet rows;
    if (mode == FlowConditions) (*m_rule)->OpenConditionFields(rows, objectNo, true);
    else (*m_rule)->OpenFreeConditionFields(rows, objectNo, QString(), true, groupingNo);
    m_candidates.clear();
    for (rows.First(); !rows.Eof(); rows.Next())
        m_candidates.emplace_back(text(rows, "ID"), rows.FieldByName(QStringLiteral("Name")).AsString().trimmed());
    SetSource(m_candidates);
    QStringList chosen = chosenNow;
    // For path fields, those stored for the grouping are added to the ones passed in. When neither
    // source yields a field, all candidates are selected as the starting choice.
    if (mode == PathFields) {
        TADODataSet path;
        (*m_rule)->OpenPathFields(path, groupingNo);
        for (path.First(); !path.Eof(); path.Next()) chosen << text(path, "CondField");
        if (chosen.isEmpty())
            for (const auto& c : m_candidates) chosen << c.first;
    }
    SetSelectedIds(chosen);
}

// ChosenFields and ChosenNames are filled by Accept, so they describe this run only when the
// result is true.
bool TTAW027_1Form::Execute(TPopeExamineRule* rule, int objectNo, Mode mode, const QString& groupingNo,
                            const QStringList& chosen)
{
    Open(rule, objectNo, mode, groupingNo, chosen);
    return runModal(*this, Run) == mrOk;
}

// Checks the choice against the mode's limits and publishes it in ChosenFields and ChosenNames. A
// refused choice shows a message and leaves both members unchanged.
bool TTAW027_1Form::Accept()
{
    const QStringList chosen = SelectedIds();
    if (m_mode == FlowConditions) {
        // A flow may use two fields at most, and fewer than there are candidates. Two of three
        // pass, two of two are refused by the second test, and choosing none is allowed as long as
        // there is a candidate.
        if (chosen.size() > 2) {
            MessageBox(this, GetPhrase(2122), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
            return false;
        }
        // Some field must be left for the paths.
        if (static_cast<qsizetype>(m_candidates.size()) <= chosen.size()) {
            MessageBox(this, GetPhrase(2133), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
            return false;
        }
    } else if (chosen.isEmpty()) {
        MessageBox(this, GetPhrase(2123), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    ChosenFields = chosen;
    // The names follow the order of the candidates, while ChosenFields keeps the order SelectedIds
    // returned, so the two should not be paired by position.
    QStringList names;
    for (const auto& [id, name] : m_candidates)
        if (chosen.contains(id)) names << name;
    ChosenNames = names.join(QStringLiteral("，"));
    return true;
}

} // namespace orvia::modules::system
